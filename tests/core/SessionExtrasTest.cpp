/*
 * Checks how the parts of a session other than its plain lanes are read and written, from pages
 * and takes to feel, recipes and kit pools. The read tests build a small ValueTree, pass it
 * through readAccepted and look at the state that results; the write tests go the other way and
 * look at the nodes and texts. Bad values are clamped, replaced by a default or dropped with their
 * node, so the expected value is often not the one put in. Several nodes are left out when they
 * have nothing to say, which makes a missing node a result to check.
 */
#include <gtest/gtest.h>
#include "SessionTrees.h"
#include "core/FeelTree.h"
#include "core/RollTree.h"
#include "core/SessionIds.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "core/LaneFactory.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Kick is lane 0 and snare lane 1, so a page can have hits in one lane and none in the other.
SessionState twoLaneSession()
{
    SessionState s;
    s.pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare) };
    return s;
}

// The NOTE has no properties on purpose of the read rules: a bare one still counts as one hit.
juce::ValueTree noteStep (int index)
{
    auto step = node ("STEP", { { "index", index } });
    step.appendChild (node ("NOTE"), nullptr);
    return step;
}
} // namespace

TEST (SessionPages, OnlySavedPagesBesideTheActiveOneAreWritten)
{
    auto s = twoLaneSession();
    // With no further page saved, the parent node is left out too, not written empty.
    EXPECT_FALSE (writeSession (s).getChildWithName (ids::patternsType).isValid());

    s.pattern.pageSaved[2] = true;
    s.pattern.pages[2].resize (2);
    // The indices are page, lane and step, so this is one hit on step 3 of the snare. The page
    // needs its two lanes from the resize before it can be indexed.
    s.pattern.pages[2][1][3].push_back (Hit());
    const auto patterns = writeSession (s).getChildWithName (ids::patternsType);
    ASSERT_EQ (patterns.getNumChildren(), 1);
    const auto pat = patterns.getChild (0);
    EXPECT_EQ ((int) pat[ids::slot], 2);
    ASSERT_EQ (pat.getNumChildren(), 2);
    EXPECT_EQ (pat.getChild (0).getNumChildren(), 0); // a lane with no hits still gets its entry
    EXPECT_EQ (pat.getChild (1).getNumChildren(), 1);
}

TEST (SessionPages, ReadRules)
{
    auto tree = sessionTree ({ laneNode ("kick"), laneNode ("snare") }, { { "activeVariation", 1 } });
    juce::ValueTree patterns ("PATTERNS");
    // Slot 1 is the active page, 4 and -1 lie outside the four pages, and 3 comes twice to show
    // which of the two wins.
    for (const int slot : { 1, 4, -1, 3, 3 })
    {
        auto pat = node ("PAT", { { "slot", slot } });
        auto lane = node ("LANE", { { "index", 1 } });
        // The child count serves as a step number that differs between the two slot-3 pages: three
        // PAT nodes stand before the first and four before the second, so their notes land on
        // steps 3 and 4.
        lane.appendChild (noteStep (slot == 3 ? patterns.getNumChildren() : 0), nullptr);
        // Steps run from 0 to 127. This one is just past the end and must be dropped, not moved to
        // step 127, which is checked last.
        lane.appendChild (noteStep (128), nullptr);
        pat.appendChild (lane, nullptr);
        // The session has lanes 0 and 1 only, so this entry has no lane to go to and must not make
        // the page grow to three lanes.
        auto missing = node ("LANE", { { "index", 2 } });
        missing.appendChild (noteStep (0), nullptr);
        pat.appendChild (missing, nullptr);
        patterns.appendChild (pat, nullptr);
    }
    tree.appendChild (patterns, nullptr);

    const auto p = readAccepted (tree).pattern;
    EXPECT_EQ (p.activeVariation, 1);
    // Page 0 counts as saved although no PAT names it. The extra brackets around the array keep
    // the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ (p.pageSaved, (std::array<bool, 4> { true, true, false, true }));
    // The active page is marked as saved, but the notes of its PAT are not loaded into the stored
    // pages.
    EXPECT_TRUE (p.pages[1].empty());
    ASSERT_EQ (p.pages[3].size(), 2u);
    EXPECT_TRUE (p.pages[3][1][3].empty()); // the first slot-3 page was cleared by the second
    EXPECT_EQ (p.pages[3][1][4].size(), 1u);
    EXPECT_TRUE (p.pages[3][1][127].empty());
}

