#pragma once
// Counts allocations made on a thread while it is being watched, so a test can show that a
// block of audio allocates nothing. The counting operator new lives in AllocationWatch.cpp.
// On Linux (outside ThreadSanitizer builds, which keep their own interceptor) the watch also
// counts the mutexes the thread locks.
namespace dusker::test
{
struct WatchAllocations
{
    WatchAllocations();
    ~WatchAllocations();
};

int watchedAllocations();
void resetWatchedAllocations();

// Whether watchedLocks counts anything in this build.
bool locksAreWatched();
int watchedLocks();
void resetWatchedLocks();
} // namespace dusker::test
