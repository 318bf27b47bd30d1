#include "CliOptions.h"

#include <QTest>

class CliOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void readsOptions_data();
    void readsOptions();
    void readsSearchAndPasteOptions_data();
    void readsSearchAndPasteOptions();
    void refusesBadCommandLines_data();
    void refusesBadCommandLines();
};

void CliOptionsTest::readsOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("enlargement");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("flags"); // p = --paste, r = --report, h = --help, v = --version
    QTest::addColumn<QStringList>("operands");

    const QStringList files{QStringLiteral("Makefile"), QStringLiteral("size.txt")};
    QTest::newRow("defaults") << files << "4200"
                              << ""
                              << "" << files;
    QTest::newRow("short value") << QStringList{"-e", "100", "Makefile", "size.txt"} << "100"
                                 << ""
                                 << "" << files;
    QTest::newRow("short value attached")
        << QStringList{"-e$1068", "-onew", "Makefile", "size.txt"} << "$1068"
        << "new"
        << "" << files;
    QTest::newRow("long value") << QStringList{"Makefile", "--enlargement", "0x10", "size.txt"}
                                << "0x10"
                                << ""
                                << "" << files;
    QTest::newRow("long value with equals sign")
        << QStringList{"--enlargement=-100", "--output=out/Makefile", "Makefile", "size.txt"}
        << "-100"
        << "out/Makefile"
        << "" << files;
    QTest::newRow("empty value") << QStringList{"--enlargement=", "Makefile", "size.txt"} << ""
                                 << ""
                                 << "" << files;
    QTest::newRow("value beginning with a minus sign")
        << QStringList{"-e", "-5", "--output", "-", "Makefile", "size.txt"} << "-5"
        << "-"
        << "" << files;
    QTest::newRow("value with blanks and equals signs")
        << QStringList{"--enlargement= 4200=x", "Makefile", "size.txt"} << " 4200=x"
        << ""
        << "" << files;
    QTest::newRow("flags") << QStringList{"--paste", "--report", "Makefile", "size.txt"} << "4200"
                           << ""
                           << "pr" << files;
    QTest::newRow("standard input") << QStringList{"-", "size.txt"} << "4200"
                                    << ""
                                    << "" << QStringList{"-", "size.txt"};
    QTest::newRow("operands after --") << QStringList{"--", "-e", "--paste"} << "4200"
                                       << ""
                                       << "" << QStringList{"-e", "--paste"};
    QTest::newRow("one operand: a capture of both") << QStringList{"-e", "0", "capture.txt"} << "0"
                                                    << ""
                                                    << "" << QStringList{"", "", "capture.txt"};
    QTest::newRow("help needs no operands") << QStringList{"-h"} << "4200"
                                            << ""
                                            << "h" << QStringList{"", ""};
    QTest::newRow("version needs no operands") << QStringList{"--version", "x"} << "4200"
                                               << ""
                                               << "v" << QStringList{"", ""};
}

void CliOptionsTest::readsOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, enlargement);
    QFETCH(QString, output);
    QFETCH(QString, flags);
    QFETCH(QStringList, operands);

    const CliParse parse = ParseCliArguments(arguments);
    QCOMPARE(parse.Error, QString());
    const CliOptions& options = parse.Options;
    QCOMPARE(options.Enlargement, enlargement);
    QCOMPARE(options.OutputPath, output);
    QCOMPARE(options.Paste, flags.contains(u'p'));
    QCOMPARE(options.Report, flags.contains(u'r'));
    QCOMPARE(options.Help, flags.contains(u'h'));
    QCOMPARE(options.Version, flags.contains(u'v'));
    QCOMPARE(options.MakefilePath, operands[0]);
    QCOMPARE(options.ListingPath, operands[1]);
    QCOMPARE(options.CapturePath, operands.value(2));
}

