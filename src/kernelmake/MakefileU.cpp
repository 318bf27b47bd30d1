#include "MakefileU.h"

#include "WorkCounts.h"

#include <unordered_map>

#include "Exception.h"

namespace {

/// The groups that have one name each; every other group is an overlay.
struct NamedGroup {
    const char16_t* Name;
    TGroupKind Kind;
};
constexpr NamedGroup kNamedGroups[] = {
    {u"CONF", TGroupKind::Conf},
    {u"NCONF", TGroupKind::NConf},
    {u"BASE", TGroupKind::Base},
};

/// The kind of a group by its name: one of kNamedGroups, else an overlay by "OV" first.
TGroupKind KindOf(const QString& name) {
    for (const NamedGroup& group : kNamedGroups)
        if (name == group.Name)
            return group.Kind;
    if (name.startsWith(u"OV"))
        return TGroupKind::Overlay;
    RaiseError(u"\"%s\" is not a valid overlay name!", {name});
}

/// The number of an overlay named "OV1" ... "OV15" (digits only, no leading zero); 0 for any
/// other overlay.
int NumberOf(const QString& name) {
    const QStringView digits = QStringView(name).sliced(2);
    if (digits.isEmpty() || digits.size() > 2 || digits.front() == u'0')
        return 0;
    int number = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number <= kMaxOverlayNumber ? number : 0;
}

/// The last element of `list` for which `matches` holds, or none. `steps` counts the elements
/// compared.
template <typename List, typename Matches>
auto FindLast(const List& list, Matches&& matches, qint64& steps) -> decltype(list.front().get()) {
    // From the end: the last of several wins, and the first found is the last.
    for (auto element = list.rbegin(); element != list.rend(); ++element) {
        ++steps;
        if (matches(**element))
            return element->get();
    }
    return nullptr;
}

/// The one name of the groups of `kind`, which is no overlay.
QString NameOf(TGroupKind kind) {
    for (const NamedGroup& group : kNamedGroups)
        if (group.Kind == kind)
            return QString::fromUtf16(group.Name);
    Q_UNREACHABLE();
}

} // namespace

qint64 ThunkBytesIn(const TOverlay& overlay, const TObjectFile& objectFile) {
    return overlay.Number > 0 ? ThunkBytesOf(objectFile) : 0;
}

qint64 ThunkBytesOf(const TObjectFile& objectFile) {
    return qint64(kThunkSize) * objectFile.GlobalTextSymbols;
}

QString OverlayName(int number) {
    return QStringLiteral("OV%1").arg(number);
}

TOverlay::TOverlay(const QString& name) : Name(name), Kind(KindOf(name)) {
    switch (Kind) {
    case TGroupKind::Conf:
    case TGroupKind::NConf:
        break;
    case TGroupKind::Base:
        Packable = true;
        MinSize = kBaseMinSize;
        MaxSize = kBaseMaxSize;
        break;
    case TGroupKind::Overlay:
        Packable = true;
        MaxSize = kOverlayMaxSize;
        Number = NumberOf(name);
        break;
    }
}

qint64 TOverlay::SumOfSizes() const {
    qint64 sum = 0;
    for (const TObjectFile* objectFile : ObjectFiles)
        sum += objectFile->TextSize;
    return sum;
}

void TMakefile::Clear() {
    HeadLines.clear();
    TailLines.clear();
    GroupSectionLines.clear();
    Pins.clear();
    Overlays.clear();
    ObjectFiles.clear();
    Enlargement = 0;
    ThunkBytesAsRead = 0;
    SymbolsKnown = false;
}

TObjectFile* TMakefile::AddObjectFile(TOverlay& overlay, const QString& name, qint32 textSize) {
    auto objectFile = std::make_unique<TObjectFile>();
    objectFile->Name = name;
    objectFile->TextSize = textSize;
    overlay.ObjectFiles.append(objectFile.get());
    ObjectFiles.push_back(std::move(objectFile));
    return ObjectFiles.back().get();
}

TObjectFile* TMakefile::FindObjectFile(const QString& name, bool mustExist) const {
    qint64 steps = 0;
    TObjectFile* result = FindLast(
        ObjectFiles, [&name](const TObjectFile& objectFile) { return objectFile.Name == name; },
        steps);
    if (!result && mustExist)
        RaiseError(u"Object file \"%s\" not found", {name});
    return result;
}

