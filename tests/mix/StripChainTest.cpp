// Where saturation, EQ and boom follow one another in the rack the strip runs their filters
// in one pass: every shape of that pass must give the bits the modules give one by one.
#include "MixSignals.h"
#include "core/ModuleSlots.h"
#include "mix/LaneFx.h"
#include <cstring>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
constexpr double rate = 44100.0;

struct Case
{
    const char* name;
    std::vector<int> seats;
    float saturate, dust;
    void (*set) (SoundModules&, LaneEQ&);
    std::vector<int> blocks; // block sizes, repeated over the signal
};

juce::AudioBuffer<float> render (const Case& c, bool oneByOne)
{
    auto m = mixtest::rackOf (c.seats);
    LaneEQ eq;
    if (c.set != nullptr)
        c.set (m, eq);
    auto b = mixtest::drumLoop (rate, 0.5, 3);
    LaneFx fx;
    fx.setSeed (9);
    fx.prepare (rate, 512, 2);
    for (int at = 0, k = 0; at < b.getNumSamples(); ++k)
    {
        const int n = std::min (c.blocks[(size_t) k % c.blocks.size()], b.getNumSamples() - at);
        juce::AudioBuffer<float> part (b.getArrayOfWritePointers(), 2, at, n);
        if (! oneByOne)
            fx.processStrip (part, 3, c.saturate, c.dust, eq, m);
        else
        {
            float saturate = c.saturate, dust = c.dust;
            fx.setParameters (3, saturate, dust, eq, m);
            for (const auto id : moduleSlots (m))
                if (id != module::emptySeat)
                    fx.processModule (part, 3, saturate, dust, eq, m, id);
        }
        at += n;
    }
    return b;
}
} // namespace

TEST (StripChain, EveryShapeOfTheFusedPassGivesTheModulesOwnValues)
{
    auto shaping = [] (SoundModules&, LaneEQ& e) { e.cutLo = 0.2f; e.peakG = { 4.0f, -3.0f }; };
    const std::vector<int> playing { 512 }, ragged { 1, 2, 3, 5, 8, 13, 100, 512, 7 };
    const Case cases[] = {
        { "dust, four EQ stages and boom", { module::saturation, module::eq, module::boom }, 0.5f, 0.3f, shaping, playing },
        { "the same in ragged blocks", { module::saturation, module::eq, module::boom }, 0.5f, 0.3f, shaping, ragged },
        { "dust and boom, no EQ", { module::saturation, module::eq, module::boom }, 0.5f, 0.3f, nullptr, ragged },
        { "curve only and boom", { module::saturation, module::boom }, 0.6f, 0.0f, nullptr, ragged },
        { "three EQ stages and boom", { module::eq, module::boom }, 0.0f, 0.0f,
          [] (SoundModules&, LaneEQ& e) { e.cutHi = 0.3f; e.cutHiSlope = 3; }, ragged },
        { "dust and one EQ stage", { module::saturation, module::eq }, 0.0f, 0.4f,
          [] (SoundModules&, LaneEQ& e) { e.peakG = { 5.0f, 0.0f }; }, ragged },
        { "saturation, an empty seat, EQ with a tone filter", { module::saturation, module::eq }, 0.7f, 0.2f,
          [] (SoundModules& m, LaneEQ& e) { m.satTone = 0.4f; m.slots[1] = module::emptySeat; m.slots[2] = module::eq; e.cutLo = 0.5f; e.cutLoSlope = 1; },
          playing },
        { "more EQ stages than the pass takes", { module::saturation, module::eq, module::boom }, 0.5f, 0.3f,
          [] (SoundModules&, LaneEQ& e) { e.cutLo = 0.2f; e.cutHi = 0.2f; e.peakG = { 4.0f, -3.0f }; }, playing },
        { "EQ before saturation", { module::eq, module::saturation, module::boom }, 0.5f, 0.3f, shaping, ragged },
        { "boom with another module between", { module::saturation, module::eq, module::chorus, module::boom }, 0.5f, 0.3f,
          shaping, playing },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto fused = render (c, false), alone = render (c, true);
        const auto dry = mixtest::drumLoop (rate, 0.5, 3);
        float change = 0.0f;
        int differing = 0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < fused.getNumSamples(); ++i)
            {
                const float a = fused.getSample (ch, i), b = alone.getSample (ch, i);
                differing += a != b ? 1 : 0; // a zero's sign aside
                change = std::max (change, std::abs (a - dry.getSample (ch, i)));
            }
        EXPECT_EQ (differing, 0);
        EXPECT_GT (change, 0.01f); // the modules really work on the signal
    }
}

