// New lanes take the loop's chosen mix for their role, unless the user already shaped them.
#include "mix/MixCharacters.h"
#include "mix/MixPreset.h"
#include "mix/MixPresetStore.h"
#include "processor/DuskerProcessor.h"

#include <optional>

namespace dusker
{
namespace
{
// An empty id, or a user id the store does not hold, gives no mix.
std::optional<mixpreset::Preset> loopMix (const juce::String& id)
{
    if (mixpreset::isUserId (id))
    {
        const mixpreset::Store store (mixpreset::storeFile());
        // The preset is returned as a copy because the store it points into ends with this block.
        if (const auto* preset = store.find (mixpreset::userIdPart (id)))
            return *preset;
        return std::nullopt;
    }
    if (id.isEmpty())
        return std::nullopt;
    return mixpreset::presetForCharacter (mixCharacterFromId (id));
}

// A single insert, send, dress or shaping EQ is enough to count as the user's own work.
bool untouched (const Lane& lane)
{
    const auto& m = lane.modules;
    return m.insertedMask < 0 && ! lane.eq.isShaping() && lane.saturate <= 0.0f && lane.dust <= 0.0f && m.satCrunch <= 0.0f
           && lane.reverb <= 0.0f && ! m.boomOn && ! m.effectsOn && ! m.chorusOn && ! m.pitchOn && ! lane.dress.isActive();
}
} // namespace

void DuskerProcessor::applyMixToFreshLanes()
{
    auto& lanes = pattern.lanes;
    // Leaves before loopMix, which may open the preset store, since this runs on every commit.
    if (std::none_of (lanes.begin(), lanes.end(), [] (const Lane& l) { return l.presetPending; }))
        return;
    const auto preset = loopMix (pattern.master.assist.id);
    for (auto& lane : lanes)
    {
        if (! lane.presetPending)
            continue;
        // Cleared even when no mix is applied, so a lane gets one chance and a mix chosen later
        // does not reach it through here.
        lane.presetPending = false;
        if (preset.has_value() && untouched (lane))
            preset->applyToLane (lane);
    }
}
} // namespace dusker
