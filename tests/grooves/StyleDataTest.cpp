// The 36 built-in style records: the facts each style's entry states, the rules every record
// keeps after finalisation, and the builder conveniences.
#include "grooves/StyleCatalogue.h"
#include <gtest/gtest.h>
#include <numeric>
#include <set>

using namespace dusker;

namespace
{
// Builds a key from plain ints; the casts keep the braced return from being a narrowing error.
StyleKey key (int family, int variant)
{
    return { static_cast<std::uint8_t> (family), static_cast<std::uint8_t> (variant) };
}

// Linear search by id text that returns a reference into styleList(), so callers can hold it
// without copying the record. An unknown id records a test failure and falls back to the first
// record, because a reference must refer to something; checks that follow in the same test then
// run against that first record.
const GrooveStyleSpec& byId (const char* id)
{
    for (const auto& s : styleList())
        if (juce::String (s.id) == id)
            return s;
    ADD_FAILURE() << "no style " << id;
    return styleList().front();
}

// Membership test on a step list, which need not be sorted.
bool hasStep (const std::vector<std::int32_t>& steps, int s)
{
    return std::find (steps.begin(), steps.end(), s) != steps.end();
}

// Single-bit mask for a weird-move number; n must stay below 32.
std::uint32_t bit (int n) { return 1u << n; }
// The enum value of a role is its bit position in styleRoles, so reordering Role changes what a
// stored mask means.
std::uint32_t roleBit (Role r) { return 1u << static_cast<int> (r); }

// A house pattern text: four groups of four step characters.
bool isHouseText (const char* text)
{
    // Four groups of four characters plus three separators make 19. Positions 4, 9 and 14 must be
    // spaces and the other sixteen must come from the step alphabet, so "o,X, o,X, o,X, o,X,"
    // passes. The length is checked first so that the indexing below stays inside the text.
    const juce::String t (text);
    if (t.length() != 19)
        return false;
    for (int i = 0; i < 19; ++i)
        if ((i % 5 == 4) ? t[i] != ' ' : ! juce::String (".,oxX").containsChar (t[i]))
            return false;
    return true;
}
} // namespace

