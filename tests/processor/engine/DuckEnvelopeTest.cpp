#include <gtest/gtest.h>
#include "EngineTestSupport.h"
#include "VoiceTestSupport.h"
#include "processor/engine/DuckEnvelope.h"
#include <array>
#include <cmath>
#include <juce_core/juce_core.h>
#include <cstring>
#include <random>
#include <vector>

using namespace dusker;

namespace
{
// The duck as it ran before, one sample at a time; the block form must give its bits.
void perSampleDuck (DuckState& duck, const float* trigger, float a, float* left, float* right, float* gains, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const float g = trigger[i];
        if (g > 0.0f)
        {
            duck.peak = juce::jmax (juce::jmin (1.0f, g), duck.peak);
            if (duck.attackSamples <= 0.0f)
            {
                duck.envelope = juce::jmax (duck.peak, duck.envelope);
                duck.peak = 0.0f;
            }
        }
        const float gain = 1.0f - a * duck.envelope;
        if (left != nullptr)
        {
            left[i] *= gain;
            right[i] *= gain;
        }
        if (gains != nullptr)
            gains[i] = gain;
        if (duck.peak > duck.envelope && duck.attackSamples > 0.0f)
        {
            duck.envelope = juce::jmin (duck.envelope + 1.0f / duck.attackSamples, duck.peak);
            if (duck.envelope >= duck.peak)
                duck.peak = 0.0f;
        }
        else
        {
            duck.envelope *= duck.releaseCoefficient;
            if (duck.envelope < 1.0e-5f)
                duck.envelope = 0.0f;
        }
    }
}

bool sameBits (const float* a, const float* b, int n)
{
    return std::memcmp (a, b, sizeof (float) * (size_t) n) == 0;
}
} // namespace

// Random triggers (sparse, dense, none, some above 1 or not positive), attacks from none to
// long and ones that change between blocks with a peak pending, releases from the shortest to
// one that never decays, block sizes 1 to 2048 across the block form's stretches, clear lanes
// and the capture of gains on and off: the same samples, gains and envelope, bit for bit. A
// second lane on the same triggers takes the first one's envelope when it starts from the same
// state (with its own amount) and works its own from another state: the same bits again.
TEST (DuckEnvelope, BlocksGiveTheBitsOfThePerSampleLoop)
{
    struct Case
    {
        const char* name;
        std::vector<float> attackMs;   // drawn per block
        float releaseSeconds;          // 0: a coefficient of exactly 1
        int triggerEvery;              // mean samples between triggers, 0: none
        float amount;
        bool settles;                  // the quiet stretches reach exactly unity
    };
    const Case cases[] = {
        { "instant attack, default release, sparse", { 0.0f }, 0.12f, 9000, 0.5f, true },
        { "instant attack, shortest release, dense", { 0.0f }, 0.005f, 40, 1.0f, true },
        { "short attack, long release", { 0.5f }, 0.6f, 3000, 0.8f, false },
        { "long attack, dense", { 20.0f }, 0.1f, 200, 0.3f, true },
        { "attack switching with a peak pending", { 0.0f, 3.0f, 40.0f }, 0.05f, 700, 0.6f, true },
        { "never decays", { 0.0f, 1.0f }, 0.0f, 5000, 0.9f, false },
        { "no triggers after a loud start", { 0.0f }, 0.01f, 0, 0.7f, true },
    };
    const double rate = 44100.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::mt19937 random (7);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        DuckState fast, slow;
        fast.releaseCoefficient = c.releaseSeconds > 0.0f ? (float) std::exp (-1.0 / (c.releaseSeconds * rate)) : 1.0f;
        fast.envelope = 0.9f;
        fast.peak = 0.95f;
        slow = fast;
        std::vector<float> trigger (2048), left (2048), right (2048), l2 (2048), r2 (2048), gains (2048), g2 (2048);
        std::vector<float> l0 (2048), r0 (2048), l3 (2048), r3 (2048), g3 (2048);
        DuckShare share;
        share.prepare (2048);
        std::int64_t live = 0, unity = 0, sharedLive = 0;
        for (int block = 0; block < 600; ++block)
        {
            const int n = block % 7 == 0 ? 1 + (int) (random() % 2048)
                                         : std::vector<int> { 1, 2, 255, 256, 257, 511, 512, 2048 }[random() % 8];
            const float ms = c.attackMs[random() % c.attackMs.size()];
            fast.attackSamples = slow.attackSamples = (float) (ms * 0.001 * rate);
            // Quiet stretches long enough for the envelope to settle to zero.
            const bool quiet = (block / 100) % 3 == 2;
            for (int i = 0; i < n; ++i)
            {
                trigger[(size_t) i] = 0.0f;
                if (c.triggerEvery > 0 && ! quiet && random() % (unsigned) c.triggerEvery == 0)
                    trigger[(size_t) i] = std::vector<float> { 1.0f, 0.2f, 1.5f, -0.3f, 1.0e-6f }[random() % 5] * (0.5f + unit (random));
                left[(size_t) i] = l2[(size_t) i] = l0[(size_t) i] = unit (random) * 2.0f - 1.0f;
                right[(size_t) i] = r2[(size_t) i] = r0[(size_t) i] = (float) std::sin (0.01 * i);
            }
            const bool clear = random() % 6 == 0;
            const bool logGains = random() % 2 == 0;
            const DuckState before = fast;
            share.forget();
            duckBlock (fast, trigger.data(), c.amount, clear ? nullptr : left.data(), clear ? nullptr : right.data(),
                       logGains ? gains.data() : nullptr, n, &share);
            for (const bool sameState : { true, false })
            {
                SCOPED_TRACE (sameState ? "same state" : "another state");
                DuckState other = before;
                if (! sameState)
                    other.releaseCoefficient *= 0.999f;
                DuckState otherSlow = other;
                const float amount = c.amount * 0.5f;
                l3 = l0, r3 = r0, l2 = l0, r2 = r0;
                duckBlock (other, trigger.data(), amount, l3.data(), r3.data(), logGains ? g3.data() : nullptr, n, &share);
                perSampleDuck (otherSlow, trigger.data(), amount, l2.data(), r2.data(), g2.data(), n);
                ASSERT_TRUE (sameBits (l3.data(), l2.data(), n)) << "block " << block;
                ASSERT_TRUE (sameBits (r3.data(), r2.data(), n)) << "block " << block;
                ASSERT_TRUE (! logGains || sameBits (g3.data(), g2.data(), n)) << "block " << block;
                ASSERT_TRUE (sameBits (&other.envelope, &otherSlow.envelope, 1)) << "block " << block;
                ASSERT_TRUE (sameBits (&other.peak, &otherSlow.peak, 1)) << "block " << block;
                for (int i = 0; i < n && sameState; ++i)
                    sharedLive += g2[(size_t) i] != 1.0f ? 1 : 0;
            }
            l2 = l0, r2 = r0;
            perSampleDuck (slow, trigger.data(), c.amount, clear ? nullptr : l2.data(), clear ? nullptr : r2.data(),
                           g2.data(), n);
            ASSERT_TRUE (sameBits (left.data(), l2.data(), n)) << "block " << block;
            ASSERT_TRUE (sameBits (right.data(), r2.data(), n)) << "block " << block;
            ASSERT_TRUE (! logGains || sameBits (gains.data(), g2.data(), n)) << "block " << block;
            ASSERT_TRUE (sameBits (&fast.envelope, &slow.envelope, 1)) << "block " << block;
            ASSERT_TRUE (sameBits (&fast.peak, &slow.peak, 1)) << "block " << block;
            for (int i = 0; i < n; ++i)
                (g2[(size_t) i] == 1.0f ? unity : live) += 1;
        }
        // Both the ducked stretches and the ones at exactly unity were met.
        EXPECT_GT (live, 2000);
        EXPECT_GT (sharedLive, 2000);
        EXPECT_TRUE (! c.settles || unity > 2000) << unity;
    }
}

