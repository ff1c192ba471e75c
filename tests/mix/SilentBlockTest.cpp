// The silence check reads a block sixteen samples a step: a single sound anywhere in any
// channel, a NaN included, makes the block not silent; zeros of both signs are silence.
#include "mix/BlockOps.h"
#include <gtest/gtest.h>
#include <limits>

using namespace dusker;

TEST (SilentBlock, OneSoundAnywhereIsNotSilence)
{
    const float sounds[] = { 1.0e-30f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };
    for (int samples : { 1, 15, 16, 17, 40, 64 })
        for (int channels : { 1, 2 })
        {
            SCOPED_TRACE (testing::Message() << samples << " samples, " << channels << " channels");
            juce::AudioBuffer<float> b (2, samples);
            b.clear();
            for (int i = 0; i < samples; i += 2)
                b.setSample (1, i, -0.0f);
            EXPECT_TRUE (isSilent (b, channels, samples));
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < samples; ++i)
                    for (float sound : sounds)
                    {
                        const float kept = b.getSample (ch, i);
                        b.setSample (ch, i, sound);
                        EXPECT_FALSE (isSilent (b, channels, samples)) << "at " << ch << ", " << i;
                        // Past the samples asked about it is not heard.
                        EXPECT_EQ (isSilent (b, channels, i), true);
                        b.setSample (ch, i, kept);
                    }
        }
}
