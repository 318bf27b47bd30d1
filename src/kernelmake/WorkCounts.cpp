/*
 * Forwards reported step counts to the observer held in one shared pointer.
 */
#include "WorkCounts.h"

namespace {

// Not owned: replacing it deletes nothing.
TWorkObserver* gObserver = nullptr;

} // namespace

TWorkObserver* SetWorkObserver(TWorkObserver* observer) {
    TWorkObserver* previous = gObserver;
    gObserver = observer;
    return previous;
}

void CountWork(TWork kind, qint64 steps) {
    if (gObserver)
        gObserver->Count(kind, steps);
}