TEST (SessionPages, ChainText)
{
    struct Case
    {
        const char* text;
        int length;
        std::array<std::uint8_t, 4> first;
    };
    // Each character is one link of the chain. In "9x" the 9 clamps to page 3 and the x becomes
    // page 0; an empty text gives one link on page 0, and 20 characters are cut to 16.
    for (const auto& c : { Case { "0312", 4, { 0, 3, 1, 2 } }, Case { "9x", 2, { 3, 0, 0, 0 } }, Case { "", 1, { 0, 0, 0, 0 } },
                           Case { "12121212121212121212", 16, { 1, 2, 1, 2 } } })
    {
        SCOPED_TRACE (c.text);
        const auto p = readAccepted (sessionTree ({ laneNode ("kick") }, { { "chain", c.text } })).pattern;
        EXPECT_EQ (p.chainLength, c.length);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ (p.chain[i], c.first[i]);
        // A full chain uses entry 15, where the alternating text has a 2, so the zero tail is
        // checked for shorter chains only.
        if (c.length < 16)
        {
            EXPECT_EQ (p.chain[15], 0);
        }
    }
    auto s = twoLaneSession();
    // Only the first three entries count, so the 2 in the fourth does not reach the text.
    s.pattern.chainLength = 3;
    s.pattern.chain = { 0, 0, 1, 2 };
    EXPECT_EQ (writeSession (s)[ids::chain].toString(), "001");
}

TEST (SessionLinksAndFavourites, KeptInOrderAndFiltered)
{
    auto tree = sessionTree ({ laneNode ("kick") });
    // A link needs a parameter name and a controller from 0 to 127. Three of these fail that: 128,
    // -1 and the empty name. The text "7" is read as a number, and 0 is valid. The survivors d and
    // c keep the order of the tree instead of being sorted.
    juce::ValueTree map ("MIDIMAP");
    map.appendChild (node ("LINK", { { "param", "a" }, { "cc", 128 } }), nullptr);
    map.appendChild (node ("LINK", { { "param", "b" }, { "cc", -1 } }), nullptr);
    map.appendChild (node ("LINK", { { "param", "" }, { "cc", 5 } }), nullptr);
    map.appendChild (node ("LINK", { { "param", "d" }, { "cc", "7" } }), nullptr);
    map.appendChild (node ("LINK", { { "param", "c" }, { "cc", 0 } }), nullptr);
    tree.appendChild (map, nullptr);
    tree.appendChild (node ("FAV", { { "id", "take:A" } }), nullptr);
    tree.appendChild (node ("FAV"), nullptr);
    const auto s = readAccepted (tree);
    ASSERT_EQ (s.midiLinks.size(), 2u);
    EXPECT_EQ (s.midiLinks[0].param, "d");
    EXPECT_EQ (s.midiLinks[1].cc, 0);
    // A FAV without an id is kept as an empty text, unlike a link without a parameter.
    EXPECT_EQ (s.favourites, juce::StringArray ({ "take:A", "" }));

    SessionState bad;
    // The writer filters links as well, and when none is left it writes no parent node.
    bad.midiLinks = { { "", 3 }, { "x", -1 } };
    EXPECT_FALSE (writeSession (bad).getChildWithName (ids::midiMapType).isValid());
}

