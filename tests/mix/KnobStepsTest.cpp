// The effect and the boom work out their steps and filter again only when their knobs move: a
// knob turned after a silent block (where the module only stepped its oscillators or stayed at
// rest) must be heard exactly as in a strip that had it from the start.
#include "MixSignals.h"
#include "mix/LaneFx.h"
#include <cstring>
#include <gtest/gtest.h>

using namespace dusker;

TEST (KnobSteps, AKnobTurnedAfterASilentBlockIsHeardAtOnce)
{
    struct Case
    {
        const char* name;
        int module;
        void (*before) (SoundModules&);
        void (*after) (SoundModules&);
    };
    const Case cases[] = {
        { "effect tone", module::effect, [] (SoundModules& m) { m.effectTone = 0.3f; }, [] (SoundModules& m) { m.effectTone = 0.7f; } },
        { "boom tune", module::boom, [] (SoundModules& m) { m.boomTune = 0.1f; }, [] (SoundModules& m) { m.boomTune = 0.8f; } },
        { "boom drive", module::boom, [] (SoundModules& m) { m.boomDrive = 0.1f; }, [] (SoundModules& m) { m.boomDrive = 0.9f; } },
    };
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    const auto drums = mixtest::drumLoop (rate, 0.2, 3);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        using Set = void (*) (SoundModules&);
        auto render = [&] (Set first, Set then) {
            auto m = mixtest::rackOf ({ c.module });
            first (m);
            LaneFx fx;
            fx.setSeed (5);
            fx.prepare (rate, block, 2);
            const LaneEQ eq;
            juce::AudioBuffer<float> silent (2, block);
            silent.clear();
            fx.processStrip (silent, 2, 0.0f, 0.0f, eq, m);
            then (m);
            juce::AudioBuffer<float> out (drums);
            for (int at = 0; at + block <= out.getNumSamples(); at += block)
            {
                juce::AudioBuffer<float> part (out.getArrayOfWritePointers(), 2, at, block);
                fx.processStrip (part, 2, 0.0f, 0.0f, eq, m);
            }
            return out;
        };
        auto same = [&] (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b) {
            const auto bytes = sizeof (float) * (size_t) drums.getNumSamples();
            return std::memcmp (a.getReadPointer (0), b.getReadPointer (0), bytes) == 0
                   && std::memcmp (a.getReadPointer (1), b.getReadPointer (1), bytes) == 0;
        };
        const auto steady = render (c.after, c.after);
        EXPECT_TRUE (same (render (c.before, c.after), steady));
        // The knob is heard at all: its earlier setting throughout sounds otherwise.
        EXPECT_FALSE (same (render (c.before, c.before), steady));
    }
}
