/*
 * Checks how an engine result becomes the rows, strings and badge texts of the overlay map,
 * without any widget. Some tests run the whole engine: `MapOf` turns makefile and listing text
 * into a request and maps its summary, and `Row` and `Segments` reduce that map to strings that
 * compare in one step. The others fill a `TPackSummary` by hand, to reach states such as an
 * unproven packing directly. Slots ending in `_data` supply the table rows for the test of the
 * same name.
 */
#include "OverlayMapModel.h"
#include "EngineStrings.h"

#include "QtTestFiles.h"
#include "Request.h"

#include <QTest>

namespace {

/// The map of the "Generate" request on `makefile` and `listing`, as the window shows it.
TOverlayMap MapOf(const QString& makefile, const QString& listing) {
    TRequest request;
    request.MakefileLines = SplitLines(ToEngine(makefile));
    request.ListingLines = SplitLines(ToEngine(listing));
    request.EnlargementText = "4200";
    // `warningsEndWithTheHint` needs `HintMoves` in the summary; a limit too short for that search
    // would lose the last warning.
    request.HintTimeLimit = std::chrono::seconds(10);
    // The summary points to overlays and object files, so the model stays alive until
    // `BuildOverlayMap` has turned them into strings and numbers. The returned map holds no such
    // pointers.
    TMakefile model;
    return BuildOverlayMap(RunRequest(model, request).Summary);
}

// The result refers into `map`, which must therefore outlive it. An unknown name ends the whole
// test program, as there is no row to return.
const TMapRow& Row(const TOverlayMap& map, const QString& name) {
    for (const TMapRow& row : map.Rows)
        if (row.Name == name)
            return row;
    qFatal("no row %s", qPrintable(name));
}

/// The segments of `row` as "name size" with a "*" for a moved one, a "!" for a pinned one.
QStringList Segments(const TMapRow& row) {
    QStringList segments;
    for (const TMapSegment& segment : row.Segments)
        segments.append(segment.Name + u' ' + QString::number(segment.Size) +
                        (segment.Moved ? QStringLiteral("*") : QString()) +
                        (segment.Pinned ? QStringLiteral("!") : QString()));
    return segments;
}

} // namespace

// As the class stands in a .cpp file, its generated .moc is included after it, at the end.
class OverlayMapModelTest : public QObject {
    Q_OBJECT

private slots:
    void mapOfTheExample();
    void baseAddsUpToItsEffectiveSize_data();
    void baseAddsUpToItsEffectiveSize();
    void warningsEndWithTheHint();
    void pinnedFilesAreMarked();
    void stateSaysWarningsRefusalAndProof_data();
    void stateSaysWarningsRefusalAndProof();
    void warningsKeepFileNamesAsWritten();
};

void OverlayMapModelTest::mapOfTheExample() {
    const TOverlayMap map = MapOf(ExampleQText("Makefile"), ExampleQText("size.txt"));

    QStringList names;
    for (const TMapRow& row : map.Rows)
        names.append(row.Name);
    // Rows keep the order of the summary's groups, so OV6 comes last and not between OV5 and OV7.
    QCOMPARE(names, (QStringList{"CONF", "BASE", "OV1", "OV2", "OV3", "OV4", "OV5", "OV7", "OV8",
                                 "OV9", "OV6"}));

    const TMapRow& base = Row(map, QStringLiteral("BASE"));
    QCOMPARE(base.Limit, 57344);
    QCOMPARE(base.Minimum, 49152);
    // 57280 is 895 times 64, one step of 64 bytes below the limit of 57344.
    QCOMPARE(base.Effective, 57280);
    QCOMPARE(Segments(base).mid(base.Segments.size() - 2),
             (QStringList{"CONF 5208", "enlargement 4200"}));
    // 29 object files remain after ufs_fio.o left for OV4; CONF and the enlargement are appended
    // behind them.
    QCOMPARE(base.Segments.size(), std::size_t(29 + 2));
    QCOMPARE(Row(map, QStringLiteral("CONF")).Limit, 0);
    QVERIFY(Segments(Row(map, QStringLiteral("OV4"))).contains(QStringLiteral("ufs_fio.o 1104*")));
    QCOMPARE(Segments(Row(map, QStringLiteral("OV6"))), QStringList{"subr_log.o 512*"});
    QCOMPARE(Row(map, QStringLiteral("OV6")).Segments.front().From, QStringLiteral("OV8"));
    QCOMPARE(map.Moves, (QStringList{QString::fromUtf8("ufs_fio.o (1104 bytes): BASE \u2192 OV4"),
                                     QString::fromUtf8("subr_log.o (512 bytes): OV8 \u2192 OV6")}));
    // This also shows that the summary had no hint, which would have been appended to the same
    // list.
    QCOMPARE(map.Warnings, QStringList());
}

