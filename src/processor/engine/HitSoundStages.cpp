/*
 * Turns a hit's hand and a lane's EQ settings into ready values and biquad coefficients for the
 * voices. toneStageFrom builds the drive, transient, decay and fade-in values and up to two
 * filters from a hand. eqStagesFrom packs the active cuts and peaks to the front of the array and
 * returns their number, at most 3 + 3 + 2 = 8. laneEqGainDb runs the same function and evaluates
 * the resulting sections at one frequency.
 */
#include "mix/BiquadDesign.h"
#include "processor/engine/HitSound.h"
#include <algorithm>
#include <cmath>
#include <complex>

namespace dusker::hitsound
{
namespace
{
// Butterworth sections for one, two and three cascaded stages.
constexpr float cutQ[3][3] = { { 0.7071f, 0.0f, 0.0f }, { 0.5412f, 1.3066f, 0.0f }, { 0.5176f, 0.7071f, 1.9319f } };

int stageCount (std::int32_t slope) noexcept
{
    return slope <= 0 ? 1 : std::clamp ((int) slope, 1, 3);
}

double limitedCorner (double hz, double sampleRate) noexcept
{
    // The inner maximum keeps the upper bound from falling below the lower one at very small
    // rates, which std::clamp requires.
    return std::clamp (hz, 10.0, std::max (10.0, sampleRate * 0.45));
}
} // namespace

void toneStageFrom (HandToneStage& tone, const HandVariation& hand, double sampleRate) noexcept
{
    // Everything is reset first, so a hand that is off leaves no filter or ramp from an earlier
    // hit.
    tone = HandToneStage {};
    if (! hand.on)
        return;
    tone.active = true;
    tone.drive = hand.drive;
    tone.makeup = 1.0f / std::max (hand.drive, 1e-4f);
    tone.transientRatio = hand.transientRatio;
    tone.transientCoefficient = hand.transientCoefficient;
    tone.panOffset = hand.panOffset;
    if (std::abs (hand.tiltDb) > 0.05f)
        tone.filters[(size_t) tone.filterCount++].c = highShelfCoefficients (sampleRate, 2800.0f, hand.tiltDb);
    if (hand.lowpassHz < sampleRate * 0.45)
        tone.filters[(size_t) tone.filterCount++].c = lowPassCoefficients (sampleRate, hand.lowpassHz, 0.7071f);
    if (hand.decayMs > 0.0f)
    {
        // Raised to the number of samples in decayMs, the factor gives 0.1, a fall of 20 dB: 100
        // ms at 48 kHz is 4800 samples.
        tone.decayFactor = (float) std::pow (10.0, -1.0 / std::max (hand.decayMs * 0.001 * std::max (sampleRate, 1.0), 1.0));
        tone.decay = true;
    }
    if (hand.skipFade > 0.0f)
    {
        tone.skipRamp = 0.0f;
        // The ramp goes from 0 to 1 in skipFade seconds: 1.2 ms at 48 kHz takes about 58 steps.
        // The floor of one sample limits the step to 1.
        tone.skipStep = (float) (1.0 / std::max (hand.skipFade * sampleRate, 1.0));
    }
}

int eqStagesFrom (const LaneEQ& eq, double sampleRate, std::array<Biquad, 8>& stages) noexcept
{
    int count = 0;
    if (eq.cutLo >= 0.005f)
    {
        const int n = stageCount (eq.cutLoSlope);
        // Exponential from 20 Hz at 0 to 1000 Hz at 1; 0.5 gives about 141 Hz.
        const double hz = limitedCorner (20.0 * std::pow (50.0, std::clamp ((double) eq.cutLo, 0.0, 1.0)), sampleRate);
        for (int k = 0; k < n; ++k)
            stages[(size_t) count++].c = highPassCoefficients (sampleRate, hz, std::max (cutQ[n - 1][k], 0.05f));
    }
    if (eq.cutHi >= 0.005f)
    {
        const int n = stageCount (eq.cutHiSlope);
        // Runs downwards, from 20 kHz at 0 to 400 Hz at 1; 0.5 gives about 2828 Hz.
        const double hz = limitedCorner (20000.0 * std::pow (0.02, std::clamp ((double) eq.cutHi, 0.0, 1.0)), sampleRate);
        for (int k = 0; k < n; ++k)
            stages[(size_t) count++].c = lowPassCoefficients (sampleRate, (float) hz, cutQ[n - 1][k]);
    }
    for (size_t p = 0; p < 2; ++p)
    {
        if (std::abs (eq.peakG[p]) <= 0.05f)
            continue;
        // Exponential from 30 Hz to about 16 kHz; 0.5 gives about 693 Hz.
        const double hz = 30.0 * std::pow (533.333, std::clamp ((double) eq.peakF[p], 0.0, 1.0));
        stages[(size_t) count++].c = peakingCoefficients (sampleRate, hz, std::clamp ((double) eq.peakQ[p], 0.3, 8.0),
                                                          std::clamp ((double) eq.peakG[p], -12.0, 12.0));
    }
    // Only the stages in use are cleared; those past count keep what they held, so callers must
    // stop at count.
    for (int k = 0; k < count; ++k)
        stages[(size_t) k].clear();
    return count;
}
} // namespace dusker::hitsound

namespace dusker
{
double laneEqGainDb (const LaneEQ& eq, double sampleRate, double hz) noexcept
{
    std::array<Biquad, 8> stages;
    const int count = hitsound::eqStagesFrom (eq, sampleRate, stages);
    // One sample of delay at this frequency, as a point on the unit circle: at a quarter of the
    // sample rate it is -i.
    const std::complex<double> z1 = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * hz / sampleRate);
    const auto z2 = z1 * z1;
    double magnitude = 1.0;
    for (int k = 0; k < count; ++k)
    {
        const auto& c = stages[(size_t) k].c;
        const auto num = (double) c.b0 + (double) c.b1 * z1 + (double) c.b2 * z2;
        const auto den = 1.0 + (double) c.a1 * z1 + (double) c.a2 * z2;
        // The sections run in series, so their gains multiply; with none active the result is 0
        // dB.
        magnitude *= std::abs (num / den);
    }
    // The floor keeps the logarithm finite where a cut lets nothing through, giving -240 dB.
    return 20.0 * std::log10 (std::max (magnitude, 1.0e-12));
}
} // namespace dusker
