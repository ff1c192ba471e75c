// The roll settings operations on a real processor: what each stores, the undo label of each
// change, and the changes that leave a setting as it was.
#include "RollFixture.h"
#include "core/LaneFactory.h"
#include "ui/shared/RetryBackoff.h"
#include "ui/generator/RollSettingsOps.h"
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
using test::RollRig;

// Adds the settings operations to the roll fixture, with seed 1 and four extra packs, enough to
// try a fourth kit where three are allowed. The operations refer to the processor, which exists by
// then because the base is constructed first.
struct OpsRig : RollRig
{
    OpsRig() : RollRig (1, 4)
    {
        // Captions from the operations go into the same list as the roller's, so caption() returns
        // the latest from either.
        ops.hooks.caption = [this] (const juce::String& t) { captions.add (t); };
        ops.hooks.settingsChanged = [this] { ++marks; };
    }
    juce::String lastLabel() const
    {
        const auto* top = fieldsOf (*p).undoHistory.newest();
        // An empty history has no newest entry, which reads here as an empty label.
        return top == nullptr ? juce::String() : top->label;
    }
    int steps() const { return fieldsOf (*p).undoHistory.undoCount(); }

    RollSettingsOps ops { *p };
    int marks = 0;
};
} // namespace

TEST (RollSettingsOps, GenreAndPercussionStylesStepThroughTheirCycles)
{
    struct Case
    {
        const char* name;
        std::uint8_t mode;
        int style;
        int family;
        int step;
        std::uint8_t expectedMode;
        int expectedStyle;
        int expectedFamily;
        const char* label;
    };
    // One call steps through either cycle, depending on the mode. Percussion wraps backwards from
    // 0 to 28, and a style outside the cycle, such as 3, enters it at 18. Genres wrap from 7 to 0,
    // and family 2 steps as if it were 0, so the next one is 4.
    const Case cases[] {
        { "any feel back to shimmer", 1, 0, 0, -1, 1, 28, 0, "PERCUSSION / SHIMMER" },
        { "outside the cycle to afro house", 1, 3, 0, 1, 1, 18, 0, "PERCUSSION / AFRO HOUSE" },
        { "house on to boom bap", 0, 0, 7, 1, 0, 0, 0, "BOOM BAP \xc2\xb7 ANY" },
        { "dusty counts as boom bap", 0, 0, 2, 1, 0, 0, 4, "JAZZ \xc2\xb7 ANY" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OpsRig rig;
        fieldsOf (*rig.p).rollRecipe.generationMode = c.mode;
        fieldsOf (*rig.p).rollRecipe.percussionStyle = (std::uint8_t) c.style;
        fieldsOf (*rig.p).rollRecipe.family = c.family;
        // Starts with a chosen drummer so that the check for -1 shows that stepping to another
        // genre clears it.
        fieldsOf (*rig.p).rollRecipe.variant = 1;
        rig.ops.cyclePercussionStyle (c.step);
        EXPECT_EQ (fieldsOf (*rig.p).rollRecipe.generationMode, c.expectedMode);
        if (c.expectedMode == 1)
        {
            EXPECT_EQ (fieldsOf (*rig.p).rollRecipe.percussionStyle, c.expectedStyle);
        }
        else
        {
            EXPECT_EQ (fieldsOf (*rig.p).rollRecipe.family, c.expectedFamily);
            EXPECT_EQ (fieldsOf (*rig.p).rollRecipe.variant, -1);
        }
        EXPECT_EQ (rig.lastLabel(), juce::String (juce::CharPointer_UTF8 (c.label)));
        // One change must notify once, whichever cycle it went through.
        EXPECT_EQ (rig.marks, 1);
    }
}

TEST (RollSettingsOps, ChoosingTrapFromElsewhereSetsFourBarsAndABadDrummerMeansAny)
{
    OpsRig rig;
    fieldsOf (*rig.p).rollRecipe.bars = 2;
    // Arriving at trap raises the bars from 2 to 4, and 99, which names no drummer, is stored as
    // -1.
    rig.ops.setGenre (6, 99);
    EXPECT_EQ (fieldsOf (*rig.p).rollRecipe.bars, 4);
    EXPECT_EQ (fieldsOf (*rig.p).rollRecipe.variant, -1);
    fieldsOf (*rig.p).rollRecipe.bars = 2;
    rig.ops.setGenre (6, 1); // trap again: bars stay
    EXPECT_EQ (fieldsOf (*rig.p).rollRecipe.bars, 2);
    EXPECT_EQ (fieldsOf (*rig.p).rollRecipe.variant, 1);
    // The count is taken after the previous change, so a repeat of the same genre and drummer must
    // leave it as it is.
    const auto steps = rig.steps();
    rig.ops.setGenre (6, 1); // nothing changes, no step
    EXPECT_EQ (rig.steps(), steps);

    rig.ops.setPercussionStyle (20);
    // Coming from percussion counts as arriving at trap even though trap was the last genre
    // chosen, so the single bar becomes four.
    fieldsOf (*rig.p).rollRecipe.bars = 1;
    rig.ops.setGenre (6, 1); // from percussion mode
    EXPECT_EQ (fieldsOf (*rig.p).rollRecipe.bars, 4);
    EXPECT_EQ (fieldsOf (*rig.p).rollRecipe.generationMode, 0);
}

TEST (RollSettingsOps, AmountsAreClampedAndUnknownOrEqualOnesDoNothing)
{
    struct Case
    {
        int which;
        float value;
        float RollSettings::*field;
        float expected;
        bool stepped;
    };
    // Fills stop at 1, so 1.7 becomes 1.0, while the lean runs down to -1, so -3 becomes -1.
    // Setting a lean of 0 to 0 adds no undo step. Number 3 belongs to no amount, so the fills keep
    // their 0.5.
    const Case cases[] {
        { 2, 1.7f, &RollSettings::fills, 1.0f, true },
        { 4, -3.0f, &RollSettings::leanSwing, -1.0f, true },
        { 5, 0.25f, &RollSettings::leanTolva, 0.25f, true },
        { 6, 0.0f, &RollSettings::leanLoose, 0.0f, false },
        { 7, 0.5f, &RollSettings::hit, 0.5f, true },
        { 3, 0.9f, &RollSettings::fills, 0.5f, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.which);
        OpsRig rig;
        const auto steps = rig.steps();
        rig.ops.setRollAmount (c.which, c.value);
        // The member pointer lets each row name the setting it expects to change, or to stay.
        EXPECT_FLOAT_EQ (fieldsOf (*rig.p).rollRecipe.*c.field, c.expected);
        EXPECT_EQ (rig.steps() > steps, c.stepped);
    }
}

TEST (RollSettingsOps, EachSwitchIsOneStepWithItsLabel)
{
    struct Case
    {
        const char* name;
        std::function<void (RollSettingsOps&)> act;
        const char* label;
    };
    // Each row starts from a new rig, so its label describes a change from the default settings. A
    // request for 7 bars is stored as 4, as its label shows.
    const Case cases[] {
        { "one bar", [] (RollSettingsOps& o) { o.setRollBars (1); }, "GENERATE 1 BAR" },
        { "three bars", [] (RollSettingsOps& o) { o.setRollBars (7); }, "GENERATE 4 BARS" },
        { "tempo unlocked", [] (RollSettingsOps& o) { o.toggleTempoLock(); }, "VARY TEMPO" },
        { "keep sounds", [] (RollSettingsOps& o) { o.setNewSounds (false); }, "KEEP SOUNDS" },
        { "deck off", [] (RollSettingsOps& o) { o.setRollColour (false); }, "DECK OFF" },
        { "ducking off", [] (RollSettingsOps& o) { o.toggleAutoDucking(); }, "AUTO DUCKING OFF" },
        { "percussion", [] (RollSettingsOps& o) { o.setPercussionStyle (0); }, "PERCUSSION / ANY FEEL" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OpsRig rig;
        const auto steps = rig.steps();
        c.act (rig.ops);
        EXPECT_EQ (rig.lastLabel(), c.label);
        EXPECT_EQ (rig.steps(), steps + 1);
        // One undo must bring the count back to where it was, so a switch may not record its
        // change in several steps.
        rig.p->undo();
        EXPECT_EQ (fieldsOf (*rig.p).undoHistory.undoCount(), steps);
    }
}

TEST (RollSettingsOps, TheTempoLockStaysWhileTheHostsTempoIsFollowed)
{
    OpsRig rig;
    rig.p->setSyncTempo (true, false);
    const auto steps = rig.steps();
    // While the host sets the tempo the toggle does nothing: the lock stays on and no undo step is
    // added.
    rig.ops.toggleTempoLock();
    EXPECT_TRUE (fieldsOf (*rig.p).rollRecipe.tempoLock);
    EXPECT_EQ (rig.steps(), steps);
}

TEST (RollSettingsOps, AtMostThreeKitsRollAndAChosenOneIsTakenOut)
{
    OpsRig rig;
    // A key is the pack id, a colon and the kit id. The kits are added in this order, and the
    // chosen list must keep it.
    const juce::StringArray keys { "test.extra1:k1", "test.extra2:k1", "test.extra3:k1" };
    for (const auto& k : keys)
        rig.ops.toggleRollWith (k);
    EXPECT_EQ (rig.ops.chosenRollKeys(), keys);
    EXPECT_EQ (rig.lastLabel(), "ROLL WITH TEST KIT");
    const auto steps = rig.steps();
    // A fourth kit is refused with a caption and without an undo step; it does not push out an
    // earlier choice.
    rig.ops.toggleRollWith ("test.extra4:k1");
    EXPECT_EQ (rig.caption(), "THREE ALREADY / TAKE ONE OUT FIRST");
    EXPECT_EQ (rig.steps(), steps);
    // Toggling a key that is already chosen removes it, and the two others keep their order.
    rig.ops.toggleRollWith ("test.extra2:k1");
    EXPECT_EQ (rig.ops.chosenRollKeys(), (juce::StringArray { "test.extra1:k1", "test.extra3:k1" }));
    EXPECT_EQ (rig.lastLabel(), "TAKE TEST KIT OUT OF THE ROLL");
    // The roll now draws its new lanes from the chosen kits' packs only.
    const auto scope = rig.p->soundSourcesFor (fieldsOf (*rig.p).rollRecipe);
    EXPECT_TRUE (scope.restricted);
    EXPECT_EQ (scope.packIds, (juce::StringArray { "test.extra1", "test.extra3" }));
    // An empty list lifts the restriction in one step, and the label passed in reaches the undo
    // history in capitals.
    rig.ops.setRollWith ({}, "Roll with any kit");
    EXPECT_TRUE (rig.ops.chosenRollKeys().isEmpty());
    EXPECT_EQ (rig.lastLabel(), "ROLL WITH ANY KIT");

    // The choice is kept per generation style: percussion has a list of its own.
    rig.ops.toggleRollWith ("test.extra1:k1");
    rig.ops.setPercussionStyle (18);
    EXPECT_TRUE (rig.ops.chosenRollKeys().isEmpty());
    rig.ops.setGenre (2, -1); // dusty shares boom bap's list
    EXPECT_EQ (rig.ops.chosenRollKeys(), (juce::StringArray { "test.extra1:k1" }));
}

TEST (RollSettingsOps, TheLibraryKitBecomesAnEntryWithItsSoundCounts)
{
    OpsRig rig;
    const auto& kits = fieldsOf (*rig.p).library.getKits();
    ASSERT_FALSE (kits.empty());
    // Searched by pack because the four extra packs are in the library too, so the first kit may
    // be one of theirs.
    const auto found = std::find_if (kits.begin(), kits.end(), [] (const LibraryKit& k) { return k.packId == test::rollPackId; });
    ASSERT_NE (found, kits.end());
    const auto key = rollWithKey (*found);
    EXPECT_EQ (key, juce::String (test::rollPackId) + ":k1");
    // The first key matches no kit and is skipped without leaving a blank entry, so one entry
    // comes back for two keys.
    const auto entries = rig.ops.rollWithEntries ({ "nobody:NOTHING", key });
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].name, "TEST KIT");
    EXPECT_EQ (entries[0].counts[0], 1); // kick
    EXPECT_EQ (entries[0].counts[2], 1); // hats
    EXPECT_EQ (entries[0].counts[6], 1); // percussion
    EXPECT_FALSE (entries[0].isCollection);
}
} // namespace dusker

