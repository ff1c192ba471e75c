// Where saturation, EQ and boom follow one another in the rack the strip runs their filters
// in one pass: every shape of that pass must give the bits the modules give one by one, but
// for the boom's fused form where the processor has AVX2 and FMA, held to a bound.
#include "MixSignals.h"
#include "core/ModuleSlots.h"
#include "mix/LaneFx.h"
#include "mix/WideCurves.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
constexpr double rate = 44100.0;
// The boom's fused form (AVX2 and FMA) rounds otherwise than the module's own filter: the
// strip's output stays within -90 dB of the recording's peak of what the modules give one by
// one, with the boom at its most resonant and after a low cut at its lowest corner, whose
// slow poles lift any rounding most.
constexpr double fusedBoomBound = -90.0;

struct Case
{
    const char* name;
    std::vector<int> seats;
    float saturate, dust;
    void (*set) (SoundModules&, LaneEQ&);
    std::vector<int> blocks; // block sizes, repeated over the signal
    bool boomChained = false; // the boom runs in the fused pass
};

bool fusedBoomBuilt()
{
#if DUSKER_WIDE
    return widecurves::available();
#else
    return false;
#endif
}

bool fusedBoomRuns (const Case& c) { return c.boomChained && fusedBoomBuilt(); }

// How far got strays from expected, in dB of expected's peak.
double errorDb (const juce::AudioBuffer<float>& got, const juce::AudioBuffer<float>& expected)
{
    double peak = 0.0, error = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < got.getNumSamples(); ++i)
        {
            peak = std::max (peak, (double) std::abs (expected.getSample (ch, i)));
            error = std::max (error, (double) std::abs (got.getSample (ch, i) - expected.getSample (ch, i)));
        }
    return mixtest::toDb (error / std::max (peak, 1.0e-30));
}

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

// A strip prepared for `channels` (one: the source's channel `only`) over the source, in the
// block sizes given, repeated.
juce::AudioBuffer<float> stripRender (const juce::AudioBuffer<float>& source, int channels, int only,
                                      const std::vector<int>& blocks, std::uint32_t seed,
                                      const std::function<void (LaneFx&, juce::AudioBuffer<float>&)>& process)
{
    juce::AudioBuffer<float> b (channels, source.getNumSamples());
    for (int ch = 0; ch < channels; ++ch)
        b.copyFrom (ch, 0, source, channels == 1 ? only : ch, 0, source.getNumSamples());
    LaneFx fx;
    fx.setSeed (seed);
    fx.prepare (rate, 512, channels);
    for (int at = 0, k = 0; at < b.getNumSamples(); ++k)
    {
        const int n = std::min (blocks[(size_t) k % blocks.size()], b.getNumSamples() - at);
        juce::AudioBuffer<float> part (b.getArrayOfWritePointers(), channels, at, n);
        process (fx, part);
        at += n;
    }
    return b;
}

// Each channel of the stereo strip keeps the bits the one-channel strip gives it, sign of zero
// included, and the strip really works on the signal.
void expectOneChannelBits (const juce::AudioBuffer<float>& source, const std::vector<int>& blocks, std::uint32_t seed,
                           const std::function<void (LaneFx&, juce::AudioBuffer<float>&)>& process)
{
    const auto stereo = stripRender (source, 2, 0, blocks, seed, process);
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto mono = stripRender (source, 1, ch, blocks, seed, process);
        EXPECT_EQ (std::memcmp (stereo.getReadPointer (ch), mono.getReadPointer (0), sizeof (float) * (size_t) mono.getNumSamples()), 0);
        float change = 0.0f;
        for (int i = 0; i < mono.getNumSamples(); ++i)
            change = std::max (change, std::abs (mono.getSample (0, i) - source.getSample (ch, i)));
        EXPECT_GT (change, 0.01f);
    }
}
} // namespace

