#include "MakefileReader.h"
#include "Exception.h"
#include "MakefileU.h"
#include "MessageOf.h"
#include "ModelFixture.h"
#include "TextLines.h"

#include <QTest>

namespace {

/// Whether the makefile's own object files are, in order, those of its groups one after the
/// other, each once, all of them unsized and unmovable, as a fresh reading leaves them.
bool ObjectFilesAreThoseOfTheGroups(const TMakefile& makefile) {
    QList<const TObjectFile*> fromGroups;
    for (const auto& overlay : makefile.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            fromGroups.append(objectFile);
    if (fromGroups.size() != qsizetype(makefile.ObjectFiles.size()))
        return false;
    for (qsizetype i = 0; i < fromGroups.size(); ++i) {
        const TObjectFile* objectFile = makefile.ObjectFiles[std::size_t(i)].get();
        if (fromGroups[i] != objectFile || objectFile->TextSize != 0 || objectFile->Movable)
            return false;
    }
    return true;
}

} // namespace

class MakefileReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readsAKernelMakefile();
    void sections_data();
    void sections();
    void errors_data();
    void errors();
    void eachReadingStartsFromAnEmptyModel();
    void millionCharacterLines();
    void pinLines_data();
    void pinLines();
    void pinsFromEveryPartOfTheMakefile();
};

void MakefileReaderTest::readsAKernelMakefile() {
    const TextLines lines = SplitLines(
        QStringLiteral("# 2.11BSD kernel Makefile\n"
                       "H=\t..\n"
                       "\n"
                       "CONF=\tioconf.o param.o\n"
                       "BASE=   br.o cons.o dh.o dhu.o dhv.o dr.o dz.o hk.o ht.o init_sysent.o \\\n"
                       "\tkern_subr.o kern_synch.o machdep.o ram.o kern_fork.o \\\n"
                       "# the overlays\n"
                       "\n"
                       "OV1=    sys_generic.o ufs_syscalls.o\n"
                       "KERNOBJ=${CONF} ${BASE} ${OV1}\n"
                       "\n"
                       "all: unix\n"));

    TMakefile makefile;
    makefile.Enlargement = 4200;
    ParseMakefile(makefile, lines);

    QCOMPARE(makefile.HeadLines, (QStringList{QStringLiteral("# 2.11BSD kernel Makefile"),
                                              QStringLiteral("H=\t.."), QString()}));
    QCOMPARE(fixture::Layout(makefile),
             QStringLiteral("CONF: ioconf.o param.o"
                            " | BASE: br.o cons.o dh.o dhu.o dhv.o dr.o dz.o hk.o ht.o"
                            " init_sysent.o kern_subr.o kern_synch.o machdep.o ram.o kern_fork.o"
                            " | OV1: sys_generic.o ufs_syscalls.o"));
    // The line that ends the group section is the first tail line.
    QCOMPARE(makefile.TailLines, (QStringList{QStringLiteral("KERNOBJ=${CONF} ${BASE} ${OV1}"),
                                              QString(), QStringLiteral("all: unix")}));
    QCOMPARE(makefile.ObjectFiles.size(), std::size_t(19));
    QVERIFY(ObjectFilesAreThoseOfTheGroups(makefile));
    QCOMPARE(makefile.Enlargement, 0);

    const TOverlay* base = makefile.FindOverlay(QStringLiteral("BASE"), true);
    QCOMPARE(base->MaxSize, 57344);
    QVERIFY(!makefile.FindOverlay(QStringLiteral("CONF"), true)->Packable);
}

