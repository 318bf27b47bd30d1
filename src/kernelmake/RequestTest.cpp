#include "Request.h"
#include "OverlayPacker.h"

#include "FewestMoves.h"
#include "MessageOf.h"

#include <QFile>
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

/// The text of the example file `name`.
TextLines ExampleLines(const char* name) {
    QFile file(QStringLiteral(OVLPACK_EXAMPLES_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the example %s", name);
    return SplitLines(QString::fromUtf8(file.readAll()));
}

TRequest ExampleRequest(TPackStrategy strategy) {
    TRequest request;
    request.MakefileLines = ExampleLines("Makefile");
    request.ListingLines = ExampleLines("size-nm.txt");
    request.EnlargementText = QStringLiteral("4200");
    request.Pack.Strategy = strategy;
    return request;
}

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
    void linkerWarnings_data();
    void linkerWarnings();
    void withoutLinkerLinesTheEnlargementModelRuns();
    void rulesStayWithinTheLimitUnderTheLinkerModel();
    void fewestMovesStaysWithinTheLimitUnderLinkerModel();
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
    const TBaseModel model = ReadRequestInputs(
        makefile, SplitLines(kPublishedMakefile),
        ReadSizeListing(SplitLines(PublishedListing(withSymbols))), QStringLiteral("4200"));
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
    const TBaseModel model =
        ReadRequestInputs(makefile, SplitLines(kPublishedMakefile),
                          ReadSizeListing(SplitLines(listing)), QStringLiteral("4200"));
    QVERIFY(!model.UnixText);
    QVERIFY(model.Linker);
    QCOMPARE(makefile.Enlargement, 4200);
    QCOMPARE(makefile.ThunkBytesAsRead, qint64(24));
    QCOMPARE(makefile.BaseConstant(), qint64(4176));
    // 54092 + 4200 = 58292, rounded 58304.
    QCOMPARE(makefile.EffectiveSize(*makefile.FindOverlay(QStringLiteral("BASE"), true)),
             qint64(58304));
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
        << header + QStringLiteral("59200 0 0 0 0 unix total text: 1\n\toverlays: 4032,128\n"
                                   "a.o:000000 T _a\nk.o:000000 T _k\n")
        << QStringList{"the unix line and the Makefile are not from the same link: OV2 is 128 "
                       "bytes in the overlays line and 0 in the Makefile"};
    QTest::newRow("moved file without nm line, stale nm file")
        << header + QStringLiteral("a.o:000000 T _a\nold.o:000000 T _old\nvers.o:000000 D _v\n")
        << QStringList{"the nm lines do not list k.o, which moved to OV1: its thunks are "
                       "counted as 0",
                       "the nm lines list old.o, which no group of the Makefile lists (a stale "
                       "listing?)"};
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

QTEST_GUILESS_MAIN(RequestTest)
#include "RequestTest.moc"
