#pragma once

#include "PackingLimits.h"
#include "StringSet.h"
#include "TextLines.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// One object file named in the Makefile's group section.
struct TObjectFile {
    /// Size of the text segment in bytes, from the size listing; 0 until that is read.
    std::int32_t TextSize = 0;
    /// The word exactly as the Makefile writes it, such as "kern_clock.o".
    std::string Name;
    /// Whether the packer may still choose this file to leave its group.
    bool Movable = false;
    /// The number of distinct external text symbols (type "T" in nm) that the file defines:
    /// in an overlay, each costs the base a thunk. 0 for a file that no nm line lists.
    int GlobalTextSymbols = 0;
};

/// What a group is: `CONF` and `NCONF`, which are never packed, the base's `BASE`, or an
/// overlay (every name beginning with "OV").
enum class TGroupKind { Conf, NConf, Base, Overlay };

/// One group of object files (`CONF`, `NCONF`, `BASE`, `OV1` ...) with its size limits.
class TOverlay {
public:
    /// A group named `name` with no object files; its name alone decides its kind, its number
    /// and its limits. Raises "\"<name>\" is not a valid overlay name!" for a name that is none
    /// of "CONF", "NCONF", "BASE" or a name beginning with "OV".
    explicit TOverlay(const std::string& name);

    TOverlay(const TOverlay&) = delete;
    TOverlay& operator=(const TOverlay&) = delete;

    /// The sum of the text sizes of the group's own object files; 0 when it has none.
    std::int64_t SumOfSizes() const;

    std::string Name;
    /// The kind that the name gives, decided once when the group is made.
    TGroupKind Kind = TGroupKind::Overlay;
    /// The overlay's number for "OV1" ... "OV15" (digits only, no leading zero), as the linker
    /// numbers it: its files' global functions cost the base thunks. 0 for every other group,
    /// also for an overlay such as "OV" or "OV16" that the size rules take.
    int Number = 0;
    /// The group's object files, in order; the makefile owns them.
    std::vector<TObjectFile*> ObjectFiles;
    /// Whether the packer checks the group's limits and moves object files out of it or in.
    bool Packable = false;
    /// The effective size that the packer keeps, where it can, when it moves files out.
    std::int32_t MinSize = 0;
    /// The largest effective size that the group may have.
    std::int32_t MaxSize = 0;
};

/// Limits of the overlaid 2.11BSD kernel on the PDP-11.
inline constexpr std::int32_t kBaseMinSize = std::int32_t(kBaseLow);
inline constexpr std::int32_t kBaseMaxSize = std::int32_t(kBaseHigh);
inline constexpr std::int32_t kOverlayMaxSize = std::int32_t(kOverlayHigh);
inline constexpr int kMaxOverlayNumber = kPackingOverlays;
/// Bytes that the linker adds to the base text for every external text symbol defined in an
/// overlay: the thunk that switches to the overlay (THUNKSIZ in ld.c).
inline constexpr std::int32_t kThunkSize = 8;

/// The bytes that the thunks of `objectFile` cost the base while it stands in `overlay`:
/// kThunkSize for each of its global text symbols in an overlay with a number, none elsewhere.
std::int64_t ThunkBytesIn(const TOverlay& overlay, const TObjectFile& objectFile);

/// ThunkBytesIn for `objectFile` in an overlay with a number.
std::int64_t ThunkBytesOf(const TObjectFile& objectFile);

/// The name of overlay `number`, 1 ... 15: "OV1" ... "OV15".
std::string OverlayName(int number);

/// A comment line of the group section that the new Makefile keeps (a pin line), with its place:
/// after the first `AfterGroups` groups of the group section, so before the group that followed
/// it there.
struct TGroupSectionLine {
    std::size_t AfterGroups = 0;
    std::string Line;
};

/// The steps of the engine's walks over one model, counted so that the tests can bound the work
/// done on inputs of many groups, lines or object files. The engine only adds to them; the
/// programs never read them.
struct TWorkCounts {
    /// Groups compared with the name or the kind asked for by FindOverlay and FindGroup.
    std::atomic<std::int64_t> OverlaysCompared = 0;
    /// Steps of the packer's search for a later group with room.
    std::atomic<std::int64_t> DestinationSteps = 0;
    /// Entries of a start group list read to measure the groups as they were before packing.
    std::atomic<std::int64_t> StartGroupsRead = 0;

    /// Adds `steps` to `count`.
    static void Add(std::atomic<std::int64_t>& count, std::int64_t steps) {
        count.fetch_add(steps, std::memory_order_relaxed);
    }
};

/// One kernel Makefile: the lines around the group section, the groups with their object
/// files, and the enlargement of the linked `unix.o` over `BASE` plus `CONF`.
class TMakefile {
public:
    TMakefile() = default;
    TMakefile(const TMakefile&) = delete;
    TMakefile& operator=(const TMakefile&) = delete;

    /// Empties the model: lines, groups, object files and pins go, `Enlargement` and
    /// `ThunkBytesAsRead` become 0, `SymbolsKnown` false.
    void Clear();

    /// A new object file named `name` of `textSize` bytes, appended to `overlay` (a group of
    /// this model) and to `ObjectFiles`, which owns it.
    TObjectFile* AddObjectFile(TOverlay& overlay, const std::string& name,
                               std::int32_t textSize = 0);