void MakefileReaderTest::sections_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("head");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QStringList>("tail");

    QTest::newRow("empty text") << QString() << QStringList() << QString() << QStringList();
    QTest::newRow("no CONF= line keeps everything as head")
        << QStringLiteral("a\n\n# BASE= x.o\nOV1= y.o\nKERNOBJ=")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("# BASE= x.o"),
                       QStringLiteral("OV1= y.o"), QStringLiteral("KERNOBJ=")}
        << QString() << QStringList();
    QTest::newRow("empty lines and comments stay in head and tail, in place")
        << QStringLiteral("# h\n\nh2\nCONF= c.o\n\n# dropped\nKERNOBJ=\n\n# t\nt2")
        << QStringList{QStringLiteral("# h"), QString(), QStringLiteral("h2")}
        << QStringLiteral("CONF: c.o")
        << QStringList{QStringLiteral("KERNOBJ="), QString(), QStringLiteral("# t"),
                       QStringLiteral("t2")};
    QTest::newRow("comment with CONF= starts the section and is dropped")
        << QStringLiteral("h\n# CONF= old.o\nBASE= b.o\nKERNOBJ= x")
        << QStringList{QStringLiteral("h")} << QStringLiteral("BASE: b.o")
        << QStringList{QStringLiteral("KERNOBJ= x")};
    QTest::newRow("NCONF before CONF becomes the first group")
        << QStringLiteral("h\nNCONF= n.o\nCONF= c.o\nKERNOBJ=") << QStringList{QStringLiteral("h")}
        << QStringLiteral("NCONF: n.o | CONF: c.o") << QStringList{QStringLiteral("KERNOBJ=")};
    QTest::newRow("CONF= in lower case does not start the section")
        << QStringLiteral("conf= c.o\nCONF= d.o") << QStringList{QStringLiteral("conf= c.o")}
        << QStringLiteral("CONF: d.o") << QStringList();
    QTest::newRow("KERNOBJ= in the head does not matter")
        << QStringLiteral("KERNOBJ= a\nCONF= c.o\nKERNOBJ= b")
        << QStringList{QStringLiteral("KERNOBJ= a")} << QStringLiteral("CONF: c.o")
        << QStringList{QStringLiteral("KERNOBJ= b")};
    QTest::newRow("comment with KERNOBJ= does not end the section")
        << QStringLiteral("CONF= c.o\n#KERNOBJ= old\nBASE= b.o\nKERNOBJ= ${BASE}\nall:")
        << QStringList() << QStringLiteral("CONF: c.o | BASE: b.o")
        << QStringList{QStringLiteral("KERNOBJ= ${BASE}"), QStringLiteral("all:")};
    QTest::newRow("KERNOBJ= anywhere in a line ends the section")
        << QStringLiteral("CONF= c.o\nOV1= a.o ALLKERNOBJ= b.o\nOV2= d.o") << QStringList()
        << QStringLiteral("CONF: c.o")
        << QStringList{QStringLiteral("OV1= a.o ALLKERNOBJ= b.o"), QStringLiteral("OV2= d.o")};
    QTest::newRow("lines after the tail starts stay tail, CONF= too")
        << QStringLiteral("CONF= c.o\nKERNOBJ=\nCONF= d.o\nBASE= e.o") << QStringList()
        << QStringLiteral("CONF: c.o")
        << QStringList{QStringLiteral("KERNOBJ="), QStringLiteral("CONF= d.o"),
                       QStringLiteral("BASE= e.o")};
    QTest::newRow("without KERNOBJ= every later line belongs to the last group")
        << QStringLiteral("CONF= c.o\nBASE= b.o\nall: unix.o x.o\nclean:\n\trm -f *.o")
        << QStringList() << QStringLiteral("CONF: c.o | BASE: b.o unix.o x.o *.o") << QStringList();
    QTest::newRow("continuation lines go to the group read last")
        << QStringLiteral("CONF= c.o\nBASE= a.o \\\n\tb.o\nOV1= d.o\n\te.o \\\n f.o")
        << QStringList() << QStringLiteral("CONF: c.o | BASE: a.o b.o | OV1: d.o e.o f.o")
        << QStringList();
    QTest::newRow("indented # is no comment")
        << QStringLiteral("CONF= c.o\nBASE= b.o\n  # kept.o is read\n\t#x.o") << QStringList()
        << QStringLiteral("CONF: c.o | BASE: b.o kept.o #x.o") << QStringList();
    QTest::newRow("nothing after the equals sign makes no group")
        << QStringLiteral("CONF= c.o\nBASE= b.o\nOV3=\nOV4==\n") << QStringList()
        << QStringLiteral("CONF: c.o | BASE: b.o") << QStringList();
    QTest::newRow("only blanks, tabs and backslashes after the equals sign make an empty group")
        << QStringLiteral("CONF= c.o\nOV2= \t\\ \\\nOV3=\t\nOV4= a.o") << QStringList()
        << QStringLiteral("CONF: c.o | OV2: | OV3: | OV4: a.o") << QStringList();
    QTest::newRow("group name is trimmed")
        << QStringLiteral("CONF= c.o\n BASE = b.o\n\tOV1\t=\td.o") << QStringList()
        << QStringLiteral("CONF: c.o | BASE: b.o | OV1: d.o") << QStringList();
    QTest::newRow("text after a further equals sign is not read")
        << QStringLiteral("CONF= c.o\nOV1= a.o = b.o\nOV2==d.o") << QStringList()
        << QStringLiteral("CONF: c.o | OV1: a.o | OV2: d.o") << QStringList();
    QTest::newRow("object words are those containing .o")
        << QStringLiteral("CONF= c.o\nBASE= ${X} b.o -lc x.ob z.O .o a.o\\d.o") << QStringList()
        << QStringLiteral("CONF: c.o | BASE: b.o x.ob .o a.o d.o") << QStringList();
    QTest::newRow("repeated object words give one object file each")
        << QStringLiteral("CONF= c.o\nBASE= t.o t.o\nOV1= t.o") << QStringList()
        << QStringLiteral("CONF: c.o | BASE: t.o t.o | OV1: t.o") << QStringList();
    QTest::newRow("repeated group lines give one group each")
        << QStringLiteral("CONF= c.o\nOV1= a.o\nOV1= b.o\nOV1= ") << QStringList()
        << QStringLiteral("CONF: c.o | OV1: a.o | OV1: b.o | OV1:") << QStringList();
    QTest::newRow("control characters around the name are trimmed too")
        << QStringLiteral("CONF= c.o\n\x01OV1\x1f= a.o") << QStringList()
        << QStringLiteral("CONF: c.o | OV1: a.o") << QStringList();
}