TEST (StyleData, EveryStyleInIndexOrder)
{
    // One row per record, in list order. The three counts at the end catch a figure lost or added
    // without spelling out each one.
    struct Case
    {
        const char* id;
        const char* name;
        double tempoMin, tempoMax, tempoDefault;
        int steps;
        float swing, humanize;
        size_t kickFigures, hatFigures, openHatSets;
    };
    // Row order is the index order. The first 24 rows are three styles for each of the eight
    // families, so tech sits at 7 * 3 + 1 = 22; the further styles of a family come after them,
    // which is why bossa is at 24 and buffalo at 35. Inserting a row in the middle would shift
    // every later index.
    const Case cases[] = {
        { "chop", "STRAIGHT", 88.0, 96.0, 92.0, 16, 0.15f, 0.05f, 18, 4, 6 },
        { "swing", "SWING", 86.0, 95.0, 90.0, 16, 0.6f, 0.15f, 14, 4, 6 },
        { "knock", "HEAVY", 84.0, 92.0, 88.0, 16, 0.28f, 0.08f, 15, 4, 6 },
        { "funk", "FUNK", 94.0, 104.0, 98.0, 16, 0.1f, 0.2f, 16, 4, 9 },
        { "break", "BREAK", 90.0, 100.0, 95.0, 16, 0.22f, 0.2f, 15, 3, 6 },
        { "latin", "LATIN", 96.0, 106.0, 100.0, 16, 0.34f, 0.2f, 6, 1, 3 },
        { "soul", "SOUL", 78.0, 90.0, 84.0, 8, 0.4f, 0.2f, 17, 3, 5 },
        { "gfunk", "G-FUNK", 88.0, 96.0, 92.0, 16, 0.35f, 0.1f, 14, 2, 5 },
        { "slowjam", "SLOW JAM", 62.0, 74.0, 68.0, 16, 0.45f, 0.2f, 6, 1, 3 },
        { "stomp", "STOMP", 90.0, 98.0, 94.0, 16, 0.08f, 0.04f, 6, 1, 1 },
        { "grind", "GRIND", 94.0, 102.0, 98.0, 16, 0.1f, 0.06f, 17, 2, 5 },
        { "march", "MARCH", 88.0, 96.0, 92.0, 16, 0.05f, 0.04f, 6, 1, 1 },
        { "ride", "RIDE", 86.0, 98.0, 92.0, 8, 0.8f, 0.25f, 15, 6, 3 },
        { "brush", "BRUSH", 80.0, 92.0, 86.0, 8, 0.68f, 0.3f, 15, 1, 1 },
        { "stick", "STICK", 88.0, 100.0, 94.0, 16, 0.55f, 0.2f, 13, 3, 6 },
        { "drunk", "DRUNK", 80.0, 90.0, 85.0, 16, 0.55f, 0.45f, 14, 4, 4 },
        { "sleepy", "SLEEPY", 70.0, 82.0, 76.0, 16, 0.45f, 0.25f, 17, 2, 3 },
        { "tape", "SHUFFLE", 72.0, 86.0, 80.0, 8, 0.7f, 0.3f, 17, 4, 4 },
        { "trap", "TRAP", 130.0, 150.0, 140.0, 16, 0.0f, 0.01f, 6, 2, 3 },
        { "drill", "DRILL", 136.0, 150.0, 144.0, 16, 0.0f, 0.01f, 6, 2, 2 },
        { "cloud", "CLOUD RAP", 118.0, 140.0, 128.0, 16, 0.0f, 0.01f, 6, 2, 2 },
        { "deep", "DEEP HOUSE", 116.0, 124.0, 120.0, 16, 0.3f, 0.03f, 7, 8, 14 },
        { "tech", "TECH HOUSE", 124.0, 132.0, 128.0, 16, 0.04f, 0.01f, 7, 7, 12 },
        { "disco", "DISCO HOUSE", 114.0, 126.0, 122.0, 16, 0.16f, 0.1f, 6, 7, 12 },
        { "bossa", "BOSSA NOVA", 110.0, 140.0, 124.0, 16, 0.0f, 0.08f, 4, 1, 2 },
        { "chicago", "CHICAGO HOUSE", 120.0, 128.0, 124.0, 16, 0.42f, 0.05f, 6, 7, 12 },
        { "afro", "AFRO HOUSE", 118.0, 126.0, 122.0, 16, 0.24f, 0.08f, 6, 7, 12 },
        { "minimal", "MINIMAL", 122.0, 128.0, 125.0, 16, 0.52f, 0.02f, 6, 8, 12 },
        { "garage", "UK GARAGE", 128.0, 138.0, 132.0, 16, 0.62f, 0.05f, 10, 7, 11 },
        { "phonk", "PHONK", 126.0, 148.0, 138.0, 16, 0.0f, 0.01f, 5, 2, 2 },
        { "rage", "RAGE", 145.0, 160.0, 152.0, 16, 0.0f, 0.01f, 5, 2, 3 },
        { "neosoul", "NEO SOUL", 72.0, 94.0, 84.0, 16, 0.38f, 0.28f, 14, 2, 7 },
        { "jazzfunk", "JAZZ FUNK", 92.0, 112.0, 102.0, 16, 0.2f, 0.14f, 14, 3, 9 },
        { "halftime", "HALF-TIME", 130.0, 160.0, 146.0, 16, 0.34f, 0.18f, 13, 3, 3 },
        { "bedroom", "BEDROOM", 80.0, 100.0, 90.0, 16, 0.22f, 0.16f, 12, 3, 3 },
        { "buffalo", "BUFFALO", 68.0, 88.0, 76.0, 16, 0.3f, 0.17f, 0, 0, 0 },
    };
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ (std::size (cases), styleList().size());
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto& s = styleList()[i];
        SCOPED_TRACE (c.id);
        EXPECT_STREQ (s.id, c.id);
        EXPECT_STREQ (s.name, c.name);
        EXPECT_EQ (s.tempoMin, c.tempoMin);
        EXPECT_EQ (s.tempoMax, c.tempoMax);
        EXPECT_EQ (s.tempoDefault, c.tempoDefault);
        // No built-in style sets a reference tempo that differs from its default tempo.
        EXPECT_EQ (s.tempoReference, c.tempoDefault);
        EXPECT_EQ (s.steps, c.steps);
        // Swing and humanize are floats, so they are compared with a small tolerance, while the
        // whole-number tempos are compared exactly.
        EXPECT_FLOAT_EQ (s.swing, c.swing);
        EXPECT_FLOAT_EQ (s.humanize, c.humanize);
        EXPECT_EQ (s.kickFigures.size(), c.kickFigures);
        EXPECT_EQ (s.hatFigures.size(), c.hatFigures);
        EXPECT_EQ (s.openHatSets.size(), c.openHatSets);
    }
}

