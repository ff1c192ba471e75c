/*
 * Gives a finished mix its character in place, sample by sample. characterOf turns kind and amount
 * into the settings for a block; process then applies the wobbling delay, the sample hold with
 * coarser levels, the tanh drive and two low-pass stages, and adds hiss and crackle last. Delay
 * lines, phases, filters and the random state carry over between blocks, so one object serves one
 * continuous stream. prepare has to come first, as process leaves the buffer alone without it.
 */
#include "processor/engine/ColourFx.h"
#include "mix/FastMath.h"
#include "core/FiniteSamples.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double holdRateAtFull = 26040.0;
constexpr float tinyFloor = 1.0e-15f;  // -300 dB

struct Character
{
    float cutoffBase = 14000.0f, cutoffDrop = 0.0f, drive = 1.0f;
    double wowDepth = 0.0, wowHz = 0.0, flutterDepth = 0.0, flutterHz = 0.0;
    float noise = 0.0f;
    double crackleChance = 0.0;
    bool reduce = false;
};

// Depths are in samples, scaled by the rate: full tape wow at 48 kHz is 43.2. The crackle chance
// is per sample and averages 8 a second at full amount.
Character characterOf (int kind, float a, double rate) noexcept
{
    Character c;
    switch (kind)
    {
        case colourkind::tape:
            c.cutoffBase = 16000.0f;
            c.cutoffDrop = 8500.0f * a;
            c.drive = 1.0f + 1.4f * a;
            c.wowDepth = 9e-4 * a * rate;
            c.wowHz = 0.5;
            c.flutterDepth = 1.5e-4 * a * rate;
            c.flutterHz = 6.3;
            c.noise = 0.0015f * a;
            break;
        case colourkind::sp:
            c.cutoffBase = 14000.0f;
            c.cutoffDrop = 2000.0f * a;
            c.drive = 1.0f + 0.8f * a;
            c.reduce = true;
            break;
        case colourkind::vinyl:
            c.cutoffBase = 15000.0f;
            c.cutoffDrop = 6500.0f * a;
            c.drive = 1.0f + 0.3f * a;
            c.wowDepth = 3.5e-4 * a * rate;
            c.wowHz = 0.55;
            c.noise = 8e-4f * a;
            c.crackleChance = 8.0 * a / rate;
            break;
        default: // an unknown kind keeps the sampler's tone and a light drive
            c.cutoffBase = 14000.0f;
            c.cutoffDrop = 2000.0f * a;
            c.drive = 1.0f + 0.3f * a;
            break;
    }
    return c;
}

// In [0, 1) from the low 24 bits.
float draw (std::uint32_t& state) noexcept
{
    // A float holds 24-bit integers exactly, so the largest draw stays just below 1.
    return (float) (noise::next (state) & 0xffffffu) * (1.0f / 16777216.0f);
}
} // namespace

void ColourFx::prepare (double sampleRate)
{
    rate = std::max (sampleRate, 8000.0);
    // Must exceed the longest delay. Full tape reaches 2 + 2 * (43.2 + 7.2) = 102.8 samples at 48
    // kHz, against a line of 196; deeper wow or flutter needs a longer line.
    lineLength = (int) std::ceil (rate * 0.004) + 4;
    if (lines.getNumChannels() != 2 || lines.getNumSamples() != lineLength)
        lines.setSize (2, lineLength);
    prepared = true;
    reset();
}

void ColourFx::reset() noexcept
{
    lines.clear();
    writePosition = 0;
    wowPhase = flutterPhase = 0.0;
    // Starting at 1 makes the first sample after a reset refresh the hold, so the cleared held
    // values are not heard.
    holdAccumulator = 1.0;
    held[0] = held[1] = 0.0f;
    crackle = 0.0f;
    for (auto& channel : lowPass)
        channel[0] = channel[1] = 0.0f;
    // The fixed seed makes the noise repeat exactly after each reset.
    random = 0x9e3779b9u;
}

