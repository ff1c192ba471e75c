// The step pattern text, the factory grooves and the operations on a list of presets.
#include "core/PatternModel.h"
#include "grooves/GroovePresetList.h"
#include "grooves/StepPattern.h"
#include "core/LaneFactory.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Turns 16-character step texts into hits, loads the factory grooves from such patterns, and
// searches, filters, applies and captures presets. The first tests fix what each character
// produces, and the factory tests rely on that when they count hits per role. The last two go
// between presets and lanes in both directions, with locked lanes, invalid roles and steps beyond
// the bars among the cases. Many expectations use positions in the factory table, so reordering or
// inserting a preset there changes them.
RolePattern parse (const char* text)
{
    RolePattern p;
    parseStepPattern (text, p);
    return p;
}

struct H { float t, gate, v, p; };

// Takes the four values that vary with the character and checks that all other fields keep their
// defaults. The size assertion must come first, as the loop indexes the step by the expected
// count. On failure it leaves only this helper, and the calling test goes on.
void expectHits (const StepHits& step, std::vector<H> want)
{
    ASSERT_EQ (step.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_FLOAT_EQ (step[i].t, want[i].t);
        EXPECT_FLOAT_EQ (step[i].gate, want[i].gate);
        EXPECT_FLOAT_EQ (step[i].v, want[i].v);
        EXPECT_FLOAT_EQ (step[i].p, want[i].p);
        EXPECT_EQ (step[i].cond, 0);
        EXPECT_TRUE (step[i].followsFeel);
        EXPECT_EQ (step[i].ly, 7);
        EXPECT_FALSE (step[i].pinned);
        EXPECT_EQ (step[i].pinnedOffset, 0.0f);
        EXPECT_EQ (step[i].feelIndex, -1);
    }
}

int hitCount (const RolePattern& p)
{
    int n = 0;
    for (const auto& s : p)
        n += static_cast<int> (s.size());
    return n;
}
} // namespace

TEST (StepPattern, CharactersMakeTheirHits)
{
    const auto p = parse ("X..x..X...x.....");
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE (i);
        if (i == 0 || i == 6)
            expectHits (p[i], { { 0, -1, 0.95f, 1 } });
        else if (i == 3 || i == 10)
            expectHits (p[i], { { 0, -1, 0.78f, 1 } });
        else
            EXPECT_TRUE (p[i].empty());
    }
    // The ghost note differs from the louder characters in more than velocity: it has a short gate
    // of 0.35 and a chance of 0.78.
    const auto q = parse ("og..............");
    expectHits (q[0], { { 0, -1, 0.55f, 1 } });
    expectHits (q[1], { { 0, 0.35f, 0.26f, 0.78f } });
}

TEST (StepPattern, RollsAndTriplets)
{
    const auto p = parse ("x.x.x.2xx.x.3.x.");
    // A digit splits the step into that many equal hits, each sounding for 0.85 of its share: 0.85
    // / 2 = 0.425 for a 2 and 0.85 / 4 = 0.2125 for a 4.
    expectHits (p[6], { { 0, 0.425f, 0.74f, 1 }, { 0.5f, 0.425f, 0.74f, 1 } });
    expectHits (p[12], { { 0, 0.85f / 3, 0.74f, 1 }, { 1.0f / 3, 0.85f / 3, 0.74f, 1 }, { 2.0f / 3, 0.85f / 3, 0.74f, 1 } });
    expectHits (parse ("...............4")[15], { { 0, 0.2125f, 0.74f, 1 }, { 0.25f, 0.2125f, 0.74f, 1 },
                                                    { 0.5f, 0.2125f, 0.74f, 1 }, { 0.75f, 0.2125f, 0.74f, 1 } });

    // The triplet spreads three hits over two steps, 2/3 of a step apart, at 0, 2/3 and 4/3. The
    // third belongs to the next step at 1/3. Because it is added before that step's own hit, the
    // hits of a step are not sorted by time.
    const auto t = parse ("x...x...x...t-..");
    expectHits (t[12], { { 0, 0.32f, 0.74f, 1 }, { 2.0f / 3, 0.32f, 0.74f, 1 } });
    expectHits (t[13], { { 1.0f / 3, 0.32f, 0.74f, 1 } });
    // The triplet's third hit comes before the next step's own hit.
    expectHits (parse ("tx..............")[1], { { 1.0f / 3, 0.32f, 0.74f, 1 }, { 0, -1, 0.78f, 1 } });
    // On the last step the third hit is dropped.
    const auto last = parse ("...............t");
    EXPECT_EQ (last[15].size(), 2u);
    EXPECT_EQ (hitCount (last), 2);
}

