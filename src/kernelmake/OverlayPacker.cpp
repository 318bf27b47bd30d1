// Moving object files out of over-full groups into later or new groups.

#include "OverlayPacker.h"

#include "Exception.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <optional>
#include <set>

/// The sums of the groups during one packing run, and the room that each has left. They start
/// from the lists and change with every move that the run makes, so that a move walks no whole
/// group and no run of groups; they go with the run. The answers are those of
/// TMakefile::EffectiveSize and of a scan of the later groups one by one, errors and their
/// moments included.
namespace {

/// How much `objectFile` leaving `overlay` for an overlay lowers the group's effective size: its
/// text, and out of BASE less the thunks that its global text symbols then cost the base.
std::int64_t SavingOf(const TObjectFile& objectFile, const TOverlay& overlay) {
    const std::int64_t thunks = overlay.Kind == TGroupKind::Base ? ThunkBytesOf(objectFile) : 0;
    return objectFile.TextSize - thunks;
}

/// The room of groups by position, in a tree of maxima, to find the first group after a position
/// with room for a size in O(log n) nodes. Leaf `leaves_ + p` is the room of group p: a size
/// fits when it is less.
class RoomTree {
public:
    /// Room of a group that is no destination here: no size is larger.
    static constexpr std::int64_t kNoRoom = std::numeric_limits<std::int64_t>::min();

    /// A tree of `positions` leaves without room.
    explicit RoomTree(std::size_t positions) {
        while (leaves_ < positions)
            leaves_ *= 2;
        room_.assign(2 * leaves_, kNoRoom);
    }

    std::size_t Positions() const { return leaves_; }

    /// Sets the room of the leaf `position` and the maxima above it.
    void Set(std::size_t position, std::int64_t room) {
        std::size_t node = leaves_ + position;
        room_[node] = room;
        for (node /= 2; node > 0; node /= 2)
            room_[node] = std::max(room_[2 * node], room_[2 * node + 1]);
    }

    /// Sets the rooms of all leaves by `roomOf(position)` for the first `count` of them.
    template <typename RoomOf> void Fill(std::size_t count, RoomOf&& roomOf) {
        for (std::size_t position = 0; position < count; ++position)
            room_[leaves_ + position] = roomOf(position);
        for (std::size_t node = leaves_ - 1; node > 0; --node)
            room_[node] = std::max(room_[2 * node], room_[2 * node + 1]);
    }

    std::int64_t RoomAt(std::size_t position) const { return room_[leaves_ + position]; }

    /// The first position after `position` whose room is above `size`; none when there is none.
    /// Reports the nodes it visits as destination steps.
    std::optional<std::size_t> FirstAfter(std::size_t position, std::int64_t size,
                                          TWorkCounts& work) const {
        std::int64_t steps = 0;
        const std::optional<std::size_t> found = Find(position, size, steps);
        TWorkCounts::Add(work.DestinationSteps, steps);
        return found;
    }

private:
    std::optional<std::size_t> Find(std::size_t position, std::int64_t size,
                                    std::int64_t& steps) const {
        if (position + 1 >= leaves_)
            return std::nullopt;
        std::size_t node = leaves_ + position + 1;
        // Up while the subtree holds no room, on to the next subtree to the right, then down
        // to its first leaf with room: the positions are seen in order.
        while (room_[node] <= size) {
            ++steps;
            while (node % 2 == 1)
                node /= 2;
            if (node == 0)
                return std::nullopt;
            ++node;
        }
        while (node < leaves_) {
            ++steps;
            node = room_[2 * node] > size ? 2 * node : 2 * node + 1;
        }
        return node - leaves_;
    }

    std::size_t leaves_ = 1;
    std::vector<std::int64_t> room_;
};

class PackingSizes {
public:
    explicit PackingSizes(const TMakefile& makefile)
        : makefile_(makefile), sizes_(makefile),
          // CONF is never packed and the run adds only OVn groups, so whether there is one
          // stays as it is for the whole run.
          confKnown_(makefile.FindGroup(TGroupKind::Conf, false) != nullptr),
          // Leaves to spare for the at most fifteen groups that a run can append (each takes a
          // name that no group bears).
          overlays_(makefile.Overlays.size() + kMaxOverlayNumber),
          bases_(makefile.Overlays.size()) {
        for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
            const TOverlay& overlay = *makefile.Overlays[position];
            sums_.push_back(overlay.SumOfSizes());
            if (overlay.Kind == TGroupKind::Base)
                basePositions_.push_back(position);
        }
        thunkBytes_ = makefile.ThunkBytes();
        overlays_.Fill(sums_.size(),
                       [this](std::size_t position) { return OverlayRoom(position); });
        bases_.Fill(sums_.size(), [this](std::size_t position) { return BaseRoom(position); });
    }

    std::int64_t Effective(std::size_t position) {
        return sizes_.OfSum(*makefile_.Overlays[position], sums_[position], thunkBytes_);
    }

