#pragma once
// A running mean of gain reduction over a fixed window, stored as milli-dB in 16 bits so a
// half-second window stays small; the basis of the program-dependent releases.
#include <cstdint>
#include <vector>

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
    std::vector<std::uint16_t> ring;
    std::uint64_t total = 0;
    std::size_t position = 0;
    double scale = 0.0;
};
} // namespace dusker
