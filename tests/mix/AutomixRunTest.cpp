// The automatic mix run on loops of one-shot kits generated here: loudness target and true
// peak ceiling, placement, level offsets, passes, caption, replay and cancel.
#include "AutomixRig.h"
#include "MixSignals.h"
#include "mix/automix/FinishStage.h"
#include "mix/automix/LaneLevels.h"
#include <gtest/gtest.h>
#include <atomic>

using namespace dusker;
using mixtest::LanePlan;

namespace
{
// kick, snare, two closed hats, a clap on the snare, a shaker.
std::vector<LanePlan> kit()
{
    return { { Role::kick, 0, 4, 0.9f, 0 },      { Role::snare, 4, 8, 0.85f, 1 }, { Role::closedHat, 0, 2, 0.6f, 2 },
             { Role::closedHat, 1, 2, 0.5f, 2 }, { Role::clap, 4, 8, 0.8f, 3 },   { Role::shaker, 2, 4, 0.5f, 4 } };
}

void withLimiter (automix::Request& r)
{
    auto& m = r.pattern.master.modules;
    m.insertedMask = 1 << module::limit;
    m.limitOn = true;
    m.limitDrive = 0.0f;
    m.limitCeiling = 1.0f;
    r.master.limiterOn = true;
    r.master.limiterMix = 1.0f;
}

juce::MemoryBlock replayForm (automix::Result r)
{
    r.seconds = 0.0;
    return automix::encodeResult (r);
}
} // namespace

// A quiet, dense loop: the finish stage has room to work.
automix::Request quietLoop (int style, bool limiter)
{
    auto r = mixtest::makeRequest ({ { Role::kick, 0, 2, 0.9f, 0 }, { Role::snare, 4, 8, 0.85f, 1 },
                                     { Role::closedHat, 0, 1, 0.6f, 2 }, { Role::shaker, 0, 1, 0.7f, 4 },
                                     { Role::tom, 2, 4, 0.8f, 5 } },
                                   1, 44100.0, 11);
    r.style = style;
    for (auto& l : r.pattern.lanes)
        l.level = -18.0f;
    if (limiter)
        withLimiter (r);
    else
        r.master.limiterOn = false;
    return r;
}

