#pragma once
// Counts heap allocations made on the calling thread while a ScopedCount is alive, so a
// test can prove that audio-thread code does not allocate.
#include <cstddef>

namespace mixtest
{
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();
    std::size_t count() const;
    // Whether malloc itself is counted (not under the sanitizers, which own malloc).
    static bool countsMalloc();
};
} // namespace mixtest
