// The roll as the editor runs it, on a real processor with a real pack: the basic lanes, the
// length, tempo and its warning, auto ducking, the caption, transport, and a seeded roll that
// repeats end to end.
#include "RollFixture.h"
#include "core/LaneFactory.h"
#include "grooves/PercussionStyles.h"
#include "grooves/StyleCatalogue.h"
#include "processor/ParameterLayout.h"
#include "processor/AutoDucking.h"
#include "ui/generator/RollCaptions.h"
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
using test::RollRig;

// Gives the first lane with the role, or -1 when there is none, so callers have to check before
// indexing.
int laneOf (const PatternModel& p, Role role)
{
    for (size_t i = 0; i < p.lanes.size(); ++i)
        if (p.lanes[i].role == role)
            return (int) i;
    return -1;
}

float bpmOf (const DuskerProcessor& p)
{
    return fieldsOf (p).parameters.getRawParameterValue (paramid::bpm)->load();
}

// Counts hits, not filled steps, since one step can hold several. Steps beyond the loop's own
// length, 16 to a bar, are left out.
int hitCount (const PatternModel& p)
{
    int n = 0;
    for (const auto& lane : p.lanes)
        for (int s = 0; s < p.bars * 16; ++s)
            n += (int) lane.steps[(size_t) s].size();
    return n;
}
} // namespace

TEST (LoopRoller, AnEmptyLoopGetsKickSnareAndHatFromTheKitInThatOrder)
{
    RollRig rig;
    fieldsOf (*rig.p).pattern.lanes.clear();
    rig.roller->generateLoop();
    auto& lanes = fieldsOf (*rig.p).pattern.lanes;
    // An assertion that stops the test, because the loop below indexes three lanes.
    ASSERT_GE (lanes.size(), 3u);
    const std::pair<Role, const char*> expected[] { { Role::kick, "kick1" }, { Role::snare, "snare1" },
                                                    { Role::closedHat, "hat1" } };
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (lanes[i].role, expected[i].first);
        EXPECT_EQ (lanes[i].sample.sampleId, expected[i].second);
        EXPECT_FALSE (lanes[i].ns);
    }
    EXPECT_GT (hitCount (fieldsOf (*rig.p).pattern), 0);
    EXPECT_TRUE (rig.caption().startsWith ("THIS ROLL: ")) << rig.caption();
    // The newest entry is dereferenced on the next line, so a missing one has to end the test
    // here.
    ASSERT_NE (fieldsOf (*rig.p).undoHistory.newest(), nullptr);
    EXPECT_EQ (fieldsOf (*rig.p).undoHistory.newest()->label, "GENERATE");
    EXPECT_EQ (fieldsOf (*rig.p).takes.size(), 1u);
}

// A roll that cannot be made has to refuse before it changes anything: the caption explains why,
// while lanes, hits and undo history stay as they were.
TEST (LoopRoller, WithoutAPlayableSoundOrRoomTheLoopStaysAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void (DuskerProcessor&)> setUp;
        const char* caption;
    };
    const Case cases[] {
        { "twelve lanes after a percussion roll",
          [] (DuskerProcessor& p) {
              fieldsOf (p).pattern.lanes.clear();
              // Twelve lanes with only a kick among the basic ones: snare and hi-hat are missing
              // and there is no room to add them.
              for (int i = 0; i < 12; ++i)
                  fieldsOf (p).pattern.lanes.push_back (makeLane (i == 0 ? Role::kick : Role::perc));
              // Mode 1 marks the loop as the result of a percussion roll.
              fieldsOf (p).pattern.rollOn = true;
              fieldsOf (p).pattern.rollMode = 1;
          },
          "MAKE ROOM FOR KICK, SNARE AND HI-HAT / REMOVE A LANE, THEN GENERATE" },
        { "no sound in the library",
          [] (DuskerProcessor& p) {
              fieldsOf (p).pattern.lanes.clear();
              fieldsOf (p).library.removePack (test::rollPackId);
              fieldsOf (p).library.rebuild();
          },
          "NO PLAYABLE KICK SOUND / ADD A DRUM KIT, THEN GENERATE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RollRig rig;
        c.setUp (*rig.p);
        // Taken after the set-up, so the comparison covers only what the roll itself does.
        const auto before = rollFingerprint (fieldsOf (*rig.p).pattern);
        const auto lanes = fieldsOf (*rig.p).pattern.lanes.size();
        const auto steps = fieldsOf (*rig.p).undoHistory.undoCount();
        rig.roller->generateLoop();
        EXPECT_EQ (rig.caption(), c.caption);
        EXPECT_EQ (fieldsOf (*rig.p).pattern.lanes.size(), lanes);
        EXPECT_EQ (rollFingerprint (fieldsOf (*rig.p).pattern), before);
        EXPECT_EQ (fieldsOf (*rig.p).undoHistory.undoCount(), steps);
    }
}

