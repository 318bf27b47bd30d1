#include "Exception.h"
#include "MakefileU.h"
#include "MessageOf.h"
#include "ModelFixture.h"
#include "OverlayPacker.h"
#include "ReferencePacker.h"

#include <QTest>

#include <limits>

namespace {

/// Appends a group named `name` to `makefile` with one new object file per size.
TOverlay& AddGroup(TMakefile& makefile, const QString& name, const QList<qint32>& sizes = {}) {
    makefile.Overlays.push_back(std::make_unique<TOverlay>(name));
    TOverlay& overlay = *makefile.Overlays.back();
    for (qint32 size : sizes) {
        makefile.AddObjectFile(overlay,
                               name.toLower() + QString::number(overlay.ObjectFiles.size()) +
                                   QStringLiteral(".o"),
                               size);
    }
    return overlay;
}

constexpr qint32 kMaxInt = std::numeric_limits<qint32>::max();

} // namespace

class MakefileModelTest : public QObject {
    Q_OBJECT

private slots:
    void linkerBase_data();
    void linkerBase();
    void sizeRules_data();
    void sizeRules();
    void refusedNames_data();
    void refusedNames();

    void sumOfSizes();
    void effectiveSizeOfAGroup_data();
    void effectiveSizeOfAGroup();
    void effectiveSizeOfBase_data();
    void effectiveSizeOfBase();
    void onlyBaseGetsConfAndEnlargement();
    void baseAddsTheLastConfGroup();
    void effectiveSizeOfBaseNeedsConf();
    void effectiveSizeOfAGroupOutsideTheList();
    void sizesAreNeverCached();

    void lookupsReturnTheLastMatch();
    void lookupsCompareNamesExactly_data();
    void lookupsCompareNamesExactly();
    void clearEmptiesTheModel();
};

void MakefileModelTest::sizeRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<TGroupKind>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("packable");
    QTest::addColumn<qint32>("minSize");
    QTest::addColumn<qint32>("maxSize");

    const auto overlay = TGroupKind::Overlay;
    QTest::newRow("CONF") << QStringLiteral("CONF") << TGroupKind::Conf << 0 << false << 0 << 0;
    QTest::newRow("NCONF") << QStringLiteral("NCONF") << TGroupKind::NConf << 0 << false << 0 << 0;
    QTest::newRow("BASE") << QStringLiteral("BASE") << TGroupKind::Base << 0 << true << 49152
                          << 57344;
    QTest::newRow("OV alone") << QStringLiteral("OV") << overlay << 0 << true << 0 << 8192;
    QTest::newRow("OV1") << QStringLiteral("OV1") << overlay << 1 << true << 0 << 8192;
    QTest::newRow("OV9") << QStringLiteral("OV9") << overlay << 9 << true << 0 << 8192;
    QTest::newRow("OV15") << QStringLiteral("OV15") << overlay << 15 << true << 0 << 8192;
    // The size rules take every name after "OV"; only OV1 ... OV15 have a number.
    QTest::newRow("number above 15") << QStringLiteral("OV16") << overlay << 0 << true << 0 << 8192;
    QTest::newRow("OV0") << QStringLiteral("OV0") << overlay << 0 << true << 0 << 8192;
    QTest::newRow("leading zero") << QStringLiteral("OV01") << overlay << 0 << true << 0 << 8192;
    QTest::newRow("three digits") << QStringLiteral("OV100") << overlay << 0 << true << 0 << 8192;
    QTest::newRow("digit and letter")
        << QStringLiteral("OV1x") << overlay << 0 << true << 0 << 8192;
    QTest::newRow("anything after OV")
        << QStringLiteral("OVERLAY x") << overlay << 0 << true << 0 << 8192;
}

void MakefileModelTest::sizeRules() {
    QFETCH(QString, name);
    QFETCH(TGroupKind, kind);
    QFETCH(int, number);
    QFETCH(bool, packable);
    QFETCH(qint32, minSize);
    QFETCH(qint32, maxSize);

    const TOverlay overlay(name);
    QCOMPARE(overlay.Name, name);
    QCOMPARE(overlay.Kind, kind);
    QCOMPARE(overlay.Number, number);
    QCOMPARE(overlay.Packable, packable);
    QCOMPARE(overlay.MinSize, minSize);
    QCOMPARE(overlay.MaxSize, maxSize);
}

