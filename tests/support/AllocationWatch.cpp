/*
 * Puts counting versions of the allocation functions, and of pthread_mutex_lock where the build
 * allows it, in front of the real ones. A call counts only if its own thread has the flag that
 * WatchAllocations sets and clears, while the counters are shared by the whole program. A test
 * resets the counters, runs its code under a WatchAllocations and then reads the totals.
 */
#include "AllocationWatch.h"
#include <atomic>
#include <cstdlib>
#include <new>
#if defined(__linux__) && ! defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <pthread.h>
#define TOLVA_LOCK_PROBE 1
#endif
#if defined(__linux__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
#define TOLVA_MALLOC_PROBE 1
#endif

namespace
{
thread_local bool watching = false;
std::atomic<int> watchedCount { 0 };
std::atomic<int> watchedLockCount { 0 };
std::atomic<std::size_t> largestWatched { 0 };

void noteAllocation (std::size_t size = 0) noexcept
{
    // With the malloc probe this runs inside malloc itself, so nothing here may allocate, or it
    // would call itself without end.
    if (! watching)
        return;
    ++watchedCount;
    auto largest = largestWatched.load();
    // A failed exchange reloads largest: with 300 stored and a size of 500, another thread storing
    // 600 first makes the exchange fail, and the loop ends with 600 kept.
    while (size > largest && ! largestWatched.compare_exchange_weak (largest, size))
    {
    }
}
} // namespace

#ifdef TOLVA_LOCK_PROBE
// Looked up on first use: static initialisers of other files may lock before this file's run.
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using MutexLock = int (*) (pthread_mutex_t*);
    // RTLD_NEXT skips this definition and finds the one it stands in front of; a plain lookup by
    // name could return this function again.
    static const MutexLock realMutexLock = reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    if (watching)
        ++watchedLockCount;
    return realMutexLock (mutex);
}
#endif

#ifdef TOLVA_MALLOC_PROBE
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void __libc_free (void*);

void* malloc (std::size_t size)
{
    noteAllocation (size);
    return __libc_malloc (size);
}

void* calloc (std::size_t n, std::size_t size)
{
    noteAllocation (n * size);
    return __libc_calloc (n, size);
}

void* realloc (void* p, std::size_t size)
{
    noteAllocation (size);
    return __libc_realloc (p, size);
}

void free (void* p)
{
    // Freeing null does nothing, so it is not counted; a real free counts with size 0 and leaves
    // the largest block as it was.
    if (p != nullptr)
        noteAllocation();
    __libc_free (p);
}
}
#endif

// Every form of new and delete goes through malloc and free, so that a sanitizer's own new is
// never freed by this delete (reported as a mismatch). new itself is counted only where
// malloc is not, so that one allocation counts once.
namespace
{
void* allocate (std::size_t size)
{
#ifndef TOLVA_MALLOC_PROBE
    noteAllocation (size);
#endif
    // malloc may return null for 0 bytes, which operator new would take for a failure and throw.
    return std::malloc (size == 0 ? 1 : size);
}
} // namespace

void* operator new (std::size_t size)
{
    if (void* p = allocate (size))
        return p;
    throw std::bad_alloc();
}
void* operator new[] (std::size_t size) { return operator new (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }

namespace dusker::test
{
WatchAllocations::WatchAllocations() { watching = true; }
// The flag keeps no depth: the end of an inner watch also ends the outer one on that thread.
WatchAllocations::~WatchAllocations() { watching = false; }

int watchedAllocations() { return watchedCount.load(); }
void resetWatchedAllocations()
{
    watchedCount = 0;
    largestWatched = 0;
}
std::size_t largestWatchedAllocation() { return largestWatched.load(); }

#ifdef TOLVA_MALLOC_PROBE
bool mallocIsWatched() { return true; }
#else
bool mallocIsWatched() { return false; }
#endif

#ifdef TOLVA_LOCK_PROBE
bool locksAreWatched() { return true; }
#else
bool locksAreWatched() { return false; }
#endif
int watchedLocks() { return watchedLockCount.load(); }
void resetWatchedLocks() { watchedLockCount = 0; }
} // namespace dusker::test
