/*
 * Builds, searches, measures and copies the model of a kernel Makefile. The makefile owns the
 * object files while its groups only point at them, so adding, copying and clearing must keep both
 * sides in step. Sizes run from SumOfSizes through TEffectiveSizes, which for BASE adds the CONF
 * group, a constant part and the thunks before rounding. Invalid group names, and missing groups
 * or files that the caller requires, raise errors.
 */
#include "MakefileU.h"

#include "Exception.h"

#include <cassert>
#include <cstdlib>
#include <unordered_map>

namespace {

/// The groups that have one name each; every other group is an overlay.
struct NamedGroup {
    const char* Name;
    TGroupKind Kind;
};
// KindOf searches this table by name and NameOf by kind, so each kind stands here under one name.
constexpr NamedGroup kNamedGroups[] = {
    {"CONF", TGroupKind::Conf},
    {"NCONF", TGroupKind::NConf},
    {"BASE", TGroupKind::Base},
};

/// The kind of a group by its name: one of kNamedGroups, else an overlay by "OV" first.
TGroupKind KindOf(std::string_view name) {
    for (const NamedGroup& group : kNamedGroups)
        if (name == group.Name)
            return group.Kind;
    if (name.starts_with("OV"))
        return TGroupKind::Overlay;
    RaiseError("\"%s\" is not a valid overlay name!", {name});
}

/// The number of an overlay named "OV1" ... "OV15" (digits only, no leading zero); 0 for any
/// other overlay.
int NumberOf(std::string_view name) {
    const std::string_view digits = name.substr(2);
    // At most two digits are let through, so the number stays below 100 and cannot overflow
    // however long the name is.
    if (digits.empty() || digits.size() > 2 || digits.front() == '0')
        return 0;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    // OV12 gives 1, then 12. OV16 passes the digit tests but lies above the limit, so it gives 0
    // and its files cost no thunks.
    return number <= kMaxOverlayNumber ? number : 0;
}

/// The last element of `list` for which `matches` holds, or none. `steps` counts the elements
/// compared.
template <typename List, typename Matches>
auto FindLast(const List& list, Matches&& matches, std::int64_t& steps)
    -> decltype(list.front().get()) {
    // From the end: the last of several wins, and the first found is the last.
    for (auto element = list.rbegin(); element != list.rend(); ++element) {
        ++steps;
        if (matches(**element))
            return element->get();
    }
    return nullptr;
}

/// The one name of the groups of `kind`, which is no overlay.
std::string NameOf(TGroupKind kind) {
    for (const NamedGroup& group : kNamedGroups)
        if (group.Kind == kind)
            return group.Name;
    std::abort();
}

} // namespace

std::int64_t ThunkBytesIn(const TOverlay& overlay, const TObjectFile& objectFile) {
    return overlay.Number > 0 ? ThunkBytesOf(objectFile) : 0;
}

std::int64_t ThunkBytesOf(const TObjectFile& objectFile) {
    // Widened first, so the product is formed in 64 bits; three symbols give 24 bytes.
    return std::int64_t(kThunkSize) * objectFile.GlobalTextSymbols;
}

std::string OverlayName(int number) {
    return "OV" + std::to_string(number);
}

