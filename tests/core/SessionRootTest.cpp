/*
 * Checks the values a session holds outside its lanes, and the master lane, which is stored as a
 * BUS child. The write tests look for keys in the tree from writeSession, mostly to pin which are
 * left out while they hold nothing of note. The read tests set one key on a valid one-lane tree,
 * pass it through readAccepted and check the resulting field. Together they fix the ranges and
 * defaults that a stored session is read with.
 */
#include <gtest/gtest.h>
#include "SessionTrees.h"
#include "core/SessionIds.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "core/LaneFactory.h"

using namespace dusker;
using namespace dusker::testsupport;

TEST (SessionRootWrite, BarsMultiplierAndOptionalKeys)
{
    SessionState s;
    // With a lane present the writer leaves emptyRack out, which is checked below.
    s.pattern.lanes.push_back (makeLane (Role::kick));
    s.pattern.bars = 4;
    s.pattern.retainedBars = 2;
    auto tree = writeSession (s);
    EXPECT_EQ ((int) tree[ids::numBars], 4);
    // The retained count is written no lower than the bars in use: 2 is held, but with 4 bars the
    // tree gets 4.
    EXPECT_EQ ((int) tree[ids::retainedBars], 4);
    EXPECT_FALSE (tree.hasProperty (ids::fxAmount));
    EXPECT_FALSE (tree.hasProperty (ids::removedParts));
    EXPECT_FALSE (tree.hasProperty (ids::emptyRack));
    // These markers are written as 1 even for a session that sets nothing special. The reader
    // refuses a tree without its version, so that one is needed to load the session again.
    for (const auto& marker : { ids::version, ids::handFeel, ids::flatHats, ids::seatsOnly })
        EXPECT_EQ ((int) tree[marker], 1);

    s.pattern.fxAmount = 0.5f;
    // The map is stored as a word and not as its number, and a value as far out as 9 still has to
    // give a word the reader knows.
    s.padMap = 9;
    tree = writeSession (s);
    EXPECT_EQ ((double) tree[ids::fxAmount], 0.5);
    EXPECT_EQ (tree[ids::padMap].toString(), "chromatic");
}

