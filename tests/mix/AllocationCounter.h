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
};
} // namespace mixtest