void MakefileModelTest::refusedNames_data() {
    QTest::addColumn<QString>("name");

    QTest::newRow("empty") << QString();
    QTest::newRow("one letter") << QStringLiteral("O");
    QTest::newRow("BASE in mixed case") << QStringLiteral("Base");
    QTest::newRow("BASE in lower case") << QStringLiteral("base");
    QTest::newRow("conf in lower case") << QStringLiteral("conf");
    QTest::newRow("lower-case ov") << QStringLiteral("ov1");
    QTest::newRow("Ov") << QStringLiteral("Ov1");
    QTest::newRow("oV") << QStringLiteral("oV1");
    QTest::newRow("CONF with a trailing blank") << QStringLiteral("CONF ");
    QTest::newRow("BASE with a leading blank") << QStringLiteral(" BASE");
    QTest::newRow("OV after a blank") << QStringLiteral(" OV1");
    QTest::newRow("CONF with a digit") << QStringLiteral("CONF1");
    QTest::newRow("BASE with a letter") << QStringLiteral("BASEX");
    QTest::newRow("NCONF with a letter") << QStringLiteral("NCONFS");
    QTest::newRow("another make variable") << QStringLiteral("KERNOBJ");
}

void MakefileModelTest::refusedNames() {
    QFETCH(QString, name);
    QCOMPARE(MessageOf([&] { TOverlay overlay(name); }),
             QStringLiteral("\"") + name + QStringLiteral("\" is not a valid overlay name!"));
}

void MakefileModelTest::sumOfSizes() {
    TMakefile makefile;
    QCOMPARE(AddGroup(makefile, QStringLiteral("OV1")).SumOfSizes(), qint64(0));
    QCOMPARE(AddGroup(makefile, QStringLiteral("OV2"), {100, 28, -8}).SumOfSizes(), qint64(120));

    // The sum is not rounded and has nothing added, not even for BASE.
    AddGroup(makefile, QStringLiteral("CONF"), {3000});
    makefile.Enlargement = 4200;
    QCOMPARE(AddGroup(makefile, QStringLiteral("BASE"), {1}).SumOfSizes(), qint64(1));

    // Two of the largest text sizes do not wrap around.
    TOverlay& big = AddGroup(makefile, QStringLiteral("OV3"), {kMaxInt, kMaxInt});
    QCOMPARE(big.SumOfSizes(), qint64(4294967294));
    QCOMPARE(makefile.EffectiveSize(big), qint64(4294967296));
}

void MakefileModelTest::effectiveSizeOfAGroup_data() {
    QTest::addColumn<QList<qint32>>("sizes");
    QTest::addColumn<qint64>("effective");

    QTest::newRow("empty") << QList<qint32>() << qint64(0);
    QTest::newRow("1") << QList<qint32>{1} << qint64(64);
    QTest::newRow("63") << QList<qint32>{63} << qint64(64);
    QTest::newRow("64") << QList<qint32>{64} << qint64(64);
    QTest::newRow("65") << QList<qint32>{65} << qint64(128);
    QTest::newRow("57345") << QList<qint32>{57345} << qint64(57408);
    QTest::newRow("sum of several") << QList<qint32>{8000, 100, 92} << qint64(8192);
    // Negative sums round towards zero.
    QTest::newRow("-1") << QList<qint32>{-1} << qint64(0);
    QTest::newRow("-126") << QList<qint32>{-126} << qint64(0);
    QTest::newRow("-127") << QList<qint32>{-127} << qint64(-64);
    QTest::newRow("-128") << QList<qint32>{-128} << qint64(-64);
    QTest::newRow("-200") << QList<qint32>{-200} << qint64(-128);
    QTest::newRow("largest text size") << QList<qint32>{kMaxInt} << qint64(2147483648);
}

void MakefileModelTest::effectiveSizeOfAGroup() {
    QFETCH(QList<qint32>, sizes);
    QFETCH(qint64, effective);

    for (const QString& name :
         {QStringLiteral("OV1"), QStringLiteral("CONF"), QStringLiteral("NCONF")}) {
        TMakefile makefile;
        makefile.Enlargement = 4200;
        const TOverlay& overlay = AddGroup(makefile, name, sizes);
        QCOMPARE(makefile.EffectiveSize(overlay), effective);
    }
}