void OverlayMapModelTest::pinnedFilesAreMarked() {
    // The pin line of the Makefile area reaches the map through the engine: ufs_fio.o stays in
    // BASE, and another file leaves in its place.
    const TOverlayMap map =
        MapOf(QStringLiteral("# ovlpack: keep tty.o ufs_fio.o\n") + ExampleQText("Makefile"),
              ExampleQText("size.txt"));
    // Every row is searched, so a pin mark outside BASE would fail the comparison too.
    QStringList pinned;
    for (const TMapRow& row : map.Rows)
        for (const QString& segment : Segments(row))
            if (segment.endsWith(u'!'))
                pinned.append(row.Name + u' ' + segment);
    // The marks are written in the order "*", "!", so a pinned file that had moved would read
    // "1104*!".
    QCOMPARE(pinned, (QStringList{"BASE tty.o 4228!", "BASE ufs_fio.o 1104!"}));
}

void OverlayMapModelTest::baseAddsUpToItsEffectiveSize_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("tail"); // the names of BASE's last segments
    QTest::newRow("the enlargement")
        << QStringLiteral("size.txt") << QStringList{"CONF", "enlargement"};
    // Once the symbols are known, `BuildOverlayMap` appends three parts in place of two, hence the
    // longer tail.
    QTest::newRow("nm lines: the constant part and the thunks")
        << QStringLiteral("size-nm.txt") << QStringList{"CONF", "constant", "thunks"};
}

void OverlayMapModelTest::baseAddsUpToItsEffectiveSize() {
    QFETCH(QString, listing);
    QFETCH(QStringList, tail);
    const TOverlayMap map = MapOf(ExampleQText("Makefile"), ExampleQText(qPrintable(listing)));
    const TMapRow& base = Row(map, QStringLiteral("BASE"));
    QStringList names;
    // For size.txt the effective size is 57280, so the sum must lie from 57217 to 57280; a part
    // left out or counted twice, such as the 5208 bytes of CONF, falls outside.
    qint64 sum = 0;
    for (const TMapSegment& segment : base.Segments) {
        names.append(segment.Name);
        sum += segment.Size;
    }
    // Counted from the end, so the number of object files before the tail does not matter.
    QCOMPARE(names.mid(names.size() - tail.size()), tail);
    // The effective size is the sum rounded up to the next 64 bytes.
    QVERIFY2(sum <= base.Effective && base.Effective - sum < 64,
             qPrintable(QStringLiteral("%1 of %2").arg(sum).arg(base.Effective)));
}

// BASE counts 3000 + 34000 for its files, 2800 for CONF and 4200 for the enlargement: 44000,
// rounded up to 44032. With the 6000 of a.o it would be 50000, rounded up to 50048 and so above
// 49152.
void OverlayMapModelTest::warningsEndWithTheHint() {
    // BASE stays at or below 49152 bytes, which the kernel refuses; the rules move nothing,
    // the search moves a.o into BASE.
    const TOverlayMap map =
        MapOf(QStringLiteral("CONF=\tconf.o\nBASE=\tscb.o big.o\nOV1=\ta.o\n"),
              QStringLiteral("text data bss\n2800 0 0 0 0 conf.o\n3000 0 0 0 0 scb.o\n"
                             "34000 0 0 0 0 big.o\n6000 0 0 0 0 a.o\n"));
    // With a single warning, front and back would be the same item.
    QVERIFY(map.Warnings.size() >= 2);
    QCOMPARE(map.Warnings.front().section(u' ', 0, 1), QStringLiteral("BASE is"));
    QCOMPARE(map.Warnings.back(),
             QStringLiteral("Ticking \"Fewest moves\" finds a packing the kernel accepts (1 "
                            "move)."));
    // The hint only tells of another packing; its move is not part of this map.
    QCOMPARE(map.Moves, QStringList());
}