TEST (SessionShelf, TakesNestSessionsAndBadOnesAreDropped)
{
    auto tree = sessionTree ({ laneNode ("kick") });
    auto shelf = node ("SHELF", { { "on", 5 } });
    auto good = node ("REC", { { "bpm", 19.5 }, { "density", 3 } });
    auto mixer = node ("TakeMixer", { { "a", 1.4 }, { "b", "text" }, { "c", 0.5 } });
    good.appendChild (mixer, nullptr);
    good.appendChild (sessionTree ({ laneNode ("snare") }, { { "verbSize", 0.3 }, { "humanizeSeed", "ab" } }), nullptr);
    shelf.appendChild (node ("REC", { { "name", "no session" } }), nullptr);
    shelf.appendChild (good, nullptr);
    // There is no role with the id bass, so the nested session is refused and the whole take goes
    // with it.
    auto badNested = node ("REC");
    badNested.appendChild (sessionTree ({ laneNode ("bass") }), nullptr);
    shelf.appendChild (badNested, nullptr);
    auto bigBpm = node ("REC", { { "bpm", 1200 }, { "number", 9 } });
    bigBpm.appendChild (sessionTree ({ laneNode ("kick") }), nullptr);
    shelf.appendChild (bigBpm, nullptr);
    tree.appendChild (shelf, nullptr);

    const auto s = readAccepted (tree);
    // The number is kept as read, even though the shelf ends up with two takes.
    EXPECT_EQ (s.currentTake, 5);
    ASSERT_EQ (s.takes.size(), 2u);
    const auto& take = s.takes[0];
    // Places count from 1 and include dropped children: the REC without a session is 1, so this
    // one is 2.
    EXPECT_EQ (take.number, 2); // its place among the shelf's children
    // A tempo out of range becomes 0 instead of the nearest limit. 19.5 is too low, and the 1200
    // of the other take is too high. The density of 3 passes unchanged.
    EXPECT_EQ (take.bpm, 0.0);
    EXPECT_EQ (take.density, 3.0f);
    EXPECT_EQ (take.pattern.lanes.at (0).role, Role::snare);
    EXPECT_EQ (take.reverb.size, 0.3f);
    // The seed text is hexadecimal, so "ab" is 171.
    EXPECT_EQ (take.humanizeSeed, 0xabu);
    EXPECT_EQ ((double) take.mixer["a"], 1.0);
    // Asked first because a 0 alone would not tell a text read as 0 from an entry that was
    // dropped.
    ASSERT_TRUE (take.mixer.contains ("b"));
    EXPECT_EQ ((double) take.mixer["b"], 0.0);
    EXPECT_EQ ((double) take.mixer["c"], 0.5);
    // An explicit number wins over the place, which would be 4 here.
    EXPECT_EQ (s.takes[1].number, 9);
    EXPECT_EQ (s.takes[1].bpm, 0.0);
}

TEST (SessionShelf, ShelvesNestedTwoLevelsDownAreIgnored)
{
    // Three levels of takes, each holding a session whose shelf holds the next.
    auto tree = sessionTree ({ laneNode ("kick") });
    // The session is passed by value, but a ValueTree is a handle, so the shelf is added to the
    // caller's tree. The result is the new take's own session, the only child of its REC, ready to
    // be given a shelf in turn.
    auto addShelf = [] (juce::ValueTree session, const juce::String& name) {
        auto shelf = node ("SHELF", { { "on", 0 } });
        auto rec = node ("REC", { { "name", name } });
        rec.appendChild (sessionTree ({ laneNode ("kick") }), nullptr);
        shelf.appendChild (rec, nullptr);
        session.appendChild (shelf, nullptr);
        return rec.getChild (0);
    };
    auto level1 = addShelf (tree, "ONE");
    auto level2Session = addShelf (level1, "TWO");
    addShelf (level2Session, "THREE");

    const auto read = readAccepted (tree);
    ASSERT_EQ (read.takes.size(), 1u);
    EXPECT_EQ (read.takes[0].name, "ONE");

    // The last argument of readSessionBody is the nesting level. At level 1 the shelf is still
    // read, at level 2 it is passed over, even though the node holds the take THREE.
    SessionState nested;
    ASSERT_TRUE (readSessionBody (level1, nested, 1));
    ASSERT_EQ (nested.takes.size(), 1u);
    EXPECT_EQ (nested.takes[0].name, "TWO");
    // The state is used again on purpose of the check below: an empty list also shows that TWO
    // from the previous read does not stay behind.
    ASSERT_TRUE (readSessionBody (level2Session, nested, 2));
    EXPECT_TRUE (nested.takes.empty());
}

