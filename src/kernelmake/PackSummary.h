#pragma once

#include "Moves.h"
#include "PackChecks.h"
#include "PackedKernel.h"

#include <optional>
#include <vector>

/// The figures of one group of a packed kernel.
struct TGroupFigures {
    const TOverlay* Overlay = nullptr;
    /// The sum of the text sizes of the group's object files.
    std::int64_t Sum = 0;
    /// The effective size with the object files that the group held before packing; 0 for a
    /// group that packing appended.
    std::int64_t EffectiveBefore = 0;
    std::int64_t Effective = 0;
    /// The group's maximum; 0 for CONF and NCONF, which have none.
    std::int64_t Limit = 0;
    /// What a bar of the group is drawn against: its limit, or 8192 bytes for CONF and NCONF.
    std::int64_t DrawingLimit = 0;
    /// The size that the group should keep (BASE's 49152); 0 for none.
    std::int64_t Minimum = 0;
    /// The global text symbols of the group's object files: in an overlay, its thunks.
    std::int64_t Thunks = 0;

    /// Bytes below the limit; negative when the group is over it. Only for a group with a limit.
    std::int64_t Free() const { return Limit - Effective; }
};

/// Everything that the views of one packed kernel show (the text report, the JSON report and
/// the overlay map), computed once.
struct TPackSummary {
    /// Every group in list order.
    std::vector<TGroupFigures> Groups;
    /// The moved object files in the order of MovesOf.
    std::vector<TMove> Moves;
    std::vector<TWarning> Warnings;
    TPackingRun Packing;
    /// The sum of CONF that the effective size of BASE adds; 0 when there is no CONF group.
    std::int64_t ConfSum = 0;
    /// The enlargement that the effective size of BASE adds: without nm lines the whole of
    /// what it adds to BASE and CONF, with them the BaseConstant() and the thunks.
    std::int64_t Enlargement = 0;
    /// How the base was measured, and the figures of its model.
    TBaseModel BaseModel;
    std::int64_t BaseConstant = 0;
    /// The thunk bytes of the layout as read and as packed.
    std::int64_t ThunkBytesBefore = 0;
    std::int64_t ThunkBytesAfter = 0;
    /// Where the rules gave a kernel that the kernel refuses: the moves of a packing that the
    /// search for the fewest moves finds instead. Set by the caller, who decides whether the
    /// search runs.
    std::optional<int> HintMoves;
    /// The names of the pinned object files, as TMakefile::Pins lists them.
    std::vector<std::string> Pins;

    /// The last BASE group, whose effective size the kernel checks; none when there is none.
    const TGroupFigures* Base() const;
};

/// The summary of `makefile` as `result` of a "Generate" request left it. Walks the groups and
/// the object files a fixed number of times.
TPackSummary SummarizePackedKernel(const TMakefile& makefile, const TGenerateResult& result);

/// How the base was measured, in one sentence, where the size listing gave the linker's figures,
/// such as "BASE by the linker's figures: constant 3100 bytes, thunks 2688 -> 2832 bytes; the
/// unix line (57280 bytes) replaces the enlargement typed (4200)."; empty without them.
std::string BaseModelText(const TPackSummary& summary);

/// The hint where the rules fall short and the search for the fewest moves finds a packing
/// that the kernel accepts: "<how> finds a packing the kernel accepts (<n> moves)", `how`
/// being what each front end asks of the user ("--fewest-moves", "Ticking \"Fewest moves\"").
std::string SearchHintText(std::string_view how, std::int64_t moves);

/// How the kernel was packed, in one sentence: the strategy, whether the search proved its
/// packing best, the moves, BASE before and after, and the time, such as "Packed by the rules:
/// 2 moves, BASE 58368 -> 57280, in 0 ms."
std::string PackingText(const TPackSummary& summary);

/// How much a packing with the fewest moves has proven: all of it, its moves but not the fill
/// of BASE (as many moves as the lower bound; the time ran out while the search still looked
/// for a fuller BASE), or not even its moves.
enum class TProof { Optimal, MovesMinimal, NotProven };
TProof ProofOf(const TPackingRun& packing, std::ptrdiff_t moves);
