/*
 * Builds library keys and checks a sound against a roll's limits, by pack first and then by single
 * sound.
 */
#include "processor/RollScope.h"

namespace dusker
{
juce::String libraryKey (const juce::String& packId, const juce::String& id)
{
    return packId + ":" + id;
}

bool RollScope::allows (const juce::String& packId, const juce::String& sampleId) const
{
    // A restricted scope with empty lists allows nothing.
    return ! restricted || packIds.contains (packId) || collectionSounds.contains (libraryKey (packId, sampleId));
}
} // namespace dusker
