#pragma once
// Whether the user has said what a library sound is: a user kit's sound by its kind override,
// a pack sound by the shared identities store. Menus offer "let it decide" only then.
#include <juce_core/juce_core.h>

namespace dusker
{
class LibraryIndex;

bool kindIsRecorded (const LibraryIndex& library, const juce::String& packId, const juce::String& sampleId);
} // namespace dusker
