#pragma once
// Counts the heap traffic of a thread while it is being watched, so a test can show that a
// block of audio allocates nothing: operator new and delete and, outside the sanitizer builds
// (which own malloc), malloc, calloc, realloc and free too, which JUCE's buffers and containers
// use. On Linux (outside ThreadSanitizer builds, which keep their own interceptor) the watch
// also counts the mutexes the thread locks.
#include <cstddef>

namespace dusker::test
{
struct WatchAllocations
{
    WatchAllocations();
    ~WatchAllocations();
};

int watchedAllocations();
void resetWatchedAllocations();
// The largest single block asked for while watched (new only, where malloc is not watched),
// so a reader of outside bytes can show it never sizes a block by a hostile count.
std::size_t largestWatchedAllocation();
// Whether malloc and its kin are counted in this build.
bool mallocIsWatched();

// Whether watchedLocks counts anything in this build.
bool locksAreWatched();
int watchedLocks();
void resetWatchedLocks();
} // namespace dusker::test