// Three ways of handling a bad value are pinned here: most numbers are clamped to the nearest end
// of their range, choices that match nothing go back to a default, and bit sets lose their unknown
// bits.
TEST (SessionRootRead, ClampsAndDefaults)
{
    struct Case
    {
        const char* name;
        const char* key;
        juce::var value;
        std::function<void (const SessionState&)> check;
    };
    // numBars feeds two fields: 7 gives 4 bars to play but 7 retained, so bars beyond the limit
    // are not forgotten. snap takes a flag or a number; true is 1, false is 0, and a number that
    // is not one of the grids becomes 1 instead of the nearest grid, so 3 and -2 both give 1.
    // masterSeed is hex with or without "0x": "ff" is 255, "0x1f" is 31 and "zz" is 0.
    // removedParts keeps its low 14 bits, 0x3fff. verbSize is not clamped on reading.
    const Case cases[] = {
        { "numBars 3 without retainedBars", "numBars", 3, [] (const SessionState& s) { EXPECT_EQ (s.pattern.retainedBars, 3); EXPECT_EQ (s.pattern.bars, 3); } },
        { "numBars 7", "numBars", "7", [] (const SessionState& s) { EXPECT_EQ (s.pattern.bars, 4); EXPECT_EQ (s.pattern.retainedBars, 7); } },
        { "numBars 0", "numBars", 0, [] (const SessionState& s) { EXPECT_EQ (s.pattern.bars, 1); } },
        { "timeMultiplier 3", "timeMultiplier", 3, [] (const SessionState& s) { EXPECT_EQ (s.pattern.timeMultiplier, 1.0); } },
        { "timeMultiplier 0.25", "timeMultiplier", "0.25", [] (const SessionState& s) { EXPECT_EQ (s.pattern.timeMultiplier, 0.25); } },
        { "padMap MPC", "padMap", "MPC", [] (const SessionState& s) { EXPECT_EQ (s.padMap, 2); } },
        { "padMap Chromatic", "padMap", "Chromatic", [] (const SessionState& s) { EXPECT_EQ (s.padMap, 1); } },
        { "padMap other", "padMap", "drums", [] (const SessionState& s) { EXPECT_EQ (s.padMap, 0); } },
        { "masterSeed ff", "masterSeed", "ff", [] (const SessionState& s) { EXPECT_EQ (s.masterSeed, 255u); } },
        { "masterSeed 0x1f", "masterSeed", "0x1f", [] (const SessionState& s) { EXPECT_EQ (s.masterSeed, 31u); } },
        { "masterSeed zz", "masterSeed", "zz", [] (const SessionState& s) { EXPECT_EQ (s.masterSeed, 0u); } },
        { "masterSeed 1e99", "masterSeed", "1e99", [] (const SessionState& s) { EXPECT_EQ (s.masterSeed, 0x1e99u); } },
        { "countIn 5", "countIn", 5, [] (const SessionState& s) { EXPECT_EQ (s.countIn, 2); } },
        { "recStrength -1", "recStrength", -1.0, [] (const SessionState& s) { EXPECT_EQ (s.recStrength, 0.0f); } },
        { "clickDiv 0.5", "clickDiv", 0.5, [] (const SessionState& s) { EXPECT_EQ (s.clickDiv, 1.0f); } },
        { "padVel 0", "padVel", 0, [] (const SessionState& s) { EXPECT_EQ (s.padVel, 0.05f); } },
        { "repeatRate 100", "repeatRate", 100, [] (const SessionState& s) { EXPECT_EQ (s.repeatRate, 8.0f); } },
        { "midiChannel 17", "midiChannel", 17, [] (const SessionState& s) { EXPECT_EQ (s.midiChannel, 16); } },
        { "velCurve -3", "velCurve", -3, [] (const SessionState& s) { EXPECT_EQ (s.velCurve, 0); } },
        { "pageBars 3", "pageBars", 3, [] (const SessionState& s) { EXPECT_EQ (s.pageBars, 2); } },
        { "verbPreDelay 900", "verbPreDelay", 900, [] (const SessionState& s) { EXPECT_EQ (s.reverb.preDelay, 500.0f); } },
        { "verbDivision 12", "verbDivision", 12, [] (const SessionState& s) { EXPECT_EQ (s.reverb.division, 9); } },
        { "verbSize taken as read", "verbSize", 3.5, [] (const SessionState& s) { EXPECT_EQ (s.reverb.size, 3.5f); } },
        { "rollNumber 0", "rollNumber", 0, [] (const SessionState& s) { EXPECT_EQ (s.rollNumber, 1); } },
        { "rollNumber 9", "rollNumber", 9, [] (const SessionState& s) { EXPECT_EQ (s.rollNumber, 9); } },
        { "varyPercent 200", "varyPercent", 200, [] (const SessionState& s) { EXPECT_EQ (s.varyPercent, 100); } },
        { "varyPercent 1", "varyPercent", 1, [] (const SessionState& s) { EXPECT_EQ (s.varyPercent, 5); } },
        { "removedParts high bits", "removedParts", 0x7fffffff, [] (const SessionState& s) { EXPECT_EQ (s.pattern.removedParts, 0x3fff); } },
        { "fxAmount 2", "fxAmount", 2, [] (const SessionState& s) { EXPECT_EQ (s.pattern.fxAmount, 1.0f); } },
        { "uiScale 0 is taken into the editor's range", "uiScale", 0, [] (const SessionState& s) { EXPECT_EQ (s.uiScale, 1.0f); } },
        { "uiScale 1e30", "uiScale", "1e30", [] (const SessionState& s) { EXPECT_EQ (s.uiScale, 2.0f); } },
        { "uiScale negative", "uiScale", -4, [] (const SessionState& s) { EXPECT_EQ (s.uiScale, 1.0f); } },
        { "uiScale 1.75 kept", "uiScale", 1.75, [] (const SessionState& s) { EXPECT_EQ (s.uiScale, 1.75f); } },
        { "snap flag false is the free grid", "snap", "false", [] (const SessionState& s) { EXPECT_EQ (s.snap, 0.0f); } },
        { "snap flag true is 1/16", "snap", true, [] (const SessionState& s) { EXPECT_EQ (s.snap, 1.0f); } },
        { "snap 1/16T as text", "snap", "0.6666667", [] (const SessionState& s) { EXPECT_FLOAT_EQ (s.snap, 2.0f / 3.0f); } },
        { "snap 1/32 kept", "snap", 0.5, [] (const SessionState& s) { EXPECT_EQ (s.snap, 0.5f); } },
        { "snap off the menu's grids", "snap", 3, [] (const SessionState& s) { EXPECT_EQ (s.snap, 1.0f); } },
        { "snap negative", "snap", -2, [] (const SessionState& s) { EXPECT_EQ (s.snap, 1.0f); } },
        { "syncTempo as text 0", "syncTempo", "0", [] (const SessionState& s) { EXPECT_FALSE (s.syncTempo); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new tree for each case means the key under test is the one thing that differs from a
        // plain session.
        auto tree = sessionTree ({ laneNode ("kick") });
        tree.setProperty (c.key, c.value, nullptr);
        c.check (readAccepted (tree));
    }

    // With none of the keys above set, these are the reader's own defaults. An index of -1 goes
    // with no groove chosen from a list, and userKits stays an invalid tree instead of an empty
    // node.
    const auto absent = readAccepted (sessionTree ({ laneNode ("kick") }));
    EXPECT_TRUE (absent.copyImportedSamples);
    EXPECT_EQ (absent.grooveName, "TAKE 1");
    EXPECT_EQ (absent.grooveIndex, -1);
    EXPECT_EQ (absent.uiScale, 1.5f);
    EXPECT_FALSE (absent.userKits.isValid());
}

// A master lane at its defaults is left out of the tree, and one changed setting is enough to
// bring the whole BUS in.
TEST (SessionBus, NeutralMasterWritesNoBus)
{
    SessionState s;
    EXPECT_FALSE (writeSession (s).getChildWithName (ids::busType).isValid());

    s.pattern.master.fxOff = true;
    const auto bus = writeSession (s).getChildWithName (ids::busType);
    ASSERT_TRUE (bus.isValid());
    EXPECT_TRUE ((bool) bus[ids::fxOff]);
    EXPECT_TRUE (bus.getChildWithName (ids::soundModulesType).isValid());
    // Once there is a BUS, the filter, peak, saturate and dust keys are written even at their
    // defaults, since fxOff is the one thing changed here. assist and presetName still stay out
    // until they hold something.
    for (const auto& key : { ids::cutLo, ids::cutHi, ids::cutLoSlope, ids::cutHiSlope, ids::peakF1, ids::peakG1,
                             ids::peakQ1, ids::peakF2, ids::peakG2, ids::peakQ2, ids::saturate, ids::dust })
        EXPECT_TRUE (bus.hasProperty (key)) << key.toString();
    EXPECT_FALSE (bus.hasProperty (ids::assist));
    EXPECT_FALSE (bus.hasProperty (ids::presetName));

    struct Change
    {
        const char* name;
        std::function<void (Lane&)> apply;
    };
    // Each entry touches a different part of the master lane. A part the writer forgot to compare
    // with its default would leave the BUS out, and that setting would be lost on saving.
    const Change changes[] = {
        { "modules", [] (Lane& m) { m.modules.glueAmount = 0.2f; } },
        { "eq", [] (Lane& m) { m.eq.peakG[1] = 0.1f; } },
        { "dust", [] (Lane& m) { m.dust = 0.01f; } },
        { "choice id", [] (Lane& m) { m.assist.id = "hard"; } },
        { "choice flag", [] (Lane& m) { m.assist.flagB = true; } },
        { "dress", [] (Lane& m) { m.dress.reverb = 0.1f; } },
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.name);
        // Starting again from a default session makes sure the BUS comes from this change and not
        // from an earlier one.
        SessionState changed;
        c.apply (changed.pattern.master);
        EXPECT_TRUE (writeSession (changed).getChildWithName (ids::busType).isValid());
    }
}

TEST (SessionBus, SlopesAreClampedAndDefaultToOne)
{
    struct Case
    {
        juce::var slope;
        int expected;
    };
    // Slopes run from 1 to 3, so 0 is raised to 1 and 9 is lowered to 3. The void entry stands for
    // a missing key.
    for (const auto& c : { Case { 0, 1 }, Case { 9, 3 }, Case { 2, 2 }, Case { juce::var(), 1 } })
    {
        SCOPED_TRACE (c.slope.toString());
        auto tree = sessionTree ({ laneNode ("kick") });
        auto bus = node ("BUS", { { "fxOff", true } });
        // Setting a void value would still create the property, so the key has to be left out to
        // test its absence.
        if (! c.slope.isVoid())
            bus.setProperty (ids::cutLoSlope, c.slope, nullptr);
        tree.appendChild (bus, nullptr);
        const auto master = readAccepted (tree).pattern.master;
        EXPECT_EQ (master.eq.cutLoSlope, c.expected);
        // cutHiSlope is not set in any case, so it shows the default beside whatever cutLoSlope
        // was given.
        EXPECT_EQ (master.eq.cutHiSlope, 1);
        EXPECT_TRUE (master.fxOff);
        EXPECT_EQ (master.name, "MASTER");
        // This BUS says nothing about modules, so the mask has to be the one makeMasterLane gives,
        // not an empty one.
        EXPECT_EQ (master.modules.insertedMask, makeMasterLane().modules.insertedMask);
    }
}
