#include "Request.h"

#include "Examples.h"
#include "FewestMoves.h"
#include "MakefileReader.h"
#include "MessageOf.h"
#include "ModelFixture.h"
#include "OverlayPacker.h"
#include "ReferencePacker.h"
#include "RequestSteps.h"

#include <QTest>

namespace {

/// The published case (comp.bugs.2bsd, 1996): `size unix` gave a base of 58304; kern_subr.o
/// (820 bytes, 4 global functions) and ufs_dsort.o (272 bytes, 1) are to move into OV2.
const QString kPublishedMakefile = QStringLiteral("CONF=\tscb.o conf.o\n"
                                                  "BASE=\tbig.o kern_subr.o ufs_dsort.o\n"
                                                  "OV1=\ta.o\n"
                                                  "OV2=\tb.o\n"
                                                  "KERNOBJ=\t${CONF} ${BASE} ${OV1} ${OV2}\n");

QString PublishedListing(bool withSymbols) {
    QString listing = QStringLiteral("text\tdata\tbss\tdec\thex\n"
                                     "1000\t0\t0\t0\t0\tscb.o\n"
                                     "2000\t0\t0\t0\t0\tconf.o\n"
                                     "50000\t0\t0\t0\t0\tbig.o\n"
                                     "820\t0\t0\t0\t0\tkern_subr.o\n"
                                     "272\t0\t0\t0\t0\tufs_dsort.o\n"
                                     "4000\t0\t0\t0\t0\ta.o\n"
                                     "3000\t0\t0\t0\t0\tb.o\n"
                                     "58304\t7000\t40000\t0\t0\tunix\ttotal text: 65344\n"
                                     "\toverlays: 4032,3008\n");
    if (withSymbols)
        listing += QStringLiteral("kern_subr.o:000000 T _copystr\nkern_subr.o:000040 T _uiomove\n"
                                  "kern_subr.o:000200 T _ureadc\nkern_subr.o:000300 T _uwritec\n"
                                  "kern_subr.o:       U _copyin\nufs_dsort.o:000000 T _disksort\n"
                                  "a.o:000000 T _a1\na.o:000010 T _a2\nb.o:000000 T _b1\n");
    return listing;
}

/// The unix line of PublishedListing.
const QString kPublishedUnixLine =
    QStringLiteral("58304\t7000\t40000\t0\t0\tunix\ttotal text: 65344\n"
                   "\toverlays: 4032,3008\n");

/// The request of the published case with `unixLines` in place of its unix line.
TRequest PublishedRequest(bool withSymbols, const QString& unixLines) {
    TRequest request;
    request.MakefileLines = SplitLines(kPublishedMakefile);
    request.ListingLines =
        SplitLines(PublishedListing(withSymbols).replace(kPublishedUnixLine, unixLines));
    request.EnlargementText = QStringLiteral("4200");
    return request;
}

/// The messages of the listing-mismatch warnings of `summary`.
QStringList Mismatches(const TPackSummary& summary) {
    QStringList messages;
    for (const TWarning& warning : summary.Warnings)
        if (warning.Kind == TWarningKind::ListingMismatch)
            messages.append(warning.Message);
    return messages;
}

/// The lines of the example file `name`.
TextLines ExampleLines(const char* name) {
    return SplitLines(ExampleText(name));
}

TRequest ExampleRequest(TPackStrategy strategy) {
    TRequest request;
    request.MakefileLines = ExampleLines("Makefile");
    request.ListingLines = ExampleLines("size-nm.txt");
    request.EnlargementText = QStringLiteral("4200");
    request.Pack.Strategy = strategy;
    return request;
}

// Small kernels where the rules and the search part ways. In the first, OV1 holds a file too big
// for any overlay and BASE has room for it; in the second, BASE stays at or below 49152 bytes,
// which the kernel refuses, and the rules move nothing; in the third, k.o (9000 bytes) fits no
// overlay and overflows BASE, so no packing exists.
const QString kHintSizes =
    QStringLiteral("text data bss\n2800 0 0 0 0 conf.o\n3000 0 0 0 0 scb.o\n");
const QString kTooBigMakefile = QStringLiteral("CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\tbig2.o\n");
const QString kTooBigSizes =
    kHintSizes + QStringLiteral("34000 0 0 0 0 big.o\n9000 0 0 0 0 big2.o\n");
const QString kSmallBaseMakefile = QStringLiteral("CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\ta.o\n");
const QString kSmallBaseSizes =
    kHintSizes + QStringLiteral("34000 0 0 0 0 big.o\n6000 0 0 0 0 a.o\n");
const QString kStuckMakefile =
    QStringLiteral("CONF=\tconf.o\nBASE=\tscb.o huge.o k.o m.o\nOV1=\tx.o\n");
const QString kStuckSizes = kHintSizes + QStringLiteral("40000 0 0 0 0 huge.o\n9000 0 0 0 0 k.o\n"
                                                        "1000 0 0 0 0 m.o\n4096 0 0 0 0 x.o\n");

QStringList WarningKinds(const TPackSummary& summary) {
    QStringList kinds;
    for (const TWarning& warning : summary.Warnings)
        kinds.append(WarningKindName(warning.Kind));
    return kinds;
}

} // namespace

