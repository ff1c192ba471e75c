#pragma once
// Counts allocations made on a thread while it is being watched, so a test can show that a
// block of audio allocates nothing. The counting operator new lives in AllocationWatch.cpp.
namespace dusker::test
{
struct WatchAllocations
{
    WatchAllocations();
    ~WatchAllocations();
};

int watchedAllocations();
void resetWatchedAllocations();
} // namespace dusker::test