// KindOf raises while the members are being set, so a group with an invalid name never comes into
// being.
TOverlay::TOverlay(const std::string& name) : Name(name), Kind(KindOf(name)) {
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

std::int64_t TOverlay::SumOfSizes() const {
    std::int64_t sum = 0;
    for (const TObjectFile* objectFile : ObjectFiles)
        sum += objectFile->TextSize;
    return sum;
}

void TMakefile::Clear() {
    HeadLines.clear();
    TailLines.clear();
    GroupSectionLines.clear();
    Pins.clear();
    // The groups go first, because their lists point at the object files freed next.
    Overlays.clear();
    ObjectFiles.clear();
    Enlargement = 0;
    ThunkBytesAsRead = 0;
    SymbolsKnown = false;
}

TObjectFile* TMakefile::AddObjectFile(TOverlay& overlay, const std::string& name,
                                      std::int32_t textSize) {
    auto objectFile = std::make_unique<TObjectFile>();
    objectFile->Name = name;
    objectFile->TextSize = textSize;
    // This plain pointer stays good while ObjectFiles grows: the owning pointers may move, the
    // object does not.
    overlay.ObjectFiles.push_back(objectFile.get());
    ObjectFiles.push_back(std::move(objectFile));
    return ObjectFiles.back().get();
}

TObjectFile* TMakefile::FindObjectFile(const std::string& name, bool mustExist) const {
    std::int64_t steps = 0;
    TObjectFile* result = FindLast(
        ObjectFiles, [&name](const TObjectFile& objectFile) { return objectFile.Name == name; },
        steps);
    if (!result && mustExist)
        RaiseError("Object file \"%s\" not found", {name});
    return result;
}

TOverlay* TMakefile::FindOverlay(const std::string& name, bool mustExist) const {
    std::int64_t steps = 0;
    TOverlay* result = FindLast(
        Overlays, [&name](const TOverlay& overlay) { return overlay.Name == name; }, steps);
    // Added before the raise, so that a search that finds nothing is counted too.
    TWorkCounts::Add(Work.OverlaysCompared, steps);
    if (!result && mustExist)
        RaiseError("Overlay \"%s\" not found", {name});
    return result;
}

TOverlay* TMakefile::FindGroup(TGroupKind kind, bool mustExist) const {
    // Overlays share one kind under many names, so NameOf has no answer for them and would abort.
    assert(kind != TGroupKind::Overlay);
    std::int64_t steps = 0;
    TOverlay* result = FindLast(
        Overlays, [kind](const TOverlay& overlay) { return overlay.Kind == kind; }, steps);
    TWorkCounts::Add(Work.OverlaysCompared, steps);
    if (!result && mustExist)
        RaiseError("Overlay \"%s\" not found", {NameOf(kind)});
    return result;
}

std::int64_t TMakefile::EffectiveSize(const TOverlay& overlay) const {
    // A new TEffectiveSizes for each call, so no remembered sum outlives a change of the layout.
    return TEffectiveSizes(*this).Of(overlay);
}

std::int64_t TMakefile::ThunkBytes() const {
    std::int64_t bytes = 0;
    for (const auto& overlay : Overlays)
        if (overlay->Number > 0)
            for (const TObjectFile* objectFile : overlay->ObjectFiles)
                bytes += ThunkBytesIn(*overlay, *objectFile);
    return bytes;
}

std::int64_t TMakefile::BaseConstant() const {
    // With an enlargement of 4200 and 800 thunk bytes as read this is 3400; a layout with 640
    // thunk bytes then measures 4040 above BASE plus CONF.
    return Enlargement - ThunkBytesAsRead;
}

std::int64_t TEffectiveSizes::OfSum(const TOverlay& overlay, std::int64_t sum) {
    if (overlay.Kind != TGroupKind::Base)
        return RoundedSize(sum);
    if (!thunkBytes_)
        thunkBytes_ = makefile_.ThunkBytes();
    return OfSum(overlay, sum, *thunkBytes_);
}

std::int64_t TEffectiveSizes::OfSum(const TOverlay& overlay, std::int64_t sum,
                                    std::int64_t thunkBytes) {
    if (overlay.Kind != TGroupKind::Base)
        return RoundedSize(sum);
    // Rounded once, over the whole: 100 + 20 + 16 = 136 gives 192, where rounding each part would
    // give 128 + 64 + 64 = 256.
    return RoundedSize(sum + BaseFixedPart() + thunkBytes);
}

std::int64_t TEffectiveSizes::BaseFixedPart() {
    return ConfSum() + makefile_.BaseConstant();
}

std::int64_t TEffectiveSizes::ConfSum() {
    // A missing CONF raises here and leaves confSum_ empty, so a later call raises again.
    if (!confSum_)
        confSum_ = makefile_.FindGroup(TGroupKind::Conf, true)->SumOfSizes();
    return *confSum_;
}

void CopyModel(const TMakefile& model, TMakefile& copy) {
    // This empties the target before anything is read from model, so the two must be different
    // objects.
    copy.Clear();
    copy.HeadLines = model.HeadLines;
    copy.TailLines = model.TailLines;
    copy.GroupSectionLines = model.GroupSectionLines;
    copy.Pins = model.Pins;
    // Leads from each file of model to its copy, so that the new groups point into the new model;
    // the files are therefore copied before the groups.
    std::unordered_map<const TObjectFile*, TObjectFile*> copies;
    copies.reserve(model.ObjectFiles.size());
    for (const auto& objectFile : model.ObjectFiles) {
        copy.ObjectFiles.push_back(std::make_unique<TObjectFile>(*objectFile));
        copies.emplace(objectFile.get(), copy.ObjectFiles.back().get());
    }
    for (const auto& overlay : model.Overlays) {
        // Kind and Number follow from the name. Packable and the limits can be changed after
        // construction, so they are copied one by one.
        auto group = std::make_unique<TOverlay>(overlay->Name);
        group->Packable = overlay->Packable;
        group->MinSize = overlay->MinSize;
        group->MaxSize = overlay->MaxSize;
        group->ObjectFiles.reserve(overlay->ObjectFiles.size());
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            group->ObjectFiles.push_back(copies.at(objectFile));
        copy.Overlays.push_back(std::move(group));
    }
    copy.Enlargement = model.Enlargement;
    copy.ThunkBytesAsRead = model.ThunkBytesAsRead;
    copy.SymbolsKnown = model.SymbolsKnown;
}

void AddPins(TMakefile& makefile, const std::vector<std::string>& names) {
    TStringSet known = PinSet(makefile);
    // The set grows with each insertion, so a name repeated within names is also added once.
    for (const std::string& name : names)
        if (known.insert(name).second)
            makefile.Pins.push_back(name);
}

TStringSet PinSet(const TMakefile& makefile) {
    return TStringSet(makefile.Pins.cbegin(), makefile.Pins.cend());
}

std::vector<std::string> UnknownPins(const TMakefile& makefile) {
    if (makefile.Pins.empty())
        return {};
    // Gathered once from the groups, so each pin needs a lookup and not a walk over the files.
    TStringSet listed;
    for (const auto& overlay : makefile.Overlays)
        for (const TObjectFile* objectFile : overlay->ObjectFiles)
            listed.insert(objectFile->Name);
    std::vector<std::string> unknown;
    for (const std::string& name : makefile.Pins)
        if (!listed.count(name))
            unknown.push_back(name);
    return unknown;
}
