/*
 * Runs the rack over the bus in place, handing each slot's module to the chain or to the strip.
 * The strip also carries the dry/wet blend: its parameters and mix target are set first, beginMix
 * opens the blend, and mixInto closes it at most once.
 */
#include "processor/engine/MasterBus.h"
#include "mix/BusGain.h"
#include "core/FiniteSamples.h"
#include "core/ModuleSlots.h"
#include <algorithm>

namespace dusker
{
int masterEffectForModule (int moduleId) noexcept
{
    switch (moduleId)
    {
        case module::reverb: return mastereffect::reverb;
        case module::age: return mastereffect::age;
        case module::glue: return mastereffect::glue;
        case module::tape: return mastereffect::tape;
        case module::limit: return mastereffect::limiter;
        default: return -1;
    }
}

void masterBus (juce::AudioBuffer<float>& buffer, MasterFx& chain, LaneFx& strip, const MasterSettings& settings,
                const EngineSnapshot& snapshot) noexcept
{
    const juce::ScopedNoDenormals noDenormals; // offline renders run the bus too
    // Comes ahead of the return below, so a bypassed rack still gets its gain and balance.
    applyGainBalanceMute (buffer, settings);
    if (settings.masterMute || settings.fxBypass)
        return;
    // Before the dry copy of the bus mix, which would carry it past every guard.
    clearNonFinite (buffer, buffer.getNumChannels(), buffer.getNumSamples());

    const SoundModules& modules = snapshot.masterModules;
    const int role = snapshot.masterRole;
    float saturate = snapshot.masterSaturate, dust = snapshot.masterDust;
    // The strip holds a pointer into the snapshot, so the snapshot must stay alive while the strip
    // may read it.
    strip.dress = &snapshot.masterDress;
    strip.setParameters (role, saturate, dust, snapshot.masterEq, modules);
    strip.mixTarget = std::clamp (snapshot.fxAmount, 0.0f, 1.0f);

    bool pending = strip.beginMix (buffer);
    for (const auto id : moduleSlots (modules))
    {
        if (id == module::emptySeat)
            continue;
        // The limiter hears the blended bus.
        if (pending && id == module::limit)
        {
            // With slots age, limit, glue the blend falls after age; dropping the flag stops a
            // second blend, so limit and glue act in full whatever the effects amount.
            strip.mixInto (buffer);
            pending = false;
        }
        const int effect = masterEffectForModule (id);
        if (effect >= 0)
            chain.processEffect (buffer, settings, effect, &modules);
        else
            strip.processModule (buffer, role, saturate, dust, snapshot.masterEq, modules, id);
    }
    if (pending)
        strip.mixInto (buffer);
}
} // namespace dusker