void MakefileModelTest::effectiveSizeOfBase_data() {
    QTest::addColumn<QList<qint32>>("baseSizes");
    QTest::addColumn<QList<qint32>>("confSizes");
    QTest::addColumn<qint32>("enlargement");
    QTest::addColumn<qint64>("effective");

    QTest::newRow("kernel that nearly fits")
        << QList<qint32>{30000, 20000} << QList<qint32>{3000} << 4200 << qint64(57216);
    QTest::newRow("all empty") << QList<qint32>() << QList<qint32>() << 0 << qint64(0);
    QTest::newRow("CONF alone counts") << QList<qint32>() << QList<qint32>{1} << 0 << qint64(64);
    QTest::newRow("enlargement alone counts")
        << QList<qint32>() << QList<qint32>() << 65 << qint64(128);
    QTest::newRow("negative enlargement -1")
        << QList<qint32>() << QList<qint32>() << -1 << qint64(0);
    QTest::newRow("negative enlargement -127")
        << QList<qint32>() << QList<qint32>() << -127 << qint64(-64);
    QTest::newRow("negative enlargement -200")
        << QList<qint32>() << QList<qint32>() << -200 << qint64(-128);
    QTest::newRow("enlargement below the sums")
        << QList<qint32>{100} << QList<qint32>{20} << -50 << qint64(128);
    // 3 * 2147483647 = 6442450941, rounded up to 6442450944.
    QTest::newRow("largest numbers do not wrap")
        << QList<qint32>{kMaxInt} << QList<qint32>{kMaxInt} << kMaxInt << qint64(6442450944);
}

void MakefileModelTest::effectiveSizeOfBase() {
    QFETCH(QList<qint32>, baseSizes);
    QFETCH(QList<qint32>, confSizes);
    QFETCH(qint32, enlargement);
    QFETCH(qint64, effective);

    TMakefile makefile;
    AddGroup(makefile, QStringLiteral("CONF"), confSizes);
    const TOverlay& base = AddGroup(makefile, QStringLiteral("BASE"), baseSizes);
    makefile.Enlargement = enlargement;
    QCOMPARE(makefile.EffectiveSize(base), effective);
}

void MakefileModelTest::onlyBaseGetsConfAndEnlargement() {
    TMakefile makefile;
    makefile.Enlargement = 4200;
    const TOverlay& conf = AddGroup(makefile, QStringLiteral("CONF"), {3000});
    const TOverlay& nconf = AddGroup(makefile, QStringLiteral("NCONF"), {5000});
    const TOverlay& base = AddGroup(makefile, QStringLiteral("BASE"), {100});
    const TOverlay& ov1 = AddGroup(makefile, QStringLiteral("OV1"), {100});

    QCOMPARE(makefile.EffectiveSize(conf), qint64(3008));
    QCOMPARE(makefile.EffectiveSize(nconf), qint64(5056));
    // 100 + 3000 + 4200 = 7300: NCONF is not part of it.
    QCOMPARE(makefile.EffectiveSize(base), qint64(7360));
    QCOMPARE(makefile.EffectiveSize(ov1), qint64(128));
}

void MakefileModelTest::baseAddsTheLastConfGroup() {
    TMakefile makefile;
    AddGroup(makefile, QStringLiteral("CONF"), {5000});
    const TOverlay& base = AddGroup(makefile, QStringLiteral("BASE"), {1000});
    AddGroup(makefile, QStringLiteral("CONF"), {24});
    QCOMPARE(makefile.EffectiveSize(base), qint64(1024));
}

void MakefileModelTest::effectiveSizeOfBaseNeedsConf() {
    TMakefile makefile;
    const TOverlay& base = AddGroup(makefile, QStringLiteral("BASE"), {100});
    const TOverlay& nconf = AddGroup(makefile, QStringLiteral("NCONF"), {100});
    const TOverlay& ov1 = AddGroup(makefile, QStringLiteral("OV1"), {100});

    QCOMPARE(MessageOf([&] { makefile.EffectiveSize(base); }),
             QStringLiteral("Overlay \"CONF\" not found"));
    // No other group needs CONF.
    QCOMPARE(makefile.EffectiveSize(nconf), qint64(128));
    QCOMPARE(makefile.EffectiveSize(ov1), qint64(128));
}

void MakefileModelTest::effectiveSizeOfAGroupOutsideTheList() {
    // The packer measures a new group before it keeps it.
    TMakefile makefile;
    AddGroup(makefile, QStringLiteral("CONF"), {40});
    makefile.Enlargement = 10;
    TObjectFile objectFile;
    objectFile.TextSize = 500;

    TOverlay candidate(QStringLiteral("OV2"));
    candidate.ObjectFiles.append(&objectFile);
    QCOMPARE(makefile.EffectiveSize(candidate), qint64(512));

    // 500 + 40 + 10 = 550.
    TOverlay base(QStringLiteral("BASE"));
    base.ObjectFiles.append(&objectFile);
    QCOMPARE(makefile.EffectiveSize(base), qint64(576));
}

