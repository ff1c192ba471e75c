#include <gtest/gtest.h>
#include "processor/engine/LaneMeters.h"
#include "processor/engine/LanePassOn.h"
#include <cstring>
#include <random>

using namespace dusker;

namespace
{
bool samePassBits (const float* a, const float* b, int n)
{
    return std::memcmp (a, b, sizeof (float) * (size_t) n) == 0;
}

// One lane's tail either way: the nudge line, the meters and the mix it adds into (zeroed: a new
// buffer holds whatever its memory held, which differs between the two).
struct Tail
{
    Tail() { mix.clear(); }

    LaneDelayLine delay;
    float running = 0.0f;
    LaneHistory history;
    juce::AudioBuffer<float> mix { 2, 3000 };
};
} // namespace

// Blocks of sound, silence and trailing silence (zeros of both signs), into clear mixes and mixes written to, pass the one-pass tail and the separate passes
// (nudge line, meters, add) alike: the same mix, peaks and history, and after a nudge appears
// the same delayed sound, so the line recorded the same past. A planted fault in any of the three
// (a sample left out of the line, a run's peak dropped, a wrong add, a clear mix's right copied) fails it.
TEST (LanePassOn, GivesWhatTheSeparatePassesGive)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        std::mt19937 random (static_cast<unsigned> (rate));
        Tail one, apart;
        one.delay.prepare (rate);
        apart.delay.prepare (rate);
        const int window = juce::jmax (32, (int) (rate / 340.0));
        int position = 0;
        juce::AudioBuffer<float> lane (2, 3000), copy (2, 3000);
        std::uniform_real_distribution<float> value (-1.0f, 1.0f);
        int passed = 0;
        for (int b = 0; b < 160; ++b)
        {
            const int n = 1 + (int) (random() % 2999);
            const int kind = (int) (random() % 4); // sound, silence, sound then zeros, a cleared block
            lane.clear();
            if (kind != 3)
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < n; ++i)
                        lane.setSample (ch, i, kind == 1 || (kind == 2 && i > n / 3) ? (i % 2 == 0 ? 0.0f : -0.0f)
                                                                                     : value (random));
            const float nudge = b > 140 ? 25.0f : 0.0f;
            const bool clearMix = random() % 3 == 0; // the first lane into a block's mix
            copy.makeCopyOf (lane);
            juce::AudioBuffer<float> a (lane.getArrayOfWritePointers(), 2, n), s (copy.getArrayOfWritePointers(), 2, n);
            if (kind == 3)
            {
                a.clear();
                s.clear();
            }
            juce::AudioBuffer<float> mixOne (one.mix.getArrayOfWritePointers(), 2, n);
            juce::AudioBuffer<float> mixApart (apart.mix.getArrayOfWritePointers(), 2, n);
            for (auto* mix : { &mixOne, &mixApart })
                if (clearMix)
                    mix->clear();
                else
                    for (int ch = 0; ch < 2; ++ch)
                        mix->setSample (ch, 0, -0.0f);
            float peakOne = 0.0f;
            if (lanepasson::fits (a, mixOne, one.delay, nudge))
            {
                ++passed;
                peakOne = lanepasson::passOn (a, mixOne, one.delay, n, { position, window, one.running, one.history });
            }
            else
            {
                one.delay.nudgeDelay (a, n, nudge);
                peakOne = lanemeters::measureBlock (a, n, position, window, one.running, one.history);
                if (! a.hasBeenCleared())
                    for (int ch = 0; ch < 2; ++ch)
                        mixOne.addFrom (ch, 0, a, ch, 0, n);
            }
            apart.delay.nudgeDelay (s, n, nudge);
            const float peakApart = lanemeters::measureBlock (s, n, position, window, apart.running, apart.history);
            if (! s.hasBeenCleared())
                for (int ch = 0; ch < 2; ++ch)
                    mixApart.addFrom (ch, 0, s, ch, 0, n);
            position = (position + n) % window;

            ASSERT_EQ (peakOne, peakApart) << b;
            ASSERT_EQ (mixOne.hasBeenCleared(), mixApart.hasBeenCleared()) << b;
            for (int ch = 0; ch < 2; ++ch)
            {
                ASSERT_TRUE (samePassBits (a.getReadPointer (ch), s.getReadPointer (ch), n)) << b;
                ASSERT_TRUE (samePassBits (mixOne.getReadPointer (ch), mixApart.getReadPointer (ch), n)) << b;
            }
            ASSERT_EQ (one.running, apart.running) << b;
            ASSERT_EQ (one.history.writeCount, apart.history.writeCount) << b;
            ASSERT_TRUE (samePassBits (one.history.points.data(), apart.history.points.data(), LaneHistory::length)) << b;
        }
        EXPECT_GT (passed, 60);
    }
}
