/*
 * Replaces the global allocation functions with ones that raise a per-thread count while counting
 * is switched on, then pass the request on to the C library. A ScopedAllocationCount zeroes the
 * count and switches counting on, and its destructor switches it off again. Frees are not counted.
 */
#include "AllocationCounter.h"
#include <cstdlib>
#include <new>

namespace
{
// Kept per thread, so allocations on other threads leave a test's count alone.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void* allocate (std::size_t size)
{
    if (counting)
        ++allocations;
    // malloc may return null for zero bytes, which would look like a failure here, so at least one
    // byte is requested. Where malloc is replaced below, this call counts again: one new adds two.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Outside the sanitizer builds, malloc itself is counted too: JUCE's buffers allocate with
// malloc rather than new. (The sanitizers own malloc, so there only new is counted.)
#if ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
extern "C"
{
// The C library's own entry points; calling malloc from its replacement would recurse without end.
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);

void* malloc (std::size_t size)
{
    if (counting)
        ++allocations;
    return __libc_malloc (size);
}

void* calloc (std::size_t n, std::size_t size)
{
    if (counting)
        ++allocations;
    return __libc_calloc (n, size);
}

void* realloc (void* p, std::size_t size)
{
    if (counting)
        ++allocations;
    return __libc_realloc (p, size);
}
}
#endif

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    if (counting)
        ++allocations;
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t& t) noexcept { return operator new (size, t); }
// Memory from every operator new here comes from malloc, so each delete form must hand it to free.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace mixtest
{
ScopedAllocationCount::ScopedAllocationCount()
{
    // Scopes on one thread do not nest: an inner one restarts the count, and its end stops
    // counting for the outer one too.
    allocations = 0;
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount() { counting = false; }

std::size_t ScopedAllocationCount::count() const { return allocations; }

bool ScopedAllocationCount::countsMalloc()
{
#if ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
    return true;
#else
    return false;
#endif
}
} // namespace mixtest
