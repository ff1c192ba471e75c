#pragma once
// The 36 built-in groove styles by key: lookup, texts, the key's saved text form and seed hash,
// the key pools the genre picker offers, and the seeded choice of a key and a tempo.
#include "grooves/GrooveStyleSpec.h"
#include "grooves/StyleKey.h"
#include <vector>
#include <juce_core/juce_core.h>

namespace dusker
{
// 3 plus the family's extra styles; 3 for a value outside 0..7.
int styleCount (int family) noexcept;

// The list position of a key: the family clamped to 0..7, an extra variant found in the extra
// keys, otherwise the variant clamped to 0..2.
int styleIndexOf (int family, int variant) noexcept;

// The finalised records in style index order, built on first use.
const std::vector<GrooveStyleSpec>& styleList();
const GrooveStyleSpec& styleSpec (StyleKey key);

const char* styleId (StyleKey key);
const char* styleName (StyleKey key);
const char* styleTagline (StyleKey key);
const char* styleDescription (StyleKey key);

struct StyleTempo
{
    double min = 0.0;
    double max = 0.0;
    double standard = 0.0;  // the style's default tempo
};
StyleTempo styleTempo (StyleKey key);

struct StyleDeck
{
    std::uint8_t mode = 0;
    float amount = 0.0f;
};
StyleDeck styleDeck (StyleKey key);

// "family.id", as the saved session stores a key; the family part is empty out of range.
juce::String styleKeyString (StyleKey key);
// The inverse of styleKeyString; a failure leaves `out` unchanged.
bool parseStyleKey (const juce::String& text, StyleKey& out);

// The style's NAME, preceded by the genre label and " · " unless the NAME holds the label.
juce::String styleLabel (StyleKey key);

// 64-bit FNV-1a over the code points of a text.
std::uint64_t fnv1a64 (const juce::String& text) noexcept;
// The seed hash of a key: FNV-1a of its text form.
std::uint64_t styleKeyHash (StyleKey key);

// The keys the picker offers for a family; the four boom-bap families and any other value
// share one pool.
const std::vector<StyleKey>& styleKeysFor (int family);

// The key itself when its variant exists (compared unsigned, so -1 asks for any), else a
// seeded choice.
StyleKey pickStyleKey (int family, std::int32_t variant, std::uint64_t seed);

// A whole BPM inside the style's range, triangular around its default.
double pickStyleTempo (StyleKey key, std::uint64_t seed);
} // namespace dusker
