#pragma once
// A mix preset: a module rack per lane role, a rack for the master lane and the master
// effects' settings. Factory presets are made from a mix character; user presets are
// captured from the user's mix and kept in the store. Applying one changes a pattern and
// its master settings; its racks travel as the XML text of a session tree.
#include "core/Lane.h"
#include "core/PatternModel.h"
#include "mix/MixCharacters.h"
#include "core/MasterSettings.h"
#include <vector>

namespace dusker::mixpreset
{
// The mixing state of one lane, copied to and from lanes as a block.
struct Rack
{
    SoundModules modules;
    LaneEQ eq;
    float saturate = 0.0f;
    float dust = 0.0f;
    float reverb = 0.0f;
    LaneDress dress;
};

Rack rackOfLane (const Lane& lane);
// Writes a rack into a lane; every other lane field stays.
void applyRack (Lane& lane, const Rack& rack);

struct RoleRack
{
    Role role = Role::kick;
    Rack rack;
};

struct Preset
{
    juce::String id;          // store id (a lower-case UUID); empty for factory presets
    juce::String name;
    juce::String characterId; // factory presets only; never stored
    std::int32_t colour = 0;  // 0..7
    juce::int64 created = 0;  // ms since 1970
    juce::String base;        // character the preset was captured over
    float baseAmount = 0.7f;
    std::vector<RoleRack> racks;
    Rack masterRack;
    MasterSettings master;

    // The id under which an applied preset is recorded on the master lane's choice.
    juce::String choiceId() const;

    juce::var toJson() const;
    // False when the value is not an object with an id, a name and readable racks.
    static bool fromJson (const juce::var& value, Preset& out);

    // Puts the preset on the beat; returns the number of lanes that took a rack.
    int applyTo (PatternModel& pattern, MasterSettings& settings) const;
    bool applyToLane (Lane& lane) const;
    // True when applying the preset would change nothing a preset holds.
    bool matchesMix (const PatternModel& pattern, const MasterSettings& settings) const;
};

juce::String makeUserId (const juce::String& storeId);
bool isUserId (const juce::String& id);
juce::String userIdPart (const juce::String& id);

// The preset's racks as one line of XML (a session tree); readRacks fills racks and
// masterRack back from it, false when the text is not a readable session.
juce::String racksText (const Preset& preset);
bool readRacks (const juce::String& text, Preset& preset);

Preset presetForCharacter (MixCharacter c);
Preset capture (const PatternModel& pattern, const MasterSettings& settings, const juce::String& name, int colour);
// Takes every preset's treatment away, keeping levels; returns the number of lanes reset.
int applyNoPreset (PatternModel& pattern, MasterSettings& settings);
// Equal texts for two mixes exactly when they hold the same racks and master sections.
juce::String mixFingerprint (const PatternModel& pattern, const MasterSettings& settings);
} // namespace dusker::mixpreset