// Runs over the finished records, after defaults have been filled in. A new style has to satisfy
// all of these rules.
TEST (StyleData, RulesEveryFinalisedRecordKeeps)
{
    for (const auto& s : styleList())
    {
        SCOPED_TRACE (s.id);
        // Reads the first character of each text, so an empty string counts as missing.
        EXPECT_TRUE (*s.id && *s.name && *s.tagline && *s.description);
        EXPECT_EQ (juce::String (s.name), juce::String (s.name).toUpperCase());
        EXPECT_EQ (juce::String (s.tagline), juce::String (s.tagline).toUpperCase());
        EXPECT_LE (s.tempoMin, s.tempoDefault);
        EXPECT_LE (s.tempoDefault, s.tempoMax);
        EXPECT_TRUE (s.steps == 16 || s.steps == 8);
        EXPECT_GE (s.densityScale, 0.0f);
        EXPECT_GE (s.ghostScale, 0.0f);
        // Later code reads the weights by index up to 11, so the length is fixed at 12 here.
        ASSERT_EQ (s.fillWeights.size(), 12u);
        EXPECT_EQ (s.shakerCurve.size(), 6u);
        EXPECT_EQ (s.rimCurve.size(), 9u);
        // The last of the nine rim entries has to be zero, so the curve ends in silence.
        EXPECT_EQ (s.rimCurve[8], 0.0f);
        EXPECT_EQ (s.rideFigureWeights.size(), 4u);
        EXPECT_TRUE (s.backbeatVoice <= backbeatvoice::clap);
        // Allows no bit at or above roleCount, so the mask can name existing roles and nothing
        // else.
        EXPECT_LT (s.styleRoles, 1u << roleCount);
        // Moves are numbered 0 to 18, which leaves bit 18 as the highest one a style may ban.
        EXPECT_LT (s.bannedWeirdMoves, 1u << 19);
        EXPECT_FALSE (s.backbeatSteps.empty());
        // Rests run parallel to the hat figures, entry i belonging to figure i. The list is either
        // absent or exactly as long.
        EXPECT_TRUE (s.hatFigureRests.empty() || s.hatFigureRests.size() == s.hatFigures.size());
        EXPECT_TRUE (s.hatOffgridLevels.empty() || s.hatOffgridLevels.size() == s.hatAccents.size());
        // The chance follows the ghost scale, capped at 1: a scale of 0.2 gives 0.25. A value of
        // exactly 1 is skipped, since it is what a record that never went through the kit shape
        // holds as well.
        if (s.pickupChance < 1.0f)  // set by the kit shape
            EXPECT_FLOAT_EQ (s.pickupChance, std::min (1.0f, 1.25f * s.ghostScale));

        // Steps index a sixteen-step bar, so 15 is the last valid one, also in styles whose own
        // steps value is 8.
        auto steps = [&] (const std::vector<std::int32_t>& v) {
            for (int x : v)
                EXPECT_TRUE (x >= 0 && x <= 15) << x;
        };
        // Zero is allowed: such an entry stays listed but has no weight.
        auto weight = [] (float w) { EXPECT_GE (w, 0.0f); };
        for (const auto& f : s.kickFigures) { steps (f.steps); steps (f.extras); weight (f.weight); }
        for (const auto& f : s.snareFigures) { steps (f.steps); steps (f.extras); weight (f.weight); }
        // A hat figure keeps its main steps in a mask, not a list, and unlike a kick figure it may
        // not be empty.
        for (const auto& f : s.hatFigures) { steps (f.extras); weight (f.weight); EXPECT_NE (f.stepMask, 0); }
        for (const auto& f : s.rideFigures) steps (f.extras);
        for (const auto& o : s.openHatSets) { steps (o.steps); weight (o.weight); }
        for (const auto& o : s.backbeatAlternatives) { steps (o.steps); weight (o.weight); }
        for (const auto& g : s.snareGhostSlots)
        {
            EXPECT_TRUE (g.step >= 0 && g.step <= 15);
            EXPECT_LE (g.velocityLow, g.velocityHigh);
            // A slot with zero chance would never sound, so it has no place in the list.
            EXPECT_TRUE (g.chance > 0.0f && g.chance <= 1.0f);
        }
        // Loops over pointers so that the five vectors are not copied.
        for (const auto* list : { &s.backbeatSteps, &s.ghostOrder, &s.ghostAccentSteps, &s.snareDragSteps, &s.hatRollSteps })
            steps (*list);
        for (float w : s.fillWeights) weight (w);
        for (float w : s.shakerCurve) weight (w);
        for (float w : s.rimCurve) weight (w);
        for (float w : s.cowbellWeights) weight (w);
        for (const auto& k : s.preferredKinds) { weight (k.weight); EXPECT_LT (static_cast<int> (k.kind), soundKindCount); }
        // An entry in roleKinds that lists no kinds would leave its role with nothing to choose
        // from.
        for (const auto& rk : s.roleKinds) { EXPECT_TRUE (isValidRole (rk.role)); EXPECT_FALSE (rk.kinds.empty()); }
        for (const auto& rk : s.roleSoundKinds) EXPECT_TRUE (isValidRole (rk.role));
        for (const auto& p : s.hatAccentPatterns) { EXPECT_TRUE (isHouseText (p.text)) << p.text; weight (p.weight); }
        for (const auto& part : s.percussionParts)
        {
            // A percussion part needs a real role and at least one pattern, and its patterns use
            // the same 19-character text as the hat accents.
            EXPECT_TRUE (isValidRole (part.role));
            EXPECT_FALSE (part.patterns.empty());
            for (const auto& p : part.patterns) { EXPECT_TRUE (isHouseText (p.text)) << p.text; weight (p.weight); }
        }
        for (const auto& c : s.openHatLengths) { EXPECT_TRUE (c.count >= 0 && c.count <= 3); weight (c.weight); }
        // Only the house styles carry pattern texts and open-hat lengths.
        const bool house = juce::StringArray { "deep", "tech", "disco", "chicago", "afro", "minimal", "garage" }.contains (s.id);
        // Comparing the two bools checks both directions: a house style without parts fails, and
        // so does any other style that has some.
        EXPECT_EQ (house, ! s.percussionParts.empty());
        EXPECT_EQ (house, ! s.hatAccentPatterns.empty());
        EXPECT_EQ (house, ! s.openHatLengths.empty());
    }
}

