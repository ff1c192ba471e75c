/*
 * Holds the finished specs of the built-in styles and answers questions about them by key: texts,
 * tempo, deck settings, a hash, and seeded choices of style and tempo. The list is built on first
 * use by running each builder and then finaliseStyle, and lookups return references into it. The
 * seeded choices keep no state, so the same arguments give the same result.
 */
#include "grooves/StyleCatalogue.h"
#include "core/GrooveStyle.h"
#include "grooves/roll/Mix64.h"
#include "grooves/styles/BuiltInTables.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
const std::vector<GrooveStyleSpec>& styleList()
{
    static const std::vector<GrooveStyleSpec> list = [] {
        std::vector<GrooveStyleSpec> styles;
        styles.reserve (styleListSize);
        // The order of styleBuilders decides each spec's position, so it must agree with
        // styleIndexOf, which styleSpec uses to find it.
        for (auto build : styleBuilders)
        {
            GrooveStyleSpec s;
            build (s);
            finaliseStyle (s);
            styles.push_back (std::move (s));
        }
        return styles;
    }();
    return list;
}

const GrooveStyleSpec& styleSpec (StyleKey key)
{
    return styleList()[static_cast<size_t> (styleIndexOf (key.family, key.variant))];
}

const char* styleName (StyleKey key) { return styleSpec (key).name; }
const char* styleTagline (StyleKey key) { return styleSpec (key).tagline; }
const char* styleDescription (StyleKey key) { return styleSpec (key).description; }

StyleTempo styleTempo (StyleKey key)
{
    const auto& s = styleSpec (key);
    return { s.tempoMin, s.tempoMax, s.tempoDefault };
}

StyleDeck styleDeck (StyleKey key)
{
    const auto& s = styleSpec (key);
    return { s.deckMode, s.deckAmount };
}

juce::String styleLabel (StyleKey key)
{
    const auto label = grooveStyleGenreLabel (key.family);
    const juce::String name (styleName (key));
    // A name that already contains the genre label stands alone, so the label isn't shown twice.
    // The match is case-sensitive.
    if (name.contains (label))
        return name;
    return label + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + name;
}

std::uint64_t fnv1a64 (const juce::String& text) noexcept
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        // Mixes in whole characters, not UTF-8 bytes. For ASCII text this equals the usual
        // byte-wise FNV-1a; for other text it differs.
        h ^= static_cast<std::uint64_t> (p.getAndAdvance());
        h *= 0x100000001b3ull;
    }
    return h;
}

std::uint64_t styleKeyHash (StyleKey key)
{
    // Hashes the text form of the key, so renaming a family or style id changes the hash while
    // renumbering alone does not.
    return fnv1a64 (styleKeyString (key));
}

static std::vector<StyleKey> keysOf (int family, std::initializer_list<int> variants)
{
    std::vector<StyleKey> keys;
    for (int v : variants)
        keys.push_back ({ static_cast<std::uint8_t> (family), static_cast<std::uint8_t> (v) });
    return keys;
}

const std::vector<StyleKey>& styleKeysFor (int family)
{
    using G = GrooveStyle;
    static const std::vector<StyleKey> jazzy = keysOf (static_cast<int> (G::jazzy), { 0, 1, 2, 3, 4, 5 });
    // Variant 3 is left out, so a seeded pick never lands on it; it has to be asked for by number.
    static const std::vector<StyleKey> lofi = keysOf (static_cast<int> (G::lofi), { 0, 1, 2, 4 });
    static const std::vector<StyleKey> trap = keysOf (static_cast<int> (G::trap), { 0, 1, 2, 3, 4 });
    static const std::vector<StyleKey> house = keysOf (static_cast<int> (G::house), { 0, 1, 2, 3, 4, 5, 6 });
    // This pool mixes families 0 to 3 and also serves any family number without a case below.
    static const std::vector<StyleKey> boomBap { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 2, 0 }, { 0, 2 }, { 1, 1 }, { 3, 1 }, { 3, 3 } };
    switch (family)
    {
        case static_cast<int> (G::jazzy): return jazzy;
        case static_cast<int> (G::lofi): return lofi;
        case static_cast<int> (G::trap): return trap;
        case static_cast<int> (G::house): return house;
        default: return boomBap;
    }
}

StyleKey pickStyleKey (int family, std::int32_t variant, std::uint64_t seed)
{
    const auto count = static_cast<std::uint32_t> (styleCount (family));
    // The unsigned cast turns a negative variant into a huge number, so one comparison sends both
    // negative and too large values to the seeded pick.
    if (static_cast<std::uint32_t> (variant) < count)
        return { static_cast<std::uint8_t> (family), static_cast<std::uint8_t> (variant) };
    const std::uint64_t x = mix64 (seed ^ 0x5171e5171e5171e5ull);
    // These families draw from all their own variants. The first family instead uses the mixed
    // pool, so the returned key may belong to another family than the one requested. Reordering a
    // pool changes what existing seeds yield.
    if (family >= static_cast<int> (GrooveStyle::dusty) && family <= static_cast<int> (GrooveStyle::hard))
        return { static_cast<std::uint8_t> (family), static_cast<std::uint8_t> (x % count) };
    const auto& pool = styleKeysFor (family);
    return pool[static_cast<size_t> (x % pool.size())];
}

double pickStyleTempo (StyleKey key, std::uint64_t seed)
{
    // Keeps the top 53 bits and scales them by 2^-53, giving an evenly spread double from 0 up to
    // but not including 1.
    const auto unit = [] (std::uint64_t z) { return static_cast<double> (mix64 (z) >> 11) * 0x1.0p-53; };
    // Averaging two draws makes values near 0.5 the likeliest, and 0.5 maps to the default tempo,
    // so picks gather around it.
    const double f = (unit (seed + golden) + unit (seed + 2 * golden)) / 2.0;
    const auto& s = styleSpec (key);
    // Each half is stretched separately because the default need not be midway. For a range of 88
    // to 96 with default 92, f = 0.25 gives 90 and f = 0.75 gives 94.
    const double bpm = f < 0.5 ? s.tempoMin + 2.0 * f * (s.tempoDefault - s.tempoMin)
                               : s.tempoDefault + 2.0 * (f - 0.5) * (s.tempoMax - s.tempoDefault);
    return std::round (std::clamp (bpm, s.tempoMin, s.tempoMax));
}
} // namespace dusker
