/*
 * Keeps one constant table with a row for each sound kind and answers lookups by kind, number or
 * id from it. The enum value is the row index, so the table and the enum must stay in the same
 * order. Lookups by kind pass through validSoundKind before they index, and numbers are checked in
 * soundKindFromNumber, so values outside the table end at row 0, unknown. Id lookup instead
 * reports failure to its caller.
 */
#include "core/SoundKind.h"

namespace dusker
{
namespace
{
// Row order must follow the enum: kick808 has value 2 and so reads the third row. A surplus row
// fails to compile, but a missing one would leave a zeroed last row with null texts, so change the
// enum, soundKindCount and this table together. The last number sums kindflag bits: loop has 24 =
// 8 + 16 (loopLike and notAHit), and ambiance has 36 = 32 + 4 (ambient and ringing).
constexpr SoundKindRow kindTable[soundKindCount] = {
    { "unknown", "SOUND", "", Role::shaker, 0, 16 },
    { "kick", "KICK", "kick", Role::kick, 36, 0 },
    { "kick808", "808", "kick", Role::kick, 35, 4 },
    { "snare", "SNARE", "snare", Role::snare, 38, 0 },
    { "snareGhost", "GHOST", "snare", Role::snare, 38, 0 },
    { "snareBrush", "BRUSH", "snare", Role::snare, 40, 0 },
    { "snareRoll", "SNARE ROLL", "snare", Role::snare, 38, 1 },
    { "clap", "CLAP", "clap", Role::clap, 39, 0 },
    { "snap", "SNAP", "clap", Role::clap, 39, 0 },
    { "rim", "RIM", "rim", Role::rim, 37, 0 },
    { "stick", "STICK", "rim", Role::rim, 37, 0 },
    { "closedHat", "CL HAT", "closedHat", Role::closedHat, 42, 0 },
    { "pedalHat", "PEDAL HAT", "closedHat", Role::closedHat, 44, 0 },
    { "openHat", "OP HAT", "openHat", Role::openHat, 46, 0 },
    { "ride", "RIDE", "ride", Role::openHat, 51, 4 },
    { "rideBell", "RIDE BELL", "ride", Role::openHat, 53, 4 },
    { "crash", "CRASH", "crash", Role::openHat, 49, 6 },
    { "splash", "SPLASH", "crash", Role::openHat, 55, 2 },
    { "china", "CHINA", "crash", Role::openHat, 52, 6 },
    { "tom", "TOM", "tom", Role::shaker, 47, 0 },
    { "floorTom", "FLOOR TOM", "tom", Role::shaker, 43, 0 },
    { "shaker", "SHAKER", "shaker", Role::shaker, 70, 0 },
    { "maracas", "MARACAS", "shaker", Role::shaker, 70, 0 },
    { "cabasa", "CABASA", "shaker", Role::shaker, 69, 0 },
    { "tambourine", "TAMB", "shaker", Role::shaker, 54, 0 },
    { "guiro", "GUIRO", "shaker", Role::shaker, 73, 0 },
    { "rattle", "RATTLE", "shaker", Role::shaker, 70, 0 },
    { "conga", "CONGA", "perc", Role::shaker, 63, 0 },
    { "bongo", "BONGO", "perc", Role::shaker, 60, 0 },
    { "djembe", "DJEMBE", "perc", Role::shaker, 64, 0 },
    { "timbale", "TIMBALE", "perc", Role::shaker, 65, 0 },
    { "tabla", "TABLA", "perc", Role::shaker, 61, 0 },
    { "cajon", "CAJON", "perc", Role::shaker, 62, 0 },
    { "perc", "PERC", "perc", Role::shaker, 62, 0 },
    { "cowbell", "COWBELL", "cowbell", Role::cowbell, 56, 0 },
    { "woodblock", "WOODBLOCK", "cowbell", Role::cowbell, 76, 0 },
    { "clave", "CLAVE", "cowbell", Role::cowbell, 75, 0 },
    { "agogo", "AGOGO", "cowbell", Role::cowbell, 67, 0 },
    { "triangle", "TRIANGLE", "cowbell", Role::cowbell, 81, 4 },
    { "bell", "BELL", "cowbell", Role::cowbell, 53, 4 },
    { "chimes", "CHIMES", "fx", Role::cowbell, 84, 6 },
    { "riser", "RISER", "fx", Role::cowbell, 0, 2 },
    { "reverse", "REVERSE", "fx", Role::cowbell, 0, 2 },
    { "impact", "IMPACT", "fx", Role::cowbell, 0, 6 },
    { "sfx", "FX", "fx", Role::cowbell, 0, 16 },
    { "texture", "TEXTURE", "fx", Role::shaker, 0, 6 },
    { "vinyl", "VINYL", "fx", Role::shaker, 0, 16 },
    { "vox", "VOX", "fx", Role::shaker, 0, 16 },
    { "loop", "LOOP", "", Role::shaker, 0, 24 },
    { "melodic", "MELODIC", "", Role::shaker, 0, 24 },
    { "ambiance", "AMBIANCE", "ambiance", Role::shaker, 0, 36 },
};
} // namespace

SoundKind validSoundKind (SoundKind kind) noexcept
{
    // A cast or stored byte can put 51 to 255 in the enum. Its underlying type is unsigned, so the
    // upper bound is the only one to test.
    return static_cast<int> (kind) < soundKindCount ? kind : SoundKind::unknown;
}

SoundKind soundKindFromNumber (int number) noexcept
{
    // The range is tested before the cast, because narrowing to eight bits would wrap: 257 would
    // become 1 and pass for kick.
    return number >= 0 && number < soundKindCount ? static_cast<SoundKind> (number) : SoundKind::unknown;
}

const SoundKindRow& soundKindRow (SoundKind kind) noexcept
{
    // The reference points into static storage, so it stays valid for as long as the program runs.
    return kindTable[static_cast<int> (validSoundKind (kind))];
}

juce::String soundKindId (SoundKind kind) { return soundKindRow (kind).id; }

juce::String soundKindLabel (SoundKind kind) { return soundKindRow (kind).label; }

bool soundKindFromId (const juce::String& id, SoundKind& out) noexcept
{
    // The scan includes row 0, so "unknown" is found and returns true. Labels do not match: "808"
    // fails where "kick808" succeeds.
    for (int i = 0; i < soundKindCount; ++i)
        if (id == kindTable[i].id)
        {
            // Written on a match only; after a false return the caller's value is unchanged.
            out = static_cast<SoundKind> (i);
            return true;
        }
    return false;
}
} // namespace dusker
