// Style keys: lookup and its clamps, text form, labels, hash, key pools and the seeded choices.
#include "core/GrooveStyle.h"
#include "grooves/StyleCatalogue.h"
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace dusker;

namespace
{
// Narrows both numbers to bytes, so a negative argument would wrap (-1 becomes 255). Cases with
// negative numbers therefore call the int overloads directly.
StyleKey key (int family, int variant)
{
    return { static_cast<std::uint8_t> (family), static_cast<std::uint8_t> (variant) };
}
} // namespace

TEST (StyleCatalogue, LookupClampsFamilyAndVariant)
{
    // Each number is clamped on its own: family 9 becomes 7 and -2 becomes 0, then the variant is
    // held to that family's range. {0, 7} ends on knock, the last of three, and {2, -4} on soul,
    // the first.
    struct Case { int family, variant; const char* id; };
    const Case cases[] = {
        { 9, 1, "tech" }, { -2, 0, "chop" }, { 0, 7, "knock" }, { 3, 3, "buffalo" },
        { 5, 3, "halftime" }, { 2, -4, "soul" }, { 7, 6, "garage" }, { 6, 3, "phonk" }, { 4, 5, "jazzfunk" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.family) + "/" + std::to_string (c.variant));
        // styleIndexOf gives a position in styleList(), so the test compares ids rather than raw
        // indexes.
        EXPECT_STREQ (styleList()[static_cast<size_t> (styleIndexOf (c.family, c.variant))].id, c.id);
    }
    EXPECT_STREQ (styleId (key (9, 1)), "tech");
    EXPECT_STREQ (styleName (key (2, 1)), "G-FUNK");
    EXPECT_EQ (styleList().size(), 36u);
}

TEST (StyleCatalogue, StyleCountsPerFamily)
{
    // Indexed by family. The counts add up to 36, the length of styleList(), so adding a style
    // means changing both.
    const int counts[] = { 3, 3, 3, 4, 6, 5, 5, 7 };
    int total = 0;
    for (int f = 0; f < 8; ++f)
    {
        EXPECT_EQ (styleCount (f), counts[f]) << f;
        total += styleCount (f);
    }
    EXPECT_EQ (total, 36);
    // Counting does not clamp as the lookup does: family 8 reports 3, not the 7 of family 7.
    EXPECT_EQ (styleCount (8), 3);
    EXPECT_EQ (styleCount (-1), 3);
}

TEST (StyleCatalogue, EveryKeyTextParsesBackToItsKey)
{
    for (int f = 0; f < 8; ++f)
        for (int v = 0; v < styleCount (f); ++v)
        {
            // Starts from a key no style has, so a parse that returned true without writing the
            // output would fail the comparison.
            StyleKey back { 200, 200 };
            const auto text = styleKeyString (key (f, v));
            SCOPED_TRACE (text.toStdString());
            ASSERT_TRUE (parseStyleKey (text, back));
            EXPECT_EQ (back, key (f, v));
        }
    EXPECT_EQ (styleKeyString (key (3, 3)), "hard.buffalo");
    EXPECT_EQ (styleKeyString (key (6, 0)), "trap.trap");
    // An out-of-range family has no family text; the style part comes from the clamped lookup.
    EXPECT_EQ (styleKeyString (key (9, 0)), ".deep");
}

TEST (StyleCatalogue, ParseRejectsWhatIsNotAKeyAndKeepsTheOutput)
{
    // The entries cover a missing style, a missing dot, wrong case, a real id under another
    // family, a third part and an empty family.
    const char* bad[] = { "classic.", "classic", "Classic.chop", "classic.CHOP", "classic.funk",
                          "classic.chop.x", ".chop", "", "lofi.", "jazz.ride" };
    for (const char* text : bad)
    {
        SCOPED_TRACE (text);
        // A rejected text must leave the caller's key as it was, so the output starts as a
        // recognisable valid key.
        StyleKey out { 7, 6 };
        EXPECT_FALSE (parseStyleKey (text, out));
        EXPECT_EQ (out, key (7, 6));
    }
    StyleKey out;
    ASSERT_TRUE (parseStyleKey ("lofi.halftime", out));
    EXPECT_EQ (out, key (5, 3));
}

TEST (StyleCatalogue, LabelsJoinGenreAndNameUnlessTheNameHoldsIt)
{
    // The separator holds non-ASCII bytes, so JUCE must be told they are UTF-8.
    const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    EXPECT_EQ (styleLabel (key (0, 0)), "BOOM BAP" + dot + "STRAIGHT");
    // The name already contains the genre word, so no prefix or dot is added.
    EXPECT_EQ (styleLabel (key (7, 0)), "DEEP HOUSE");
    EXPECT_EQ (styleLabel (key (6, 0)), "TRAP");
    EXPECT_EQ (styleLabel (key (5, 2)), "LO-FI" + dot + "SHUFFLE");
    EXPECT_EQ (styleLabel (key (4, 3)), "JAZZ" + dot + "BOSSA NOVA");
}