    /// The name that NewOverlayName gives; asked again only after a group was appended, the
    /// one change that alters it, so a file that fits nowhere costs no lookup of fifteen names.
    const std::string& NewOverlayName() {
        if (!newName_)
            newName_ = ::NewOverlayName(makefile_);
        return *newName_;
    }

    void AddGroup() {
        newName_.reset();
        sums_.push_back(0);
        assert(sums_.size() <= overlays_.Positions());
        Update(sums_.size() - 1);
    }

    void Move(const TObjectFile& objectFile, std::size_t from, std::size_t to) {
        sums_[from] -= objectFile.TextSize;
        sums_[to] += objectFile.TextSize;
        // Thunks change the base, wherever in the list its groups stand.
        if (const std::int64_t thunks = ThunkChange(objectFile, from, to); thunks != 0) {
            thunkBytes_ += thunks;
            for (const std::size_t base : basePositions_)
                Update(base);
        }
        Update(from);
        Update(to);
    }

    /// The first group after `position` that is packable and whose effective size plus what
    /// `objectFile` coming from there adds stays below its maximum; none when no group has.
    /// Raises where the scan one by one would have reached a `BASE` group without a `CONF`
    /// group to measure it.
    std::optional<std::size_t> FirstWithRoom(std::size_t position, const TObjectFile& objectFile) {
        const std::optional<std::size_t> overlay =
            overlays_.FirstAfter(position, objectFile.TextSize, makefile_.Work);
        // A file coming into BASE from an overlay brings its text but takes its thunks away, so
        // BASE groups stand in a tree of their own, asked for that sum.
        const std::optional<std::size_t> base = bases_.FirstAfter(
            position, objectFile.TextSize - ThunkBytesIn(*makefile_.Overlays[position], objectFile),
            makefile_.Work);
        if (!base || (overlay && *overlay < *base))
            return overlay;
        if (bases_.RoomAt(*base) == kUnknownRoom)
            Effective(*base); // raises "Overlay "CONF" not found", as the scan would here
        return base;
    }

private:
    /// Room of a `BASE` group without a `CONF` group: the search stops there to raise.
    static constexpr std::int64_t kUnknownRoom = std::numeric_limits<std::int64_t>::max();

    /// What moving `objectFile` from the group at `from` to the group at `to` adds to the thunks.
    std::int64_t ThunkChange(const TObjectFile& objectFile, std::size_t from,
                             std::size_t to) const {
        return ThunkBytesIn(*makefile_.Overlays[to], objectFile) -
               ThunkBytesIn(*makefile_.Overlays[from], objectFile);
    }

    /// The room of the group at `position` among the destinations other than BASE.
    std::int64_t OverlayRoom(std::size_t position) {
        const TOverlay& overlay = *makefile_.Overlays[position];
        if (!overlay.Packable || overlay.Kind == TGroupKind::Base)
            return RoomTree::kNoRoom;
        return overlay.MaxSize - Effective(position);
    }

    /// The room of the group at `position` among the BASE groups.
    std::int64_t BaseRoom(std::size_t position) {
        const TOverlay& overlay = *makefile_.Overlays[position];
        if (overlay.Kind != TGroupKind::Base)
            return RoomTree::kNoRoom;
        if (!confKnown_)
            return kUnknownRoom;
        return overlay.MaxSize - Effective(position);
    }

    void Update(std::size_t position) {
        overlays_.Set(position, OverlayRoom(position));
        if (position < bases_.Positions())
            bases_.Set(position, BaseRoom(position));
    }

    const TMakefile& makefile_;
    TEffectiveSizes sizes_;
    bool confKnown_;
    std::vector<std::int64_t> sums_;
    RoomTree overlays_;
    RoomTree bases_;
    /// The positions of the groups named BASE, in list order; the run adds none.
    std::vector<std::size_t> basePositions_;
    /// The thunks of the layout as it stands in the run.
    std::int64_t thunkBytes_ = 0;
    std::optional<std::string> newName_;
};

/// The object files of the over-full group that is being packed, with what the run needs to
/// choose among them quickly. Files that leave are only marked; the group's list loses them
/// in one pass when the group is done (also when the run stops with an error), keeping the
/// order of those that stay.
class GroupBeingPacked {
public:
    explicit GroupBeingPacked(TOverlay& overlay)
        : overlay_(overlay), files_(overlay.ObjectFiles.cbegin(), overlay.ObjectFiles.cend()),
          left_(files_.size(), false) {
        savings_.reserve(files_.size());
        for (std::size_t i = 0; i < files_.size(); ++i) {
            savings_.push_back(SavingOf(*files_[i], overlay));
            if (files_[i]->Movable)
                candidates_.insert({savings_[i], i});
        }
    }

    GroupBeingPacked(const GroupBeingPacked&) = delete;
    GroupBeingPacked& operator=(const GroupBeingPacked&) = delete;

