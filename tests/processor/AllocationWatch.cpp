#include "AllocationWatch.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool watching = false;
std::atomic<int> watchedCount { 0 };
} // namespace

void* operator new (std::size_t size)
{
    if (watching)
        ++watchedCount;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// The no-throw form too, so that every single-object new and delete pair goes through the
// same allocator (a sanitizer's own new freed by this delete is reported as a mismatch).
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    if (watching)
        ++watchedCount;
    return std::malloc (size == 0 ? 1 : size);
}
void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }

namespace dusker::test
{
WatchAllocations::WatchAllocations() { watching = true; }
WatchAllocations::~WatchAllocations() { watching = false; }

int watchedAllocations() { return watchedCount.load(); }
void resetWatchedAllocations() { watchedCount = 0; }
} // namespace dusker::test
