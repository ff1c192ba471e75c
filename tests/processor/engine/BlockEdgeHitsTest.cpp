#include <gtest/gtest.h>
#include "VoiceTestSupport.h"
#include "library/LoadedKit.h"
#include "processor/engine/Engine.h"
#include "processor/engine/HitScheduling.h"
#include "processor/engine/RenderCapture.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

using namespace dusker;

// Every hit of every pass sounds exactly once, on the sample a render of the whole span
// gives it, however the host cuts the stream into blocks and however it rounds its position.
namespace
{
constexpr int laneCount = 3;

struct Pattern
{
    EngineSnapshot snapshot;
    LoadedKit kit;
    PlayFeel feel;
    int loopSteps = 16;
};

// Rolls, chance, pass conditions, swing and humanize; timing stays within -0.05 .. 0.75 of a
// step, so each hit lies inside its own pass when the passes are split 0.1 step early.
void fillRandomPattern (Pattern& p, std::mt19937& random)
{
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    const float chances[] = { 1.0f, 1.0f, 0.5f, 0.3f };
    const std::uint8_t conds[] = { 0, 0, 0, 1, 2, 3, 4, 7 };
    auto& s = p.snapshot;
    s.laneCount = laneCount;
    s.bars = random() % 2 == 0 ? 1 : 2;
    p.loopSteps = s.bars * 16;
    p.feel.swing = unit (random) * 0.5f;
    p.feel.humanize = unit (random);
    p.feel.humanizeSeed = random();
    p.feel.chanceSeed = random();
    for (int i = 0; i < laneCount; ++i)
    {
        auto& lane = s.lanes[(size_t) i];
        lane.role = i;
        lane.swingOff = unit (random) * 0.2f;
        lane.humanizeOverride = random() % 3 == 0 ? unit (random) : -1.0f;
        for (int step = 0; step < p.loopSteps; ++step)
        {
            if (unit (random) < 0.4f)
                continue;
            auto& st = lane.steps[(size_t) step];
            st.count = 1 + (int) (random() % 3);
            for (int h = 0; h < st.count; ++h)
            {
                auto& hit = st.hits[(size_t) h];
                hit = EngineHit {};
                hit.offset = (float) h * 0.25f;
                hit.gate = -1.0f;
                hit.velocity = 0.3f + 0.7f * unit (random);
                hit.chance = chances[random() % 4];
                hit.cond = conds[random() % 8];
            }
        }
        p.kit.samples[(size_t) i] = test::constantSound (64, 0.5f);
    }
}

using HitKey = std::tuple<int, std::int64_t, int, float>; // lane, sample, layer, velocity

// An engine that logs its hits, fed block by block by a clock that runs on its own or
// follows the host.
struct HitLogPlayer
{
    HitLogPlayer (const Pattern& pattern, double rate, int maxBlock, bool followHost) : p (pattern), out (2, maxBlock)
    {
        engine->prepare (rate, maxBlock);
        capture.reserve (laneCount, 0, 200000, 0);
        engine->capture = &capture;
        clock.reset (rate);
        clock.followHost = followHost;
        clock.loopSteps = p.loopSteps;
    }

    void play (const juce::Optional<juce::AudioPlayHead::PositionInfo>& host, int n, double bpm)
    {
        RenderInputs in;
        in.clock = clock.advance (host, n, true, bpm);
        in.snapshot = &p.snapshot;
        in.kit = &p.kit;
        in.feel = p.feel;
        juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, n);
        block.clear();
        engine->render (block, in);
    }

    std::vector<HitKey> hits() const
    {
        EXPECT_FALSE (capture.hits.size() == capture.hits.capacity());
        std::vector<HitKey> keys;
        for (const auto& h : capture.hits)
            if (h.patternHit)
                keys.emplace_back (h.lane, h.position, h.layer, h.velocity);
        std::sort (keys.begin(), keys.end());
        return keys;
    }

    const Pattern& p;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    RenderCapture capture;
    SequencerClock clock;
    juce::AudioBuffer<float> out;
};

// Renders the span block by block; blockSize gives each block's length, and fromHost makes
// the host's PPQ position of each block from its absolute sample position.
std::vector<HitKey> render (const Pattern& p, double rate, double bpm, std::int64_t span, int maxBlock,
                            const std::function<int()>& blockSize, bool fromHost)
{
    HitLogPlayer player (p, rate, maxBlock, fromHost);
    for (std::int64_t at = 0; at < span;)
    {
        const int n = (int) std::min<std::int64_t> (blockSize(), span - at);
        juce::Optional<juce::AudioPlayHead::PositionInfo> host;
        if (fromHost)
        {
            juce::AudioPlayHead::PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (bpm);
            info.setTimeInSamples (at);
            info.setPpqPosition ((double) at / rate * bpm / 60.0);
            host = info;
        }
        player.play (host, n, bpm);
        at += n;
    }
    return player.hits();
}

// How many hits of the lane the pattern plays on the pass.
int hitsOfPass (const Pattern& p, int lane, std::int64_t pass)
{
    int count = 0;
    const auto& l = p.snapshot.lanes[(size_t) lane];
    for (int s = 0; s < p.loopSteps; ++s)
        for (int h = 0; h < l.steps[(size_t) s].count; ++h)
        {
            const auto& hit = l.steps[(size_t) s].hits[(size_t) h];
            count += hitscheduling::passAllows (hit.cond, pass, 0, false)
                          && hitscheduling::chanceAllows (hit.chance, pass, p.feel.chanceSeed, lane, s, h)
                       ? 1
                       : 0;
        }
    return count;
}
} // namespace

