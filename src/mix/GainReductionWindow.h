#pragma once
// A running mean of gain reduction over a fixed window, stored as milli-dB in 16 bits so a
// half-second window stays small; the basis of the program-dependent releases. The ring lies on
// fresh zeroed pages, so a unit that never runs holds none of it in memory.
#include "core/platform/ZeroedPages.h"
#include <cstdint>

namespace dusker
{
class GainReductionWindow
{
public:
    void resize (int entries);
    void clear();
    // Pushes n reductions in dB (each clamped to 0 .. 65.535) in turn, writing the mean over the
    // window after each.
    void pushRun (const float* reductionsDb, float* means, int n) noexcept;

private:
    platform::ZeroedPages pages;
    std::uint16_t* ring = nullptr;
    std::size_t size = 0;
    std::uint64_t total = 0;
    std::size_t position = 0;
    double scale = 0.0;
};
} // namespace dusker