    /// The last object file named `name`; none, or raises "Object file \"<name>\" not found"
    /// when `mustExist` is set.
    TObjectFile* FindObjectFile(const std::string& name, bool mustExist) const;

    /// The last group named `name`; none, or raises "Overlay \"<name>\" not found" when
    /// `mustExist` is set.
    TOverlay* FindOverlay(const std::string& name, bool mustExist) const;

    /// The last group of `kind`, one of CONF, NCONF and BASE, which each have one name: what
    /// FindOverlay gives for that name, raising as it does.
    TOverlay* FindGroup(TGroupKind kind, bool mustExist) const;

    /// The size that every limit test uses: the group's sum, for `BASE` plus the sum of `CONF`,
    /// BaseConstant() and ThunkBytes(), then rounded by (S + 63) / 64 * 64, truncating towards
    /// zero, as the linker rounds the base after adding the thunks. Raises "Overlay \"CONF\"
    /// not found" for `BASE` when there is no `CONF` group.
    std::int64_t EffectiveSize(const TOverlay& overlay) const;

    /// The thunks of the layout as it stands: ThunkBytesIn over the object files of every group.
    std::int64_t ThunkBytes() const;

    /// The part of the base that no layout changes (`vers.o`, the members of `-lkern`, ...):
    /// `Enlargement` less the thunks of the layout as read, so that the layout as read measures
    /// `Enlargement` above `BASE` plus `CONF`. Without nm lines it is `Enlargement`.
    std::int64_t BaseConstant() const;

    /// The lines before the group section, as read.
    TextLines HeadLines;
    /// The groups in Makefile order; groups added by the packer follow at the end.
    std::vector<std::unique_ptr<TOverlay>> Overlays;
    /// The lines from the end of the group section on, as read.
    TextLines TailLines;
    /// The pin lines ("# ovlpack: keep ...") of the group section, in reading order; the
    /// section's other comments are not kept.
    std::vector<TGroupSectionLine> GroupSectionLines;
    /// The names of the object files that stay in their groups whatever the packing, each once,
    /// in the order first named: by the Makefile's pin lines, then by the run (AddPins).
    std::vector<std::string> Pins;
    /// Every object file of the group section in reading order; owns them.
    std::vector<std::unique_ptr<TObjectFile>> ObjectFiles;
    /// Bytes by which the linked `unix.o` is larger than `BASE` plus `CONF`, for the layout as
    /// read.
    std::int32_t Enlargement = 0;
    /// ThunkBytes() of the layout as read, taken when the size listing is applied; 0 after Clear.
    std::int64_t ThunkBytesAsRead = 0;
    /// Whether the size listing had nm lines, so that the thunks are known; the new Makefile
    /// then shows them. Set when the size listing is applied; false after Clear.
    bool SymbolsKnown = false;
    /// The steps of the walks over this model since it was made; Clear and CopyModel leave them.
    mutable TWorkCounts Work;
};

/// Adds `names` to the pins of `makefile`, those it has not yet, in their order.
void AddPins(TMakefile& makefile, const std::vector<std::string>& names);

/// The pins of `makefile` as a set, to ask of many files whether they are pinned.
TStringSet PinSet(const TMakefile& makefile);

/// The pins of `makefile` that name an object file of none of its groups, in the order of Pins.
std::vector<std::string> UnknownPins(const TMakefile& makefile);

/// Makes `copy` a model of its own with what `model` holds: the lines, the groups with their
/// limits and object files, every object file with its size, flag and symbols, in the same
/// order, the pins, and the figures of the base.
void CopyModel(const TMakefile& model, TMakefile& copy);

/// The effective sizes of the groups of one makefile while its `CONF` group, `Enlargement` and
/// thunks stay as they are: the sum of `CONF` and the thunk bytes are taken once, when a `BASE`
/// group first needs them, so that measuring every group walks the groups once and not once per
/// `BASE` group. The answers and errors, and the moments they are raised, are those of
/// TMakefile::EffectiveSize.
class TEffectiveSizes {
public:
    /// Sizes of the groups of `makefile`, which must outlive this.
    explicit TEffectiveSizes(const TMakefile& makefile) : makefile_(makefile) {}

    /// The effective size of `overlay`, as TMakefile::EffectiveSize gives it.
    std::int64_t Of(const TOverlay& overlay) { return OfSum(overlay, overlay.SumOfSizes()); }

    /// The effective size that a group named as `overlay` has when its own object files sum
    /// to `sum`. Raises "Overlay \"CONF\" not found" for `BASE` when there is no `CONF` group.
    std::int64_t OfSum(const TOverlay& overlay, std::int64_t sum);

    /// OfSum for a layout whose thunks take `thunkBytes`, for a caller that tracks them.
    std::int64_t OfSum(const TOverlay& overlay, std::int64_t sum, std::int64_t thunkBytes);

    /// The sum of the last `CONF` group. Raises "Overlay \"CONF\" not found" when there is none.
    std::int64_t ConfSum();

    /// What the effective size of `BASE` adds to the sum of its own object files besides the
    /// thunks: ConfSum() and TMakefile::BaseConstant(). Raises as ConfSum() does.
    std::int64_t BaseFixedPart();

private:
    const TMakefile& makefile_;
    std::optional<std::int64_t> confSum_;
    std::optional<std::int64_t> thunkBytes_;
};
