// The mix services shared with the automatic mix: band spectrum, lane fingerprint, low
// cuts, and moving a whole mix to and from a pattern.
#include "MixSignals.h"
#include "mix/automix/BandSpectrum.h"
#include "mix/automix/LaneDressHash.h"
#include "mix/automix/LowCut.h"
#include "mix/automix/Mix.h"
#include "core/LaneFactory.h"
#include <gtest/gtest.h>

using namespace dusker;

// Checks the band layout, then that a pure tone lands in the band that contains it.
TEST (BandSpectrum, TablesAndToneLanding)
{
    // 27 edges enclose 26 bands, so band k lies between edges k and k + 1, and an index into the
    // powers also serves both tables.
    ASSERT_EQ (automix::bandEdges().size(), 27u);
    ASSERT_EQ (automix::bandCentres().size(), 26u);
    EXPECT_NEAR (automix::bandCentres()[0], 31.6228, 1e-3);
    EXPECT_NEAR (automix::bandEdges().back(), 18245.0, 1.0);

    const double rate = 48000.0;
    juce::AudioBuffer<float> b (2, 8192);
    mixtest::fillSine (b, rate, 1000.0, 0.5f);
    const auto powers = automix::bandPowers (b, rate, 0, 8192);
    const auto best = std::max_element (powers.begin(), powers.end()) - powers.begin();
    // The loudest band must start at 905.1 Hz, the edge just below the 1000 Hz tone.
    EXPECT_NEAR (automix::bandEdges()[(size_t) best], 905.1, 0.5);
    EXPECT_NEAR (automix::bandCentres()[(size_t) best], 1015.9, 0.5);
    // Both channels' power is summed: 2 x the sine's mean power (0.125) within the band's
    // neighbourhood.
    EXPECT_NEAR (powers[(size_t) best - 1] + powers[(size_t) best] + powers[(size_t) best + 1], 0.25, 0.01);
}

TEST (BandSpectrum, EdgeCases)
{
    const double rate = 44100.0;
    juce::AudioBuffer<float> empty (2, 0);
    // An empty buffer still yields one zero per band, so callers can index the result without
    // checking its size.
    EXPECT_EQ (automix::bandPowers (empty, rate, 0, 100), std::vector<double> (26, 0.0));

    juce::AudioBuffer<float> dc (1, 4096);
    for (int i = 0; i < 4096; ++i)
        dc.setSample (0, i, 0.5f);
    const auto dcPowers = automix::bandPowers (dc, rate, 0, 4096);
    // A constant 0.5 has a mean power of 0.25, yet next to none of it may show up in the bands.
    EXPECT_LT (*std::max_element (dcPowers.begin(), dcPowers.end()), 1e-3);

    // A start near the end wraps around to the beginning.
    juce::AudioBuffer<float> tone (1, 4096);
    mixtest::fillSine (tone, rate, 2000.0, 0.5f);
    juce::AudioBuffer<float> rotated (1, 4096);
    // Sample i moves to i + 10, so reading 2048 samples from 10 meets the same samples as reading
    // the original from 0.
    for (int i = 0; i < 4096; ++i)
        rotated.setSample (0, (i + 10) % 4096, tone.getSample (0, i));
    const auto a = automix::bandPowers (tone, rate, 0, 2048);
    const auto w = automix::bandPowers (rotated, rate, 10, 2048);
    for (size_t k = 0; k < a.size(); ++k)
        EXPECT_NEAR (a[k], w[k], 1e-9);

    juce::AudioBuffer<float> lng (1, 70000);
    mixtest::fillNoise (lng, 3, 0.3f);
    // The analysis stops at 65536 samples: the last 4464 samples of noise would change the powers
    // if they counted, so the results must be exactly equal.
    EXPECT_EQ (automix::bandPowers (lng, rate, 0, 70000), automix::bandPowers (lng, rate, 0, 65536));
}

// Each choice names the parts of a lane that enter the hash; differences elsewhere must not show.
TEST (LaneDressHash, SelectsOnlyTheChosenParts)
{
    Lane a = makeLane (Role::kick), b = makeLane (Role::snare);
    b.pan = 0.7f;
    b.saturate = 0.9f;
    mixpreset::Choice none;
    // With nothing chosen, even a kick and a snare with different pan and saturation hash alike.
    EXPECT_EQ (laneDressHash (a, none), laneDressHash (b, none));

    mixpreset::Choice pitch;
    pitch.modulesOn = 1 << module::pitch;
    Lane c = a;
    c.modules.pitchShift = 0.8f;
    // The changed shift does not count while the lane's mask lacks the pitch bit; setting that bit
    // below makes the hashes differ.
    EXPECT_EQ (laneDressHash (a, pitch), laneDressHash (c, pitch));
    c.modules.insertedMask = 1 << module::pitch;
    EXPECT_NE (laneDressHash (a, pitch), laneDressHash (c, pitch));

    mixpreset::Choice tone;
    tone.modulesOn = 1 << module::tone;
    Lane d = a, e = a, f = a;
    // These values probe the hash's resolution: to four decimals, 0.50001 and 0.50004 both round
    // to 0.5000, while 0.5001 stays apart.
    d.modules.toneLow = 0.50001f;
    e.modules.toneLow = 0.50004f;
    f.modules.toneLow = 0.5001f;
    EXPECT_EQ (laneDressHash (d, tone), laneDressHash (e, tone));
    EXPECT_NE (laneDressHash (d, tone), laneDressHash (f, tone));

    mixpreset::Choice pan;
    // flagB brings the pan into the hash; the tone choice, compared afterwards on the same two
    // lanes, must ignore it.
    pan.flagB = true;
    Lane g = a;
    g.pan += 0.01f;
    EXPECT_NE (laneDressHash (a, pan), laneDressHash (g, pan));
    EXPECT_EQ (laneDressHash (a, tone), laneDressHash (g, tone));

    mixpreset::Choice dress;
    dress.modulesOn = 1 << module::sound;
    Lane h = a;
    h.dress.saturate = 0.2f;
    EXPECT_NE (laneDressHash (a, dress), laneDressHash (h, dress));
    h.dress.saturate = std::numeric_limits<float>::infinity();
    Lane i = a;
    // Lane i is an untouched copy of a, so this also relies on a's own dress.saturate hashing as
    // 0.
    EXPECT_EQ (laneDressHash (h, dress), laneDressHash (i, dress)); // non-finite hashes as 0
}