void MakefileReaderTest::sections() {
    QFETCH(QString, text);
    QFETCH(QStringList, head);
    QFETCH(QString, groups);
    QFETCH(QStringList, tail);

    TMakefile makefile;
    ParseMakefile(makefile, SplitLines(text));
    QCOMPARE(makefile.HeadLines, head);
    QCOMPARE(fixture::Layout(makefile), groups);
    QCOMPARE(makefile.TailLines, tail);
    QVERIFY(ObjectFilesAreThoseOfTheGroups(makefile));
    QCOMPARE(makefile.Enlargement, 0);
}

void MakefileReaderTest::errors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("head");
    QTest::addColumn<QString>("groups");

    const QString noOverlays = QStringLiteral("no overlays in phase 2?");

    QTest::newRow("CONF= with nothing after it")
        << QStringLiteral("h\nCONF=\nBASE= b.o") << noOverlays << QStringList{QStringLiteral("h")}
        << QString();
    QTest::newRow("blank line before the first group")
        << QStringLiteral("# CONF=\n   \nCONF= c.o") << noOverlays << QStringList() << QString();
    QTest::newRow("empty assignment before the first group")
        << QStringLiteral("#CONF=\nOV3=\nCONF= c.o") << noOverlays << QStringList() << QString();
    QTest::newRow("object names before the first group")
        << QStringLiteral("#CONF=\n\tx.o y.o\nCONF= c.o") << noOverlays << QStringList()
        << QString();
    QTest::newRow("another make variable in the section")
        << QStringLiteral("h\nCONF= c.o\nBASE= b.o\nCFLAGS= -O x.o\nOV1= a.o")
        << QStringLiteral("\"CFLAGS\" is not a valid overlay name!")
        << QStringList{QStringLiteral("h")} << QStringLiteral("CONF: c.o | BASE: b.o");
    QTest::newRow("head line that merely contains CONF=")
        << QStringLiteral("IDENT=-DCONF=x\nCONF= c.o")
        << QStringLiteral("\"IDENT\" is not a valid overlay name!") << QStringList() << QString();
    QTest::newRow("message holds the trimmed name")
        << QStringLiteral("CONF= c.o\n\t Base \t= b.o")
        << QStringLiteral("\"Base\" is not a valid overlay name!") << QStringList()
        << QStringLiteral("CONF: c.o");
    QTest::newRow("KERNOBJ= in lower case is an ordinary group line")
        << QStringLiteral("CONF= c.o\nkernobj= ${CONF}")
        << QStringLiteral("\"kernobj\" is not a valid overlay name!") << QStringList()
        << QStringLiteral("CONF: c.o");
    QTest::newRow("indented # with an equals sign is a group line")
        << QStringLiteral("CONF= c.o\n  # OV1= a.o")
        << QStringLiteral("\"# OV1\" is not a valid overlay name!") << QStringList()
        << QStringLiteral("CONF: c.o");
}

void MakefileReaderTest::errors() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QStringList, head);
    QFETCH(QString, groups);

    TMakefile makefile;
    makefile.HeadLines << QStringLiteral("earlier head");
    makefile.TailLines << QStringLiteral("earlier tail");
    makefile.Enlargement = 4200;

    QCOMPARE(MessageOf([&] { ParseMakefile(makefile, SplitLines(text)); }), message);
    // The earlier content is gone; what the lines before the failing one gave stays, and
    // nothing of the failing line.
    QCOMPARE(makefile.HeadLines, head);
    QCOMPARE(fixture::Layout(makefile), groups);
    QVERIFY(makefile.TailLines.isEmpty());
    QVERIFY(ObjectFilesAreThoseOfTheGroups(makefile));
    QCOMPARE(makefile.Enlargement, 0);
}

