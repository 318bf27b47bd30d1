#pragma once

// The steps of the engine's walks, reported to an observer that the growth tests give, so that
// they can bound the work done on inputs of many groups, lines or object files. Without an
// observer, a report is one test of a pointer.

#include <QtGlobal>

/// The kinds of step that are counted.
enum class TWork {
    /// Groups compared with the name asked for by FindOverlay.
    OverlaysCompared,
    /// Steps of the packer's search for a later group with room.
    DestinationSteps,
    /// Entries of a start group list read to measure the groups as they were before packing.
    StartGroupsRead,
};

/// Receives the counts of the engine's steps.
class TWorkObserver {
public:
    virtual ~TWorkObserver() = default;
    /// `steps` more steps of `kind` were taken.
    virtual void Count(TWork kind, qint64 steps) = 0;
};

/// Makes `observer` receive every count from now on (none for nullptr, as at start); returns
/// the observer it replaces. For one thread: the tests.
TWorkObserver* SetWorkObserver(TWorkObserver* observer);

/// Reports `steps` steps of `kind` to the observer, if there is one.
void CountWork(TWork kind, qint64 steps);