TEST (LowCut, RolesAndKnob)
{
    EXPECT_EQ (lowCutFor (Role::kick, 0), 28.0f);
    EXPECT_EQ (lowCutFor (Role::closedHat, 1), 280.0f);
    EXPECT_EQ (lowCutFor (Role::fx, 0), 0.0f);
    EXPECT_EQ (lowCutFor (Role::ambiance, 0), 150.0f);
    EXPECT_EQ (lowCutFor (Role::snare, 2), 22.0f);
    // A value cast from outside the known roles falls back to 0 instead of failing.
    EXPECT_EQ (lowCutFor ((Role) 40, 0), 0.0f);
    // The knob runs logarithmically from 20 to 1000 Hz in steps of 1/64. 20 Hz would compute to 0,
    // but the lowest position is 1/64, and 10 Hz lands there too.
    EXPECT_EQ (lowCutPosition (20.0f), 1.0f / 64.0f);
    EXPECT_EQ (lowCutPosition (1000.0f), 1.0f);
    EXPECT_EQ (lowCutPosition (10.0f), 1.0f / 64.0f);
    // 64 x ln 3.5 / ln 50 is about 20.49, which rounds to 20, so the position is 20/64 = 0.3125.
    // Sixty-fourths are exact in a float, which allows plain equality here.
    EXPECT_EQ (lowCutPosition (70.0f), std::round (64.0f * std::log (3.5f) / std::log (50.0f)) / 64.0f);
}

TEST (WholeMix, CaptureAndApply)
{
    PatternModel p;
    p.lanes.clear();
    for (int i = 0; i < 14; ++i)
    {
        p.lanes.push_back (makeLane ((Role) (i % 12)));
        // A different level per lane makes a mix-up of indices visible: lane 11 holds -12 and lane
        // 2 holds -3.
        p.lanes.back().level = -1.0f - (float) i;
        p.lanes.back().modules.toneLow = 0.01f * (float) i;
        p.lanes.back().assist.id = "crisp";
    }
    p.master.assist.id = "dusty";
    p.master.assist.name = "kept?";
    p.master.assist.index = 3;
    MasterSettings settings;
    settings.glueMix = 0.9f;
    const auto mix = automix::captureMix (p, settings);
    // The capture holds at most 12 lanes, so the last two of the 14 are left out.
    EXPECT_EQ (mix.laneCount, 12);
    EXPECT_EQ (mix.lanes[11].level, -12.0f);
    EXPECT_EQ (mix.master.glueMix, 0.9f);

    PatternModel small;
    small.lanes = { makeLane (Role::kick), makeLane (Role::snare), makeLane (Role::rim) };
    // The target has fewer lanes than the capture, so only its three lanes are filled and the rest
    // of the mix is ignored.
    mix.applyTo (small);
    EXPECT_EQ (small.lanes[2].level, -3.0f);
    EXPECT_EQ (small.lanes[2].assist.id, "crisp");
    EXPECT_EQ (small.master.assist.id, "dusty");
    // For the id "dusty" only the id travels: the name is emptied and the index becomes -1.
    EXPECT_TRUE (small.master.assist.name.isEmpty());
    EXPECT_EQ (small.master.assist.index, -1);

    p.master.assist.id = "user:1234";
    auto user = automix::captureMix (p, settings);
    // small still has the empty name and -1 from the first apply, so the values checked next can
    // only come from this one. An id starting with "user:" keeps its name and index.
    user.applyTo (small);
    EXPECT_EQ (small.master.assist.name, "kept?");
    EXPECT_EQ (small.master.assist.index, 3);

    // Capture then apply changes nothing of the mix.
    PatternModel round = p;
    automix::captureMix (round, settings).applyTo (round);
    EXPECT_EQ (automix::captureMix (round, settings).lanes[5].modules.toneLow, p.lanes[5].modules.toneLow);
    // Lane 13 lies beyond the 12 captured lanes, so applying must leave its level at -14.
    EXPECT_EQ (round.lanes[13].level, p.lanes[13].level);
}