class RequestTest : public QObject {
    Q_OBJECT

private slots:
    void publishedCase_data();
    void publishedCase();
    void enlargementKeepsItsMeaningWithoutTheUnixLine();
    void etextMakesTheBaseExact_data();
    void etextMakesTheBaseExact();
    void impossibleUnixLinesAreSetAside_data();
    void impossibleUnixLinesAreSetAside();
    void unreadableNumbersRaiseWhereTheyAreUsed_data();
    void unreadableNumbersRaiseWhereTheyAreUsed();
    void severalExecutables_data();
    void severalExecutables();
    void linkerWarnings_data();
    void linkerWarnings();
    void withoutLinkerLinesTheEnlargementModelRuns();
    void rulesStayWithinTheLimitUnderTheLinkerModel();
    void fewestMovesStaysWithinTheLimitUnderLinkerModel();
    void hintsAtTheSearchWhereTheRulesFallShort_data();
    void hintsAtTheSearchWhereTheRulesFallShort();
    void fewestMovesHint_data();
    void fewestMovesHint();
};

void RequestTest::publishedCase_data() {
    QTest::addColumn<bool>("withSymbols");
    QTest::addColumn<qint64>("after");
    // 58304 - 1092 = 57212 by the text sizes alone, rounded 57216; with the five thunks
    // (40 bytes) 57252, which the linker rounds to 57280.
    QTest::newRow("unix line and nm lines: the linker's figure") << true << qint64(57280);
    QTest::newRow("unix line alone: the text-only figure") << false << qint64(57216);
}

void RequestTest::publishedCase() {
    QFETCH(bool, withSymbols);
    QFETCH(qint64, after);
    TMakefile makefile;
    const TBaseModel model =
        ReadRequestInputs(makefile, SplitLines(kPublishedMakefile),
                          SplitLines(PublishedListing(withSymbols)), QStringLiteral("4200"))
            .Base;
    QCOMPARE(model.UnixText, std::optional<qint64>(58304));
    QCOMPARE(model.SymbolsKnown, withSymbols);
    QVERIFY(!model.Mismatch);
    // The typed 4200 gives way to what the unix line measures: 58304 - 54092.
    QCOMPARE(makefile.Enlargement, 58304 - 54092);
    TOverlay& base = *makefile.FindOverlay(QStringLiteral("BASE"), true);
    // The layout as read comes out at exactly the unix line's text.
    QCOMPARE(makefile.EffectiveSize(base), qint64(58304));

    TOverlay& ov2 = *makefile.FindOverlay(QStringLiteral("OV2"), true);
    for (const char* name : {"kern_subr.o", "ufs_dsort.o"})
        MoveObjectFile(makefile.FindObjectFile(QLatin1String(name), true), base, ov2);
    QCOMPARE(makefile.EffectiveSize(base), after);
}