TEST (StepPattern, RestsLengthAndNull)
{
    struct Case { const char* text; int hits; };
    // Only 2, 3 and 4 count as rolls. The digits 1 and 5 to 9, the dash, the space and unknown
    // letters are rests that still take up a position, and a null text gives no hits.
    const Case cases[] = {
        { "1.56789- aZ?g...", 1 },            // only the ghost sounds
        { "xxxxxxxxxxxxxxxxxxxx", 16 },       // characters after 16 are ignored
        { "xxxxx", 5 },
        { "", 0 },
        { nullptr, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text ? c.text : "null");
        EXPECT_EQ (hitCount (parse (c.text)), c.hits);
    }
    EXPECT_TRUE (parse ("xxxxx")[5].empty());
    // Parsing appends.
    RolePattern p = parse ("x...............");
    parseStepPattern ("o...............", p);
    EXPECT_EQ (p[0].size(), 2u);
}

TEST (FactoryGrooves, LoadFillsTheListInTableOrder)
{
    // The list starts with three blank entries and is loaded twice, so both checks of 39 show that
    // loading replaces the contents and never appends.
    std::vector<GroovePreset> presets (3);
    loadGroovePresets (presets);
    ASSERT_EQ (presets.size(), 39u);
    loadGroovePresets (presets);
    ASSERT_EQ (presets.size(), 39u);
    EXPECT_EQ (presets.front().id, "ds.plain");
    EXPECT_EQ (presets.front().name, "PLAIN WRAP");
    EXPECT_EQ (presets.back().id, "hs.swing");
    EXPECT_EQ (presets[31].id, "tr.halftime");
    EXPECT_EQ (presets[31].genre, 6);
    EXPECT_EQ (presets[31].bpm, 140.0);
    // "tr.rolls" has an open hat and a clap besides kick, snare and closed hat.
    const auto& rolls = presets[static_cast<size_t> (indexOfGroovePreset (presets, "tr.rolls"))];
    EXPECT_EQ (hitCount (rolls.patterns[3]), 1);
    EXPECT_EQ (hitCount (rolls.patterns[6]), 1);
    EXPECT_EQ (rolls.patterns[2][15].size(), 3u);
    EXPECT_EQ (hitCount (presets[20].patterns[7]), 0);
    EXPECT_EQ (hitCount (presets[25].patterns[7]), 2);  // "BRASS RAIL" cowbell

    int genres[8] {};
    for (const auto& p : presets)
    {
        SCOPED_TRACE (p.id.toStdString());
        EXPECT_GT (hitCount (p.patterns[0]), 0);
        EXPECT_GT (hitCount (p.patterns[1]), 0);
        EXPECT_GT (hitCount (p.patterns[2]), 0);
        // Factory grooves use the first eight roles only, the same ones a groove bank keeps.
        for (int r = 8; r < roleCount; ++r)
            EXPECT_EQ (hitCount (p.patterns[static_cast<size_t> (r)]), 0);
        ASSERT_TRUE (p.genre >= 0 && p.genre < 8);
        ++genres[p.genre];
    }
    // The counts per genre add up to the 39 presets.
    const int want[8] = { 5, 5, 5, 5, 6, 5, 4, 4 };
    for (int g = 0; g < 8; ++g)
        EXPECT_EQ (genres[g], want[g]) << g;
}

