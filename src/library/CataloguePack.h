#pragma once
// One entry of the online library's catalogue: what the library shows of a pack before it
// is installed and what its download needs, with its JSON form, the entry of a local pack
// and the small cover picture carried as Base64 text.
#include "library/PackManifest.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace dusker::catalogue
{
struct Kit
{
    juce::String id, name, vibe, creator;
    juce::StringArray genres;
};

struct Sound
{
    juce::String id, name, role, kind;
    float seconds = 0.0f;
    float decayMs = 0.0f;
    bool loop = false;
};

struct Pack
{
    juce::String packId;
    juce::String name;
    juce::String version;
    juce::String creator;
    juce::String publisher;
    juce::String description;
    juce::String released;
    juce::String license;
    bool collab = false;
    int featured = 0;
    int trendWeek = 0;
    int trendMonth = 0;
    juce::String minAppVersion;
    juce::int64 bytes = 0;
    juce::String sha256;
    juce::String cover; // Base64 of a small picture file
    juce::String image; // the picture's address in the online store ("store"."image")
    std::vector<Kit> kits;
    std::vector<Sound> sounds;
};

juce::var packToVar (const Pack& entry);

// False only for a root that is not an object or an empty pack id.
bool parsePack (const juce::var& value, Pack& entry);

Pack fromManifest (const PackManifest& manifest, juce::int64 bytes, const juce::String& sha256);

// A JPEG of at most 360 pixels a side, as Base64; empty for anything that is no picture or
// whose header claims a picture too large to decode.
juce::String coverText (const juce::MemoryBlock& picture);

// The cover's picture bytes; empty when there is none or it is not valid Base64.
juce::MemoryBlock coverBytes (const Pack& entry);

// A place on the featured or trending lists; anything below 1 reads as 0 (not listed).
int listPlace (const juce::var& value);

// True and the size from the header of a PNG, JPEG or GIF file, without decoding it.
bool pictureHeaderSize (const juce::MemoryBlock& picture, int& width, int& height);
} // namespace dusker::catalogue
