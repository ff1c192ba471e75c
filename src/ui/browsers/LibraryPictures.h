#pragma once
// The pictures the library rows bring: the covers carried inside installed packs and catalogue
// entries, the catalogue's downloaded pictures, and user kits' cover files with their looks,
// registered in the process-wide picture maps. Every picture is read and decoded on the picture
// thread, only within the size its header gives, once per version.
#include "ui/toolkit/CoverLooks.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace dusker
{
class LibraryIndex;
class LibrarySync;

namespace librarypictures
{
// The pack-cover map's key of an installed pack: its id and its file's time, so a new version
// of the file is decoded again.
juce::String packCoverKey (const juce::String& packId, const juce::File& packFile);
// The pack-cover map's key of a catalogue entry's own cover.
juce::String catalogueCoverKey (const juce::String& sha256);

// The "COVR" chunk of a pack file; empty when the file is no pack, has none, or it is larger
// than a picture may be.
juce::MemoryBlock readPackCover (const juce::File& packFile);

// A kit's own picture file (none: its entry goes) and its cover look, under the kit's id.
void registerKitCover (const juce::String& kitId, const juce::File& picture, const CoverLook& look,
                       std::function<void()> onReady = {});

// Registers what is not registered yet and notes which cover each pack shows; sync may be null.
// onReady runs on the message thread whenever a decoded picture arrives.
void registerPictures (const LibraryIndex& index, const LibrarySync* sync, std::function<void()> onReady);

// The decoded picture of a kit key's pack ("pack:kit"): a user or built kit's own cover, else
// the catalogue's picture, else the cover its pack file or catalogue entry carries; null until
// one has been decoded. Reads the maps only, so painting never decodes.
juce::Image kitPicture (const juce::String& kitKey);
} // namespace librarypictures
} // namespace dusker