void CliOptionsTest::readsSearchAndPasteOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fewestMoves");
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<TPasteForm>("form");

    QTest::newRow("rules by default")
        << QStringList{"a", "b"} << false << qint64(2000) << false << TPasteForm::Plain;
    QTest::newRow("fewest moves") << QStringList{"--fewest-moves", "a", "b"} << true << qint64(2000)
                                  << false << TPasteForm::Plain;
    QTest::newRow("whole seconds") << QStringList{"--time-limit", "5", "a", "b"} << false
                                   << qint64(5000) << false << TPasteForm::Plain;
    QTest::newRow("decimal seconds") << QStringList{"--fewest-moves", "--time-limit=0.25", "a", "b"}
                                     << true << qint64(250) << false << TPasteForm::Plain;
    QTest::newRow("--paste alone")
        << QStringList{"--paste", "a", "b"} << false << qint64(2000) << true << TPasteForm::Plain;
    QTest::newRow("checked paste") << QStringList{"a", "--paste=checked", "b"} << false
                                   << qint64(2000) << true << TPasteForm::Checked;
    QTest::newRow("paste of the changes") << QStringList{"--paste=changes", "a", "b"} << false
                                          << qint64(2000) << true << TPasteForm::Changes;
    // After "--" it is a file name like any other.
    QTest::newRow("paste form after --") << QStringList{"a", "--", "--paste=checked"} << false
                                         << qint64(2000) << false << TPasteForm::Plain;
}

void CliOptionsTest::readsSearchAndPasteOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, fewestMoves);
    QFETCH(qint64, milliseconds);
    QFETCH(bool, paste);
    QFETCH(TPasteForm, form);

    const CliParse parse = ParseCliArguments(arguments);
    QCOMPARE(parse.Error, QString());
    QCOMPARE(parse.Options.FewestMoves, fewestMoves);
    QCOMPARE(qint64(parse.Options.TimeLimit.count()), milliseconds);
    QCOMPARE(parse.Options.Paste, paste);
    QCOMPARE(parse.Options.PasteForm, form);
}

void CliOptionsTest::refusesBadCommandLines_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown option") << QStringList{"--pack", "a", "b"} << "Unknown option 'pack'.";
    QTest::newRow("unknown short option") << QStringList{"-x", "a", "b"} << "Unknown option 'x'.";
    QTest::newRow("misspelt long value")
        << QStringList{"--enlargements=1", "a", "b"} << "Unknown option 'enlargements'.";
    QTest::newRow("value missing") << QStringList{"a", "b", "-e"} << "Missing value after '-e'.";
    const QString noOutputName =
        QStringLiteral("option --output needs a file name (\"-\" for standard output)");
    QTest::newRow("empty output") << QStringList{"-o", "", "a", "b"} << noOutputName;
    QTest::newRow("empty output after equals sign")
        << QStringList{"--output=", "a", "b"} << noOutputName;
    for (const char* limit :
         {"0", "-1", "x", "", "1e9", "nan", " 2", "2\n", "2 ", "+2", "0x10", "1e1"})
        QTest::addRow("time limit \"%s\"", limit)
            << QStringList{"--time-limit", limit, "a", "b"}
            << QStringLiteral("option --time-limit needs a number of seconds from 0.001 to "
                              "86400, not \"%1\"")
                   .arg(QLatin1String(limit));
    for (const char* form : {"", "Checked", "plain", "checked,changes"})
        QTest::addRow("paste form \"%s\"", form)
            << QStringList{QStringLiteral("--paste=") + QLatin1String(form), "a", "b"}
            << QStringLiteral("option --paste takes \"checked\" or \"changes\" after \"=\", "
                              "not \"%1\"")
                   .arg(QLatin1String(form));
    for (const char* keep : {"", "a.o,", ",a.o", "a.o,,b.o", "a.o b.o"})
        QTest::addRow("keep \"%s\"", keep)
            << QStringList{"--keep", keep, "a", "b"}
            << QStringLiteral("option --keep needs object file names separated by commas, such "
                              "as tty.o,ufs_namei.o, not \"%1\"")
                   .arg(QLatin1String(keep));
    QTest::newRow("paste form as the next argument")
        << QStringList{"--paste", "checked", "a", "b"}
        << "expected MAKEFILE and SIZE_LISTING, or CAPTURE, got 3 operand(s)";
    QTest::newRow("no operands")
        << QStringList{} << "expected MAKEFILE and SIZE_LISTING, or CAPTURE, got 0 operand(s)";
    QTest::newRow("three operands")
        << QStringList{"a", "b", "c"}
        << "expected MAKEFILE and SIZE_LISTING, or CAPTURE, got 3 operand(s)";
    QTest::newRow("both from standard input")
        << QStringList{"-", "-"} << "only one of MAKEFILE and SIZE_LISTING can be standard input";
}

void CliOptionsTest::refusesBadCommandLines() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QCOMPARE(ParseCliArguments(arguments).Error, error);
}

QTEST_GUILESS_MAIN(CliOptionsTest)
#include "CliOptionsTest.moc"