TEST (SessionColour, KindsAndAmounts)
{
    struct Case
    {
        juce::var kind, amount;
        int expectedKind;
        float expectedAmount;
    };
    // Kind names are matched with their case, so "Tape" gives kind 0 while its amount is still
    // read. Amounts clamp to 0 and 1.
    for (const auto& c : { Case { "tape", 0.5, 1, 0.5f }, Case { "Tape", 0.5, 0, 0.5f }, Case { "vinyl", 2, 3, 1.0f },
                           Case { "sp", -1, 2, 0.0f } })
    {
        SCOPED_TRACE (c.kind.toString());
        auto tree = sessionTree ({ laneNode ("kick") });
        tree.appendChild (node ("COLOUR", { { "kind", c.kind }, { "amount", c.amount } }), nullptr);
        const auto p = readAccepted (tree).pattern;
        EXPECT_EQ (p.colourKind, c.expectedKind);
        EXPECT_EQ (p.colourAmount, c.expectedAmount);
    }
    auto s = twoLaneSession();
    // A kind alone, with the amount left at its default, does not produce a COLOUR node.
    s.pattern.colourKind = 1;
    EXPECT_FALSE (writeSession (s).getChildWithName (ids::colourType).isValid());
}

TEST (SessionFeel, RowsMustHoldAllNumbers)
{
    // Joins the copies with two spaces, so the reader also has to cope with repeated separators.
    const auto row = [] (int count, const char* value) {
        juce::StringArray parts;
        for (int i = 0; i < count; ++i)
            parts.add (value);
        return parts.joinIntoString ("  ");
    };
    struct Case
    {
        const char* name;
        juce::String dt, vs;
        Properties props;
        std::function<void (const Feel&)> check;
    };
    // A feel holds 8 rows of 32 numbers, so each text needs exactly 256; entry 255 is dt[7][31].
    // One too few or too many makes the reader ignore the whole node, which is why slots stays 32
    // instead of 4. With the right count, offsets clamp to 32000 either way, scales to 0 and 255,
    // and slots to 1 and 32. A grid of 12 becomes 16, while 8 is kept.
    const Case cases[] = {
        { "255 offsets", row (255, "1"), row (256, "1"), { { "slots", 4 } }, [] (const Feel& f) { EXPECT_FALSE (f.on); EXPECT_EQ (f.slots, 32); } },
        { "257 scales", row (256, "1"), row (257, "1"), {}, [] (const Feel& f) { EXPECT_FALSE (f.on); } },
        { "clamped", row (256, "40000"), row (256, "300"), { { "slots", 0 }, { "timing", 3 }, { "grid", 12 } },
          [] (const Feel& f) { EXPECT_TRUE (f.on); EXPECT_EQ (f.dt[7][31], 32000); EXPECT_EQ (f.vs[0][0], 255);
                               EXPECT_EQ (f.slots, 1); EXPECT_EQ (f.timing, 2.0f); EXPECT_EQ (f.grid, 16); } },
        { "negative", row (256, "-40000"), row (256, "-5"), { { "slots", 64 }, { "grid", 8 } },
          [] (const Feel& f) { EXPECT_EQ (f.dt[0][0], -32000); EXPECT_EQ (f.vs[3][3], 0); EXPECT_EQ (f.slots, 32); EXPECT_EQ (f.grid, 8); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto tree = sessionTree ({ laneNode ("kick") });
        auto feel = node ("FEEL", c.props);
        feel.setProperty ("dt", c.dt, nullptr);
        feel.setProperty ("vs", c.vs, nullptr);
        tree.appendChild (feel, nullptr);
        c.check (readAccepted (tree).pattern.feel);
    }
}

TEST (SessionRoll, RecipeWrittenOnlyWhenNotDefault)
{
    SessionState s;
    auto tree = writeSession (s);
    EXPECT_FALSE (tree.getChildWithName (ids::recipeType).isValid());
    // The style on the root is written even for a default session that gets no RECIPE.
    EXPECT_EQ (tree[ids::genStyle].toString(), "classic");

    struct Case
    {
        int family, variant;
        const char* style;
    };
    // Family 4 has variants 0 to 5. Both 6, one past the end, and -1 are written as "any".
    for (const auto& c : { Case { 4, 5, "jazzfunk" }, Case { 4, 6, "any" }, Case { 4, -1, "any" }, Case { 0, 0, "chop" } })
    {
        SCOPED_TRACE (c.style);
        RollSettings r;
        r.family = c.family;
        r.variant = c.variant;
        r.fills = 0.75f;
        juce::ValueTree rec ("REC");
        writeRecipe (rec, r);
        const auto recipe = rec.getChildWithName (ids::recipeType);
        EXPECT_EQ (recipe[ids::style].toString(), c.style);
        EXPECT_FALSE (recipe.hasProperty (ids::autoDucking));
        RollSettings back;
        readRecipe (rec, back);
        // A variant past the end does not survive the round trip: 6 is written as "any" and comes
        // back as -1.
        EXPECT_EQ (back.variant, c.variant < 6 ? c.variant : -1);
    }

    RollSettings bars;
    // The writer clamps too, so 7 bars go out as 4.
    bars.bars = 7;
    juce::ValueTree rec ("REC");
    writeRecipe (rec, bars);
    EXPECT_EQ ((int) rec.getChildWithName (ids::recipeType)[ids::bars], 4);
}

TEST (SessionRoll, RecipeReadRules)
{
    struct Case
    {
        const char* name;
        Properties props;
        std::function<void (const RollSettings&)> check;
    };
    // Numbers clamp to their range, and a text that is no number reads as 0. Names must match in
    // case, so "Percussion" and "Shakers" leave mode and style at 0, whereas the lower-case
    // "percussion" and "shimmer" give 1 and 28.
    const Case cases[] = {
        { "bars -3", { { "bars", -3 } }, [] (const RollSettings& r) { EXPECT_EQ (r.bars, 0); } },
        { "bars 9", { { "bars", 9 } }, [] (const RollSettings& r) { EXPECT_EQ (r.bars, 4); } },
        { "fills 1.5", { { "fills", 1.5 } }, [] (const RollSettings& r) { EXPECT_EQ (r.fills, 1.0f); } },
        { "leanSwing -4", { { "leanSwing", -4 } }, [] (const RollSettings& r) { EXPECT_EQ (r.leanSwing, -1.0f); } },
        { "hit not a number", { { "hit", "abc" } }, [] (const RollSettings& r) { EXPECT_EQ (r.hit, 0.0f); } },
        { "autoDucking absent", {}, [] (const RollSettings& r) { EXPECT_TRUE (r.autoDucking); EXPECT_EQ (r.family, 6); } },
        { "genStyle other case keeps outer family", { { "genStyle", "Jazzy" } }, [] (const RollSettings& r) { EXPECT_EQ (r.family, 6); } },
        { "genStyle valid", { { "genStyle", "house" }, { "style", "garage" } },
          [] (const RollSettings& r) { EXPECT_EQ (r.family, 7); EXPECT_EQ (r.variant, 6); } },
        { "percussion shimmer", { { "generationMode", "percussion" }, { "percussionStyle", "shimmer" } },
          [] (const RollSettings& r) { EXPECT_EQ (r.generationMode, 1); EXPECT_EQ (r.percussionStyle, 28); } },
        { "percussion Shakers", { { "generationMode", "Percussion" }, { "percussionStyle", "Shakers" } },
          [] (const RollSettings& r) { EXPECT_EQ (r.generationMode, 0); EXPECT_EQ (r.percussionStyle, 0); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The outer style "trap" is family 6. A recipe with no genStyle, or one it does not know,
        // must leave that 6 alone; only the valid "house" replaces it, with 7.
        auto tree = sessionTree ({ laneNode ("kick") }, { { "genStyle", "trap" } });
        tree.appendChild (node ("RECIPE", c.props), nullptr);
        c.check (readAccepted (tree).recipe);
    }

    RollSettings odd;
    // A style number without a name of its own is written as "mixed".
    odd.percussionStyle = 40;
    juce::ValueTree rec ("REC");
    writeRecipe (rec, odd);
    EXPECT_EQ (rec.getChildWithName (ids::recipeType)[ids::percussionStyle].toString(), "mixed");
}

TEST (SessionRoll, RollOrigin)
{
    struct Case
    {
        const char* name;
        Properties props;
        bool on;
        int family, variant, mode;
    };
    // The style is a family and a variant joined by one dot, so "jazzy.bossa" gives 4 and 3. A
    // pair that does not exist, or a second dot, switches the roll off in mode 0. In percussion
    // mode an unknown style is tolerated: the roll stays on with family and variant 0.
    const Case cases[] = {
        { "valid", { { "style", "jazzy.bossa" }, { "fills", 3 } }, true, 4, 3, 0 },
        { "unknown style", { { "style", "classic.funk" } }, false, 0, 0, 0 },
        { "unknown style in percussion", { { "style", "classic.funk" }, { "generationMode", "percussion" } }, true, 0, 0, 1 },
        { "extra dot", { { "style", "classic.chop.x" } }, false, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto tree = sessionTree ({ laneNode ("kick") });
        tree.appendChild (node ("ROLL", c.props), nullptr);
        const auto p = readAccepted (tree).pattern;
        EXPECT_EQ (p.rollOn, c.on);
        EXPECT_EQ (p.rollFamily, c.family);
        EXPECT_EQ (p.rollVariant, c.variant);
        EXPECT_EQ (p.rollMode, c.mode);
        if (c.on)
        {
            // The mode 0 case that is on gives fills as 3, clamped to 1; the percussion case gives
            // none and gets 0.5.
            EXPECT_EQ (p.rollFills, c.mode == 0 ? 1.0f : 0.5f);
        }
    }

    PatternModel p;
    p.rollOn = true;
    // Both numbers are too large and clamp to the last family and its last variant, house and
    // garage. A recipe differs here, since it writes a variant past the end as "any".
    p.rollFamily = 12;
    p.rollVariant = 40;
    juce::ValueTree root ("DUSKER_SESSION");
    writeRollOrigin (p, root);
    EXPECT_EQ (root.getChildWithName (ids::rollType)[ids::style].toString(), "house.garage");
}

TEST (SessionRoll, RollWithPools)
{
    auto tree = sessionTree ({ laneNode ("kick") });
    auto rollWith = node ("ROLLWITH");
    const auto pool = [] (const char* genre, std::initializer_list<const char*> keys) {
        auto p = node ("POOL", { { "genre", genre } });
        for (auto* key : keys)
            p.appendChild (node ("KIT", { { "key", key } }), nullptr);
        return p;
    };
    // Pool a is cut to its first three keys and b loses its repeat. A pool without a genre is
    // dropped, the later of the two c pools replaces the earlier, and d vanishes because its only
    // key is empty. That leaves three genres.
    rollWith.appendChild (pool ("a", { "1", "2", "3", "4", "5" }), nullptr);
    rollWith.appendChild (pool ("b", { "x", "x", "y" }), nullptr);
    rollWith.appendChild (pool ("", { "z" }), nullptr);
    rollWith.appendChild (pool ("c", { "old" }), nullptr);
    rollWith.appendChild (pool ("c", { "new" }), nullptr);
    rollWith.appendChild (pool ("d", { "" }), nullptr);
    tree.appendChild (rollWith, nullptr);

    const auto map = readAccepted (tree).rollWith;
    ASSERT_EQ (map.size(), 3u);
    EXPECT_EQ (map.at ("a"), juce::StringArray ({ "1", "2", "3" }));
    EXPECT_EQ (map.at ("b"), juce::StringArray ({ "x", "y" }));
    EXPECT_EQ (map.at ("c"), juce::StringArray ({ "new" }));
}

TEST (SessionFeelUpgrade, HatSwellOfOlderSessionsIsFlattened)
{
    Feel feel;
    feel.on = true;
    for (int p = 0; p < 32; ++p)
    {
        // The swing is 128 * 0.12 = 15.36 around 128. At p = 8 the sine is 1, so 143.36 is stored
        // as 143; at p = 24 it is -1, so 112.64 is stored as 113.
        const double value = 128.0 + 128.0 * (0.06 + 0.02 * 3) * std::sin (juce::MathConstants<double>::twoPi * p / 32.0);
        feel.vs[2][(size_t) p] = feel.vs[3][(size_t) p] = (std::uint8_t) std::floor (value + 0.5);
    }
    // The copies are taken before any call, because flattenLegacyHatSwell changes the Feel it is
    // given.
    auto off = feel;
    off.on = false;
    auto changedOne = feel;
    changedOne.vs[4] = feel.vs[2];
    // Flips the lowest bit, so this row is off by one at a single position. Such a row must be
    // left as it is.
    changedOne.vs[4][9] ^= 1;

    flattenLegacyHatSwell (feel);
    // Rows 2 and 3 hold the same values, yet only row 2 returns to its default: the row counts as
    // well as the shape.
    EXPECT_EQ (feel.vs[2], Feel().vs[2]);
    EXPECT_NE (feel.vs[3], Feel().vs[3]);
    flattenLegacyHatSwell (off);
    EXPECT_NE (off.vs[2], Feel().vs[2]);
    flattenLegacyHatSwell (changedOne);
    EXPECT_NE (changedOne.vs[4], Feel().vs[4]);
}