void ColourFx::process (juce::AudioBuffer<float>& buffer, int kind, float amount, NoiseRamp gains) noexcept
{
    const float a = std::clamp (amount, 0.0f, 1.0f);
    const int n = buffer.getNumSamples();
    const int channels = std::min (buffer.getNumChannels(), 2);
    // Written as a negated comparison so that a NaN amount also returns here.
    if (kind <= colourkind::none || ! (a > 0.0f) || ! prepared || n <= 0 || channels <= 0)
        return;

    const juce::ScopedNoDenormals noDenormals; // offline renders colour their bus too
    clearNonFinite (buffer, channels, n);
    const Character c = characterOf (kind, a, rate);
    const bool modulated = c.wowDepth > 0.0 || c.flutterDepth > 0.0;
    const float cutoff = std::clamp (c.cutoffBase - c.cutoffDrop, 200.0f, (float) (0.45 * rate));
    const auto k = (float) (1.0 - std::exp (-twoPi * cutoff / rate));
    // Share of samples at which the hold refreshes: 1 near zero amount, 26040 / 48000 = 0.54 at
    // full amount and 48 kHz.
    const double holdStep = ((rate - holdRateAtFull) * (1.0 - a) + holdRateAtFull) / rate;
    // From 32768 levels per unit near zero amount down to 2048 at full.
    const float levels = std::exp2 (15.0f - 4.0f * a);
    const double wowStep = twoPi * c.wowHz / rate, flutterStep = twoPi * c.flutterHz / rate;

    float* io[2] = { buffer.getWritePointer (0), channels > 1 ? buffer.getWritePointer (1) : nullptr };
    for (int i = 0; i < n; ++i)
    {
        double delay = 0.0;
        if (modulated)
        {
            // The constant part outweighs both swings, so the delay stays at about 2 samples or
            // more and interpolation never reads past the newest sample.
            delay = 2.0 + c.wowDepth + c.flutterDepth + c.wowDepth * fastmath::sin (wowPhase)
                    + c.flutterDepth * fastmath::sin (flutterPhase);
            wowPhase += wowStep;
            if (wowPhase >= twoPi)
                wowPhase -= twoPi;
            flutterPhase += flutterStep;
            if (flutterPhase >= twoPi)
                flutterPhase -= twoPi;
        }

        // Drawn once per sample outside the channel loop, so both channels get the same hiss and
        // crackle.
        float hiss = c.noise > 0.0f ? (draw (random) * 2.0f - 1.0f) * c.noise : 0.0f;
        if (c.crackleChance > 0.0 && draw (random) < c.crackleChance)
        {
            const float sign = draw (random) < 0.5f ? -1.0f : 1.0f;
            crackle = sign * (0.02f + 0.06f * draw (random)) * a;
        }
        float pop = crackle;
        // A click decays within about 20 samples, after which the cutoff below sets it to exact
        // zero.
        crackle *= 0.72f;
        if (std::abs (crackle) < 1e-4f)
            crackle = 0.0f;
        const float g = gains.at (i, n);
        hiss *= g;
        pop *= g;

        bool refresh = false;
        if (c.reduce)
        {
            holdAccumulator += holdStep;
            if (holdAccumulator >= 1.0)
            {
                holdAccumulator -= 1.0;
                refresh = true;
            }
        }

        for (int ch = 0; ch < channels; ++ch)
        {
            float* store = lines.getWritePointer (ch);
            float x = io[ch][i];
            // Stored even when the kind has no wobble, so a switch to tape or vinyl finds recent
            // audio in the line.
            store[writePosition] = x;
            if (modulated)
            {
                // Adding the length keeps the position positive: write position 10 with delay 50
                // in a line of 196 reads at 156.
                const double back = (double) writePosition - delay + lineLength;
                const int whole = (int) std::floor (back);
                const auto frac = (float) (back - whole);
                // back lies within two line lengths: one wrap at most.
                const int at = whole >= lineLength ? whole - lineLength : whole;
                const float older = store[at];
                const float newer = store[at + 1 < lineLength ? at + 1 : 0];
                x = older + (newer - older) * frac;
            }
            if (c.reduce)
            {
                if (refresh)
                    held[ch] = std::round (x * levels) / levels;
                x = held[ch];
            }
            // Dividing by the drive keeps quiet signals near their level while peaks are held
            // below 1 / drive.
            float y = fastmath::tanh (x * c.drive) / c.drive;
            float* state = lowPass[ch];
            state[0] += k * (y - state[0]);
            state[1] += k * (state[0] - state[1]);
            // The noise joins after the low-pass and is therefore not darkened by it.
            io[ch][i] = state[1] + hiss + pop;
        }
        writePosition = writePosition + 1 < lineLength ? writePosition + 1 : 0;
    }
    // A tail that has died is silence: flush-to-zero would hold the filters a step above zero.
    for (auto& channel : lowPass)
        for (auto& state : channel)
            if (std::abs (state) < tinyFloor)
                state = 0.0f;
    // A non-finite value would stay in the filter states and spoil later blocks, so the state is
    // reset and this block is silenced.
    if (! allFinite (buffer, channels, n))
    {
        reset();
        buffer.clear();
    }
}
} // namespace dusker
