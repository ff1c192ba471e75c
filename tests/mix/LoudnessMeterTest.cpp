// The short-term loudness meter against the BS.1770 reference points and libebur128.
#include "MixSignals.h"
#include "mix/LoudnessMeter.h"
#include <ebur128.h>
#include <gtest/gtest.h>
#include <limits>

using namespace dusker;

namespace
{
// Pushes samples from up to but not including to, of both channels, as one run, so a test can cut
// one buffer at a chosen sample. The buffer needs two channels and at least to samples.
void pushAll (LoudnessMeter& meter, const juce::AudioBuffer<float>& b, int from, int to)
{
    meter.pushRun (b.getReadPointer (0) + from, b.getReadPointer (1) + from, to - from);
}
} // namespace

TEST (LoudnessMeter, SinesReadTheirLevelAtEveryRate)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (float dbfs : { -23.0f, -33.0f })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, " + juce::String (dbfs) + " dBFS");
            // Three seconds fill the short-term window once: 132300 samples at 44100 Hz.
            juce::AudioBuffer<float> b (2, (int) (rate * 3.0));
            mixtest::fillSine (b, rate, 1000.0, std::pow (10.0f, dbfs / 20.0f));
            LoudnessMeter meter;
            meter.prepare (rate);
            pushAll (meter, b, 0, b.getNumSamples());
            // A 1 kHz sine in two channels reads its peak level as loudness: its mean square lies
            // 3 dB under the peak, the two channels add 3 dB back, and the weighting filter's gain
            // there cancels the standard's fixed offset.
            EXPECT_NEAR (meter.loudness(), dbfs, 0.1);
            EXPECT_NEAR (meter.peak(), dbfs, 0.05);
        }
}

TEST (LoudnessMeter, ReadsSilenceUntilTheFirstBlockIsComplete)
{
    LoudnessMeter meter;
    meter.prepare (48000.0);
    juce::AudioBuffer<float> b (2, 4800);
    mixtest::fillSine (b, 48000.0, 1000.0, 0.5f);
    // A block is 100 ms, 4800 samples at this rate. One sample short of it both readings must
    // still be at the -100 floor, although the sine is already half of full scale.
    pushAll (meter, b, 0, 4799);
    EXPECT_EQ (meter.loudness(), -100.0f);
    EXPECT_EQ (meter.peak(), -100.0f);
    pushAll (meter, b, 4799, 4800);
    EXPECT_GT (meter.loudness(), -100.0f);
}

TEST (LoudnessMeter, AgreesWithLibebur128OnDrumLoops)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (std::uint32_t seed : { 7u, 1234u })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, seed " + juce::String ((int) seed));
            const auto loop = mixtest::drumLoop (rate, 6.0, seed);
            LoudnessMeter meter;
            meter.prepare (rate);
            ebur128_state* reference = ebur128_init (2, (unsigned long) rate, EBUR128_MODE_S);
            ASSERT_NE (reference, nullptr);
            // 100 ms, rounded to whole samples: 4410 at 44100 Hz. Feeding both meters in the
            // meter's own block size means that each comparison falls where a block has just been
            // completed.
            const int block = (int) std::lround (rate * 0.1);
            std::vector<float> interleaved ((std::size_t) block * 2);
            int compared = 0;
            for (int start = 0; start + block <= loop.getNumSamples(); start += block)
            {
                // The library takes interleaved frames, so frame i goes to places 2i and 2i + 1.
                for (int i = 0; i < block; ++i)
                {
                    interleaved[(std::size_t) i * 2] = loop.getSample (0, start + i);
                    interleaved[(std::size_t) i * 2 + 1] = loop.getSample (1, start + i);
                }
                ebur128_add_frames_float (reference, interleaved.data(), (std::size_t) block);
                pushAll (meter, loop, start, start + block);
                // Before three seconds the window is partly empty, so nothing is compared. The
                // first comparison comes after block 30.
                if (start + block >= (int) (rate * 3.0))
                {
                    double expected = 0.0;
                    ASSERT_EQ (ebur128_loudness_shortterm (reference, &expected), EBUR128_SUCCESS);
                    EXPECT_NEAR (meter.loudness(), expected, 0.1) << "at sample " << start + block;
                    ++compared;
                }
            }
            // Six seconds hold 60 blocks, which gives about 31 comparisons. The lower bound stops
            // a short loop from passing with hardly a reading checked.
            EXPECT_GE (compared, 25);
            ebur128_destroy (&reference);
        }
}