TEST (StyleData, ClassicDustyAndLaidBackFacts)
{
    const auto& chop = byId ("chop");
    // An open-hat set with no steps is a real choice, a bar without open hats, and it takes part
    // in the weighting.
    EXPECT_TRUE (chop.openHatSets[0].steps.empty());
    // The start value is a float so that the sum stays in float.
    const float chopTotal = std::accumulate (chop.openHatSets.begin(), chop.openHatSets.end(), 0.0f,
                                             [] (float a, const StepSet& o) { return a + o.weight; });
    // Weights need not add up to 1, so the share is taken against their total: 0.42 of 0.95, about
    // 44 percent.
    EXPECT_NEAR (chop.openHatSets[0].weight / chopTotal, 0.42 / 0.95, 1e-6);
    for (const auto& f : chop.hatFigures)
    {
        EXPECT_TRUE (f.accentOnBeat);
        // 0x5555 has the even steps 0, 2 to 14 set. Masking and comparing demands all eight and
        // still permits extra odd steps.
        EXPECT_EQ (f.stepMask & 0x5555, 0x5555);  // straight eighths, maybe with a pickup
    }
    for (const auto& f : byId ("swing").hatFigures)
        EXPECT_NE (f.stepMask & 0xaaaa, 0);  // sixteenths
    const auto& knock = byId ("knock");
    EXPECT_EQ (knock.styleRoles, roleBit (Role::clap));
    EXPECT_EQ (knock.clapAddChance, 1.0f);
    // The ban list is compared as a whole, so a second banned move would fail here too.
    EXPECT_EQ (knock.bannedWeirdMoves, bit (12));
    // Fills 10 and 11 weigh zero by default, so a style has to opt in to each. This one turns on
    // 11 and leaves 10 off.
    EXPECT_EQ (knock.fillWeights[11], 0.5f);
    EXPECT_EQ (knock.fillWeights[10], 0.0f);
    ASSERT_EQ (knock.roleKinds.size(), 2u);
    EXPECT_EQ (knock.roleKinds[0].kinds, (std::vector<SoundKind> { SoundKind::clap, SoundKind::snap }));
    // Follows from the kit shape rule: 1.25 times a ghost scale of 0.2.
    EXPECT_FLOAT_EQ (chop.pickupChance, 0.25f);
    EXPECT_FLOAT_EQ (knock.extraLanesMax, 0.15f);

    // These styles do not go through the kit shape: both scales stay at 1, extraLanesMax is
    // negative, and the fallback pair carries the range instead.
    struct Fallback { const char* id; float low, high; };
    for (const Fallback f : { Fallback { "latin", 1.2f, 2.6f }, Fallback { "gfunk", 0.2f, 1.2f }, Fallback { "slowjam", 0.5f, 1.6f } })
    {
        SCOPED_TRACE (f.id);
        const auto& s = byId (f.id);
        EXPECT_EQ (s.densityScale, 1.0f);
        EXPECT_EQ (s.ghostScale, 1.0f);
        // The sign is what matters, not the exact number.
        EXPECT_LT (s.extraLanesMax, 0.0f);
        EXPECT_FLOAT_EQ (s.extraLanesFallback.low, f.low);
        EXPECT_FLOAT_EQ (s.extraLanesFallback.high, f.high);
    }
    EXPECT_EQ (byId ("slowjam").deckMode, 0);
    EXPECT_EQ (byId ("soul").steps, 8);
    const auto& funk = byId ("funk");
    // One rest mask per hat figure. Zero means no rests for that figure; the third entry, steps 5
    // and 13, is 0x2020.
    ASSERT_EQ (funk.hatFigureRests.size(), 4u);
    EXPECT_EQ (funk.hatFigureRests[0], 0);
    EXPECT_EQ (funk.hatFigureRests[1], 0);
    EXPECT_EQ (funk.hatFigureRests[2], stepMask ({ 5, 13 }));
    EXPECT_EQ (funk.hatFigureRests[3], stepMask ({ 1, 5, 9, 13 }));
    EXPECT_FLOAT_EQ (funk.kickExtrasMin, 0.5f);
    const auto& gfunk = byId ("gfunk");
    EXPECT_EQ (gfunk.backbeatVoice, backbeatvoice::clap);
    EXPECT_EQ (gfunk.bannedWeirdMoves, bit (18));
    // The empty set is not always first in the list; here it is the second entry.
    EXPECT_TRUE (gfunk.openHatSets[1].steps.empty());
    EXPECT_EQ (byId ("latin").styleRoles, roleBit (Role::perc));
    EXPECT_EQ (byId ("latin").percMode, 3);
    EXPECT_EQ (byId ("slowjam").hatRollSteps, (std::vector<std::int32_t> { 3, 11 }));
}