// The boom on its own works two frames a step: blocks of odd length must still give the
// values of the same signal in whole blocks (the filter and its level ramp do not depend on
// where the blocks fall; its level ramps up over the first blocks).
TEST (StripChain, ABoomAloneGivesTheSameValuesInBlocksOfAnyLength)
{
    auto render = [] (const std::vector<int>& blocks) {
        auto m = mixtest::rackOf ({ module::boom });
        m.boomAmount = 0.9f;
        m.boomDrive = 0.6f;
        LaneEQ eq;
        auto b = mixtest::drumLoop (rate, 0.5, 4);
        LaneFx fx;
        fx.setSeed (3);
        fx.prepare (rate, 512, 2);
        for (int at = 0, k = 0; at < b.getNumSamples(); ++k)
        {
            const int n = std::min (blocks[(size_t) k % blocks.size()], b.getNumSamples() - at);
            juce::AudioBuffer<float> part (b.getArrayOfWritePointers(), 2, at, n);
            fx.processStrip (part, 0, 0.0f, 0.0f, eq, m);
            at += n;
        }
        return b;
    };
    const auto whole = render ({ 512 }), ragged = render ({ 1, 3, 7, 512, 2, 5, 31, 100 });
    const auto dry = mixtest::drumLoop (rate, 0.5, 4);
    int differing = 0;
    float change = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < whole.getNumSamples(); ++i)
        {
            differing += whole.getSample (ch, i) != ragged.getSample (ch, i) ? 1 : 0;
            change = std::max (change, std::abs (whole.getSample (ch, i) - dry.getSample (ch, i)));
        }
    EXPECT_EQ (differing, 0);
    EXPECT_GT (change, 0.01f);
}

// A stereo EQ runs its stages two to a register: each channel must keep the bits the plain
// one-channel cascade gives it (a strip prepared for one channel), sign of zero included.
TEST (StripChain, StereoEqStagesGiveEachChannelTheOneChannelBits)
{
    struct EqCase
    {
        const char* name;
        void (*set) (LaneEQ&);
    };
    const EqCase cases[] = {
        { "two stages", [] (LaneEQ& e) { e.cutHi = 0.4f; } },
        { "four stages", [] (LaneEQ& e) { e.cutLo = 0.2f; e.peakG = { 4.0f, -3.0f }; } },
        { "six stages", [] (LaneEQ& e) { e.cutLo = 0.3f; e.cutLoSlope = 3; e.cutHi = 0.3f; e.cutHiSlope = 3; } },
        { "seven stages", [] (LaneEQ& e) { e.cutLo = 0.3f; e.cutLoSlope = 3; e.cutHi = 0.3f; e.cutHiSlope = 3; e.peakG = { 5.0f, 0.0f }; } },
    };
    const std::vector<int> blocks { 512, 1, 2, 3, 64, 5, 100, 7 };
    auto render = [&] (const EqCase& c, int channels, int only) {
        auto m = mixtest::rackOf ({ module::eq });
        LaneEQ eq;
        c.set (eq);
        const auto source = mixtest::drumLoop (rate, 0.5, 6);
        juce::AudioBuffer<float> b (channels, source.getNumSamples());
        for (int ch = 0; ch < channels; ++ch)
            b.copyFrom (ch, 0, source, channels == 1 ? only : ch, 0, source.getNumSamples());
        LaneFx fx;
        fx.setSeed (2);
        fx.prepare (rate, 512, channels);
        for (int at = 0, k = 0; at < b.getNumSamples(); ++k)
        {
            const int n = std::min (blocks[(size_t) k % blocks.size()], b.getNumSamples() - at);
            juce::AudioBuffer<float> part (b.getArrayOfWritePointers(), channels, at, n);
            fx.processStrip (part, 3, 0.0f, 0.0f, eq, m);
            at += n;
        }
        return b;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto stereo = render (c, 2, 0);
        const auto source = mixtest::drumLoop (rate, 0.5, 6);
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto mono = render (c, 1, ch);
            EXPECT_EQ (std::memcmp (stereo.getReadPointer (ch), mono.getReadPointer (0), sizeof (float) * (size_t) mono.getNumSamples()), 0);
            float change = 0.0f;
            for (int i = 0; i < mono.getNumSamples(); ++i)
                change = std::max (change, std::abs (mono.getSample (0, i) - source.getSample (ch, i)));
            EXPECT_GT (change, 0.01f);
        }
    }
}