void RequestTest::enlargementKeepsItsMeaningWithoutTheUnixLine() {
    // Without the unix line the typed enlargement is what unix is larger than BASE+CONF for the
    // Makefile as it is: K is the enlargement less the thunks as read (a.o and b.o: 24 bytes).
    QString listing = PublishedListing(true);
    listing.remove(QStringLiteral("58304\t7000\t40000\t0\t0\tunix\ttotal text: 65344\n"
                                  "\toverlays: 4032,3008\n"));
    TMakefile makefile;
    const TBaseModel model = ReadRequestInputs(makefile, SplitLines(kPublishedMakefile),
                                               SplitLines(listing), QStringLiteral("4200"))
                                 .Base;
    QVERIFY(!model.UnixText);
    QVERIFY(model.Linker);
    QCOMPARE(makefile.Enlargement, 4200);
    QCOMPARE(makefile.ThunkBytesAsRead, qint64(24));
    QCOMPARE(makefile.BaseConstant(), qint64(4176));
    // 54092 + 4200 = 58292, rounded 58304.
    QCOMPARE(makefile.EffectiveSize(*makefile.FindOverlay(QStringLiteral("BASE"), true)),
             qint64(58304));
}

void RequestTest::etextMakesTheBaseExact_data() {
    QTest::addColumn<bool>("withUnixLine");
    QTest::addColumn<QString>("etextLine");
    // The enlargement that the request measures, and BASE once kern_subr.o and ufs_dsort.o
    // are in OV2: the text moves out (1092 bytes), five thunks come in (40 bytes).
    QTest::addColumn<int>("enlargement");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<int>("setAside");

    // _etext 58250: 58250 + 24 thunks = 58274, linked 58304 as the unix line says. The constant
    // is 58250 - 54092 = 4158, so the packed base is 58250 - 1092 + 64 = 57222, linked 57280.
    QTest::newRow("unix line and _etext: exact")
        << true << QStringLiteral("157200 T _main\n161612 T _etext\n") << 4182 << qint64(57280)
        << 0;
    QTest::newRow("_etext without the unix line: exact too")
        << false << QStringLiteral("161612 T _etext\n") << 4182 << qint64(57280) << 0;
    // _etext 58220 also links to 58304, but the packed base is 57192: linked 57216, where the
    // unix line alone must assume the 64 bytes above.
    QTest::newRow("a lower _etext of the same unix line: 64 bytes less")
        << true << QStringLiteral("161554 T _etext\n") << 4152 << qint64(57216) << 0;
    QTest::newRow("the unix line alone: the safe figure")
        << true << QString() << 4212 << qint64(57280) << 0;
    // 58400 + 24 gives 58432, not the unix line's 58304: not of one link.
    QTest::newRow("_etext of another link: neither is used")
        << true << QStringLiteral("162040 T _etext\n") << 4200 << qint64(57280) << 1;
    QTest::newRow("_etext of the unix block named otherwise: not this kernel's")
        << true << QStringLiteral("\nnetnix:\n161554 T _etext\n") << 4212 << qint64(57280) << 0;
}

void RequestTest::etextMakesTheBaseExact() {
    QFETCH(bool, withUnixLine);
    QFETCH(QString, etextLine);
    QFETCH(int, enlargement);
    QFETCH(qint64, after);
    QFETCH(int, setAside);
    const TRequest request =
        PublishedRequest(true, (withUnixLine ? kPublishedUnixLine : QString()) + etextLine);
    TMakefile makefile;
    const TBaseModel model = ReadRequestInputs(makefile, request.MakefileLines,
                                               request.ListingLines, request.EnlargementText)
                                 .Base;
    QCOMPARE(model.SetAside.size(), setAside);
    QCOMPARE(makefile.Enlargement, enlargement);
    TOverlay& base = *makefile.FindOverlay(QStringLiteral("BASE"), true);
    TOverlay& ov2 = *makefile.FindOverlay(QStringLiteral("OV2"), true);
    for (const char* name : {"kern_subr.o", "ufs_dsort.o"})
        MoveObjectFile(makefile.FindObjectFile(QLatin1String(name), true), base, ov2);
    QCOMPARE(makefile.EffectiveSize(base), after);
}