TEST (StyleData, HardJazzyAndLofiFacts)
{
    // Ghost notes are shut off in three places at once: both limits are zero and the order is
    // empty, where a default record lists nine steps.
    const auto& stomp = byId ("stomp");
    EXPECT_EQ (stomp.ghostMax, 0.0f);
    EXPECT_EQ (stomp.ghostMin, 0.0f);
    EXPECT_TRUE (stomp.ghostOrder.empty());
    // Exact equality over five bits, 0x9700 in all, so neither a dropped nor an extra ban gets
    // through.
    EXPECT_EQ (stomp.bannedWeirdMoves, bit (8) | bit (9) | bit (10) | bit (12) | bit (15));
    EXPECT_EQ (stomp.hatMode, 2);
    const auto& march = byId ("march");
    ASSERT_EQ (march.snareGhostSlots.size(), 2u);
    // A chance of 1 makes both ghost slots a fixed part of the beat.
    EXPECT_EQ (march.snareGhostSlots[0].chance, 1.0f);
    EXPECT_EQ (march.snareGhostSlots[1].chance, 1.0f);
    EXPECT_EQ (march.snareDragSteps, (std::vector<std::int32_t> { 3, 11 }));
    for (const char* id : { "stomp", "march" })
    {
        const auto& s = byId (id);
        // One set without steps differs from having no sets at all, the state that buffalo shows
        // below.
        ASSERT_EQ (s.openHatSets.size(), 1u);
        EXPECT_TRUE (s.openHatSets[0].steps.empty());
        EXPECT_EQ (s.densityScale, 1.0f);
    }
    // This record brings no figures of its own. Lists that have a default, such as the hat
    // accents, are still filled.
    const auto& buffalo = byId ("buffalo");
    EXPECT_TRUE (buffalo.kickFigures.empty() && buffalo.hatFigures.empty() && buffalo.openHatSets.empty());
    EXPECT_TRUE (buffalo.snareGhostSlots.empty());
    EXPECT_EQ (buffalo.hatAccents.size(), 3u);  // the defaults
    // Pickup chance 1 and an extra-lane range of 0 to 1 are what remains when no kit shape narrows
    // them.
    EXPECT_EQ (buffalo.pickupChance, 1.0f);
    EXPECT_EQ (buffalo.extraLanesMin, 0.0f);
    EXPECT_EQ (buffalo.extraLanesMax, 1.0f);
    ASSERT_EQ (buffalo.roleSoundKinds.size(), 2u);
    EXPECT_EQ (buffalo.roleSoundKinds[1].role, Role::kick);
    // Compares addresses, so the lookup must return the record inside the list and not a copy. The
    // fourth variant of family 3 is the last record.
    EXPECT_EQ (&styleSpec (key (3, 3)), &styleList().back());

    for (const char* id : { "ride", "brush", "tape" })
        EXPECT_EQ (byId (id).steps, 8) << id;
    for (const char* id : { "ride", "brush", "sleepy" })
        EXPECT_TRUE (byId (id).preferredKinds.empty()) << id;
    // A kick figure may have no main steps; for ride it is the last one, for brush the third.
    EXPECT_TRUE (byId ("ride").kickFigures.back().steps.empty());
    EXPECT_TRUE (byId ("brush").kickFigures[2].steps.empty());
    EXPECT_EQ (byId ("brush").clapChance, 0.0f);
    EXPECT_EQ (byId ("sleepy").clapChance, 0.0f);
    // Counts the styles with timing jitter. Together with the two values below, the total of 2
    // proves that drunk and tape are the ones.
    int jittered = 0;
    for (const auto& s : styleList())
        jittered += s.jitterMs > 0.0f;
    EXPECT_EQ (jittered, 2);
    EXPECT_EQ (byId ("drunk").jitterMs, 9.0f);
    EXPECT_EQ (byId ("tape").jitterMs, 5.0f);
    const auto& brush = byId ("brush");
    ASSERT_EQ (brush.snareEighthAccents.size(), 4u);
    // The extra parentheses are needed because the macro would otherwise split its argument at the
    // comma inside the template brackets.
    EXPECT_EQ (brush.snareEighthAccents[0].accents, (std::array<float, 4> {}));
    EXPECT_EQ (brush.snareEighthAccents[0].weight, 1.0f);
    // An accent can be negative, which lowers the level instead of raising it.
    EXPECT_FLOAT_EQ (brush.snareEighthAccents[3].accents[1], -0.04f);
    const auto& ride = byId ("ride");
    // Ride and hat figures are paired by index, so equal lengths must hold before the loop reads
    // both.
    ASSERT_EQ (ride.rideFigures.size(), ride.hatFigures.size());
    for (size_t i = 0; i < ride.rideFigures.size(); ++i)
    {
        // The ride cymbal plays the same steps and extras as the hat, so editing one list means
        // editing the other.
        EXPECT_EQ (ride.rideFigures[i].stepMask, ride.hatFigures[i].stepMask);
        EXPECT_EQ (ride.rideFigures[i].extras, ride.hatFigures[i].extras);
    }
    // As a mask this is 0x5151: all four beats plus steps 6 and 14.
    EXPECT_EQ (ride.hatFigures[0].stepMask, stepMask ({ 0, 4, 6, 8, 12, 14 }));
    EXPECT_FALSE (ride.hatFigures[0].accentOnBeat);
    EXPECT_TRUE (ride.hatAccentCycle);
    EXPECT_TRUE (ride.rimFollowsSnare);
    EXPECT_EQ (ride.roleSoundKinds[0].kind, SoundKind::pedalHat);
    EXPECT_EQ (ride.snareFigures.size(), 4u);
    EXPECT_EQ (byId ("sleepy").styleRoles, roleBit (Role::shaker));
}