// Long runs of samples read what the same samples pushed one by one read, stereo and mono, across
// block ends, silences that clear the filters and samples that are not finite.
TEST (LoudnessMeter, RunsReadWhatSamplesOneByOneRead)
{
    for (const bool stereo : { true, false })
    {
        SCOPED_TRACE (stereo ? "stereo" : "mono");
        LoudnessMeter one, run;
        one.prepare (44100.0);
        run.prepare (44100.0);
        juce::Random random (3);
        juce::AudioBuffer<float> b (2, 3000);
        for (int k = 0; k < 120; ++k)
        {
            // Runs of 1 to 3000 samples against blocks of 4410 put the block ends at shifting
            // places inside the runs.
            const int n = 1 + random.nextInt (3000);
            b.clear();
            if (k % 5 != 0)
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < n; ++i)
                        b.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
            // The bad sample also lands in silent runs, such as k = 10. In the mono pass it
            // reaches the meters only when channel 0 is drawn, as channel 1 is not handed over.
            if (k % 7 == 3)
                b.setSample (random.nextInt (2), random.nextInt (n), std::numeric_limits<float>::quiet_NaN());
            for (int i = 0; i < n; ++i)
                one.pushRun (b.getReadPointer (0) + i, stereo ? b.getReadPointer (1) + i : nullptr, 1);
            run.pushRun (b.getReadPointer (0), stereo ? b.getReadPointer (1) : nullptr, n);
            // The comparison is exact, and since NaN equals nothing, a NaN that leaks into a
            // reading fails here too.
            ASSERT_EQ (one.loudness(), run.loudness()) << k;
            ASSERT_EQ (one.peak(), run.peak()) << k;
        }
        // Two meters stuck at the floor would agree as well, so a real reading is asked for.
        EXPECT_GT (one.loudness(), -100.0f);
    }
}

// Two meters measured in one pass read what each reads on its own, whichever of them is mono.
TEST (LoudnessMeter, TwoMetersInOnePassReadWhatEachReadsAlone)
{
    for (const bool aStereo : { true, false })
        for (const bool bStereo : { true, false })
        {
            SCOPED_TRACE (juce::String (aStereo ? "stereo" : "mono") + " and " + (bStereo ? "stereo" : "mono"));
            LoudnessMeter aAlone, bAlone, aTogether, bTogether;
            for (auto* m : { &aAlone, &bAlone, &aTogether, &bTogether })
                m->prepare (48000.0);
            juce::Random random (11);
            juce::AudioBuffer<float> a (2, 6000), b (2, 6000);
            for (int k = 0; k < 80; ++k)
            {
                // One run in four has at most 30 samples. The others may reach 6000, more than a
                // block of 4800, so a run can hold a block end or even two.
                const int n = 1 + random.nextInt (k % 4 == 0 ? 30 : 6000);
                a.clear();
                b.clear();
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < n; ++i)
                    {
                        // In these runs a is silent while b plays on, so the two meters of one
                        // pass are not in the same state.
                        a.setSample (ch, i, k % 6 == 1 ? 0.0f : random.nextFloat() * 2.0f - 1.0f);
                        b.setSample (ch, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
                    }
                // Only b gets the infinity: a must read on as if it were measured alone.
                if (k % 9 == 4)
                    b.setSample (random.nextInt (2), random.nextInt (n), std::numeric_limits<float>::infinity());
                const float* ar = aStereo ? a.getReadPointer (1) : nullptr;
                const float* br = bStereo ? b.getReadPointer (1) : nullptr;
                aAlone.pushRun (a.getReadPointer (0), ar, n);
                bAlone.pushRun (b.getReadPointer (0), br, n);
                LoudnessMeter::pushRuns (aTogether, a.getReadPointer (0), ar, bTogether, b.getReadPointer (0), br, n);
                ASSERT_EQ (aAlone.loudness(), aTogether.loudness()) << k;
                ASSERT_EQ (aAlone.peak(), aTogether.peak()) << k;
                ASSERT_EQ (bAlone.loudness(), bTogether.loudness()) << k;
                ASSERT_EQ (bAlone.peak(), bTogether.peak()) << k;
            }
            EXPECT_GT (aTogether.loudness(), -100.0f);
            EXPECT_GT (bTogether.loudness(), -100.0f);
        }
}