void RequestTest::impossibleUnixLinesAreSetAside_data() {
    QTest::addColumn<QString>("unixLine");
    // The reason given; empty where the line is of this link and replaces the enlargement.
    QTest::addColumn<QString>("reason");

    QTest::newRow("of this link") << QStringLiteral("58304 0 0 0 0 unix total text: 65344\n"
                                                    "\toverlays: 4032,3008\n")
                                  << QString();
    QTest::newRow("below the object files' own sum")
        << QStringLiteral("50048 0 0 0 0 unix total text: 57088\n\toverlays: 4032,3008\n")
        << QStringLiteral("its base text 50048 is less than CONF, BASE and the thunks as read "
                          "(54116)");
    QTest::newRow("negative") << QStringLiteral("-64 0 0 0 0 unix total text: 6976\n"
                                                "\toverlays: 4032,3008\n")
                              << QStringLiteral("its base text -64 is not a 16-bit figure that "
                                                "size prints");
    QTest::newRow("above 65535") << QStringLiteral("65536 0 0 0 0 unix total text: 72576\n"
                                                   "\toverlays: 4032,3008\n")
                                 << QStringLiteral("its base text 65536 is not a 16-bit figure "
                                                   "that size prints");
    QTest::newRow("not a multiple of 64")
        << QStringLiteral("58306 0 0 0 0 unix total text: 65346\n\toverlays: 4032,3008\n")
        << QStringLiteral("its base text 58306 is not a multiple of 64, as ld writes it");
    QTest::newRow("total text not the base and the overlays")
        << QStringLiteral("58304 0 0 0 0 unix total text: 65000\n\toverlays: 4032,3008\n")
        << QStringLiteral("its total text 65000 is not the base 58304 plus the overlays 7040");
}

void RequestTest::impossibleUnixLinesAreSetAside() {
    QFETCH(QString, unixLine);
    QFETCH(QString, reason);
    TMakefile makefile;
    const TRequestResult result = RunRequest(makefile, PublishedRequest(true, unixLine));
    const QStringList mismatches = Mismatches(result.Summary);
    if (reason.isEmpty()) {
        QCOMPARE(mismatches, QStringList());
        QCOMPARE(result.Generate.Base.UnixText, std::optional<qint64>(58304));
        return;
    }
    QCOMPARE(mismatches,
             QStringList{QStringLiteral("the unix line cannot be of this link: ") + reason +
                         QStringLiteral("; the enlargement typed is used instead")});
    QVERIFY(!result.Generate.Base.UnixText);
    // The constant is never negative: the typed enlargement stands.
    QCOMPARE(result.Summary.Enlargement, 4200);
}

void RequestTest::unreadableNumbersRaiseWhereTheyAreUsed_data() {
    QTest::addColumn<QString>("unixLine");
    QTest::addColumn<QString>("enlargement");
    QTest::addColumn<QString>("message");

    const QString place = QStringLiteral("line %1 of the size listing has \"%2\" where %3 was "
                                         "expected, a whole number");
    QTest::newRow("base text")
        << QStringLiteral("58x04 0 0 0 0 unix total text: 65344\n\toverlays: 4032,3008\n")
        << QStringLiteral("4200") << place.arg(9).arg("58x04", "the base text of unix");
    QTest::newRow("total text")
        << QStringLiteral("58304 0 0 0 0 unix total text: 65x44\n\toverlays: 4032,3008\n")
        << QStringLiteral("4200") << place.arg(9).arg("65x44", "the total text of unix");
    // With the total, the sum of the overlays meets the word first; without it, the
    // comparison with the layout as read.
    QTest::newRow("overlay size with the total")
        << QStringLiteral("58304 0 0 0 0 unix total text: 65344\n\toverlays: 4032,30x8\n")
        << QStringLiteral("4200") << place.arg(10).arg("30x8", "an overlay size");
    QTest::newRow("overlay size without the total")
        << QStringLiteral("58304 0 0 0 0 unix total text:\n\toverlays: 4032,30x8\n")
        << QStringLiteral("4200") << place.arg(10).arg("30x8", "the size of OV2");
    QTest::newRow("an empty overlay size")
        << QStringLiteral("58304 0 0 0 0 unix total text: 65344\n\toverlays: 4032,,3008\n")
        << QStringLiteral("4200") << place.arg(10).arg("", "an overlay size");
    // The enlargement is read before the base is measured.
    QTest::newRow("enlargement first")
        << QStringLiteral("58x04 0 0 0 0 unix total text: 65344\n\toverlays: 4032,3008\n")
        << QStringLiteral("42x") << QStringLiteral("''42x'' ist kein gültiger Integer-Wert");
}

