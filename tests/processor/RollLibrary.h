#pragma once
// A fixed synthetic library for the roll tests: packs written with the real pack writer from
// generated one-shots of every lane kind, with kits of known genres.
#include "core/SoundKind.h"
#include "library/PackWriter.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace dusker::testsupport
{
struct RollSound
{
    const char* id;
    SoundKind kind;
    float decayMs = 0.0f;
    float conf = 1.0f;
};

struct RollPack
{
    const char* packId;
    const char* kitId;
    juce::StringArray genres;
    std::vector<RollSound> sounds;
};

// "dusker.core": one sound of every kind that files under a lane role, kit "core" without
// genres; "lofi.dust" (genre lofi), "trap.gold" (genre trap, short and long kicks and an 808),
// "house.jack" (genre house). Without the genre kits, only the core and house packs.
std::vector<RollPack> rollPacks (bool withGenreKits = true);

// Writes each pack as "<id>.pack" into the folder; the kit names the first sound of each role.
bool writeRollPacks (const juce::File& folder, const std::vector<RollPack>& packs);
} // namespace dusker::testsupport
