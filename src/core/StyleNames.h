#pragma once
// The names the saved state gives the built-in groove styles and percussion styles: a style
// key's text form "family.id", the style ids in style index order, and the percussion style
// texts by value. The tables are written by scripts/transcribe-grooves.
#include "core/StyleKey.h"
#include <array>
#include <cstdint>
#include <juce_core/juce_core.h>

namespace dusker
{
constexpr int styleListSize = 36;
constexpr int coreStyleCount = 24;   // variants 0..2 of the eight families
constexpr int extraStyleCount = 12;  // style indexes 24..35

extern const std::array<const char*, styleListSize> styleIds;
extern const std::array<StyleKey, extraStyleCount> extraStyleKeys;

// 3 plus the family's extra styles; 3 for a value outside 0..7.
int styleCount (int family) noexcept;

// The list position of a key: the family clamped to 0..7, an extra variant found in the extra
// keys, otherwise the variant clamped to 0..2.
int styleIndexOf (int family, int variant) noexcept;

const char* styleId (StyleKey key);

// "family.id", as the saved session stores a key; the family part is empty out of range.
juce::String styleKeyString (StyleKey key);
// The inverse of styleKeyString; a failure leaves `out` unchanged.
bool parseStyleKey (const juce::String& text, StyleKey& out);

enum class PercussionStyle : std::uint8_t
{
    mixed = 0, shakers, tambourines, congas, bongos, handDrums, claves, woodblocks, cowbells,
    bells, toms, claps, metallic, foundSounds, glitch, textures, risers, impacts,
    afroHouse, latin, afrobeats, dembow, samba, discoFunk, trapPerc, lofiDust, tribal,
    ambientBed, shimmer
};

constexpr int percussionStyleCount = 29;

struct PercussionStyleText
{
    const char* id;
    const char* name;
    const char* description;
};
extern const std::array<PercussionStyleText, percussionStyleCount> percussionStyleTexts;

// Texts of a style value; a value outside 0..28 gives those of mixed.
const char* percussionStyleId (int value) noexcept;
const char* percussionStyleName (int value) noexcept;
const char* percussionStyleDescription (int value) noexcept;

// The style whose id equals the text exactly; mixed when none does.
PercussionStyle percussionStyleFromId (const juce::String& id) noexcept;
} // namespace dusker
