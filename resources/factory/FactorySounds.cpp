/*
 * Synthesises a drum kit in memory as mono buffers. Each sound is a function of time and a noise
 * source, which render() samples from start to end, fades out and brings to a common peak. Swept
 * tones and filtered noise keep running state between samples, so such a voice must be called once
 * per sample in rising time and used for one rendering only. Fixed noise seeds make the result
 * repeatable.
 */
#include "FactorySounds.h"

#include <cmath>

namespace dusker::factory
{
namespace
{
constexpr double twoPi = 2.0 * M_PI;

using Voice = std::function<double (double t, juce::Random& noise)>;

juce::AudioBuffer<float> render (double seconds, juce::int64 seed, const Voice& voice)
{
    juce::AudioBuffer<float> b (1, (int) (seconds * sampleRate));
    juce::Random noise (seed);
    float peak = 0.0f;
    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        // The gain is held at 1 until the last 5 ms, then falls in a line: 1.25 ms before the end
        // it is 0.25.
        const double fadeOut = std::min (1.0, (seconds - t) / 0.005); // no click at the end
        const auto v = (float) (voice (t, noise) * fadeOut);
        b.setSample (0, i, v);
        peak = std::max (peak, std::abs (v));
    }
    // Peaks end at 0.89, about 1 dB below full scale, so a peak of 0.5 gets a gain of 1.78. A
    // silent buffer is skipped, as its peak would be a zero divisor.
    if (peak > 0.0f)
        b.applyGain (0.89f / peak);
    return b;
}

double white (juce::Random& r) { return r.nextDouble() * 2.0 - 1.0; }

// A swept sine: the pitch falls from `from` to `to` with time constant `sweep`.
Voice sweptSine (double from, double to, double sweep, double decay)
{
    // Phase is summed sample by sample because the pitch moves; multiplying the current pitch by t
    // would bend the sweep. Copies of the returned function share this one phase through the
    // pointer.
    auto phase = std::make_shared<double> (0.0);
    return [=] (double t, juce::Random&)
    {
        // For the kick this starts at 160 Hz and is at about 89 Hz after 0.03 s.
        const double hz = to + (from - to) * std::exp (-t / sweep);
        *phase += twoPi * hz / sampleRate;
        return std::sin (*phase) * std::exp (-t / decay);
    };
}

// Noise through a one-pole high-pass at about `cutHz`, decaying with `decay`.
Voice brightNoise (double cutHz, double attack, double decay)
{
    auto last = std::make_shared<double> (0.0);
    auto low = std::make_shared<double> (0.0);
    // Stays between 0 and 1 for any positive cutoff, so the low-pass subtracted below cannot run
    // away.
    const double c = 1.0 - std::exp (-twoPi * cutHz / sampleRate);
    return [=] (double t, juce::Random& r)
    {
        const double x = white (r);
        *low += (x - *low) * c;
        *last = x - *low;
        // An attack of 0 needs its own branch, since t / attack would be 0 / 0 on the first
        // sample. The shaker's 0.03 gives half level at 15 ms.
        const double rise = attack > 0.0 ? std::min (1.0, t / attack) : 1.0;
        return *last * rise * std::exp (-t / decay);
    };
}

// Inharmonic square-ish partials, as metal plates ring.
Voice metal (std::vector<double> partials, double decay, double noiseAmount)
{
    return [=] (double t, juce::Random& r)
    {
        // Each partial adds 1 or -1, and dividing by their number keeps the sum within that range:
        // three up and one down give 0.5. The list must not be empty.
        double sum = 0.0;
        for (auto hz : partials)
            sum += std::sin (twoPi * hz * t) > 0.0 ? 1.0 : -1.0;
        return (sum / (double) partials.size() * (1.0 - noiseAmount) + white (r) * noiseAmount) * std::exp (-t / decay);
    };
}
} // namespace

std::vector<FactorySound> makeFactorySounds()
{
    std::vector<FactorySound> sounds;
    auto add = [&] (const char* id, const char* role, const char* name, const char* kind, juce::AudioBuffer<float> audio)
    { sounds.push_back ({ id, role, name, kind, std::move (audio) }); };

    add ("kick", "kick", "FACTORY KICK", "kick", render (0.6, 1, sweptSine (160.0, 48.0, 0.03, 0.18)));
    auto snareTone = sweptSine (260.0, 180.0, 0.02, 0.06);
    auto snareNoise = brightNoise (1200.0, 0.0, 0.09);
    add ("snare", "snare", "FACTORY SNARE", "snare",
         render (0.4, 2, [=] (double t, juce::Random& r) { return 0.5 * snareTone (t, r) + 0.7 * snareNoise (t, r); }));
    add ("closedHat", "closedHat", "FACTORY CLOSED HAT", "closedHat", render (0.12, 3, brightNoise (7000.0, 0.0, 0.025)));
    add ("openHat", "openHat", "FACTORY OPEN HAT", "openHat", render (0.7, 4, brightNoise (6500.0, 0.0, 0.22)));
    // The long decay leaves the shaping to the envelope below.
    auto clapNoise = brightNoise (1000.0, 0.0, 1.0);
    add ("clap", "clap", "FACTORY CLAP", "clap", render (0.45, 5, [=] (double t, juce::Random& r)
    {
        // Three quick slaps, then the room.
        double env = 0.0;
        // The loudest slap wins instead of the sum, so overlaps do not pile up: at 11 ms the first
        // is down to 0.16 and the second sets 1.
        for (double at : { 0.0, 0.011, 0.023 })
            if (t >= at)
                env = std::max (env, std::exp (-(t - at) / 0.006));
        // The room takes over at 0.6, where the third slap has fallen to about 0.31.
        if (t >= 0.03)
            env = std::max (env, 0.6 * std::exp (-(t - 0.03) / 0.12));
        return clapNoise (t, r) * env;
    }));
    add ("rim", "rim", "FACTORY RIM", "rim", render (0.12, 6, [] (double t, juce::Random& r)
    { return (std::sin (twoPi * 1700.0 * t) * 0.8 + white (r) * 0.2) * std::exp (-t / 0.012); }));
    add ("shaker", "shaker", "FACTORY SHAKER", "shaker", render (0.25, 7, brightNoise (5000.0, 0.03, 0.05)));
    add ("cowbell", "cowbell", "FACTORY COWBELL", "cowbell", render (0.5, 8, metal ({ 540.0, 800.0 }, 0.12, 0.0)));
    add ("ride", "ride", "FACTORY RIDE", "ride", render (2.0, 9, metal ({ 3120.0, 4470.0, 5230.0, 6810.0 }, 0.7, 0.35)));
    add ("crash", "crash", "FACTORY CRASH", "crash", render (2.5, 10, brightNoise (3000.0, 0.0, 0.8)));
    add ("tom", "tom", "FACTORY TOM", "tom", render (0.6, 11, sweptSine (220.0, 110.0, 0.05, 0.2)));
    add ("perc", "perc", "FACTORY BLOCK", "woodblock", render (0.15, 12, [] (double t, juce::Random&)
    { return std::sin (twoPi * 920.0 * t) * std::exp (-t / 0.025); }));
    return sounds;
}
} // namespace dusker::factory
