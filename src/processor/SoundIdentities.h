#pragma once
// The sound identities store: "Sound identities.json" in the data folder, shared by every
// instance, holding the kinds the user declared for sounds of installed packs.
#include "core/SoundKind.h"

#include <juce_core/juce_core.h>

#include <map>

namespace dusker
{
// Key (pack id, ":", sample id) to kind; empty when the file is missing or holds no
// "sounds" object. Unknown kind ids and "unknown" are left out. Takes no lock.
std::map<juce::String, SoundKind> readSoundIdentities (const juce::File& file);

// Sets (kind not unknown) or removes the declared kind of one pack sound, re-reading the file
// under the store's cross-process lock so that other instances' declarations are kept. Fails
// with a message the user can read; an unreadable file is never overwritten.
juce::Result updateSoundIdentities (const juce::File& file, const juce::String& packId,
                                    const juce::String& sampleId, SoundKind kind);

// The cross-process lock every writer of the store at this path takes.
juce::String soundIdentitiesLockName (const juce::File& file);
} // namespace dusker
