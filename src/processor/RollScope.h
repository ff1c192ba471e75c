#pragma once
// What a roll may draw sounds from: the kits (and so their whole packs) and the single sounds
// of saved-sound collections, either chosen by the user for the genre or the genre's own kits.
#include <juce_core/juce_core.h>

namespace dusker
{
struct RollScope
{
    bool restricted = false; // false: any library sound
    bool userChosen = false; // from the user's roll-with entries, not the genre's kits
    juce::StringArray kitKeys;
    juce::StringArray packIds;
    juce::StringArray collectionSounds;
    juce::StringArray entries;

    // Every sound of a chosen kit's pack is allowed, not only the kit's own.
    bool allows (const juce::String& packId, const juce::String& sampleId) const;
};

// pack id + ":" + sample id, the key of a library sound or kit.
juce::String libraryKey (const juce::String& packId, const juce::String& id);
} // namespace dusker

namespace dusker
{
// Which sounds a composition may put on the lanes it adds, as the generator band hands it in.
struct SoundPolicy
{
    bool active = false;
    juce::StringArray packIds;
    juce::StringArray sampleKeys; // pack id + ":" + sample id
};

struct ComposeResult
{
    bool added = false;
    juce::StringArray names; // display names of the added lanes
};
} // namespace dusker