TOverlay* TMakefile::FindOverlay(const QString& name, bool mustExist) const {
    qint64 steps = 0;
    TOverlay* result = FindLast(
        Overlays, [&name](const TOverlay& overlay) { return overlay.Name == name; }, steps);
    CountWork(TWork::OverlaysCompared, steps);
    if (!result && mustExist)
        RaiseError(u"Overlay \"%s\" not found", {name});
    return result;
}

TOverlay* TMakefile::FindGroup(TGroupKind kind, bool mustExist) const {
    Q_ASSERT(kind != TGroupKind::Overlay);
    qint64 steps = 0;
    TOverlay* result = FindLast(
        Overlays, [kind](const TOverlay& overlay) { return overlay.Kind == kind; }, steps);
    CountWork(TWork::OverlaysCompared, steps);
    if (!result && mustExist)
        RaiseError(u"Overlay \"%s\" not found", {NameOf(kind)});
    return result;
}

qint64 TMakefile::EffectiveSize(const TOverlay& overlay) const {
    return TEffectiveSizes(*this).Of(overlay);
}

qint64 TMakefile::ThunkBytes() const {
    qint64 bytes = 0;
    for (const auto& overlay : Overlays)
        if (overlay->Number > 0)
            for (const TObjectFile* objectFile : overlay->ObjectFiles)
                bytes += ThunkBytesIn(*overlay, *objectFile);
    return bytes;
}

qint64 TMakefile::BaseConstant() const {
    return Enlargement - ThunkBytesAsRead;
}

qint64 TEffectiveSizes::OfSum(const TOverlay& overlay, qint64 sum) {
    if (overlay.Kind != TGroupKind::Base)
        return RoundedSize(sum);
    if (!thunkBytes_)
        thunkBytes_ = makefile_.ThunkBytes();
    return OfSum(overlay, sum, *thunkBytes_);
}

qint64 TEffectiveSizes::OfSum(const TOverlay& overlay, qint64 sum, qint64 thunkBytes) {
    if (overlay.Kind != TGroupKind::Base)
        return RoundedSize(sum);
    return RoundedSize(sum + BaseFixedPart() + thunkBytes);
}

qint64 TEffectiveSizes::BaseFixedPart() {
    return ConfSum() + makefile_.BaseConstant();
}

qint64 TEffectiveSizes::ConfSum() {
    if (!confSum_)
        confSum_ = makefile_.FindGroup(TGroupKind::Conf, true)->SumOfSizes();
    return *confSum_;
}

void CopyModel(const TMakefile& model, TMakefile& copy) {
    copy.Clear();
    copy.HeadLines = model.HeadLines;
    copy.TailLines = model.TailLines;
    copy.GroupSectionLines = model.GroupSectionLines;
    copy.Pins = model.Pins;
    std::unordered_map<const TObjectFile*, TObjectFile*> copies;
    copies.reserve(model.ObjectFiles.size());
    for (const auto& objectFile : model.ObjectFiles) {
        copy.ObjectFiles.push_back(std::make_unique<TObjectFile>(*objectFile));
        copies.emplace(objectFile.get(), copy.ObjectFiles.back().get());
    }
    for (const auto& overlay : model.Overlays) {
        auto group = std::make_unique<TOverlay>(overlay->Name);
        group->Packable = overlay->Packable;
        group->MinSize = overlay->MinSize;
        group->MaxSize = overlay->MaxSize;
        group->ObjectFiles.reserve(overlay->ObjectFiles.size());
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            group->ObjectFiles.append(copies.at(objectFile));
        copy.Overlays.push_back(std::move(group));
    }
    copy.Enlargement = model.Enlargement;
    copy.ThunkBytesAsRead = model.ThunkBytesAsRead;
    copy.SymbolsKnown = model.SymbolsKnown;
}

void AddPins(TMakefile& makefile, const QStringList& names) {
    TStringSet known = PinSet(makefile);
    for (const QString& name : names)
        if (known.insert(name).second)
            makefile.Pins.append(name);
}

TStringSet PinSet(const TMakefile& makefile) {
    return TStringSet(makefile.Pins.cbegin(), makefile.Pins.cend());
}

QStringList UnknownPins(const TMakefile& makefile) {
    if (makefile.Pins.isEmpty())
        return {};
    TStringSet listed;
    for (const auto& overlay : makefile.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            listed.insert(objectFile->Name);
    QStringList unknown;
    for (const QString& name : makefile.Pins)
        if (!listed.count(name))
            unknown.append(name);
    return unknown;
}