namespace dusker
{
TEST (RollSettingsOps, TheToursFirstKitGoesOnEveryLaneOnlyWhileNoKitIsCurrent)
{
    struct Case { const char* name; bool kitCurrent; const char* pack; bool loaded; };
    // Loading needs both conditions: no current kit and a pack that the library has. The last row
    // leaves the kit empty, so its refusal can come only from the missing pack.
    const Case cases[] = {
        { "no kit yet", false, "test.extra2", true },
        { "a kit is current", true, "test.extra2", false },
        { "a pack the library lacks", false, "test.gone", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OpsRig rig;
        if (! c.kitCurrent)
            fieldsOf (*rig.p).kitPackId = {};
        fieldsOf (*rig.p).pattern.lanes = { makeLane (Role::kick), makeLane (Role::kick) };
        // The first lane starts with a sound from outside the packs, which shows whether the kit
        // replaced it or left it alone.
        fieldsOf (*rig.p).pattern.lanes[0].sample = { {}, {}, "/nowhere/own kick.wav", true };
        int refreshed = 0;
        rig.ops.hooks.refreshSequencer = [&refreshed] { ++refreshed; };
        EXPECT_EQ (rig.ops.selectKitOfPack (c.pack), c.loaded);
        // The sequencer is refreshed once after a load and not at all after a refusal.
        EXPECT_EQ (refreshed, c.loaded ? 1 : 0);
        const auto& lane = fieldsOf (*rig.p).pattern.lanes[0];
        if (c.loaded)
        {
            EXPECT_EQ (fieldsOf (*rig.p).kitPackId, c.pack);
            EXPECT_TRUE (fieldsOf (*rig.p).kitChosen);
            EXPECT_EQ (lane.sample, (SampleRef { c.pack, "kick", {}, false })) << "sparing nothing, not even an own sound";
        }
        else
        {
            // After a refusal the current kit must be what it was before: the fixture's pack, or
            // none where the case cleared it.
            EXPECT_EQ (fieldsOf (*rig.p).kitPackId, c.kitCurrent ? test::rollPackId : "");
            EXPECT_TRUE (lane.sample.isExternal);
        }
    }
}

TEST (RetryBackoff, WaitsDoubleWithJitterUpToTheCap)
{
    RetryBackoff backoff;
    backoff.base = 100.0;
    backoff.cap = 1000.0;
    double r = 0.0;
    // Jitter comes from r by reference, so each step below can choose it.
    backoff.random = [&r] { return r; };
    struct Step
    {
        double r, expected;
    };
    // The wait is base doubled per try, limited by the cap, then multiplied by 0.75 to 1.25 as r
    // goes from 0 to 1. The second is 200 * 1.25 = 250 and the fourth 800 * 0.75 = 600. The fifth
    // would be 1600 but is cut to 1000, giving 750. Jitter comes after the cap, so the sixth wait,
    // 1250, exceeds it.
    const Step steps[] { { 0.0, 75.0 }, { 1.0, 250.0 }, { 0.5, 400.0 }, { 0.0, 600.0 }, { 0.0, 750.0 }, { 1.0, 1250.0 } };
    for (const auto& s : steps)
    {
        r = s.r;
        EXPECT_DOUBLE_EQ (backoff.next (0.0), s.expected) << backoff.tries;
    }
    backoff.tries = 40; // the doubling stops at 12 tries
    // The result is a point in time, the argument plus the wait. Here r is still 1 from the last
    // step, so the wait is the capped 1000 times 1.25.
    EXPECT_DOUBLE_EQ (backoff.next (10.0), 10.0 + 1.25 * 1000.0);
}
} // namespace dusker