void RequestTest::unreadableNumbersRaiseWhereTheyAreUsed() {
    QFETCH(QString, unixLine);
    QFETCH(QString, enlargement);
    QFETCH(QString, message);
    TRequest request = PublishedRequest(true, unixLine);
    request.EnlargementText = enlargement;
    TMakefile makefile;
    QCOMPARE(MessageOf([&] { RunRequest(makefile, request); }), message);
}

void RequestTest::severalExecutables_data() {
    QTest::addColumn<QString>("executables");
    QTest::addColumn<qint64>("unixText");
    // The listing-mismatch message; or, where the request is refused, the error's.
    QTest::addColumn<QString>("message");

    const QString unixLine = QStringLiteral("58304 0 0 0 0 unix total text: 65344\n"
                                            "\toverlays: 4032,3008\n");
    const QString oldLine = QStringLiteral("58368 0 0 0 0 unix.old total text: 65408\n"
                                           "\toverlays: 4032,3008\n");
    QTest::newRow("figures that agree count once")
        << unixLine + QStringLiteral("text data bss dec hex\n58304 0 0 0 0 total text: 65344\n"
                                     "\toverlays: 4032,3008\n")
        << qint64(58304) << QString();
    QTest::newRow("size *.o; size unix: the line without a name")
        << QStringLiteral("text data bss dec hex\n58304 0 0 0 0 total text: 65344\n"
                          "\toverlays: 4032,3008\n")
        << qint64(58304) << QString();
    QTest::newRow("unix wins over unix.old")
        << oldLine + unixLine << qint64(58304)
        << QStringLiteral("the size listing gives other overlaid executables besides unix "
                          "(unix.old): their figures are not used");
    QTest::newRow("none is unix: refused")
        << oldLine + QStringLiteral("58304 0 0 0 0 netnix total text: 65344\n") << qint64(-1)
        << QStringLiteral("the size listing gives overlaid executables of different figures "
                          "(unix.old, netnix) and none of them is unix: give the size line of "
                          "the kernel just linked only");
}

void RequestTest::severalExecutables() {
    QFETCH(QString, executables);
    QFETCH(qint64, unixText);
    QFETCH(QString, message);
    const TRequest request = PublishedRequest(false, executables);
    TMakefile makefile;
    if (unixText < 0) {
        QCOMPARE(MessageOf([&] { RunRequest(makefile, request); }), message);
        return;
    }
    const TRequestResult result = RunRequest(makefile, request);
    QCOMPARE(result.Generate.Base.UnixText, std::optional<qint64>(unixText));
    QStringList kinds = WarningKinds(result.Summary);
    QVERIFY2(!kinds.contains(QStringLiteral("unlisted-object")), qPrintable(kinds.join(u' ')));
    QCOMPARE(Mismatches(result.Summary), message.isEmpty() ? QStringList() : QStringList{message});
}

