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
} // namespace dusker
