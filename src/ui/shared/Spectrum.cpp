/*
 * Turns stereo analysis blocks into 96 band heights from 0 to 1 and animates the drawn ones. take
 * writes the targets and restarts the silence timer; advance moves the shown bands toward them and
 * drops the targets to zero once blocks stop arriving.
 */
#include "ui/shared/Spectrum.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
float Spectrum::bandHz (int band) noexcept
{
    return 30.0f * std::pow (533.333f, (float) band / 95.0f);
}

void Spectrum::take (const AnalysisBlock& block)
{
    msSinceAnalysis = 0;
    const float rate = (float) block.sampleRate;
    if (! std::isfinite (rate) || rate <= 0.0f)
    {
        targetBands.fill (0.0f);
        return;
    }
    core.spectrumOfBlock (block.left.data(), work[0].data());
    core.spectrumOfBlock (block.right.data(), work[1].data());
    for (int i = 0; i < bandCount; ++i)
    {
        // A fractional bin, interpolated below: at 48 kHz, 1000 Hz gives 42.67, two thirds of the
        // way from bin 42 to 43.
        const float b = bandHz (i) * 2048.0f / rate;
        if (b >= 1023.0f)
        {
            targetBands[(size_t) i] = 0.0f;
            continue;
        }
        const int k = std::clamp ((int) b, 1, 1022);
        const float t = std::clamp (b - (float) k, 0.0f, 1.0f);
        float power = 0.0f;
        for (const auto& w : work)
        {
            const float m = w[(size_t) k] + (w[(size_t) k + 1] - w[(size_t) k]) * t;
            // Averaging power instead of samples keeps opposite-phase channels from cancelling.
            power += m * m * 0.5f;
        }
        const float magnitude = std::sqrt (power) / 1024.0f;
        const float db = magnitude > 0.0f ? std::max (20.0f * std::log10 (magnitude), -90.0f) : -90.0f;
        // -78 dB maps to 0, -39 dB to 0.5 and 0 dB to 1.
        targetBands[(size_t) i] = std::clamp ((db + 78.0f) / 78.0f, 0.0f, 1.0f);
    }
}

bool Spectrum::advance (int elapsedMs)
{
    msSinceAnalysis += elapsedMs;
    if (msSinceAnalysis > 120)
        targetBands.fill (0.0f);
    const float frames = (float) std::max (elapsedMs, 0) / 16.67f;
    bool moved = false;
    for (size_t i = 0; i < (size_t) bandCount; ++i)
    {
        const float s = shownBands[i], t = targetBands[i];
        // The power makes the easing independent of call rate: two 16.67 ms calls equal one of
        // 33.34 ms.
        const float k = 1.0f - std::pow (1.0f - (t > s ? 0.78f : 0.16f), frames);
        float next = s + (t - s) * k;
        // Snapping ends the approach, so the function can report no movement.
        if (std::abs (next - t) < 1e-4f)
            next = t;
        moved = moved || next != s;
        shownBands[i] = next;
    }
    return moved;
}

void Spectrum::clear() noexcept
{
    targetBands.fill (0.0f);
    shownBands.fill (0.0f);
    msSinceAnalysis = 1000;
}
} // namespace dusker
