#include "mix/LoudnessMeter.h"
#include <algorithm>
#include <iterator>
#include <cmath>

namespace dusker
{
void LoudnessMeter::prepare (double r)
{
    if (r <= 0.0)
        r = 48000.0;
    blockLength = std::max ((int) std::lround (0.1 * r), 1);
    const double pi = 3.14159265358979323846;

    double k = std::tan (pi * 1681.974450955533 / r);
    const double vh = std::pow (10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow (vh, 0.4996667741545416);
    double q = 0.7071752369554196;
    double a0 = 1.0 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2.0 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2.0 * (k * k - 1.0) / a0;
    shelf.a2 = (1.0 - k / q + k * k) / a0;

    k = std::tan (pi * 38.13547087602444 / r);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    highPass.b0 = 1.0;
    highPass.b1 = -2.0;
    highPass.b2 = 1.0;
    highPass.a1 = 2.0 * (k * k - 1.0) / a0;
    highPass.a2 = (1.0 - k / q + k * k) / a0;
    reset();
}

void LoudnessMeter::reset()
{
    shelf.clear();
    highPass.clear();
    count = 0;
    total = 0.0;
    blockPeak = 0.0f;
    std::fill (std::begin (powers), std::end (powers), 0.0);
    std::fill (std::begin (peaks), std::end (peaks), 0.0f);
    writeIndex = filled = 0;
    lufs = peakDb = -100.0f;
}

inline bool LoudnessMeter::measure (float left, float right, bool stereo) noexcept
{
    // One sample that is not finite would hold the filters and 3 s of the ring at NaN.
    if (! std::isfinite (left))
        left = 0.0f;
    if (! std::isfinite (right))
        right = 0.0f;
    const double l = highPass.process (0, shelf.process (0, left));
    total += l * l;
    blockPeak = std::max (blockPeak, std::abs (left));
    if (stereo)
    {
        const double r = highPass.process (1, shelf.process (1, right));
        total += r * r;
        blockPeak = std::max (blockPeak, std::abs (right));
    }
    return ++count >= blockLength;
}

void LoudnessMeter::closeBlock() noexcept
{
    if (blockPeak <= 0.0f)
    {
        shelf.clear();
        highPass.clear();
    }
    powers[writeIndex] = total;
    peaks[writeIndex] = blockPeak;
    writeIndex = (writeIndex + 1) % ringSize;
    filled = std::min (filled + 1, ringSize);
    total = 0.0;
    blockPeak = 0.0f;
    count = 0;

    double sum = 0.0;
    float largest = 0.0f;
    for (int i = 0; i < filled; ++i)
    {
        sum += powers[i];
        largest = std::max (largest, peaks[i]);
    }
    const double mean = sum / ((double) filled * blockLength);
    lufs = mean <= 1e-12 ? -100.0f : std::max ((float) (10.0 * std::log10 (mean) - 0.691), -100.0f);
    peakDb = largest <= 1e-5f ? -100.0f : std::max (20.0f * std::log10 (largest), -100.0f);
}

void LoudnessMeter::pushRun (const float* left, const float* right, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        if (measure (left[i], right != nullptr ? right[i] : 0.0f, right != nullptr))
            closeBlock();
}
} // namespace dusker