void MakefileModelTest::sizesAreNeverCached() {
    TMakefile makefile;
    TOverlay& conf = AddGroup(makefile, QStringLiteral("CONF"), {100});
    TOverlay& base = AddGroup(makefile, QStringLiteral("BASE"), {100});
    TOverlay& ov1 = AddGroup(makefile, QStringLiteral("OV1"), {100});
    QCOMPARE(makefile.EffectiveSize(base), qint64(256));
    QCOMPARE(ov1.SumOfSizes(), qint64(100));

    conf.ObjectFiles.first()->TextSize = 200;
    makefile.Enlargement = 60;
    QCOMPARE(makefile.EffectiveSize(base), qint64(384));

    // Moving a file as the packer does shows at once in both groups.
    TObjectFile* moved = base.ObjectFiles.takeFirst();
    ov1.ObjectFiles.append(moved);
    QCOMPARE(makefile.EffectiveSize(base), qint64(320));
    QCOMPARE(ov1.SumOfSizes(), qint64(200));
    QCOMPARE(makefile.EffectiveSize(ov1), qint64(256));
}

void MakefileModelTest::lookupsReturnTheLastMatch() {
    TMakefile makefile;
    AddGroup(makefile, QStringLiteral("CONF"));
    TOverlay& first = AddGroup(makefile, QStringLiteral("OV1"));
    TOverlay& base = AddGroup(makefile, QStringLiteral("BASE"));
    TOverlay& second = AddGroup(makefile, QStringLiteral("OV1"));
    TObjectFile* firstTty = makefile.AddObjectFile(second, QStringLiteral("tty.o"), 1);
    makefile.AddObjectFile(base, QStringLiteral("kern_clock.o"), 2);
    TObjectFile* lastTty = makefile.AddObjectFile(first, QStringLiteral("tty.o"), 3);

    QCOMPARE(makefile.FindOverlay(QStringLiteral("OV1"), true), &second);
    QCOMPARE(makefile.FindOverlay(QStringLiteral("OV1"), false), &second);
    QCOMPARE(makefile.FindOverlay(QStringLiteral("BASE"), true), &base);
    // By kind, the same answers and the same error as by the kind's one name.
    TOverlay& lastBase = AddGroup(makefile, QStringLiteral("BASE"));
    QCOMPARE(makefile.FindGroup(TGroupKind::Base, true), &lastBase);
    QCOMPARE(makefile.FindGroup(TGroupKind::Conf, true), makefile.Overlays.front().get());
    QCOMPARE(makefile.FindGroup(TGroupKind::NConf, false), nullptr);
    QCOMPARE(MessageOf([&] { makefile.FindGroup(TGroupKind::NConf, true); }),
             QStringLiteral("Overlay \"NCONF\" not found"));
    // The makefile's own list decides, not the group the file is in.
    QCOMPARE(makefile.FindObjectFile(QStringLiteral("tty.o"), true), lastTty);
    QCOMPARE(makefile.FindObjectFile(QStringLiteral("tty.o"), false), lastTty);
    QVERIFY(firstTty != lastTty);
}

void MakefileModelTest::lookupsCompareNamesExactly_data() {
    QTest::addColumn<QString>("name");

    QTest::newRow("lower case") << QStringLiteral("base");
    QTest::newRow("trailing blank") << QStringLiteral("BASE ");
    QTest::newRow("prefix of a name") << QStringLiteral("BAS");
    QTest::newRow("empty") << QString();
}

void MakefileModelTest::lookupsCompareNamesExactly() {
    QFETCH(QString, name);

    TMakefile makefile;
    TOverlay& base = AddGroup(makefile, QStringLiteral("BASE"));
    makefile.AddObjectFile(base, QStringLiteral("BASE"));
    const qsizetype groups = qsizetype(makefile.Overlays.size());

    QCOMPARE(makefile.FindOverlay(name, false), nullptr);
    QCOMPARE(makefile.FindObjectFile(name, false), nullptr);
    QCOMPARE(MessageOf([&] { makefile.FindOverlay(name, true); }),
             QStringLiteral("Overlay \"") + name + QStringLiteral("\" not found"));
    QCOMPARE(MessageOf([&] { makefile.FindObjectFile(name, true); }),
             QStringLiteral("Object file \"") + name + QStringLiteral("\" not found"));
    // A failed lookup changes nothing.
    QCOMPARE(qsizetype(makefile.Overlays.size()), groups);
    QCOMPARE(makefile.FindOverlay(QStringLiteral("BASE"), true), &base);
}

