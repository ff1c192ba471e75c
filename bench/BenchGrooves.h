#pragma once
// The groove, kits and racks the render benchmarks play, shared with the test that pins the
// export render's bits: 12 lanes over 4 bars, 20 hits a lane spread so the lanes do not all
// land together; light (short) or heavy (long) generated one-shots.
#include "BenchSounds.h"
#include "core/LaneFactory.h"
#include "core/ModuleSlots.h"
#include "core/PatternModel.h"
#include "library/LoadedKit.h"
#include "processor/EngineSnapshot.h"

namespace dusker::bench
{
constexpr int grooveBars = 4;
constexpr int grooveSteps = grooveBars * 16;

inline LoadedKit grooveKit (double rate, bool heavy)
{
    LoadedKit kit;
    kit.generation = 1;
    for (int i = 0; i < LoadedKit::laneCount; ++i)
        kit.samples[(size_t) i] = oneShot (rate, (heavy ? 1.2 : 0.12) * (1.0 + 0.05 * i), 60.0 + 40.0 * i, (unsigned) i + 1);
    return kit;
}

// sparse: only every other lane plays, and only in the first and last bars, so lanes and
// their tails fall silent for bars at a time.
inline PatternModel groove (bool sparse = false)
{
    PatternModel pattern;
    pattern.lanes.clear();
    pattern.bars = grooveBars;
    for (int i = 0; i < 12; ++i)
    {
        auto lane = makeLane (static_cast<Role> (i));
        for (int k = 0; k < 20; ++k)
        {
            const int step = (k * 16 + i * 5) / 5 % grooveSteps;
            if (! sparse || (i % 2 == 0 && (step < 16 || step >= 48)))
                lane.steps[(size_t) step].push_back (Hit {});
        }
        pattern.lanes.push_back (std::move (lane));
    }
    return pattern;
}

// Every lane module flag on with knobs that work, a send into the shared reverb, every lane
// but the first ducked by the first.
inline void allModulesOn (EngineSnapshot& snapshot)
{
    for (auto& lane : snapshot.lanes)
    {
        lane.reverbSend = 0.5f;
        lane.handOn = true;
        lane.duckSrc = 0;
        lane.duckAmt = 0.5f;
        auto& m = lane.modules;
        m.eqOn = m.saturationOn = m.reverbOn = m.boomOn = m.effectsOn = m.chorusOn = m.pitchOn = true;
        m.ageOn = m.glueOn = m.tapeOn = m.limitOn = m.toneOn = m.punchOn = true;
        lane.saturate = 0.5f;
        lane.dust = 0.3f;
        lane.eq.cutLo = 0.2f;
        lane.eq.peakG = { 4.0f, -3.0f };
    }
    snapshot.lanes[0].duckSrc = -1;
}

// These modules (at most the rack's seven seats) seated in this order and on, every other off.
inline void seatOnly (SoundModules& m, std::initializer_list<int> seats)
{
    m.insertedMask = 0;
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (m, id) = false;
    size_t i = 0;
    for (const int id : seats)
    {
        m.insertedMask |= 1 << id;
        moduleOnFlag (m, id) = true;
        m.slots[i++] = (std::uint8_t) id;
    }
}

// The seven costliest modules, each at settings where it does real work.
inline void seatHeaviestRack (SoundModules& m)
{
    seatOnly (m, { module::age, module::punch, module::limit, module::glue, module::effect, module::tape, module::pitch });
    m.ageMode = 1.0f;
    m.punchAttack = 0.8f;
    m.limitDrive = 0.8f;
    m.effectMode = 1;
    m.pitchShift = 0.7f;
}
} // namespace dusker::bench