void OverlayMapModelTest::stateSaysWarningsRefusalAndProof_data() {
    QTest::addColumn<QList<int>>("warnings"); // TWarningKind values
    QTest::addColumn<bool>("fewestMoves");
    QTest::addColumn<bool>("proven");
    QTest::addColumn<int>("moves");
    // `ResultStateText` reads the bound, the proof and the number of moves only for Fewest moves,
    // so the -1 of the other rows never shows.
    QTest::addColumn<int>("lowerBound");
    QTest::addColumn<QString>("state");
    const int unsized = int(TWarningKind::UnsizedObject);
    const int unlisted = int(TWarningKind::UnlistedObject);
    const int belowMinimum = int(TWarningKind::BaseBelowMinimum);
    const int multiplyDefined = int(TWarningKind::MultiplyDefined);
    QTest::newRow("rules, nothing to say")
        << QList<int>{} << false << false << 2 << -1 << "No warnings";
    QTest::newRow("one warning the kernel does not mind")
        << QList<int>{unsized} << false << false << 0 << -1 << "1 warning";
    QTest::newRow("a kernel that the kernel refuses")
        << QList<int>{unlisted, belowMinimum} << false << false << 0 << -1 << "2 warnings; refused";
    QTest::newRow("a function defined twice, which stops the linker whatever the packing")
        << QList<int>{unsized, multiplyDefined} << false << false << 0 << -1
        << "2 warnings; refused";
    QTest::newRow("fewest moves, proven")
        << QList<int>{} << true << true << 3 << 3 << "No warnings; fewest moves proven optimal";
    // Three moves meet the lower bound of three, so fewer are impossible even though the packing
    // as a whole is not proven.
    QTest::newRow("fewest moves, the moves proven but not the fill of BASE")
        << QList<int>{} << true << false << 3 << 3 << "No warnings; moves proven minimal";
    // Five moves against a bound of three leave a gap, which the badge spells out.
    QTest::newRow("fewest moves, not proven") << QList<int>{unsized} << true << false << 5 << 3
                                              << "1 warning; 5 moves, at least 3 needed";
}

void OverlayMapModelTest::stateSaysWarningsRefusalAndProof() {
    QFETCH(QList<int>, warnings);
    QFETCH(bool, fewestMoves);
    QFETCH(bool, proven);
    QFETCH(int, moves);
    QFETCH(int, lowerBound);
    QFETCH(QString, state);
    TPackSummary summary;
    for (const int kind : warnings)
        summary.Warnings.push_back({TWarningKind(kind), "something"});
    summary.Packing.Strategy = fewestMoves ? TPackStrategy::FewestMoves : TPackStrategy::Rules;
    summary.Packing.Proven = proven;
    summary.Packing.LowerBound = lowerBound;
    // Null pointers will do because `ResultStateText` takes only the number of moves;
    // `BuildOverlayMap` would dereference them.
    summary.Moves.resize(std::size_t(moves), TMove{nullptr, nullptr, nullptr});
    QCOMPARE(ResultStateText(summary), state);
}

void OverlayMapModelTest::warningsKeepFileNamesAsWritten() {
    TPackSummary summary;
    summary.Warnings.push_back(
        {TWarningKind::MultiplyDefined,
         "ufs_syscalls.o and ufs_syscalls2.o both define the global function _chown: the linker "
         "stops with \"_chown: multiply defined\" whatever the packing"});
    summary.Warnings.push_back({TWarningKind::NoSymbols, "the size listing has the unix line"});
    const TOverlayMap map = BuildOverlayMap(summary);
    // The first word holds an underscore and a dot, so it is taken for a name and keeps its small
    // letter; "the" in the next warning is all letters and becomes "The".
    QCOMPARE(map.Warnings.value(0).left(27), QStringLiteral("ufs_syscalls.o and ufs_sysc"));
    QCOMPARE(map.Warnings.value(1), QStringLiteral("The size listing has the unix line"));
    // The line about the linker comes from the MultiplyDefined warning and stands directly before
    // the list of warnings.
    QVERIFY(ResultStateToolTip(summary).contains(
        QStringLiteral("The linker stops whatever the packing.\n\u2022 ufs_syscalls.o and")));
}

// Only strings and numbers are tested, so a core application without a display is enough.
QTEST_GUILESS_MAIN(OverlayMapModelTest)
#include "OverlayMapModelTest.moc"
