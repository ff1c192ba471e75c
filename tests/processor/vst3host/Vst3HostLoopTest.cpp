// The built plug-in, loaded by a host and given a saved loop through its state, plays the loop
// on the host's timeline, plays a lane from its pad note while the transport stands, and falls
// silent once stopped.
#include "HostedLoop.h"

using namespace dusker;
using hosttest::HostedLoop;

namespace
{
constexpr int blockSize = hosttest::loopBlockSize;
constexpr float threshold = hosttest::loopThreshold;
// A tone starts at phase zero, so its own first sample is silent; at the lane's -6 dB and after
// the master chain even the slowest (110 Hz) passes the threshold one or two samples later.
constexpr int onsetTolerance = 4;
constexpr int quietBeforeOnset = 2000;

float level (const juce::AudioBuffer<float>& out, int i)
{
    return std::max (std::abs (out.getSample (0, i)), std::abs (out.getSample (1, i)));
}

// Where the output rises past the threshold after at least quietBeforeOnset quiet samples.
std::vector<int> onsets (const juce::AudioBuffer<float>& out)
{
    std::vector<int> found;
    int quiet = quietBeforeOnset;
    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        if (level (out, i) <= threshold)
        {
            ++quiet;
            continue;
        }
        if (quiet >= quietBeforeOnset)
            found.push_back (i);
        quiet = 0;
    }
    return found;
}

// The pitch of the 40 ms from the sample on, from its zero crossings; it tells the lanes apart.
double pitchAt (const juce::AudioBuffer<float>& out, int from)
{
    const int length = (int) (0.04 * hostloop::rate);
    int crossings = 0;
    for (int i = from + 1; i < std::min (from + length, out.getNumSamples()); ++i)
        if ((out.getSample (0, i - 1) < 0.0f) != (out.getSample (0, i) < 0.0f))
            ++crossings;
    return crossings / 2.0 / 0.04;
}

double lanePitch (int lane)
{
    return 110.0 * (lane + 1);
}

struct ExpectedHit
{
    int sample;
    int lane;
};

std::vector<ExpectedHit> loopHits (int loops)
{
    std::vector<ExpectedHit> hits;
    for (int loop = 0; loop < loops; ++loop)
        for (const auto& h : hostloop::hits)
            hits.push_back ({ (loop * hostloop::loopSteps + h.step) * hostloop::samplesPerStep, h.lane });
    std::sort (hits.begin(), hits.end(), [] (auto& a, auto& b) { return a.sample < b.sample; });
    return hits;
}

// Every hit of the loops on its sample, each with its lane's pitch, and nothing else.
void expectEveryHit (const juce::AudioBuffer<float>& out, int loops)
{
    const auto found = onsets (out);
    const auto expected = loopHits (loops);
    ASSERT_EQ (found.size(), expected.size()) << "first onset at " << (found.empty() ? -1 : found[0]);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE ("hit " + std::to_string (i));
        EXPECT_NEAR (found[i], expected[i].sample, onsetTolerance);
        EXPECT_NEAR (pitchAt (out, found[i]), lanePitch (expected[i].lane), lanePitch (expected[i].lane) * 0.15);
    }
}

} // namespace

TEST_F (HostedLoop, PlaysTheSavedLoopOnTheHostTimelineAndFallsSilentWhenStopped)
{
    ASSERT_NE (plugin, nullptr);
    expectEveryHit (play (2 * hostloop::loopLength, true), 2);

    // Stopped 20 ms into the hit of step 2: it rings out its last 100 ms, then nothing sounds,
    // not the hit of step 4 either (due 130 ms after the stop).
    const int stopAt = 2 * hostloop::samplesPerStep + 960;
    play (stopAt, true);
    const auto stopped = play ((int) hostloop::rate, false);
    const int rungOut = (int) (0.11 * hostloop::rate), silent = (int) (0.25 * hostloop::rate);
    EXPECT_GT (stopped.getMagnitude (0, rungOut), 0.01f);
    EXPECT_LT (stopped.getMagnitude (rungOut, stopped.getNumSamples() - rungOut), threshold);
    EXPECT_LT (stopped.getMagnitude (silent, stopped.getNumSamples() - silent), 1e-5f);
}

TEST_F (HostedLoop, APadNotePlaysItsLaneWhileTheTransportStands)
{
    ASSERT_NE (plugin, nullptr);
    play (blockSize * 4, false);
    EXPECT_LT (play (blockSize * 4, false).getMagnitude (0, blockSize * 4), 1e-6f);

    for (int lane = 0; lane < hostloop::laneCount; ++lane)
    {
        SCOPED_TRACE ("lane " + std::to_string (lane + 1));
        ASSERT_GE (padNotes[(size_t) lane], 0);
        constexpr int noteAt = 137;
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, padNotes[(size_t) lane], (juce::uint8) 110), noteAt);
        const auto out = play ((int) (0.4 * hostloop::rate), false, midi);
        const auto found = onsets (out);
        ASSERT_EQ (found.size(), 1u);
        EXPECT_NEAR (found[0], noteAt, onsetTolerance);
        EXPECT_NEAR (pitchAt (out, found[0]), lanePitch (lane), lanePitch (lane) * 0.15);
    }
}

// A host that starts playing as soon as it has handed in the state hears its first hit too.
TEST_F (HostedLoop, ARenderStartedRightAfterTheStateIsSetHasEveryHit)
{
    ASSERT_NE (plugin, nullptr);
    for (int round = 0; round < 8; ++round)
    {
        SCOPED_TRACE ("instance " + std::to_string (round + 1));
        plugin->releaseResources();
        plugin = load (hostloop::rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        plugin->setPlayHead (&transport);
        plugin->prepareToPlay (hostloop::rate, blockSize);
        restore();
        position = 0;
        expectEveryHit (play (hostloop::loopLength, true), 1);
    }
}