TEST (AutomixRun, ReachesTheTargetUnderTheCeiling)
{
    struct Case
    {
        const char* name;
        int style;
        bool limiter, reached;
    };
    const Case cases[] = {
        { "jazzy, limiter", 4, true, true },
        // The ceiling keeps its margin under -1 dBTP; the strain the limiter may show is
        // measured against that ceiling, so this loop stops 0.5 dB short.
        { "laid back, limiter: held by strain", 2, true, false },
        { "classic, limiter: held by strain", 0, true, false },
        { "jazzy, no limiter: lifted, held by true peak", 4, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto request = quietLoop (c.style, c.limiter);
        std::vector<float> progress;
        request.progress = [&progress] (float p) { progress.push_back (p); };
        const auto result = automix::run (request);
        ASSERT_TRUE (result.ok) << result.text;
        const auto& m = result.master;
        const double target = automix::targetLufsFor (c.style);
        EXPECT_TRUE (m.applied);
        EXPECT_FLOAT_EQ (m.target, (float) target);
        EXPECT_LE (m.after.truePeak, -1.0);
        EXPECT_LE (m.after.shortTermMax, target + 0.05);
        EXPECT_EQ (m.reached, c.reached);
        if (c.reached)
            EXPECT_GE (m.after.shortTermMax, target - 0.3);
        else
            EXPECT_TRUE (c.limiter ? m.heldByStrain : m.heldByTruePeak);
        EXPECT_EQ (m.lift > 0.0f, ! c.limiter); // lift rounds run only without a master limiter
        EXPECT_EQ (m.amountAfter > 0.0f, c.limiter); // the drive search ran once the gain reached +6 dB
        EXPECT_NEAR (m.gainAfter * 10.0f, std::round (m.gainAfter * 10.0f), 1e-3); // a multiple of 0.1 dB
        EXPECT_GE (m.gainAfter, -24.0f);
        EXPECT_LT (m.before.shortTermMax, m.after.shortTermMax - 5.0);

        ASSERT_FALSE (progress.empty());
        EXPECT_FLOAT_EQ (progress.front(), 0.15f);
        EXPECT_FLOAT_EQ (progress.back(), 1.0f);
        EXPECT_TRUE (std::is_sorted (progress.begin(), progress.end()));
        EXPECT_EQ (result.passes, 1);
        EXPECT_FALSE (result.analysis.isEmpty());
        EXPECT_FLOAT_EQ (result.waves[5].pushDb, result.session->finishPush);
    }
}

namespace
{
// A check render that peaks higher than the replay the finish solved on, as the engine's own
// render can: short bursts at a quarter of the rate on the first lane, which the capture does
// not have, whose true peak lies 3 dB over their samples.
class ClickingRenderer : public mixtest::OneShotRenderer
{
public:
    using OneShotRenderer::OneShotRenderer;

    bool renderLanes (const PatternModel& pattern, const MasterSettings& master, int passes, double rate,
                      std::array<juce::AudioBuffer<float>, automix::maxLanes>& lanes,
                      juce::AudioBuffer<float>& reverbReturn, int& loopLength,
                      const std::function<bool()>& cancel) const override
    {
        if (! OneShotRenderer::renderLanes (pattern, master, passes, rate, lanes, reverbReturn, loopLength, cancel))
            return false;
        for (int at = 100; at + 64 < loopLength; at += loopLength / 4)
            for (int k = 0; k < 64; ++k)
                for (int ch = 0; ch < 2; ++ch)
                    lanes[0].setSample (ch, at + k, (float) (2.0 * std::sin (mixtest::pi * (0.5 * k + 0.25))));
        return true;
    }
};
} // namespace

TEST (AutomixRun, TheCheckPullsAPeakDownAtTheLimiter)
{
    auto request = quietLoop (3, true);
    const auto& plain = dynamic_cast<const mixtest::OneShotRenderer&> (*request.renderer);
    request.renderer = std::make_shared<ClickingRenderer> (plain.source);
    const auto result = automix::run (request);
    ASSERT_TRUE (result.ok) << result.text;
    // The limiter holds the clicks at its ceiling whatever the gain before it: only a lower
    // ceiling brings the peak down.
    EXPECT_LE (result.master.after.truePeak, automix::truePeakLimit);
}

TEST (AutomixRun, ReplaysBitExact)
{
    auto request = mixtest::makeRequest (kit(), 1, 44100.0, 11);
    withLimiter (request);
    const auto first = automix::run (request);
    ASSERT_TRUE (first.ok);
    // The same request gives the same result, bit for bit, apart from the time it took.
    EXPECT_EQ (replayForm (automix::run (request)), replayForm (first));
}

TEST (AutomixRun, PlacesAndBalancesByRole)
{
    auto request = mixtest::makeRequest (kit(), 1, 44100.0, 5);
    request.lanes[5].kept = true; // the shaker is locked
    request.pattern.lanes[5].pan = 0.0f;
    const auto result = automix::run (request);
    ASSERT_TRUE (result.ok) << result.text;
    const auto& l = result.lanes;
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE (l[(size_t) i].heard) << i;

    // Hats alternate sides; the clap doubles the snare and stays centred, like kick and snare.
    EXPECT_FLOAT_EQ (l[2].panAfter, 0.18f);
    EXPECT_FLOAT_EQ (l[3].panAfter, -0.18f);
    EXPECT_TRUE (l[4].clapOnSnare);
    EXPECT_FLOAT_EQ (l[4].panAfter, 0.0f);
    EXPECT_FLOAT_EQ (l[0].panAfter, 0.0f);
    EXPECT_FLOAT_EQ (l[1].panAfter, 0.0f);
    EXPECT_FLOAT_EQ (l[5].panAfter, 0.0f); // kept
    EXPECT_FLOAT_EQ (result.steps[4].lanes[2].pan, 0.18f);
    EXPECT_FLOAT_EQ (result.steps[0].lanes[2].pan, 0.0f); // the hear step comes before the placement

    // Offsets: kick 4 hits a bar (busy term -0.25·log2(4/3)), hats 8 a bar, a layered clap.
    EXPECT_NEAR (l[0].levelOffset, -0.25f * std::log2 (4.0f / 3.0f), 1e-5);
    EXPECT_NEAR (l[2].levelOffset, -9.0f, 1e-5);
    EXPECT_NEAR (l[4].levelOffset, -3.0f, 1e-5);
    EXPECT_FLOAT_EQ (l[2].hitRate, 8.0f);

    // Balanced lanes land near their targets against the kick; the kept lane keeps its level.
    EXPECT_LT (result.balanceError, 1.0f);
    EXPECT_FLOAT_EQ (l[5].levelAfter, l[5].levelBefore);
    const double kickRef = l[0].hitLoudnessAfter - l[0].levelOffset;
    EXPECT_NEAR (l[2].hitLoudnessAfter - l[2].levelOffset, kickRef, 1.0);

    int moved = 0;
    for (const auto& r : l)
        moved += r.moved ? 1 : 0;
    const auto expected = juce::String (moved) + (moved == 1 ? " LANE" : " LANES")
                          + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + juce::String (result.master.after.integrated, 1)
                          + " LUFS";
    EXPECT_EQ (result.text, expected);
}

TEST (AutomixRun, PassesChancesAndMutedLanes)
{
    auto request = mixtest::makeRequest (kit(), 1, 44100.0, 3);
    request.pattern.lanes[2].steps[0].front().p = 0.5f; // a chance hit needs two passes
    request.pattern.lanes[1].muted = true;
    request.pattern.lanes[0].solo = true; // solo silences nothing in the mix
    request.keepMaster = true;
    request.sampleRate = 22050.0; // renders at 44.1 kHz at least
    const auto result = automix::run (request);
    ASSERT_TRUE (result.ok) << result.text;
    EXPECT_EQ (result.session->sampleRate, 44100.0);
    EXPECT_EQ (result.passes, 2);
    EXPECT_FLOAT_EQ (result.session->bars, 2.0f);
    EXPECT_FALSE (result.lanes[1].heard);
    EXPECT_FALSE (result.lanes[1].moved);
    EXPECT_TRUE (result.lanes[3].heard);
    EXPECT_FALSE (result.master.applied); // the master was kept
    EXPECT_FLOAT_EQ (result.master.gainAfter, request.master.masterGain);

    // Two passes at 20 BPM would last past 16 s: one pass only.
    auto slow = mixtest::makeRequest (kit(), 1, 44100.0, 3);
    slow.pattern.lanes[2].steps[0].front().p = 0.5f;
    slow.tempo = 20.0;
    slow.keepMaster = true;
    EXPECT_EQ (automix::run (slow).passes, 1);

    automix::Request nothing;
    EXPECT_EQ (automix::run (nothing).text, "NOTHING TO MIX");
}

TEST (AutomixRun, CancelEndsPromptlyAndLeavesTheMix)
{
    for (float at : { 0.15f, 0.3f, 0.6f, 0.86f })
    {
        SCOPED_TRACE (at);
        auto request = mixtest::makeRequest (kit(), 1, 44100.0, 9);
        withLimiter (request);
        const auto before = request.pattern.lanes[2].pan;
        std::atomic<bool> stop { false };
        float last = 0.0f;
        request.progress = [&] (float p) {
            last = p;
            if (p >= at)
                stop = true;
        };
        request.cancel = [&stop] { return stop.load(); };
        const auto result = automix::run (request);
        EXPECT_FALSE (result.ok);
        EXPECT_EQ (result.text, "CANCELLED");
        EXPECT_TRUE (result.analysis.isEmpty());
        EXPECT_EQ (result.session, nullptr);
        EXPECT_LT (last, 1.0f);
        EXPECT_LE (last, at + 0.251f); // no further stage ran after the cancel
        EXPECT_EQ (request.pattern.lanes[2].pan, before);
    }
}

TEST (AutomixLevels, OffsetsByRoleStyleAndBusyness)
{
    struct Case
    {
        Role role;
        int style;
        bool layered;
        float hits, expected;
    };
    const Case cases[] = {
        { Role::kick, 4, false, 6.0f, -3.25f },       { Role::closedHat, 6, false, 32.0f, -10.5f },
        { Role::clap, 3, true, 0.0f, -2.0f },         { Role::snare, 0, false, 2.0f, 0.5f },
        { Role::ambiance, 0, false, 1.0f, -20.0f },   { Role::crash, 0, false, 1.0f, -8.25f },
        { Role::shaker, 5, false, 16.0f, -12.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.role);
        EXPECT_NEAR (automix::levelOffset (c.role, c.style, c.layered, c.hits), c.expected, 1e-5);
    }
    EXPECT_FLOAT_EQ (automix::targetLufsFor (4), -14.0f);
    EXPECT_FLOAT_EQ (automix::targetLufsFor (99), -11.0f);
}