TEST (StripChain, EveryShapeOfTheFusedPassGivesTheModulesOwnValues)
{
    auto shaping = [] (SoundModules&, LaneEQ& e) { e.cutLo = 0.2f; e.peakG = { 4.0f, -3.0f }; };
    const std::vector<int> playing { 512 }, ragged { 1, 2, 3, 5, 8, 13, 100, 512, 7 };
    const Case cases[] = {
        { "dust, four EQ stages and boom", { module::saturation, module::eq, module::boom }, 0.5f, 0.3f, shaping, playing, true },
        { "the same in ragged blocks", { module::saturation, module::eq, module::boom }, 0.5f, 0.3f, shaping, ragged, true },
        { "dust and boom, no EQ", { module::saturation, module::eq, module::boom }, 0.5f, 0.3f, nullptr, ragged, true },
        { "curve only and boom", { module::saturation, module::boom }, 0.6f, 0.0f, nullptr, ragged, true },
        { "three EQ stages and boom", { module::eq, module::boom }, 0.0f, 0.0f,
          [] (SoundModules&, LaneEQ& e) { e.cutHi = 0.3f; e.cutHiSlope = 3; }, ragged, true },
        { "dust and one EQ stage", { module::saturation, module::eq }, 0.0f, 0.4f,
          [] (SoundModules&, LaneEQ& e) { e.peakG = { 5.0f, 0.0f }; }, ragged },
        { "saturation, an empty seat, EQ with a tone filter", { module::saturation, module::eq }, 0.7f, 0.2f,
          [] (SoundModules& m, LaneEQ& e) { m.satTone = 0.4f; m.slots[1] = module::emptySeat; m.slots[2] = module::eq; e.cutLo = 0.5f; e.cutLoSlope = 1; },
          playing },
        { "more EQ stages than the pass takes", { module::saturation, module::eq, module::boom }, 0.5f, 0.3f,
          [] (SoundModules&, LaneEQ& e) { e.cutLo = 0.2f; e.cutHi = 0.2f; e.peakG = { 4.0f, -3.0f }; }, playing },
        { "EQ before saturation", { module::eq, module::saturation, module::boom }, 0.5f, 0.3f, shaping, ragged, true },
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
        if (fusedBoomRuns (c))
            EXPECT_LT (errorDb (fused, alone), fusedBoomBound);
        else
            EXPECT_EQ (differing, 0);
        EXPECT_GT (change, 0.01f); // the modules really work on the signal
    }
}

// The boom's fused form against the module's own filter where rounding weighs most: at its
// most resonant and its lowest tune, fully driven, after a low cut at its lowest corner.
TEST (StripChain, TheFusedBoomStaysWithinItsBoundOfTheModulesOwnFilter)
{
    if (! fusedBoomBuilt())
        GTEST_SKIP() << "the boom's fused form needs AVX2 and FMA";
    const std::vector<int> full { module::saturation, module::eq, module::boom }, ragged { 512, 1, 2, 3, 64, 5, 100, 7 };
    const Case cases[] = {
        { "most resonant at the lowest tune", full, 0.5f, 0.3f,
          [] (SoundModules& m, LaneEQ& e) { m.boomDecay = 1.0f; m.boomDrive = 1.0f; m.boomAmount = 1.0f; m.boomTune = 0.0f; e.peakG = { 4.0f, 0.0f }; },
          ragged, true },
        { "most resonant at the highest tune, all band", full, 0.5f, 0.3f,
          [] (SoundModules& m, LaneEQ& e) { m.boomDecay = 1.0f; m.boomDrive = 1.0f; m.boomAmount = 1.0f; m.boomTune = 1.0f; m.boomFocus = 1.0f; e.cutHi = 0.3f; },
          ragged, true },
        { "after a low cut at its lowest corner, three stages", { module::eq, module::boom }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ& e) { m.boomDecay = 1.0f; m.boomDrive = 1.0f; m.boomAmount = 1.0f; m.boomTune = 0.1f; e.cutLo = 0.01f; e.cutLoSlope = 3; },
          ragged, true },
        { "curve, dust and the lowest low cut, boom all low", full, 0.8f, 0.6f,
          [] (SoundModules& m, LaneEQ& e) { m.boomDecay = 1.0f; m.boomDrive = 1.0f; m.boomAmount = 1.0f; m.boomFocus = 0.0f; e.cutLo = 0.01f; e.cutLoSlope = 2; e.peakG = { -6.0f, 6.0f }; },
          { 512 }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto fused = render (c, false), alone = render (c, true);
        EXPECT_LT (errorDb (fused, alone), fusedBoomBound);
        EXPECT_GT (errorDb (fused, mixtest::drumLoop (rate, 0.5, 3)), -20.0); // the chain really works on the signal
    }
}

