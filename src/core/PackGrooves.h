#pragma once
// The groove presets a sound pack carries, and the id each of them goes by in the groove
// browser and the recent grooves: "pack:" + the pack id + ":" + the preset id.
#include "core/GroovePreset.h"
#include <vector>

namespace dusker
{
struct PackGrooves
{
    juce::String packId, packName;
    std::vector<GroovePreset> presets;
};

inline juce::String packGrooveId (const juce::String& packId, const juce::String& presetId)
{
    return "pack:" + packId + ":" + presetId;
}
} // namespace dusker