// In the engine, long blocks are ducked and their gains captured a stretch at a time: the
// lane is the unducked lane times the captured gain, sample by sample, and the capture
// changes nothing of what is heard.
TEST (DuckEnvelope, TheEngineAppliesTheGainsItCaptures)
{
    constexpr int block = 2048;
    const auto rig = [=] (bool ducked, bool captured)
    {
        auto r = std::make_unique<test::EngineRig> (2, 48000.0, block);
        r->engine->dryRender = true;
        if (! captured)
            r->engine->capture = nullptr;
        r->setSound (0, test::constantSound (100));
        r->setSound (1, test::rampSound (480000));
        r->addHit (1, 0);
        for (int step : { 1, 2, 6, 7 })
            r->addHit (0, step, 0.3f + 0.1f * (float) step);
        auto& lane = r->snapshot->lanes[1];
        lane.duckSrc = 0;
        lane.duckAmt = ducked ? 0.9f : 0.0f;
        lane.duckAtk = 0.002f; // 96 samples, across the stretches' edges
        lane.duckRel = 0.05f;
        return r;
    };
    auto plain = rig (false, true), ducked = rig (true, true), uncaptured = rig (true, false);
    juce::AudioBuffer<float> lanePlain (2, block), laneDucked (2, block);
    std::array<juce::AudioBuffer<float>*, 12> plainOut {}, duckedOut {};
    plainOut[1] = &lanePlain;
    duckedOut[1] = &laneDucked;
    std::int64_t below = 0;
    for (int b = 0; b < 12; ++b)
    {
        auto in = plain->inputs (block);
        in.laneOutputs = plainOut.data();
        plain->render (in, block);
        in = ducked->inputs (block);
        in.laneOutputs = duckedOut.data();
        ducked->render (in, block);
        uncaptured->render (block);
        for (int ch = 0; ch < 2; ++ch)
        {
            ASSERT_TRUE (sameBits (ducked->out.getReadPointer (ch), uncaptured->out.getReadPointer (ch), block)) << b;
            for (int i = 0; i < block; ++i)
            {
                const float gain = ducked->capture.duckGains[1][(size_t) (b * block + i)];
                const float expected = lanePlain.getSample (ch, i) * gain;
                ASSERT_TRUE (sameBits (&expected, laneDucked.getReadPointer (ch) + i, 1)) << b << ", " << i;
                below += gain < 1.0f ? 1 : 0;
            }
        }
    }
    EXPECT_GT (below, 4000);
}