void RequestTest::linkerWarnings_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("messages");

    const QString header = QStringLiteral("text data bss dec hex\n2000 0 0 0 0 conf.o\n"
                                          "50000 0 0 0 0 big.o\n3000 0 0 0 0 k.o\n"
                                          "4000 0 0 0 0 a.o\n");
    QTest::newRow("unix line without nm lines")
        << header + QStringLiteral("59200 0 0 0 0 unix total text: 63232\n\toverlays: 4032\n")
        << QStringList{"the size listing has the unix line but no nm lines: BASE is measured "
                       "4200 bytes larger than BASE+CONF as read, and moves out of BASE are "
                       "counted without their thunks (add the output of nm -go *.o)"};
    QTest::newRow("overlays line of another link")
        << header + QStringLiteral("59200 0 0 0 0 unix total text: 63360\n\toverlays: 4032,128\n"
                                   "a.o:000000 T _a\nk.o:000000 T _k\n")
        << QStringList{"the unix line and the Makefile are not from the same link: OV2 is 128 "
                       "bytes in the overlays line and 0 in the Makefile"};
    QTest::newRow("moved file without nm line, stale nm file")
        << header + QStringLiteral("a.o:000000 T _a\nold.o:000000 T _old\nvers.o:000000 D _v\n")
        << QStringList{"the nm lines do not list k.o, which moved to OV1: its thunks are "
                       "counted as 0",
                       "the nm lines list old.o, which no group of the Makefile lists (a stale "
                       "listing?)"};
    // After grep ' T ' a file without global functions has no nm line: k.o has none.
    QTest::newRow("nm lines of type T only: a moved file without functions")
        << header + QStringLiteral("a.o:000000 T _a\n") << QStringList{};
}

void RequestTest::linkerWarnings() {
    QFETCH(QString, listing);
    QFETCH(QStringList, messages);
    TRequest request;
    request.MakefileLines = SplitLines(QStringLiteral("CONF=\tscb.o conf.o\nBASE=\tbig.o k.o\n"
                                                      "OV1=\ta.o\n"));
    request.ListingLines = SplitLines(listing);
    request.EnlargementText = QStringLiteral("4200");
    TMakefile makefile;
    const TRequestResult result = RunRequest(makefile, request);
    QStringList linker;
    for (const TWarning& warning : result.Summary.Warnings)
        if (WarningKindName(warning.Kind) == u"thunks-unknown" ||
            WarningKindName(warning.Kind) == u"listing-mismatch" ||
            WarningKindName(warning.Kind) == u"no-symbols" ||
            WarningKindName(warning.Kind) == u"stale-symbols")
            linker.append(warning.Message);
    QCOMPARE(linker, messages);
}

void RequestTest::withoutLinkerLinesTheEnlargementModelRuns() {
    TRequest request = ExampleRequest(TPackStrategy::Rules);
    request.ListingLines = ExampleLines("size.txt");
    TMakefile makefile;
    const TRequestResult result = RunRequest(makefile, request);
    QVERIFY(!result.Generate.Base.Linker);
    QCOMPARE(makefile.BaseConstant(), qint64(4200));
    QCOMPARE(makefile.ThunkBytes(), qint64(0));
    QCOMPARE(BaseModelText(result.Summary), QString());
    QCOMPARE(ResultInformation(makefile, result),
             // The inherited text, spelt as it always was.
             QStringLiteral("%1 lines. BASE+CONV without enlaregment=53080")
                 .arg(1 + result.Generate.Lines.size()));
    QVERIFY(!result.Generate.Lines.join(u'\n').contains(QStringLiteral("Thunks")));
}

void RequestTest::rulesStayWithinTheLimitUnderTheLinkerModel() {
    TMakefile makefile;
    const TRequestResult result = RunRequest(makefile, ExampleRequest(TPackStrategy::Rules));
    QVERIFY(result.Generate.Base.Linker);
    QCOMPARE(result.Generate.Base.UnixText, std::optional<qint64>(58368));
    QVERIFY(!result.Generate.Base.Mismatch);
    QCOMPARE(result.Summary.ThunkBytesBefore, qint64(1360));
    QCOMPARE(result.Summary.Base()->EffectiveBefore, qint64(58368));
    QVERIFY(result.Summary.Base()->Effective <= kBaseMaxSize);
    QCOMPARE(WarningKinds(result.Summary), QStringList());
    QVERIFY(result.Generate.Lines.contains(
        QStringLiteral("#        Thunks of overlay functions =   1376")));
}

void RequestTest::fewestMovesStaysWithinTheLimitUnderLinkerModel() {
    // kern_descrip.o's 18 thunks (less those of kern_sig2.o, which moves into BASE) put a base
    // that the text sizes alone leave at 57344 over the limit: the search must count them.
    TMakefile makefile;
    const TRequestResult result = RunRequest(makefile, ExampleRequest(TPackStrategy::FewestMoves));
    QVERIFY(result.Summary.Packing.Proven);
    QVERIFY2(result.Summary.Base()->Effective <= kBaseMaxSize,
             qPrintable(QString::number(result.Summary.Base()->Effective)));
    QCOMPARE(WarningKinds(result.Summary), QStringList());
}