TEST (GroovePresets, FindFilterAndCount)
{
    std::vector<GroovePreset> presets;
    loadGroovePresets (presets);
    // Ids are compared with case, unlike the search text in the filter below.
    EXPECT_EQ (indexOfGroovePreset (presets, "hs.deep"), 35);
    EXPECT_EQ (indexOfGroovePreset (presets, "HS.DEEP"), -1);

    const juce::StringArray liked { "ds.rainy", "lo.dustsleep" };
    ASSERT_NE (findText (liked, "ds.rainy"), nullptr);
    // findText returns a pointer to the matching entry, or null when there is none.
    EXPECT_EQ (*findText (liked, "ds.rainy"), "ds.rainy");
    EXPECT_EQ (findText (liked, "DS.RAINY"), nullptr);

    // The filter fields are the search text, whether to use the genre, the genre, the tempo band
    // and liked only. Results are positions in the table, in table order. Genres 0 to 3 act as one
    // group, so asking for genre 1 returns all twenty of their presets, as the counts at the end
    // confirm.
    struct Case { const char* name; GroovePresetFilter filter; std::vector<int> want; };
    const Case cases[] = {
        { "text ignores case", { "dust", false, 0, 0, false }, { 26 } },
        { "liked", { "", false, 0, 0, true }, { 13, 26 } },
        { "dusty genre takes boom bap", { "", true, 1, 0, false }, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 } },
        { "house", { "", true, 7, 0, false }, { 35, 36, 37, 38 } },
        { "band 1 excludes 90", { "", true, 0, 1, false }, { 1, 4, 5, 6, 8, 9, 11, 12, 14 } },
        { "band 2 includes 90", { "plain", false, 0, 2, false }, { 0 } },
        { "band 3", { "", true, 3, 3, false }, { 17, 18 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (filterGroovePresets (presets, c.filter, liked), c.want);
    }
    EXPECT_EQ (countGroovePresets (presets, 0), 20);
    EXPECT_EQ (countGroovePresets (presets, 2), 20);
    EXPECT_EQ (countGroovePresets (presets, 4), 6);
    EXPECT_EQ (countGroovePresets (presets, 9), 0);
}

TEST (GroovePresets, ApplyWritesEveryBarOfFreeLanesOnly)
{
    std::vector<GroovePreset> presets;
    loadGroovePresets (presets);
    const auto& plainWrap = presets[0];

    PatternModel pattern;
    pattern.bars = 2;
    pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare), makeLane (Role::closedHat),
                      makeLane (Role::kick), makeLane (Role::ambiance), makeLane (Role::ride), makeLane (Role::kick) };
    pattern.lanes[3].locked = true;
    pattern.lanes[6].lockPattern = true;
    // A marker hit with its own velocity goes on three steps of each lane: 1 lies within the two
    // bars, 40 beyond them but within four bars, and 70 beyond four. What remains of it shows
    // which steps were written.
    Hit kept;
    kept.v = 0.33f;
    for (auto& lane : pattern.lanes)
    {
        lane.steps[1] = { kept };
        lane.steps[40] = { kept };
        lane.steps[70] = { kept };
    }
    pattern.lanes.push_back (makeLane (Role::kick));
    pattern.lanes.back().role = static_cast<Role> (14);  // from a damaged session
    pattern.lanes.back().steps[1] = { kept };

    // The result lists the lanes that were written. Left out are the fully locked lane, the one
    // with a locked pattern, the ambiance lane and the one whose role number is invalid.
    EXPECT_EQ (applyGroovePreset (pattern, plainWrap), (std::vector<int> { 0, 1, 2, 5 }));
    const auto& kick = pattern.lanes[0];
    for (int j = 0; j < 32; ++j)
    {
        SCOPED_TRACE (j);
        ASSERT_EQ (kick.steps[j].size(), plainWrap.patterns[0][j % 16].size());
    }
    EXPECT_FLOAT_EQ (kick.steps[16][0].v, 0.95f);
    // The preset rests on this step, so the old hit has to go: applying replaces the steps and
    // does not merge.
    EXPECT_TRUE (kick.steps[1].empty());
    EXPECT_EQ (kick.steps[40].size(), 1u);     // beyond the bars
    EXPECT_TRUE (pattern.lanes[5].steps[1].empty());  // a ride lane takes the empty ride pattern
    for (size_t i : { 3u, 4u, 6u, 7u })
    {
        SCOPED_TRACE (i);
        ASSERT_EQ (pattern.lanes[i].steps[1].size(), 1u);
        EXPECT_FLOAT_EQ (pattern.lanes[i].steps[1][0].v, 0.33f);
    }
    // Four bars are 64 steps. Step 40 is now inside and gets cleared, step 48 starts the fourth
    // bar and gets the kick, and step 70 is still left alone.
    pattern.bars = 9;  // counted as 4
    applyGroovePreset (pattern, plainWrap);
    EXPECT_TRUE (pattern.lanes[0].steps[40].empty());  // step 8 of the bar is a rest
    EXPECT_EQ (pattern.lanes[0].steps[48].size(), 1u);
    EXPECT_EQ (pattern.lanes[0].steps[70].size(), 1u);  // beyond four bars
}

TEST (GroovePresets, BuiltFromPartsAndCapturedFromLanes)
{
    // A part whose role is out of range, such as -3 or 20, is dropped. Only the open hat's four
    // hits arrive, and the total shows that nothing landed in another role.
    RolePattern part = parse ("x...x...x...x...");
    const GroovePreset p ("my.one", "MY ONE", 7, 124.0,
                          { { Role::openHat, part }, { static_cast<Role> (-3), part }, { static_cast<Role> (20), part } });
    EXPECT_EQ (hitCount (p.patterns[3]), 4);
    int total = 0;
    for (const auto& r : p.patterns)
        total += hitCount (r);
    EXPECT_EQ (total, 4);

    std::vector<Lane> lanes { makeLane (Role::tom), makeLane (Role::fx) };
    lanes[0].steps[3] = part[0];
    lanes[0].steps[17] = part[0];  // the second bar is not taken
    // The role 99 must not be used as an index into the preset's patterns, so capturing has to
    // check it first.
    lanes[1].role = static_cast<Role> (99);
    // Only the first 16 steps of a lane are taken. The hit on step 17 is left out and does not
    // wrap round to step 1.
    const auto c = captureGroovePreset ("cap", "CAP", 0, 90.0, lanes);
    EXPECT_EQ (c.id, "cap");
    EXPECT_EQ (hitCount (c.patterns[10]), 1);
    EXPECT_EQ (c.patterns[10][3].size(), 1u);
}