TEST (BlockEdgeHitsTest, EveryHitOfEveryPassSoundsOnceOnItsSampleWhateverTheBlocksAndHostPositions)
{
    const double rates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
    std::mt19937 random (20251227u);
    for (int trial = 0; trial < 12; ++trial)
    {
        const double rate = rates[trial % 6];
        // Whole and half-sample steps (120 bpm at 44.1 kHz) as well as random tempos.
        const double bpm = trial % 3 == 0 ? 120.0 : 60.0 + std::uniform_real_distribution<double> (0.0, 140.0) (random);
        const int largest = trial % 4 == 1 ? 32 : 2048;
        SCOPED_TRACE (testing::Message() << "trial " << trial << ": " << rate << " Hz, " << bpm << " bpm, blocks up to "
                                         << largest);
        auto p = std::make_unique<Pattern>();
        fillRandomPattern (*p, random);
        const double sps = 15.0 / bpm * rate;
        const int passes = 3;
        const auto span = (std::int64_t) std::ceil ((passes * p->loopSteps + 0.5) * sps);

        const auto whole = render (*p, rate, bpm, span, 8192, [] { return 8192; }, false);
        std::uniform_int_distribution<int> sizes (1, largest);
        const auto hosted = render (*p, rate, bpm, span, 2048, [&] { return sizes (random); }, true);
        EXPECT_EQ (hosted, whole);

        // And the whole render holds each pass's hits: none lost, none twice.
        for (int lane = 0; lane < laneCount; ++lane)
            for (std::int64_t pass = 1; pass < passes; ++pass)
            {
                const double lo = ((double) pass * p->loopSteps - 0.1) * sps, hi = lo + p->loopSteps * sps;
                const auto heard = std::count_if (whole.begin(), whole.end(), [&] (const HitKey& k) {
                    return std::get<0> (k) == lane && (double) std::get<1> (k) >= lo && (double) std::get<1> (k) < hi;
                });
                EXPECT_EQ (heard, hitsOfPass (*p, lane, pass)) << "lane " << lane << ", pass " << pass;
            }
    }
}

namespace
{
// How the host moves while it plays: each block it reports its musical position (in steps)
// and tempo; motion may change both before a block.
struct HostMotion
{
    const char* name;
    std::function<void (double& steps, double& bpm, int& replayed)> motion; // replayed: passes a cycle plays again
};

// Plays the loop from the host's reports until it stands at `until` steps; returns the hits.
std::vector<HitKey> renderHosted (const Pattern& p, double rate, double bpm, double until, const HostMotion& host,
                                  std::mt19937& random, int& replayed)
{
    HitLogPlayer player (p, rate, 2048, true);
    player.engine->seamTracking = true;
    std::uniform_int_distribution<int> sizes (1, 2048);
    double steps = 0.0;
    for (int b = 0; steps < until; ++b)
    {
        if (b % 30 == 29)
            host.motion (steps, bpm, replayed);
        const double sps = 15.0 / bpm * rate;
        const int n = std::max (1, std::min (sizes (random), (int) std::ceil ((until - steps) * sps)));
        juce::AudioPlayHead::PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setPpqPosition (steps / 4.0);
        player.play (info, n, bpm);
        steps += n / sps;
    }
    return player.hits();
}
} // namespace

TEST (BlockEdgeHitsTest, AHostThatCyclesChangesTempoOrNudgesItsPositionNeitherDoublesNorDropsAHit)
{
    const HostMotion motions[] = {
        { "steady", [] (double&, double&, int&) {} },
        { "cycles over two loops", [] (double& steps, double&, int& replayed) {
             if (steps >= 48.0 && replayed < 6)
                 steps -= 32.0, replayed += 2;
         } },
        { "changes tempo", [] (double&, double& bpm, int&) { bpm = bpm > 120.0 ? 97.3 : 133.7; } },
        { "steps back a few samples", [] (double& steps, double&, int&) { steps -= 0.01; } },
        { "skips a few samples", [] (double& steps, double&, int&) { steps += 0.01; } },
    };
    std::mt19937 random (7u);
    for (const auto& m : motions)
        for (const double rate : { 44100.0, 48000.0 })
        {
            SCOPED_TRACE (testing::Message() << m.name << " at " << rate << " Hz");
            // Every hit on every pass, on quarter steps, so each hit's count is known.
            auto p = std::make_unique<Pattern>();
            p->snapshot.laneCount = laneCount;
            p->snapshot.bars = 1;
            int perPass = 0;
            for (int lane = 0; lane < laneCount; ++lane)
            {
                p->kit.samples[(size_t) lane] = test::constantSound (64, 0.5f);
                for (int s = lane; s < 16; s += lane + 1)
                {
                    auto& step = p->snapshot.lanes[(size_t) lane].steps[(size_t) s];
                    step.count = 1 + s % 3;
                    for (int h = 0; h < step.count; ++h)
                    {
                        step.hits[(size_t) h] = EngineHit {};
                        step.hits[(size_t) h].offset = (float) h * 0.25f;
                        step.hits[(size_t) h].velocity = 0.8f;
                        step.hits[(size_t) h].gate = -1.0f;
                    }
                    perPass += step.count;
                }
            }
            int replayed = 0;
            const auto hits = renderHosted (*p, rate, 120.0, 8 * 16.0 - 0.1, m, random, replayed);
            EXPECT_EQ (hits.size(), (size_t) ((8 + replayed) * perPass));
            for (size_t i = 1; i < hits.size(); ++i)
                if (std::get<0> (hits[i]) == std::get<0> (hits[i - 1]))
                    EXPECT_GT (std::get<1> (hits[i]) - std::get<1> (hits[i - 1]), 100) << "hit " << i << " twice";
        }
}
