/*
 * Runs CombReverb and juce::Reverb side by side on the same input and compares what they leave in
 * their buffers after each block. One generator with a fixed seed supplies the signal, the block
 * lengths and the parameters in turn, so a failure repeats at the same block. Both reverbs must
 * get the same calls in the same order, since their inner state carries over from block to block
 * and one missed call would show in later output.
 */
#include <gtest/gtest.h>
#include "processor/engine/CombReverb.h"
#include "processor/engine/CombWide.h"
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace dusker;

// Against JUCE's reverberator itself, block by block: rates from 8 kHz to 96 kHz, stereo and
// mono, parameters moving mid-ramp (freeze and width included), resets and a new rate, noise,
// impulses, silence and tiny values: the same output, bit for bit; where the processor has
// AVX2 and FMA the stereo combs step their states fused, and stay within -90 dB of its peak.
TEST (CombReverb, GivesJuceReverbsOutput)
{
    const bool fused = combwide::fused();
    struct Case
    {
        const char* name;
        double rate;
        bool stereo;
    };
    const Case cases[] = { { "44.1 kHz stereo", 44100.0, true }, { "48 kHz stereo", 48000.0, true },
                           { "8 kHz stereo", 8000.0, true },     { "96 kHz mono", 96000.0, false },
                           { "22.05 kHz mono", 22050.0, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::mt19937 random (11);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        auto ours = std::make_unique<CombReverb>();
        auto juces = std::make_unique<juce::Reverb>();
        // Draws one set of parameters and hands it to both reverbs. Full wet and zero dry come up
        // about half the time, freeze about one time in six.
        const auto parameters = [&]
        {
            juce::Reverb::Parameters p;
            p.roomSize = unit (random);
            p.damping = unit (random);
            p.wetLevel = random() % 2 == 0 ? 1.0f : unit (random);
            p.dryLevel = random() % 2 == 0 ? 0.0f : unit (random);
            p.width = unit (random);
            p.freezeMode = random() % 6 == 0 ? 1.0f : 0.0f;
            ours->setParameters (p);
            juces->setParameters (p);
        };
        parameters();
        ours->setSampleRate (c.rate);
        juces->setSampleRate (c.rate);
        std::vector<float> a[2], b[2];
        for (auto* v : { a, b })
            v[0].resize (2048), v[1].resize (2048);
        std::int64_t loud = 0;
        double peak = 0.0, error = 0.0;
        for (int block = 0; block < 400; ++block)
        {
            // At least 1 and at most 2048 samples, which is what the buffers hold; outside each
            // fifth block the limit is 300.
            const int n = 1 + (int) (random() % (block % 5 == 0 ? 2048 : 300));
            // Kind 0 leaves silence, 1 is noise, 2 a single 1.0 at the block's start, and 3 noise
            // within 0.5e-30 of zero.
            const int kind = (int) (random() % 4);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                {
                    float x = 0.0f;
                    if (kind == 1)
                        x = unit (random) * 2.0f - 1.0f;
                    else if (kind == 2 && i == 0)
                        x = 1.0f;
                    else if (kind == 3)
                        x = (unit (random) - 0.5f) * 1.0e-30f;
                    a[ch][(size_t) i] = b[ch][(size_t) i] = x;
                }
            if (block % 37 == 5)
                parameters();
            if (block % 97 == 60)
            {
                ours->reset();
                juces->reset();
            }
            // The rate halves in mid-run, so the 8 kHz case goes on at 4 kHz.
            if (block == 250)
            {
                ours->setSampleRate (c.rate * 0.5);
                juces->setSampleRate (c.rate * 0.5);
            }
            if (c.stereo)
            {
                ours->processStereo (a[0].data(), a[1].data(), n);
                juces->processStereo (b[0].data(), b[1].data(), n);
            }
            else
            {
                ours->processMono (a[0].data(), n);
                juces->processMono (b[0].data(), n);
            }
            for (int ch = 0; ch < (c.stereo ? 2 : 1); ++ch)
            {
                // Mono output must match exactly even where the fused form is in use. memcmp also
                // tells 0.0 from -0.0, which a float comparison would not.
                if (! (fused && c.stereo))
                    ASSERT_EQ (0, std::memcmp (a[ch].data(), b[ch].data(), sizeof (float) * (size_t) n))
                        << "block " << block << " channel " << ch;
                for (int i = 0; i < n; ++i)
                {
                    loud += std::abs (a[ch][(size_t) i]) > 1.0e-3f ? 1 : 0;
                    // Peak and error run over the whole case, so one bad sample keeps counting in
                    // the blocks after it.
                    peak = std::max (peak, (double) std::abs (b[ch][(size_t) i]));
                    error = std::max (error, (double) std::abs (a[ch][(size_t) i] - b[ch][(size_t) i]));
                }
            }
            // The two forms must not drift apart: every block is checked, not only the last.
            if (fused && c.stereo && peak > 0.0)
                ASSERT_LT (20.0 * std::log10 (std::max (error, 1.0e-30) / peak), -90.0) << "block " << block;
        }
        // Guards against a pass on near silence: over 10000 output samples must exceed 0.001.
        EXPECT_GT (loud, 10000);
    }
}