void MakefileModelTest::clearEmptiesTheModel() {
    TMakefile makefile;
    makefile.Clear();
    QVERIFY(makefile.Overlays.empty());

    makefile.HeadLines << QStringLiteral("# head") << QString();
    makefile.TailLines << QStringLiteral("KERNOBJ=");
    AddGroup(makefile, QStringLiteral("CONF"), {1});
    AddGroup(makefile, QStringLiteral("BASE"), {2, 3});
    makefile.Enlargement = 4200;

    makefile.Clear();
    QVERIFY(makefile.HeadLines.isEmpty());
    QVERIFY(makefile.TailLines.isEmpty());
    QVERIFY(makefile.Overlays.empty());
    QVERIFY(makefile.ObjectFiles.empty());
    QCOMPARE(makefile.Enlargement, 0);
    QCOMPARE(makefile.FindOverlay(QStringLiteral("BASE"), false), nullptr);
    QCOMPARE(makefile.FindObjectFile(QStringLiteral("base0.o"), false), nullptr);

    // The model can be filled again after Clear.
    const TOverlay& ov1 = AddGroup(makefile, QStringLiteral("OV1"), {64});
    QCOMPARE(makefile.EffectiveSize(ov1), qint64(64));
}

QTEST_GUILESS_MAIN(MakefileModelTest)
void MakefileModelTest::linkerBase_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<int>("enlargement");
    // The object file that moves and the group it joins.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("to");
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<qint64>("thunkBytesAfter");

    // ld.c adds THUNKSIZ (8) per global text symbol of an overlay module to the base text, and
    // only then rounds the base up to 64.
    const QString kernel = QStringLiteral("CONF: conf.o=1000 | BASE: scb.o=52000 k.o=820:4 | "
                                          "OV1: x.o=100 a.o=2000:5 | OV2: y.o=100");
    // 52000 + 1000 + (4220 - 40) + 40 + 32 = 57252.
    QTest::newRow("BASE to overlay: -text + 8g, rounded after the thunks (57252 -> 57280)")
        << kernel << 4220 << "k.o"
        << "OV1" << qint64(58048) << qint64(57280) << qint64(72);
    QTest::newRow("BASE to overlay: 57345 -> 57408")
        << kernel << 4313 << "k.o"
        << "OV2" << qint64(58176) << qint64(57408) << qint64(72);
    // 52820 + 1000 + 4160 + 0 = 57980 after; before 52820 + 1000 + 4160 + 40 = 58020.
    QTest::newRow("overlay to BASE: +text - 8g")
        << kernel << 4200 << "a.o"
        << "BASE" << qint64(58048) << qint64(60032) << qint64(0);
    QTest::newRow("overlay to overlay: the base stays")
        << kernel << 4200 << "a.o"
        << "OV2" << qint64(58048) << qint64(58048) << qint64(40);
}

void MakefileModelTest::linkerBase() {
    QFETCH(QString, groups);
    QFETCH(int, enlargement);
    QFETCH(QString, file);
    QFETCH(QString, to);
    QFETCH(qint64, before);
    QFETCH(qint64, after);
    QFETCH(qint64, thunkBytesAfter);
    TMakefile makefile;
    fixture::Build(makefile, groups, enlargement);
    const TOverlay& base = *makefile.FindOverlay(QStringLiteral("BASE"), true);
    // The layout as read measures the typed enlargement: K = enlargement - thunks as read.
    QCOMPARE(makefile.ThunkBytes(), qint64(40));
    QCOMPARE(makefile.BaseConstant(), qint64(enlargement - 40));
    QCOMPARE(makefile.EffectiveSize(base), before);

    TObjectFile* objectFile = makefile.FindObjectFile(file, true);
    for (const auto& overlay : makefile.Overlays)
        if (overlay->ObjectFiles.contains(objectFile)) {
            MoveObjectFile(objectFile, *overlay, *makefile.FindOverlay(to, true));
            break;
        }
    QCOMPARE(makefile.ThunkBytes(), thunkBytesAfter);
    QCOMPARE(makefile.BaseConstant(), qint64(enlargement - 40));
    QCOMPARE(makefile.EffectiveSize(base), after);
}

#include "MakefileModelTest.moc"