void MakefileReaderTest::eachReadingStartsFromAnEmptyModel() {
    TMakefile makefile;
    ParseMakefile(makefile, SplitLines(QStringLiteral("h\nCONF= c.o\nBASE= b.o\nKERNOBJ=\nt")));
    makefile.ObjectFiles.front()->TextSize = 100;
    makefile.Enlargement = 4200;

    ParseMakefile(makefile, SplitLines(QStringLiteral("CONF= c.o\nOV1= d.o")));
    QVERIFY(makefile.HeadLines.isEmpty());
    QCOMPARE(fixture::Layout(makefile), QStringLiteral("CONF: c.o | OV1: d.o"));
    QVERIFY(makefile.TailLines.isEmpty());
    QVERIFY(ObjectFilesAreThoseOfTheGroups(makefile));
    QCOMPARE(makefile.Enlargement, 0);
}

void MakefileReaderTest::millionCharacterLines() {
    // A group line whose object text is one word of a million characters, and a
    // continuation line of a million characters with 250000 object words.
    const QString longName = QString(1'000'000, u'k') + QStringLiteral(".o");
    const QString manyNames = QStringLiteral("y.o ").repeated(250'000);
    const TextLines lines{QStringLiteral("CONF= c.o"), QStringLiteral("OV1=\t") + longName,
                          manyNames, QStringLiteral("KERNOBJ=")};

    TMakefile makefile;
    ParseMakefile(makefile, lines);

    QCOMPARE(makefile.Overlays.size(), std::size_t(2));
    const TOverlay& ov1 = *makefile.Overlays.back();
    QCOMPARE(ov1.ObjectFiles.size(), qsizetype(250'001));
    QCOMPARE(ov1.ObjectFiles.first()->Name, longName);
    QCOMPARE(ov1.ObjectFiles.last()->Name, QStringLiteral("y.o"));
    QCOMPARE(makefile.TailLines, QStringList{QStringLiteral("KERNOBJ=")});
}

void MakefileReaderTest::pinLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("isPinLine");

    QTest::newRow("plain") << "# ovlpack: keep tty.o ufs_namei.o"
                           << QStringList{"tty.o", "ufs_namei.o"} << true;
    QTest::newRow("tabs and runs of blanks") << "#\tovlpack:\t keep\ttty.o  \t ufs_namei.o \t"
                                             << QStringList{"tty.o", "ufs_namei.o"} << true;
    QTest::newRow("no blank after the number sign")
        << "#ovlpack:keep tty.o" << QStringList{"tty.o"} << true;
    QTest::newRow("no names") << "# ovlpack: keep" << QStringList() << true;
    QTest::newRow("a word that begins with keep")
        << "# ovlpack: keeper tty.o" << QStringList() << false;
    QTest::newRow("another word") << "# ovlpack: move tty.o" << QStringList() << false;
    QTest::newRow("capital letters") << "# Ovlpack: keep tty.o" << QStringList() << false;
    // As everywhere in a Makefile, a comment begins in the first column.
    QTest::newRow("blank before the number sign")
        << " # ovlpack: keep tty.o" << QStringList() << false;
    QTest::newRow("ordinary comment") << "# keep tty.o in BASE" << QStringList() << false;
}

void MakefileReaderTest::pinLines() {
    QFETCH(QString, line);
    QFETCH(QStringList, names);
    QFETCH(bool, isPinLine);

    const std::optional<QStringList> read = PinLineNames(line);
    QCOMPARE(read.has_value(), isPinLine);
    QCOMPARE(read.value_or(QStringList()), names);
}

void MakefileReaderTest::pinsFromEveryPartOfTheMakefile() {
    TMakefile makefile;
    ParseMakefile(makefile,
                  {"# ovlpack: keep tty.o", "CONF=\tscb.o", "# an ordinary comment",
                   "# ovlpack: keep ufs_namei.o tty.o", "BASE=\tk.o tty.o \\", "\tufs_namei.o",
                   "KERNOBJ=${CONF} ${BASE}", "# ovlpack: keep ufs_fio.o"});
    // Each name once, in the order first named.
    QCOMPARE(makefile.Pins, (QStringList{"tty.o", "ufs_namei.o", "ufs_fio.o"}));
    // Head and tail keep their lines as ever; of the group section only the pin line stays.
    QCOMPARE(makefile.HeadLines, TextLines{"# ovlpack: keep tty.o"});
    QCOMPARE(makefile.TailLines.last(), QStringLiteral("# ovlpack: keep ufs_fio.o"));
    QCOMPARE(makefile.GroupSectionLines.size(), std::size_t(1));
    QCOMPARE(makefile.GroupSectionLines[0].AfterGroups, std::size_t(1));
    QCOMPARE(UnknownPins(makefile), QStringList{"ufs_fio.o"});

    ParseMakefile(makefile, {"CONF=\tscb.o"});
    QVERIFY(makefile.Pins.isEmpty());
    QVERIFY(makefile.GroupSectionLines.empty());
}

QTEST_GUILESS_MAIN(MakefileReaderTest)
#include "MakefileReaderTest.moc"
