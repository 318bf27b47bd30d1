#include "CliOptions.h"

#include "Exception.h"

#include <QCommandLineParser>
#include <QRegularExpression>

CliParse ParseCliArguments(const QStringList& arguments) {
    CliParse parse;
    CliOptions& options = parse.Options;

    const QCommandLineOption enlargement({QStringLiteral("e"), QStringLiteral("enlargement")},
                                         QString(), QStringLiteral("TEXT"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption paste(QStringList{QStringLiteral("paste")});
    const QCommandLineOption fewestMoves(QStringList{QStringLiteral("fewest-moves")});
    const QCommandLineOption timeLimit(QStringList{QStringLiteral("time-limit")}, QString(),
                                       QStringLiteral("SECONDS"));
    const QCommandLineOption report(QStringList{QStringLiteral("report")});
    const QCommandLineOption jsonReport(QStringList{QStringLiteral("report-json")});
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    QCommandLineParser parser;
    parser.addOptions(
        {enlargement, output, paste, fewestMoves, timeLimit, report, jsonReport, help, version});
    // The parser skips the first argument, the program's name.
    if (!parser.parse(QStringList{QStringLiteral("ovlpack-cli")} + arguments)) {
        parse.Error = parser.errorText();
        return parse;
    }

    if (parser.isSet(enlargement))
        options.Enlargement = parser.value(enlargement);
    options.OutputPath = parser.value(output);
    options.Paste = parser.isSet(paste);
    options.FewestMoves = parser.isSet(fewestMoves);
    options.Report = parser.isSet(report);
    options.JsonReport = parser.isSet(jsonReport);
    options.Help = parser.isSet(help);
    options.Version = parser.isSet(version);
    if (options.Help || options.Version)
        return parse;

    if (parser.isSet(output) && options.OutputPath.isEmpty()) {
        parse.Error = QStringLiteral("option --output needs a file name (\"-\" for standard "
                                     "output)");
        return parse;
    }
    if (parser.isSet(timeLimit)) {
        // Whole or decimal seconds, from a millisecond up to a day: digits with a decimal
        // point at most, and nothing around them, as strict as the enlargement.
        static const QRegularExpression plainDecimal(QStringLiteral("\\A[0-9]+(\\.[0-9]+)?\\z"));
        bool isNumber = plainDecimal.match(parser.value(timeLimit)).hasMatch();
        const double seconds = isNumber ? parser.value(timeLimit).toDouble(&isNumber) : 0;
        if (!isNumber || !(seconds >= 0.001 && seconds <= 86400)) {
            parse.Error = FormatMessage(u"option --time-limit needs a number of seconds from "
                                        u"0.001 to 86400, not \"%s\"",
                                        {parser.value(timeLimit)});
            return parse;
        }
        options.TimeLimit = std::chrono::milliseconds(qRound64(seconds * 1000));
    }
    const QStringList operands = parser.positionalArguments();
    if (operands.size() != 2) {
        parse.Error = QStringLiteral("expected MAKEFILE and SIZE_LISTING, got %1 operand(s)")
                          .arg(operands.size());
        return parse;
    }
    options.MakefilePath = operands[0];
    options.ListingPath = operands[1];
    if (options.MakefilePath == u"-" && options.ListingPath == u"-")
        parse.Error = QStringLiteral("only one of MAKEFILE and SIZE_LISTING can be standard input");
    return parse;
}

QString CliSynopsis() {
    return QStringLiteral("ovlpack-cli [options] MAKEFILE SIZE_LISTING");
}

QString CliUsage() {
    const QString rest = QStringLiteral(
        "\n"
        "\n"
        "Repacks the overlay groups of a 2.11BSD kernel Makefile so that BASE keeps within\n"
        "57344 bytes and every overlay within 8192 bytes, and writes the new Makefile.\n"
        "MAKEFILE is the kernel Makefile, SIZE_LISTING the output of \"size *.o\";\n"
        "one of them may be \"-\" for standard input.\n"
        "\n"
        "Options:\n"
        "  -e, --enlargement TEXT  bytes by which unix.o is larger than BASE+CONF\n"
        "                          (default 4200; decimal, or hexadecimal after $ or 0x)\n"
        "  -o, --output FILE       write the new Makefile to FILE instead of standard output\n"
        "      --paste             begin the output with the line \"cat >Makefile\"\n"
        "      --fewest-moves      pack with an exact search for the fewest moved object\n"
        "                          files that give a kernel the kernel accepts, instead of\n"
        "                          the fixed rules\n"
        "      --time-limit SECONDS  how long the search may take (default 2)\n"
        "      --report            show every group's size, the moved object files, warnings\n"
        "                          and a map of the overlays on standard error\n"
        "      --report-json       the same as one JSON object on standard error\n"
        "  -h, --help              show this help\n"
        "  -v, --version           show the version\n");
    return QStringLiteral("Usage: ") + CliSynopsis() + rest;
}
