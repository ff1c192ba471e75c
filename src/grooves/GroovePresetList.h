#pragma once
// The operations on the list of groove presets: taking one from lanes, loading the factory
// grooves, finding, filtering, counting, and putting a preset onto the lanes.
#include "core/GroovePreset.h"
#include "core/PatternModel.h"
#include <vector>
#include <juce_core/juce_core.h>

namespace dusker
{
// A groove taken from lanes: each lane's first 16 steps go to its role's pattern.
GroovePreset captureGroovePreset (const juce::String& id, const juce::String& name, std::int32_t family,
                                  double bpm, const std::vector<Lane>& lanes);

// Empties the list and fills it with the 39 factory grooves.
void loadGroovePresets (std::vector<GroovePreset>& presets);

struct GroovePresetFilter
{
    juce::String text;       // empty = any
    bool byGenre = false;
    std::int32_t genre = 0;
    std::int32_t tempoBand = 0;  // 0 any, 1 [80, 90), 2 [90, 100), 3 from 100
    bool likedOnly = false;
};

// The first preset with exactly that id, or -1.
int indexOfGroovePreset (const std::vector<GroovePreset>& presets, const juce::String& id);
// The first element equal to the text (case-sensitive), or null.
const juce::String* findText (const juce::StringArray& texts, const juce::String& text);
// The numbers of the presets that pass, in list order.
std::vector<int> filterGroovePresets (const std::vector<GroovePreset>& presets, const GroovePresetFilter& filter,
                                      const juce::StringArray& likedIds);
// Presets of the genre, dusty, laidBack and hard counting as classic on both sides.
int countGroovePresets (const std::vector<GroovePreset>& presets, std::int32_t genre);

// Writes the preset's pattern of each lane's role over every bar of every lane that is not
// locked and not ambiance; lanes whose role is outside 0..13 are skipped. Returns the lanes
// written, in lane order.
std::vector<int> applyGroovePreset (PatternModel& pattern, const GroovePreset& preset);
} // namespace dusker