TEST (StyleCatalogue, HashIsFnv1aOfTheKeyText)
{
    // Published FNV-1a 64 test vectors.
    EXPECT_EQ (fnv1a64 (""), 0xcbf29ce484222325ull);
    EXPECT_EQ (fnv1a64 ("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ (fnv1a64 ("foobar"), 0x85944171f73967e8ull);
    // The hash covers the dotted text, not the two numbers, so renaming a family or style text
    // changes it.
    EXPECT_EQ (styleKeyHash (key (0, 0)), fnv1a64 ("classic.chop"));
    EXPECT_EQ (styleKeyHash (key (0, 0)), 0xa8fe015d49084b2bull);
    // A set drops duplicates, so a full count of 36 means no two ids collide.
    std::set<std::uint64_t> all;
    for (const auto& s : styleList())
        all.insert (fnv1a64 (s.id));
    EXPECT_EQ (all.size(), 36u);
}

TEST (StyleCatalogue, PoolsOfferTheirFamiliesKeys)
{
    EXPECT_EQ (styleKeysFor (4).size(), 6u);
    // The family has five variants but its pool four: (5, 3) is left out and has to be asked for
    // by name.
    EXPECT_EQ (styleKeysFor (5), (std::vector<StyleKey> { key (5, 0), key (5, 1), key (5, 2), key (5, 4) }));
    EXPECT_EQ (styleKeysFor (6).size(), 5u);
    EXPECT_EQ (styleKeysFor (7).size(), 7u);
    // Pool 0 mixes keys from families 0 to 3. Vector equality makes the order part of the check.
    const std::vector<StyleKey> boomBap { key (0, 0), key (0, 1), key (1, 0), key (2, 0),
                                          key (0, 2), key (1, 1), key (3, 1), key (3, 3) };
    EXPECT_EQ (styleKeysFor (0), boomBap);
    // Compares addresses: an unknown pool number returns the very same vector as pool 2, not an
    // equal copy.
    EXPECT_EQ (&styleKeysFor (2), &styleKeysFor (42));
}

TEST (StyleCatalogue, PickKeyKeepsAValidVariantAndDrawsOtherwise)
{
    std::map<int, int> classicDraws;
    std::set<int> hardDraws;
    for (std::uint64_t seed = 0; seed < 4000; ++seed)
    {
        EXPECT_EQ (pickStyleKey (0, 1, seed), key (0, 1));
        // An explicit valid variant is kept even though the pool lacks it; variant 9 on the next
        // line is invalid, so it is drawn from the pool and can never give (5, 3).
        EXPECT_EQ (pickStyleKey (5, 3, seed), key (5, 3));
        EXPECT_NE (pickStyleKey (5, 9, seed), key (5, 3));
        const auto k = pickStyleKey (0, -1, seed);
        // Packs the key into one int, unique while variants stay below 16: (3, 3) becomes 51.
        ++classicDraws[k.family * 16 + k.variant];
        const auto h = pickStyleKey (3, -1, seed);
        // Unlike family 0, family 3 draws from its own four variants.
        ASSERT_EQ (h.family, 3);
        hardDraws.insert (h.variant);
        EXPECT_EQ (pickStyleKey (0, -1, seed), k) << "not repeatable";
    }
    // Eight is the size of pool 0, so 4000 seeds must reach every key in it.
    EXPECT_EQ (classicDraws.size(), 8u);
    EXPECT_TRUE (classicDraws.count (1 * 16 + 0) && classicDraws.count (3 * 16 + 3));
    EXPECT_EQ (hardDraws, (std::set<int> { 0, 1, 2, 3 }));
}

TEST (StyleCatalogue, PickTempoIsAWholeBpmInRangeAndCentredOnTheDefault)
{
    int below = 0, above = 0;
    for (std::uint64_t seed = 1; seed <= 10000; ++seed)
    {
        // Multiplying by an odd constant modulo 2^64 is one-to-one, so the 10000 seeds stay
        // distinct while spreading over all the bits.
        const double bpm = pickStyleTempo (key (0, 0), seed * 0x9e3779b97f4a7c15ull);
        ASSERT_EQ (bpm, std::round (bpm));
        ASSERT_GE (bpm, 88.0);
        ASSERT_LE (bpm, 96.0);
        // Adds a bool as 0 or 1; a draw of exactly 92 counts on neither side.
        below += bpm < 92.0;
        above += bpm > 92.0;
    }
    // The range reaches 4 BPM to each side of 92, so the two tallies should nearly match; 300 is
    // the slack allowed for 10000 draws.
    EXPECT_NEAR (below, above, 300);
    EXPECT_EQ (pickStyleTempo (key (7, 2), 77), pickStyleTempo (key (7, 2), 77));
    for (std::uint64_t seed = 0; seed < 500; ++seed)
    {
        const double bpm = pickStyleTempo (key (6, 4), seed);
        ASSERT_TRUE (bpm >= 145.0 && bpm <= 160.0) << bpm;
    }
}