TEST (StyleData, TrapFamilyFacts)
{
    // a and b are the arguments handed to setTrapKitShape. roleKinds is the expected number of
    // entries, and banned the whole ban mask.
    struct Case { const char* id; float a, b; size_t roleKinds; std::uint32_t banned; };
    const Case cases[] = {
        { "trap", 0.0f, 1.0f, 2, bit (3) }, { "drill", 0.9f, 0.0f, 2, 0 }, { "cloud", 0.0f, 0.0f, 2, bit (3) },
        { "phonk", 0.0f, 0.0f, 3, bit (3) }, { "rage", 0.0f, 0.0f, 2, bit (3) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto& s = byId (c.id);
        // The record holds what the trap kit shape leaves.
        GrooveStyleSpec shaped = s;
        // Applies the shape to a copy and compares the result with the stored record, so a later
        // builder step that overwrote one of these values would show up.
        setTrapKitShape (shaped, c.a, c.b);
        EXPECT_EQ (s.kickDecayMaxMs, 300.0f);
        EXPECT_EQ (s.densityScale, 1.0f);
        EXPECT_EQ (s.ghostScale, 1.0f);
        EXPECT_EQ (s.extraLanesMin, shaped.extraLanesMin);
        EXPECT_EQ (s.extraLanesMax, shaped.extraLanesMax);
        // Stops on a length mismatch, because the loop reads both lists with one index.
        ASSERT_EQ (s.preferredKinds.size(), shaped.preferredKinds.size());
        for (size_t i = 0; i < s.preferredKinds.size(); ++i)
        {
            EXPECT_EQ (s.preferredKinds[i].kind, shaped.preferredKinds[i].kind);
            EXPECT_EQ (s.preferredKinds[i].weight, shaped.preferredKinds[i].weight);
        }
        ASSERT_EQ (s.roleKinds.size(), c.roleKinds);
        // The first two entries belong to the shape. A style may append its own after them, as
        // phonk does with a third for the cowbell.
        for (size_t i = 0; i < 2; ++i)
        {
            EXPECT_EQ (s.roleKinds[i].role, shaped.roleKinds[i].role);
            EXPECT_EQ (s.roleKinds[i].kinds, shaped.roleKinds[i].kinds);
        }
        ASSERT_EQ (s.roleSoundKinds.size(), 1u);
        EXPECT_EQ (s.roleSoundKinds[0].role, Role::kick);
        // The backbeat falls once, halfway through the sixteen steps, which gives the half-time
        // feel at these fast tempos.
        EXPECT_EQ (s.backbeatSteps, (std::vector<std::int32_t> { 8 }));
        EXPECT_EQ (s.bannedWeirdMoves, c.banned);
    }
    EXPECT_EQ (byId ("phonk").roleKinds[2].role, Role::cowbell);
    EXPECT_EQ (byId ("phonk").styleRoles, roleBit (Role::cowbell));
    // The shape's first argument arrives as the lower limit of the extra lanes.
    EXPECT_FLOAT_EQ (byId ("drill").extraLanesMin, 0.9f);
    EXPECT_FALSE (byId ("drill").hatFigures[1].accentOnBeat);
    // The set steps give 0x4969, with gaps of 3, 2, 1, 2, 3 and 3 instead of an even grid.
    EXPECT_EQ (byId ("drill").hatFigures[0].stepMask, stepMask ({ 0, 3, 5, 6, 8, 11, 14 }));
    EXPECT_TRUE (byId ("rage").openHatSets[0].steps.empty());
    EXPECT_FLOAT_EQ (byId ("rage").fillWeights[11], 1.4f);
}

TEST (StyleData, HouseAndExtraStyleFacts)
{
    // Garage is left out on purpose: its kick breaks the four-on-the-floor rule and is checked
    // separately below.
    for (const char* id : { "deep", "tech", "disco", "chicago", "afro", "minimal" })
    {
        SCOPED_TRACE (id);
        // Each figure lists beats 2 to 4 exactly. Step 0 is not in the list, so writing it into a
        // figure would fail here.
        for (const auto& f : byId (id).kickFigures)
            EXPECT_EQ (f.steps, (std::vector<std::int32_t> { 4, 8, 12 }));
        EXPECT_EQ (byId (id).openHatLiftChance, 0.0f);
        EXPECT_EQ (byId (id).bannedWeirdMoves, bit (3) | bit (6) | bit (7));
    }
    // Neither main steps nor extras may put a kick on 4 or 12, the two steps where this style's
    // snare backbeat sits.
    for (const auto& f : byId ("garage").kickFigures)
        for (int s : { 4, 12 })
            EXPECT_FALSE (hasStep (f.steps, s) || hasStep (f.extras, s));
    EXPECT_EQ (byId ("garage").bannedWeirdMoves, bit (3));
    EXPECT_EQ (byId ("garage").backbeatVoice, backbeatvoice::snare);
    EXPECT_EQ (byId ("garage").backbeatSteps, (std::vector<std::int32_t> { 4, 12 }));

    const auto& deep = byId ("deep");
    // The capital X falls on steps 2, 6, 10 and 14, the offbeats between the kicks.
    EXPECT_STREQ (deep.hatAccentPatterns[0].text, "o,X, o,X, o,X, o,X,");
    ASSERT_EQ (deep.percussionParts.size(), 2u);
    EXPECT_EQ (deep.percussionParts[0].role, Role::shaker);
    // The kinds are ordered, and unknown comes last, after the specific ones.
    EXPECT_EQ (deep.percussionParts[0].kinds.back(), SoundKind::unknown);
    EXPECT_TRUE (deep.percussionParts[1].avoidBackbeat);
    EXPECT_EQ (deep.openHatLengths[0].count, 0);
    const auto& disco = byId ("disco");
    EXPECT_EQ (disco.hatExtrasMax, 0.0f);
    // Disco uses a tambourine in both places, as the sound kind of its first entry and as the sole
    // kind of its first percussion part, so the two have to agree.
    EXPECT_EQ (disco.roleSoundKinds[0].kind, SoundKind::tambourine);
    EXPECT_EQ (disco.percussionParts[0].kinds, (std::vector<SoundKind> { SoundKind::tambourine }));
    // Where the empty set stands varies: last for tech and chicago, first for afro, minimal and
    // garage.
    EXPECT_TRUE (byId ("tech").openHatSets.back().steps.empty());
    EXPECT_EQ (byId ("tech").percussionParts.size(), 4u);
    EXPECT_EQ (byId ("tech").percussionParts[1].role, Role::cowbell);

    const auto& chicago = byId ("chicago");
    // Both of these fills are off by default, so chicago sets them itself.
    EXPECT_FLOAT_EQ (chicago.fillWeights[10], 1.2f);
    EXPECT_FLOAT_EQ (chicago.fillWeights[11], 0.5f);
    EXPECT_TRUE (chicago.openHatSets.back().steps.empty());
    for (const char* id : { "afro", "minimal", "garage" })
        EXPECT_TRUE (byId (id).openHatSets.front().steps.empty()) << id;
    // The mask must hold these two roles and no others.
    EXPECT_EQ (byId ("afro").styleRoles, roleBit (Role::shaker) | roleBit (Role::perc));
    EXPECT_EQ (byId ("minimal").styleRoles, roleBit (Role::rim));
    EXPECT_EQ (byId ("minimal").percussionParts[1].kinds, (std::vector<SoundKind> { SoundKind::woodblock }));
    EXPECT_EQ (byId ("minimal").percussionParts[2].kinds, (std::vector<SoundKind> { SoundKind::clave }));

    const auto& bossa = byId ("bossa");
    // The hits are six steps apart, a three-against-four pattern and not the usual 4 and 12.
    EXPECT_EQ (bossa.backbeatSteps, (std::vector<std::int32_t> { 0, 6, 12 }));
    ASSERT_EQ (bossa.backbeatAlternatives.size(), 3u);
    // An alternative may be empty, which leaves the bar without that voice; here it carries a
    // weight of 0.45.
    EXPECT_TRUE (bossa.backbeatAlternatives[1].steps.empty());
    EXPECT_FLOAT_EQ (bossa.backbeatAlternatives[1].weight, 0.45f);
    EXPECT_TRUE (bossa.kickOnBackbeat);
    int withAlternatives = 0;
    for (const auto& s : styleList())
        withAlternatives += ! s.backbeatAlternatives.empty();
    // Bossa already has alternatives, so a total of 1 rules out every other style.
    EXPECT_EQ (withAlternatives, 1);
    for (const char* id : { "neosoul", "jazzfunk" })
    {
        SCOPED_TRACE (id);
        const auto& s = byId (id);
        for (const auto& f : s.snareFigures)
        {
            EXPECT_EQ (f.steps.size(), 7u);
            EXPECT_TRUE (f.extras.empty());
        }
        // The first snare figure repeats the ghost order step for step, so the two lists must be
        // changed together.
        EXPECT_EQ (s.snareFigures[0].steps, s.ghostOrder);
    }
    const auto& halftime = byId ("halftime");
    EXPECT_EQ (halftime.hatFigureRests[2], 0);
    // All eight odd steps, 0xaaaa, leaving the even ones free. The third figure above has no
    // rests.
    EXPECT_EQ (halftime.hatFigureRests[0], stepMask ({ 1, 3, 5, 7, 9, 11, 13, 15 }));
    EXPECT_EQ (halftime.droppableHats, 2);
    const auto& bedroom = byId ("bedroom");
    EXPECT_EQ (bedroom.hatFigureRests[0], 0);
    ASSERT_EQ (bedroom.roleSoundKinds.size(), 2u);
    EXPECT_EQ (bedroom.roleSoundKinds[0].kind, SoundKind::tambourine);
    EXPECT_EQ (bedroom.roleSoundKinds[1].role, Role::snare);
    EXPECT_EQ (byId ("jazzfunk").roleKinds.back().role, Role::openHat);
}

TEST (StyleData, RecordDefaultsAndBuilderConveniences)
{
    // An untouched record shows the defaults: tempo 92, both scales at 1, fills 0 to 9 on, fills
    // 10 and 11 off, and no figures.
    GrooveStyleSpec s;
    finaliseStyle (s);
    EXPECT_EQ (s.tempoReference, 92.0);
    EXPECT_EQ (s.densityScale, 1.0f);
    EXPECT_EQ (s.ghostScale, 1.0f);
    ASSERT_EQ (s.fillWeights.size(), 12u);
    EXPECT_EQ (s.fillWeights[9], 1.0f);
    EXPECT_EQ (s.fillWeights[10], 0.0f);
    EXPECT_EQ (s.fillWeights[11], 0.0f);
    EXPECT_TRUE (s.kickFigures.empty() && s.hatFigures.empty() && s.openHatSets.empty());
    // Vector equality also fixes the sequence, which starts at step 11 and is not in rising order.
    EXPECT_EQ (s.ghostOrder, (std::vector<std::int32_t> { 11, 3, 7, 14, 9, 15, 2, 10, 6 }));

    // Finalising fills what was left unset and nothing more. The 0.55 survives, and a list with
    // one weight is not padded to 12.
    GrooveStyleSpec kept;
    kept.densityScale = 0.55f;
    kept.fillWeights = { 2.0f };
    finaliseStyle (kept);
    EXPECT_EQ (kept.densityScale, 0.55f);
    EXPECT_EQ (kept.fillWeights.size(), 1u);

    GrooveStyleSpec a;
    // Seeds a bell so that the check below can tell replacing from appending: after the call the
    // shaker is the single entry.
    a.preferredKinds = { { SoundKind::bell, 1.0f } };
    setKitShape (a, 0.4f, { { SoundKind::shaker, 0.5f } }, 0.9f, 0.55f);
    // 1.25 times 0.9 is 1.125, which the cap brings down to 1; the second call, with 0.2, gives
    // 0.25.
    EXPECT_EQ (a.pickupChance, 1.0f);
    EXPECT_EQ (a.extraLanesMin, 0.0f);
    EXPECT_EQ (a.extraLanesMax, 0.4f);
    ASSERT_EQ (a.preferredKinds.size(), 1u);
    EXPECT_EQ (a.preferredKinds[0].kind, SoundKind::shaker);
    setKitShape (a, 0.4f, {}, 0.2f, 0.55f);
    EXPECT_FLOAT_EQ (a.pickupChance, 0.25f);

    GrooveStyleSpec t;
    // The trap shape also discards earlier preferred kinds, and with two zeros it puts none in
    // their place.
    t.preferredKinds = { { SoundKind::bell, 1.0f } };
    setTrapKitShape (t, 0.0f, 0.0f);
    EXPECT_TRUE (t.preferredKinds.empty());
    EXPECT_EQ (t.extraLanesMin, 0.0f);
    EXPECT_EQ (t.extraLanesMax, 0.0f);
    // Called after the shape, so their entries come on top of what it set; the snare ends up last
    // in roleSoundKinds.
    addOpenHatKinds (t);
    addSnareKind (t);
    EXPECT_EQ (t.roleKinds.size(), 3u);
    EXPECT_EQ (t.roleSoundKinds.back().role, Role::snare);

    // Overrides are index and weight pairs laid over the defaults: entry 10 becomes 0.5, entry 11
    // stays 0 and the rest stay 1.
    const auto w = makeFillWeights ({ { 10, 0.5f } });
    EXPECT_EQ (w, (std::vector<float> { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0 }));
    // Step n sets bit n, so the four beats give 1 + 16 + 256 + 4096.
    EXPECT_EQ (stepMask ({ 0, 4, 8, 12 }), 0x1111);
    // The last step uses the top bit of sixteen, so the mask type has to hold 32768 without
    // turning negative.
    EXPECT_EQ (stepMask ({ 15 }), 0x8000);
}