// The boom on its own works two frames a step: blocks of odd length must still give the
// values of the same signal in whole blocks (the filter and its level ramp do not depend on
// where the blocks fall; its level ramps up over the first blocks).
TEST (StripChain, ABoomAloneGivesTheSameValuesInBlocksOfAnyLength)
{
    auto m = mixtest::rackOf ({ module::boom });
    m.boomAmount = 0.9f;
    m.boomDrive = 0.6f;
    const LaneEQ eq;
    auto render = [&] (const std::vector<int>& blocks) {
        return stripRender (mixtest::drumLoop (rate, 0.5, 4), 2, 0, blocks, 3, [&] (LaneFx& fx, juce::AudioBuffer<float>& part) {
            fx.processStrip (part, 0, 0.0f, 0.0f, eq, m);
        });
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
    const auto source = mixtest::drumLoop (rate, 0.5, 6);
    const auto m = mixtest::rackOf ({ module::eq });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LaneEQ eq;
        c.set (eq);
        expectOneChannelBits (source, blocks, 2, [&] (LaneFx& fx, juce::AudioBuffer<float>& part) {
            fx.processStrip (part, 3, 0.0f, 0.0f, eq, m);
        });
    }
}

// A stereo saturation with dust runs its curve, air shelf and dust in one pass once the shelf
// is past its rest: each channel must keep the bits a strip prepared for one channel gives it
// (which runs them one after the other), sign of zero included, in blocks of any length.
TEST (StripChain, SaturationWithDustGivesEachChannelTheOneChannelBits)
{
    struct SatCase
    {
        const char* name;
        float saturate, dust;
        void (*set) (SoundModules&);
        int silentLead; // samples of silence before the loop: the shelf starts at rest
    };
    const SatCase cases[] = {
        { "knobs at their defaults", 0.5f, 0.3f, nullptr, 0 },
        { "bias, crunch and half mix", 0.8f, 0.6f, [] (SoundModules& m) { m.satBias = 0.9f; m.satCrunch = 0.4f; m.satMix = 0.5f; }, 0 },
        { "starting from silence", 0.5f, 0.3f, nullptr, 700 },
        { "the tone filter heard", 0.6f, 0.4f, [] (SoundModules& m) { m.satTone = 0.3f; }, 0 },
        { "dust without the curve", 0.0f, 0.5f, nullptr, 0 },
    };
    const std::vector<int> blocks { 512, 1, 2, 3, 64, 5, 100, 7, 511 };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto m = mixtest::rackOf ({ module::saturation });
        if (c.set != nullptr)
            c.set (m);
        const LaneEQ eq;
        const auto loop = mixtest::drumLoop (rate, 0.5, 8);
        juce::AudioBuffer<float> source (2, loop.getNumSamples() + c.silentLead);
        source.clear();
        for (int ch = 0; ch < 2; ++ch)
            source.copyFrom (ch, c.silentLead, loop, ch, 0, loop.getNumSamples());
        expectOneChannelBits (source, blocks, 4, [&] (LaneFx& fx, juce::AudioBuffer<float>& part) {
            fx.processStrip (part, 3, c.saturate, c.dust, eq, m);
        });
    }
}