TEST (LoopRoller, TheLengthFollowsTheGenreWhenTheSettingsLeaveItOpen)
{
    struct Case
    {
        int family;
        int settingsBars;
        int loopBars;
        int expected;
    };
    // A length in the settings wins over everything, even when it shortens a four-bar loop to 1.
    // With 0 there, a loop of one bar takes the genre's length, 2, 4 or 1 bars for families 0, 6
    // and 7, and a loop that is already three bars long keeps it.
    const Case cases[] { { 0, 0, 1, 2 }, { 6, 0, 1, 4 }, { 7, 0, 1, 1 }, { 0, 0, 3, 3 }, { 0, 1, 4, 1 }, { 7, 3, 1, 3 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.family) + " " + juce::String (c.settingsBars) + " " + juce::String (c.loopBars));
        RollRig rig;
        fieldsOf (*rig.p).rollRecipe.family = c.family;
        fieldsOf (*rig.p).rollRecipe.bars = c.settingsBars;
        fieldsOf (*rig.p).pattern.bars = c.loopBars;
        rig.roller->generateLoop();
        EXPECT_EQ (fieldsOf (*rig.p).pattern.bars, c.expected);
    }
}

TEST (LoopRoller, AKeptTempoOutsideTheStyleShowsTheWarning)
{
    const StyleKey key { 0, 0 };
    const auto range = styleTempo (key);
    const auto hi = (int) range.max, lo = (int) range.min;
    const juce::String name (styleName (key));
    const juce::String dash (juce::CharPointer_UTF8 (" \xe2\x80\x94 "));
    struct Case
    {
        double tempo;
        juce::String expected;
    };
    // Take a range of 80 to 100 as an example. At 200, half time lands on 100, so that is the
    // advice; at 400, half is still 200, so the range is named instead. At 40, double time gives
    // 80. A tempo inside the range, a tempo of 0 and one only 7% above the top give no warning.
    const Case cases[] {
        { 2.0 * hi, juce::String (2 * hi) + " IS FAST FOR " + name + juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x94 \xc2\xbd"))
                        + "x READS IT AT " + juce::String (hi) },
        { 4.0 * hi, juce::String (4 * hi) + " IS FAST FOR " + name + dash + "IT LIVES AT " + juce::String (lo)
                        + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x93")) + juce::String (hi) },
        { lo / 2.0, juce::String (juce::roundToInt (lo / 2.0)) + " IS SLOW FOR " + name + dash + "2x READS IT AT "
                        + juce::String (lo) },
        { (lo + hi) / 2.0, {} },
        { 0.0, {} },
        { 1.07 * hi, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (tempoWarning (key, c.tempo), c.expected) << c.tempo;

    // The roll keeps the tempo and shows the warning instead of the roll caption.
    RollRig rig;
    fieldsOf (*rig.p).rollRecipe.tempoLock = true;
    // Fixes the drummer, so that the roll uses the style the expected text was built for.
    fieldsOf (*rig.p).rollRecipe.variant = 0;
    setPlainParameter (*rig.p, paramid::bpm, (float) (2 * hi));
    rig.roller->generateLoop();
    EXPECT_EQ (rig.caption(), cases[0].expected);
    EXPECT_FLOAT_EQ (bpmOf (*rig.p), (float) (2 * hi));
}

TEST (LoopRoller, APercussionRollPicksATempoOfOneOfTheEnsembleStyles)
{
    // Several seeds, because a single one might land in the right range by chance.
    for (std::uint64_t seed : { 1ull, 99ull, 12345ull })
    {
        SCOPED_TRACE (seed);
        RollRig rig (seed);
        fieldsOf (*rig.p).rollRecipe.generationMode = 1;
        // Style 0 leaves the choice to the roll, which then records the style it took in
        // rollPercussion. The expected tempo range and caption are read from that record.
        fieldsOf (*rig.p).rollRecipe.percussionStyle = 0;
        fieldsOf (*rig.p).rollRecipe.tempoLock = false;
        fieldsOf (*rig.p).pattern.lanes.push_back (makeLane (Role::perc));
        rig.roller->generateLoop();
        const int style = fieldsOf (*rig.p).pattern.rollPercussion;
        EXPECT_GE (style, 18);
        EXPECT_LE (style, 26);
        const auto* spec = percussionStyleSpec (style);
        // The limits below are read through this pointer, so an unknown style must end the test
        // first.
        ASSERT_NE (spec, nullptr);
        EXPECT_GE (bpmOf (*rig.p), spec->tempoMin);
        EXPECT_LE (bpmOf (*rig.p), spec->tempoMax);
        EXPECT_TRUE (rig.caption().startsWith ("THIS ROLL: " + juce::String (percussionStyleName (style)) + " / "))
            << rig.caption();
        // A percussion roll is not written to the shared store.
        EXPECT_TRUE (rig.roller->memory().pendingRolls().empty());
    }
}

TEST (LoopRoller, AHouseRollDucksThePlainHatsUnderTheFirstHeardKick)
{
    RollRig rig;
    fieldsOf (*rig.p).rollRecipe.family = 7;
    fieldsOf (*rig.p).rollRecipe.tempoLock = true;
    setPlainParameter (*rig.p, paramid::bpm, 120.0f);
    auto& lanes = fieldsOf (*rig.p).pattern.lanes;
    for (auto& l : lanes)
        l.ns = false;
    // The new kick pushes the lanes already there down by one, so the audible kick ends up at
    // index 1, the source expected below.
    lanes.insert (lanes.begin(), makeLane (Role::kick));
    lanes[0].muted = true; // not heard: the second kick is the source
    rig.roller->generateLoop();
    const int hat = laneOf (fieldsOf (*rig.p).pattern, Role::closedHat);
    ASSERT_GE (hat, 0);
    const auto& l = fieldsOf (*rig.p).pattern.lanes[(size_t) hat];
    EXPECT_EQ (l.duckSrc, 1);
    EXPECT_FLOAT_EQ (l.duckAmt, 0.35f);
    EXPECT_FLOAT_EQ (l.duckAtk, 0.002f);
    // At 120 BPM a beat lasts 0.5 s, and 0.375 of it is 0.1875 s. A tempo of 0 gives the same
    // release as 120, which avoids a division by zero. At 10 BPM the same share would be 2.25 s,
    // but the release stops at 0.9 s.
    EXPECT_FLOAT_EQ (l.duckRel, 0.1875f);
    EXPECT_FLOAT_EQ (autoDuckRelease (0.0), 0.1875f);
    EXPECT_FLOAT_EQ (autoDuckRelease (10.0), 0.9f);

    // Works on a copy, so the rolled pattern stays untouched. The return value tells whether
    // ducking was applied.
    PatternModel other = fieldsOf (*rig.p).pattern;
    EXPECT_FALSE (applyAutoDucking (other, 0, 120.0));
}

TEST (LoopRoller, ATrapRollGivesEachLoneKickItsOwnChokeAndSwitchesTheHandOff)
{
    RollRig rig;
    fieldsOf (*rig.p).rollRecipe.family = 6;
    for (auto& l : fieldsOf (*rig.p).pattern.lanes)
    {
        l.ns = false;
        // Switched on for every lane beforehand; otherwise the check after the roll could pass
        // without the roll doing anything.
        l.hand.on = true;
    }
    rig.roller->generateLoop();
    EXPECT_EQ (fieldsOf (*rig.p).pattern.bars, 4);
    for (const auto& l : fieldsOf (*rig.p).pattern.lanes)
        EXPECT_FALSE (l.hand.on) << l.name;
}

TEST (LoopRoller, TheTransportStartsOnlyWhenTheRollRunsItsOwnClock)
{
    {
        RollRig rig;
        rig.roller->generateLoop();
        // Only the request flag is read, so no audio has to run for this check.
        EXPECT_TRUE (fieldsOf (*rig.p).playRequest.load());
    }
    {
        RollRig rig;
        rig.p->setSyncTempo (true, false); // the host's transport rules
        rig.roller->generateLoop();
        EXPECT_FALSE (fieldsOf (*rig.p).playRequest.load());
    }
}

TEST (LoopRoller, ASeededRollRepeatsEndToEndAndTheNextOneDiffers)
{
    // Kept outside the loop because each run has its own rig, which is gone when the run ends.
    juce::String text[2], caption[2];
    RollFingerprint print[2];
    for (int run = 0; run < 2; ++run)
    {
        RollRig rig (777);
        for (auto& l : fieldsOf (*rig.p).pattern.lanes)
            l.ns = false;
        rig.roller->generateLoop();
        // Saved before the second roll, so the text compared at the end holds the first roll only.
        // Any value in it that differed between runs with the same seed would show up there.
        ASSERT_TRUE (rig.roller->memory().save());
        text[run] = rig.root.dataRoot().getChildFile ("Recent rolls.json").loadFileAsString();
        caption[run] = rig.caption();
        print[run] = rollFingerprint (fieldsOf (*rig.p).pattern);

        // A second roll in the same instance, with the first one remembered, rolls another loop.
        const auto first = rollBars (print[run], fieldsOf (*rig.p).pattern.bars);
        rig.roller->generateLoop();
        // Every new bar is held against every old one, not just the bar at the same position, so a
        // bar that merely moved also counts as a repeat. Only the groups compared for the rolled
        // style matter.
        for (const auto& bar : rollBars (rollFingerprint (fieldsOf (*rig.p).pattern), fieldsOf (*rig.p).pattern.bars))
            for (const auto& old : first)
                EXPECT_FALSE (barRepeats (bar, old, comparedGroups (fillRollRequest (*rig.p, rolledStyleKey (fieldsOf (*rig.p).pattern)))));
    }
    // Two empty files would be equal too, so the comparison means something only when there is
    // text.
    EXPECT_TRUE (text[0].isNotEmpty());
    EXPECT_EQ (text[0], text[1]);
    EXPECT_EQ (caption[0], caption[1]);
    EXPECT_EQ (print[0], print[1]);
}

TEST (LoopRoller, WithoutAKitTheRollWaitsOrSendsTheUserToTheLibrary)
{
    RollRig rig;
    EXPECT_TRUE (rig.roller->ensureRollKit());

    fieldsOf (*rig.p).library.removePack (test::rollPackId);
    fieldsOf (*rig.p).library.rebuild();
    fieldsOf (*rig.p).kitPackId = {};
    // Starts at a value none of the checks expect, so a callback that never came would be noticed.
    int waitState = -1;
    bool waitFlag = false;
    rig.roller->editor.setKitWait = [&] (int state, float, bool flag) { waitState = state; waitFlag = flag; };
    EXPECT_FALSE (rig.roller->ensureRollKit());
    EXPECT_EQ (rig.caption(), "PICK A KIT TO ROLL WITH");
    // The roll only shows the hint; it does not open the library by itself.
    EXPECT_EQ (rig.openedLibrary, 0);

    // With a download under way the same call waits instead of asking for a kit. It still returns
    // false, since there is nothing to roll with yet.
    rig.roller->editor.downloadSummary = [] { return std::make_pair (juce::String ("1 PACK"), 0.4f); };
    EXPECT_FALSE (rig.roller->ensureRollKit());
    EXPECT_EQ (rig.caption(), "ROLLS WHEN THE KIT LANDS");
    EXPECT_EQ (waitState, 2);
    EXPECT_TRUE (waitFlag);

    rig.roller->editor.downloadSummary = {};
    // Once the download is gone without a kit, the wait state falls back and the postponed roll is
    // dropped, so it cannot start unexpectedly later.
    rig.roller->refreshKitWait();
    EXPECT_EQ (waitState, 1);
    EXPECT_FALSE (rig.roller->rollWhenKitLands);
}

TEST (LoopRoller, WithKitsListedButNoneCurrentTheRollLoadsOneOntoTheLanes)
{
    RollRig rig;
    fieldsOf (*rig.p).kitPackId = {};
    fieldsOf (*rig.p).pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare) };
    // An external file on the kick lane shows that loading the kit replaces the user's own sample
    // too, not just empty lanes.
    fieldsOf (*rig.p).pattern.lanes[0].sample = { {}, {}, "/nowhere/own kick.wav", true };
    ASSERT_TRUE (rig.roller->ensureRollKit());
    // Has to hold before the first kit is read from the list below.
    ASSERT_EQ (rig.p->currentKitIndex(), 0);
    const auto& kit = fieldsOf (*rig.p).library.getKits()[0];
    for (const auto& lane : fieldsOf (*rig.p).pattern.lanes)
    {
        SCOPED_TRACE (lane.name);
        EXPECT_EQ (lane.sample.packId, kit.packId) << "every lane takes the kit's sound";
        EXPECT_FALSE (lane.sample.isExternal);
    }
}

TEST (LoopRoller, NewSoundsBringAKitOfTheGenreWhenTheCurrentOneCannotMakeABeat)
{
    struct Case { const char* name; const char* current; bool varySounds; const char* after; };
    // Only the first case changes kits: sounds may vary and the current kit has nothing but a
    // kick. A complete kit stays, and with varySounds off even the incomplete one does.
    const Case cases[] = {
        { "a kick-only kit gives way", "test.extra1", true, test::rollPackId },
        { "a whole kit of the genre stays", test::rollPackId, true, test::rollPackId },
        { "kept sounds keep the kit", "test.extra1", false, "test.extra1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RollRig rig (99, 1);
        const int row = fieldsOf (*rig.p).library.indexOfKit (c.current, "k1");
        ASSERT_GE (row, 0);
        ASSERT_TRUE (rig.p->loadKit (row));
        fieldsOf (*rig.p).varySounds = c.varySounds;
        // Counted after loading the kit, so whatever that adds to the history is not charged to
        // the roll.
        const auto stepsBefore = fieldsOf (*rig.p).undoHistory.undoCount();
        rig.roller->generateLoop();
        EXPECT_EQ (fieldsOf (*rig.p).kitPackId, c.after);
        EXPECT_LE (fieldsOf (*rig.p).undoHistory.undoCount(), stepsBefore + 2) << "the roll is one step after the first take";
        // A single undo has to bring back the kit together with the loop. If the kit change were a
        // step of its own, the earlier kit would not be back yet.
        rig.p->undo();
        EXPECT_EQ (fieldsOf (*rig.p).kitPackId, c.current) << "undo goes back before the roll, kit and all";
    }
}

TEST (RollCaptions, TheLoopsStyleAndTempo)
{
    PatternModel p;
    // Without a roll there is no style to name, so the caption is the rounded tempo alone, or
    // empty when the tempo is not wanted.
    EXPECT_EQ (tempoCaptionFor (p, 92.4, true), "92 BPM");
    EXPECT_EQ (tempoCaptionFor (p, 92.4, false), "");
    p.rollOn = true;
    p.rollMode = 1;
    p.rollPercussion = 19;
    EXPECT_EQ (tempoCaptionFor (p, 110.0, true), juce::String (percussionStyleName (19)) + " / 110 BPM");
    p.rollMode = 0;
    p.rollFamily = 6;
    p.rollVariant = 200; // clamped to the family's drummers
    // The expected label goes through rolledStyleKey as well, so the caption has to resolve a
    // variant of 200 in the same way.
    EXPECT_EQ (tempoCaptionFor (p, 140.0, false), styleLabel (rolledStyleKey (p)));
    EXPECT_TRUE (tempoCaptionFor (p, 140.0, true).endsWith (juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 140 BPM"))));
}
} // namespace dusker