void RequestTest::hintsAtTheSearchWhereTheRulesFallShort_data() {
    QTest::addColumn<TPackStrategy>("strategy");
    QTest::addColumn<QString>("makefile");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("failure"); // the packing's message; empty when it succeeds
    QTest::addColumn<int>("hint");        // the hint's moves; -1 for none

    const TPackStrategy rules = TPackStrategy::Rules;
    const TPackStrategy search = TPackStrategy::FewestMoves;
    QTest::newRow("the rules fail, the search packs")
        << rules << kTooBigMakefile << kTooBigSizes
        << "Can remove no more object files from overlay \"OV1\"?!" << 1;
    QTest::newRow("the search itself packs: no hint")
        << search << kTooBigMakefile << kTooBigSizes << QString() << -1;
    QTest::newRow("the kernel refuses the rules' BASE, the search fills it")
        << rules << kSmallBaseMakefile << kSmallBaseSizes << QString() << 1;
    QTest::newRow("no hint where no packing exists")
        << rules << kStuckMakefile << kStuckSizes
        << "Can remove no more object files from overlay \"BASE\"?!" << -1;
}

void RequestTest::hintsAtTheSearchWhereTheRulesFallShort() {
    QFETCH(TPackStrategy, strategy);
    QFETCH(QString, makefile);
    QFETCH(QString, listing);
    QFETCH(QString, failure);
    QFETCH(int, hint);

    TRequest request;
    request.MakefileLines = SplitLines(makefile);
    request.ListingLines = SplitLines(listing);
    request.EnlargementText = QStringLiteral("4200");
    request.Pack.Strategy = strategy;
    // The hint's search may take its time: a slow machine must not lose the hint.
    request.HintTimeLimit = std::chrono::seconds(10);
    const std::optional<int> expected = hint < 0 ? std::nullopt : std::optional<int>(hint);
    TMakefile model;
    try {
        const TRequestResult result = RunRequest(model, request);
        QCOMPARE(QString(), failure);
        QCOMPARE(result.Summary.HintMoves, expected);
    } catch (const TPackingFailure& packingFailure) {
        QCOMPARE(packingFailure.Message(), failure);
        QCOMPARE(packingFailure.HintMoves, expected);
    }
}

void RequestTest::fewestMovesHint_data() {
    QTest::addColumn<TPackStrategy>("strategy");
    QTest::addColumn<QString>("makefile");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<int>("hint"); // -1 for none

    QTest::newRow("a packing the search finds")
        << TPackStrategy::Rules << kTooBigMakefile << kTooBigSizes << 1;
    QTest::newRow("a request that packed with the search already")
        << TPackStrategy::FewestMoves << kTooBigMakefile << kTooBigSizes << -1;
    QTest::newRow("no packing exists")
        << TPackStrategy::Rules << kStuckMakefile << kStuckSizes << -1;
    QTest::newRow("inputs that the search cannot take")
        << TPackStrategy::Rules << QStringLiteral("CONF=\tconf.o\nBASE=\tbig.o\n") << kTooBigSizes
        << -1;
}

void RequestTest::fewestMovesHint() {
    QFETCH(TPackStrategy, strategy);
    QFETCH(QString, makefile);
    QFETCH(QString, listing);
    QFETCH(int, hint);
    TMakefile read;
    ReadRequestInputs(read, SplitLines(makefile), SplitLines(listing), QStringLiteral("4200"));
    const QString asRead = fixture::Layout(read);
    const std::optional<int> moves =
        FewestMovesHint({strategy, kDefaultSearchTime}, read, std::chrono::seconds(10));
    // The search packed a model of its own: the one as read is as it was.
    QCOMPARE(fixture::Layout(read), asRead);
    QCOMPARE(moves, hint < 0 ? std::nullopt : std::optional<int>(hint));
}

QTEST_GUILESS_MAIN(RequestTest)
#include "RequestTest.moc"
