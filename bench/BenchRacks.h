#pragma once
// The racks the benchmarks seat on their lanes, and the words they print for what ran: the
// modules a lane strip runs are its seats in force with their on flags, not every flag set.
#include "BenchGrooves.h"
#include "core/ModuleSlots.h"
#include "core/SoundModules.h"
#include "mix/LaneFx.h"
#include <benchmark/benchmark.h>
#include <string>

namespace dusker::bench
{
inline std::string moduleWord (const SoundModules& m, int id)
{
    static const char* const words[module::count] = { "eq", "saturation", "boom", "chorus", "pitch", "effect", "reverb",
                                                       "age", "glue", "tape", "limit", "tone", "punch", "sound" };
    std::string word = module::isValidId (id) ? words[id] : "?";
    if (id == module::effect)
        word = m.effectMode == 1 ? "fold" : (m.effectMode == 2 ? "crush" : "ring");
    if (id == module::age && m.ageMode >= 0.5f)
        word += " worn";
    if (id == module::pitch && m.pitchShift != 0.5f)
        word += " shifted";
    return word;
}

// "seats: a, b, c": the modules a strip with these settings runs, in their order.
inline std::string seatedModules (const SoundModules& m)
{
    std::string out = "seats:";
    bool first = true;
    for (const auto id : moduleSlots (m))
        if (id != module::emptySeat && moduleOnFlag (m, id))
        {
            out += (first ? " " : ", ") + moduleWord (m, id);
            first = false;
        }
    return first ? out + " none" : out;
}

// The seated modules a strip with these settings runs, in force with their on flags.
inline int namedModules (const SoundModules& m)
{
    int count = 0;
    for (const auto id : moduleSlots (m))
        count += id != module::emptySeat && moduleOnFlag (m, id) ? 1 : 0;
    return count;
}

// How many of those modules change a block of noise when each runs alone on a fresh strip:
// a module left neutral by its knobs is seated but does no work. The reverb works through
// the lane's send, so it counts when the lane sends.
inline int workingModules (const SoundModules& m, int role, float saturate, float dust, const LaneEQ& eq, float send)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    juce::Random random (7);
    juce::AudioBuffer<float> noise (2, block), out (2, block);
    int working = 0;
    for (const auto id : moduleSlots (m))
    {
        if (id == module::emptySeat || ! moduleOnFlag (m, id))
            continue;
        if (id == module::reverb)
        {
            working += send > 0.005f ? 1 : 0;
            continue;
        }
        LaneFx fx;
        fx.prepare (rate, block, 2);
        bool changed = false;
        // A few blocks: levels ramp in from their rest.
        for (int b = 0; b < 8 && ! changed; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                    noise.setSample (ch, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
            out.makeCopyOf (noise, true);
            float s = saturate, d = dust;
            fx.setParameters (role, s, d, eq, m);
            fx.processModule (out, role, s, d, eq, m, id);
            for (int ch = 0; ch < 2 && ! changed; ++ch)
                for (int i = 0; i < block && ! changed; ++i)
                    changed = out.getSample (ch, i) != noise.getSample (ch, i);
        }
        working += changed ? 1 : 0;
    }
    return working;
}

// The counters the suite's bench check reads: the modules a case says it runs (those it seats
// in force, or none for a rack it says is at rest) against those that work.
inline void countModules (benchmark::State& state, const SoundModules& m, int role, float saturate, float dust,
                          const LaneEQ& eq, float send, bool atRest = false)
{
    state.counters["modules_named"] = atRest ? 0 : namedModules (m);
    state.counters["modules_run"] = workingModules (m, role, saturate, dust, eq, send);
}
} // namespace dusker::bench
