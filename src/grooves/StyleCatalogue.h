#pragma once
// The 36 built-in groove styles by key: lookup, texts, the key's seed hash, the key pools the
// genre picker offers, and the seeded choice of a key and a tempo. The saved names are in
// core/StyleNames.h.
#include "core/StyleNames.h"
#include "grooves/GrooveStyleSpec.h"
#include <vector>
#include <juce_core/juce_core.h>

namespace dusker
{
// The finalised records in style index order, built on first use.
const std::vector<GrooveStyleSpec>& styleList();
const GrooveStyleSpec& styleSpec (StyleKey key);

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
