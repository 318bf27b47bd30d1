#include "MakefileU.h"

#include "Exception.h"

namespace {

struct SizeRule {
    bool Packable;
    qint32 MinSize;
    qint32 MaxSize;
};

/// The limits of a group by its name, tested in this order; the first match decides.
SizeRule SizeRuleFor(const QString& name) {
    if (name == u"CONF" || name == u"NCONF")
        return {false, 0, 0};
    if (name == u"BASE")
        return {true, kBaseMinSize, kBaseMaxSize};
    if (name.startsWith(u"OV"))
        return {true, 0, kOverlayMaxSize};
    RaiseError(u"\"%s\" is not a valid overlay name!", {name});
}

/// The last element of `list` whose `Name` is `name`, or none.
template <typename List>
auto FindLastByName(const List& list, const QString& name) -> decltype(list.front().get()) {
    decltype(list.front().get()) result = nullptr;
    for (const auto& element : list)
        if (element->Name == name)
            result = element.get();
    return result;
}

} // namespace

TOverlay::TOverlay(const QString& name) : Name(name) {
    const SizeRule rule = SizeRuleFor(name);
    Packable = rule.Packable;
    MinSize = rule.MinSize;
    MaxSize = rule.MaxSize;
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
    Overlays.clear();
    ObjectFiles.clear();
    Enlargement = 0;
}

TObjectFile* TMakefile::FindObjectFile(const QString& name, bool mustExist) const {
    TObjectFile* result = FindLastByName(ObjectFiles, name);
    if (!result && mustExist)
        RaiseError(u"Object file \"%s\" not found", {name});
    return result;
}

TOverlay* TMakefile::FindOverlay(const QString& name, bool mustExist) const {
    TOverlay* result = FindLastByName(Overlays, name);
    if (!result && mustExist)
        RaiseError(u"Overlay \"%s\" not found", {name});
    return result;
}

qint64 TMakefile::EffectiveSize(const TOverlay& overlay) const {
    qint64 size = overlay.SumOfSizes();
    if (overlay.Name == u"BASE")
        size += FindOverlay(QStringLiteral("CONF"), true)->SumOfSizes() + Enlargement;
    return RoundedSize(size);
}

qint64 TMakefile::RoundedSize(qint64 sum) {
    // Integer division truncates towards zero, so negative sums round up towards zero too.
    return (sum + 63) / 64 * 64;
}