    ~GroupBeingPacked() {
        if (!anyLeft_)
            return;
        // In place: nothing here may fail, also not for want of memory.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < files_.size(); ++i)
            if (!left_[i])
                overlay_.ObjectFiles[kept++] = files_[i];
        overlay_.ObjectFiles.resize(kept);
    }

    /// The file that should leave the group at effective size `effective`, as its index; none
    /// when no file is movable. Pass one: the smallest saving that brings the group within its
    /// maximum without taking it below its minimum; pass two: the largest saving. The first of
    /// equal savings in both.
    std::optional<std::size_t> Choose(std::int64_t effective) const {
        if (candidates_.empty())
            return std::nullopt;
        // Pass 1: the smallest saving from the excess up to what keeps the minimum, first of
        // equals.
        const std::int64_t lowest = effective - overlay_.MaxSize;
        const std::int64_t highest = effective - overlay_.MinSize;
        const auto smallest = candidates_.lower_bound({lowest, 0});
        if (smallest != candidates_.end() && smallest->first <= highest)
            return smallest->second;
        // Pass 2: the largest saving, first of equals.
        return candidates_.lower_bound({candidates_.rbegin()->first, 0})->second;
    }

    TObjectFile* File(std::size_t index) const { return files_[index]; }

    /// The file no longer counts as a candidate: it left, or it fits nowhere.
    void Drop(std::size_t index) { candidates_.erase({savings_[index], index}); }

    void Leave(std::size_t index) {
        Drop(index);
        left_[index] = true;
        anyLeft_ = true;
    }

private:
    TOverlay& overlay_;
    std::vector<TObjectFile*> files_;
    std::vector<bool> left_;
    /// SavingOf of every file, by index.
    std::vector<std::int64_t> savings_;
    bool anyLeft_ = false;
    std::set<std::pair<std::int64_t, std::size_t>> candidates_;
};

/// Puts `objectFile`, which leaves the group at `position`, into the first later packable group
/// that has room for it; false when none has.
bool MoveToLaterGroup(TMakefile& makefile, TObjectFile* objectFile, std::size_t position,
                      PackingSizes& sizes) {
    // Strict: a group filled exactly to its maximum takes nothing more.
    const std::optional<std::size_t> next = sizes.FirstWithRoom(position, *objectFile);
    if (!next)
        return false;
    makefile.Overlays[*next]->ObjectFiles.push_back(objectFile);
    sizes.Move(*objectFile, position, *next);
    return true;
}

/// Puts `objectFile`, which leaves the group at `position`, into a new group appended at the end,
/// if it fits into an empty one; false when it does not.
bool MoveToNewGroup(TMakefile& makefile, TObjectFile* objectFile, std::size_t position,
                    PackingSizes& sizes) {
    // The name is taken first: with every name in use the run ends here, fit or not.
    auto overlay = std::make_unique<TOverlay>(sizes.NewOverlayName());
    if (makefile.EffectiveSize(*overlay) + objectFile->TextSize >= overlay->MaxSize)
        return false;
    overlay->ObjectFiles.push_back(objectFile);
    makefile.Overlays.push_back(std::move(overlay));
    sizes.AddGroup();
    sizes.Move(*objectFile, position, makefile.Overlays.size() - 1);
    return true;
}

} // namespace

void PackOverlays(TMakefile& makefile) {
    // A pinned file is never chosen to leave its group, as scb.o is not.
    const TStringSet pins = PinSet(makefile);
    for (const auto& objectFile : makefile.ObjectFiles)
        objectFile->Movable = !pins.count(objectFile->Name);
    makefile.FindObjectFile("scb.o", true)->Movable = false;

    PackingSizes sizes(makefile);
    // Groups appended while packing are visited too: the size is read before every step.
    for (std::size_t position = 0; position < makefile.Overlays.size(); ++position) {
        TOverlay& overlay = *makefile.Overlays[position];
        if (!overlay.Packable || sizes.Effective(position) <= overlay.MaxSize)
            continue;
        GroupBeingPacked group(overlay);
        std::int64_t effective = sizes.Effective(position);
        while (effective > overlay.MaxSize) {
            const std::optional<std::size_t> chosen = group.Choose(effective);
            if (!chosen)
                RaiseError(kNothingLeftToMove, {overlay.Name});
            TObjectFile* objectFile = group.File(*chosen);
            if (MoveToLaterGroup(makefile, objectFile, position, sizes) ||
                MoveToNewGroup(makefile, objectFile, position, sizes)) {
                group.Leave(*chosen);
                effective = sizes.Effective(position);
            } else {
                objectFile->Movable = false;
                group.Drop(*chosen);
            }
        }
    }
}

std::string NewOverlayName(const TMakefile& makefile) {
    for (int number = 1; number <= kMaxOverlayNumber; ++number) {
        std::string name = OverlayName(number);
        if (!makefile.FindOverlay(name, false))
            return name;
    }
    RaiseError("Could not create new overlay name");
}
