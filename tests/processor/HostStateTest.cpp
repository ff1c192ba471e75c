/*
 * Checks how the processor saves its state for a host and takes it back. A SessionState goes
 * through stateWith and stateBlock into the bytes a host would keep, and load hands them to
 * setStateInformation; saved and sessionOf go the other way. On the message thread a state is
 * applied at once, while one from another thread is parked until the message loop runs.
 * Parameters, session and automatic mix analysis travel in one tree, but each may be absent or
 * refused with its own consequence. Several tests count opened sessions or undo steps, since a
 * restore must neither be lost nor open needlessly.
 */
#include <gtest/gtest.h>
#include "AutoMixSupport.h"
#include "ProcessorTestSupport.h"
#include "TempDataRoot.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "processor/DuskerProcessor.h"
#include "processor/HostStateSize.h"
#include "core/LaneFactory.h"
#include <cmath>
#include <functional>
#include <iostream>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
class HostStateTest : public ::testing::Test
{
protected:
    // Declared before the processor, so it is in place when the processor is built and outlives
    // it.
    test::TempDataRoot root;
    DuskerProcessor p;

    float raw (const char* id) { return fieldsOf (p).parameters.getRawParameterValue (id)->load(); }
    void setRaw (const char* id, float value)
    {
        auto* param = fieldsOf (p).parameters.getParameter (id);
        // The parameter expects a value within 0..1, so the plain one, such as 133 for the tempo,
        // is converted first.
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    juce::MemoryBlock saved()
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }
    void load (const juce::MemoryBlock& block) { p.setStateInformation (block.getData(), (int) block.getSize()); }

    // A state tree holding the parameters of p and the given session.
    juce::ValueTree stateWith (const SessionState& session)
    {
        juce::ValueTree tree ("DUSKER_STATE");
        tree.appendChild (fieldsOf (p).parameters.copyState(), nullptr);
        tree.appendChild (writeSession (session), nullptr);
        return tree;
    }
    juce::ValueTree sessionOf (const juce::MemoryBlock& block)
    {
        return treeOfBlock (block).getChildWithName ("DUSKER_SESSION");
    }
};

// The state handovers between a host thread and the message thread (run under ThreadSanitizer).
using HostStateThreads = HostStateTest;
} // namespace

TEST_F (HostStateTest, BlockRoundTripsSessionParametersAndAnalysis)
{
    fieldsOf (p).pattern.lanes.push_back (makeLane (Role::clap));
    fieldsOf (p).pattern.lanes[0].steps[3].push_back (Hit {});
    fieldsOf (p).takeName = "NIGHT";
    fieldsOf (p).midiLearn.setLearnedController (4, 21);
    p.patternChanged();
    setRaw ("bpm", 133.0f);
    const auto analysis = test::finishedAnalysis();
    ASSERT_FALSE (analysis.isEmpty());
    p.publishAutoMixResult (automix::restoreResult (analysis));
    ASSERT_NE (p.currentAutoMixResult(), nullptr);

    const auto block = saved();
    const auto* bytes = static_cast<const std::uint8_t*> (block.getData());
    // The block starts with the four characters VC2! read as a little-endian number, followed by
    // the length of the text. The length leaves out nine bytes: the eight of this header and one
    // closing byte.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);

    test::TempDataRoot otherRoot;
    DuskerProcessor other;
    other.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_FLOAT_EQ (fieldsOf (other).parameters.getRawParameterValue ("bpm")->load(), 133.0f);
    // The three lanes of a new processor and the clap added above.
    EXPECT_EQ (fieldsOf (other).pattern.lanes.size(), 4u);
    EXPECT_EQ (fieldsOf (other).takeName, "NIGHT");
    EXPECT_EQ (fieldsOf (other).midiLearn.learnedController (4), 21);
    // Saved again before anything asks for the result, the analysis goes back as it came.
    juce::MemoryBlock again;
    other.getStateInformation (again);
    EXPECT_TRUE (sessionOf (again).isEquivalentTo (sessionOf (block)));
    const auto againTree = treeOfBlock (again);
    const auto* carried = againTree.getProperty ("autoMixAnalysis").getBinaryData();
    ASSERT_NE (carried, nullptr);
    EXPECT_EQ (*carried, analysis);
    ASSERT_NE (other.currentAutoMixResult(), nullptr);
    EXPECT_EQ (other.currentAutoMixResult()->analysis, analysis);
}

// A state from the host becomes the base of the undo history and does not start the notice that
// would tell the host of a change, since the host already has what it just sent.
TEST_F (HostStateTest, FromTheHostOneBaseStateAndNoNotice)
{
    fieldsOf (p).pattern.lanes[0].steps[0].push_back (Hit {});
    const auto block = stateBlock (stateWith ([&] { SessionState s; s.pattern = fieldsOf (p).pattern; return s; }()));
    load (block);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 1);
    EXPECT_FALSE (fieldsOf (p).hostDirtyNotice.isTimerRunning());
    EXPECT_TRUE (fieldsOf (p).sessionOpened);

    // The same state from a take file: one undo step, and the editor's layout stays.
    fieldsOf (p).uiScale = 1.25f;
    SessionState s;
    // Unlike the scale set on the processor just before, this one comes with the file and must not
    // win.
    s.uiScale = 2.0f;
    EXPECT_TRUE (p.loadStateTree (stateWith (s), true, false));
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 2);
    EXPECT_FLOAT_EQ (fieldsOf (p).uiScale, 1.25f);
}

// A session read from a tree may hold any number, so opening it brings each value into the range
// the rest of the program relies on. An index without a take becomes -1, while the others go to
// the nearest limit: 200 percent becomes 100 and a repeat rate of 0 becomes 0.08.
TEST_F (HostStateTest, OpeningClampsSessionValues)
{
    SessionState s;
    s.takes.resize (2);
    s.currentTake = 5;
    s.rollNumber = 0;
    s.varyPercent = 200;
    s.repeatRate = 0.0f;
    s.clickDiv = 2.0f;
    s.padVel = 0.0f;
    s.humanizeSeed = 5;
    s.probSeed = 7;
    // Two parameters claim controller 10, and one controller drives one parameter, so density
    // loses it to ghosts. The tapeMix link is not among those saved again below.
    s.midiLinks = { { "density", 10 }, { "ghosts", 10 }, { "tapeMix", 11 } };
    ASSERT_TRUE (p.loadStateTree (stateWith (s), false, true));
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, -1);
    EXPECT_EQ (fieldsOf (p).rollNumber, 1);
    EXPECT_EQ (fieldsOf (p).varyPercent, 100);
    EXPECT_FLOAT_EQ (fieldsOf (p).padInput.repeatRateSteps(), 0.08f);
    // The metronome holds the click value 2 as division 1; the save further down turns it back
    // into 2, so the two forms must stay in step.
    EXPECT_EQ (fieldsOf (p).metronome.division.load(), 1);
    EXPECT_FLOAT_EQ (fieldsOf (p).padInput.settings().padVel, 0.05f);
    EXPECT_EQ (p.playFeel().humanizeSeed, 5u);
    EXPECT_EQ (p.playFeel().chanceSeed, 7u);
    EXPECT_EQ (fieldsOf (p).midiLearn.learnedController (0), -1); // the later link keeps the controller
    EXPECT_EQ (fieldsOf (p).midiLearn.learnedController (1), 10);

    SessionState back;
    ASSERT_TRUE (readSession (sessionOf (saved()), back));
    EXPECT_FLOAT_EQ (back.clickDiv, 2.0f);
    ASSERT_EQ (back.midiLinks.size(), 1u);
    EXPECT_EQ (back.midiLinks[0].param, "ghosts");
}

// A tree may be the bare parameters or lack its session. The parameters are then applied and the
// session fields stay as they are; loadStateTree still answers false, so its result does not mean
// that nothing changed.
TEST_F (HostStateTest, BareParameterTreesAndTreesWithoutSession)
{
    fieldsOf (p).takeName = "KEEP";
    fieldsOf (p).kitId = "kit";
    juce::ValueTree params = fieldsOf (p).parameters.copyState();
    for (auto child : params)
        if (child["id"] == "swing")
            child.setProperty ("value", 0.5, nullptr);
        else if (child["id"] == "bpm")
            child.setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
    // Set after the copy was taken, so the live tempo is 150 while the tree holds no number.
    // Ending at 92 shows that the default was applied and the live value was not just left alone.
    setRaw ("bpm", 150.0f);
    load (stateBlock (params));
    EXPECT_FLOAT_EQ (raw ("swing"), 0.5f);
    EXPECT_FLOAT_EQ (raw ("bpm"), 92.0f); // not a number: the default
    EXPECT_EQ (fieldsOf (p).takeName, "KEEP");
    EXPECT_EQ (fieldsOf (p).kitId, "kit");

    juce::ValueTree noSession ("DUSKER_STATE");
    auto moreParams = fieldsOf (p).parameters.copyState();
    for (auto child : moreParams)
        if (child["id"] == "ghosts")
            child.setProperty ("value", 0.25, nullptr);
    noSession.appendChild (moreParams, nullptr);
    EXPECT_FALSE (p.loadStateTree (noSession, false, true));
    EXPECT_FLOAT_EQ (raw ("ghosts"), 0.25f);
    EXPECT_FALSE (p.loadStateTree (juce::ValueTree ("OTHER"), false, true));
}

// A block that cannot be read must leave the open session alone, because the host gives no second
// chance to get it back. The cases fail at different stages: the header, the XML text, and the
// limits on nesting and doctypes.
TEST_F (HostStateTest, RefusedBlocksLeaveTheSessionUntouched)
{
    fieldsOf (p).takeName = "LIVE";
    const auto good = stateBlock (stateWith (SessionState {}));
    // Builds a block by hand with a correct header, so that a refusal is down to the text. The
    // length counts UTF-8 bytes, not characters, and is stored little-endian on any machine.
    auto withText = [] (const juce::String& text)
    {
        juce::MemoryBlock b;
        b.append ("VC2!", 4);
        const auto length = (std::uint32_t) text.getNumBytesAsUTF8();
        const auto le = juce::ByteOrder::swapIfBigEndian (length);
        b.append (&le, 4);
        b.append (text.toRawUTF8(), length);
        b.append ("", 1);
        return b;
    };
    // This block and the next differ from a readable one in a single header field each, so nothing
    // else can be the reason for the refusal.
    juce::MemoryBlock badMagic = good;
    static_cast<char*> (badMagic.getData())[0] = 'X';
    juce::MemoryBlock zeroLength = good;
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);
    const auto deep = juce::String::repeatedString ("<a>", 200) + juce::String::repeatedString ("</a>", 200);

    struct Case { const char* name; juce::MemoryBlock block; };
    const Case cases[] = {
        { "too short", juce::MemoryBlock ("VC2!1234", 8) },
        { "wrong magic", badMagic },
        { "zero length", zeroLength },
        { "not xml", withText ("hello there") },
        { "too deep", withText ("<DUSKER_STATE>" + deep + "</DUSKER_STATE>") },
        { "doctype", withText ("<!DOCTYPE x><DUSKER_STATE/>") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        load (c.block);
        EXPECT_EQ (fieldsOf (p).takeName, "LIVE");
    }
    // The size claims 100 bytes behind a null pointer, so the pointer has to be checked before the
    // header is read.
    p.setStateInformation (nullptr, 100);
    EXPECT_EQ (fieldsOf (p).takeName, "LIVE");
}

// Outside the message thread a state is only stored. The second takes the place of the first,
// which is never opened, and a save asked for meanwhile returns the parked state, because the live
// session is by then out of date.
TEST_F (HostStateThreads, OffMessageThreadStatesAreParkedAndAppliedLater)
{
    SessionState first, second;
    first.grooveName = "FIRST";
    second.grooveName = "SECOND";
    const auto firstBlock = stateBlock (stateWith (first));
    const auto secondBlock = stateBlock (stateWith (second));

    juce::MemoryBlock askedBack;
    onWorkerThread ([&]
    {
        load (firstBlock);
        load (secondBlock);
        p.getStateInformation (askedBack);
    });
    // The test runs on the message thread and has not dispatched anything yet, so the parked state
    // cannot have been opened.
    EXPECT_EQ (fieldsOf (p).takeName, "TAKE 1"); // not yet live
    EXPECT_TRUE (treeOfBlock (askedBack).isEquivalentTo (treeOfBlock (secondBlock)));

    ASSERT_TRUE (runMessageLoopUntil ([&] { return fieldsOf (p).takeName == "SECOND"; }));
    // One undo step shows that just the second state was opened; both in turn would not be told
    // apart by the name alone.
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 1);
    juce::MemoryBlock live;
    p.getStateInformation (live);
    EXPECT_EQ (sessionOf (live)["grooveName"].toString(), "SECOND");
}

// Off the message thread the text is kept as it came, poison and all, until the session opens;
// only then is the poison left out.
TEST_F (HostStateThreads, ParkedStatesKeepWhatOpeningCleansAway)
{
    SessionState s;
    s.pattern.lanes = { makeLane (Role::kick) };
    auto tree = stateWith (s);
    // Put into the tree as text after the session was written, since this is how a damaged file
    // would carry it.
    tree.getChildWithName ("DUSKER_SESSION").getChildWithName ("LANES").getChild (0).setProperty ("level", "nan", nullptr);
    const auto block = stateBlock (tree);

    juce::MemoryBlock askedBack;
    onWorkerThread ([&]
    {
        load (block);
        p.getStateInformation (askedBack);
    });
    // Compared byte for byte: the parked block goes back without being read and written anew.
    EXPECT_EQ (askedBack, block);

    // A new processor has three lanes, so a single one tells that the parked session has opened.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return fieldsOf (p).pattern.lanes.size() == 1; }));
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].level, -6.0f);
    const auto lane = sessionOf (saved()).getChildWithName ("LANES").getChild (0);
    EXPECT_EQ (lane["level"].toString(), "-6.0");
}

// A worker cannot read the live fields while the message thread may be editing them, so it is
// served the copy made at the last commit. pushUndoStep makes that copy; an edit without it stays
// out of saves from other threads until the next commit.
TEST_F (HostStateThreads, OffMessageThreadSaveServesTheLastCommittedSession)
{
    fieldsOf (p).takeName = "COMMITTED";
    p.pushUndoStep();
    fieldsOf (p).takeName = "HALF-EDITED"; // an edit on the message thread, not yet committed
    juce::MemoryBlock block;
    onWorkerThread ([&] { p.getStateInformation (block); });
    EXPECT_EQ (sessionOf (block)["grooveName"].toString(), "COMMITTED");

    p.pushUndoStep();
    onWorkerThread ([&] { p.getStateInformation (block); });
    EXPECT_EQ (sessionOf (block)["grooveName"].toString(), "HALF-EDITED");
}

// A host may save often, so the state with a kept analysis has to stay below 700 KiB, and saving
// and opening each below 50 ms.
TEST_F (HostStateTest, AKeptMixKeepsTheStateSmallAndQuickToSaveAndOpen)
{
    const auto analysis = test::finishedAnalysis();
    EXPECT_LT (analysis.getSize(), 500u * 1024u);
    p.publishAutoMixResult (automix::restoreResult (analysis));
    ASSERT_NE (p.currentAutoMixResult(), nullptr);

    juce::MemoryBlock block;
    auto start = juce::Time::getMillisecondCounterHiRes();
    p.getStateInformation (block);
    const auto saveMs = juce::Time::getMillisecondCounterHiRes() - start;
    EXPECT_LT (block.getSize(), 700u * 1024u);

    DuskerProcessor other;
    start = juce::Time::getMillisecondCounterHiRes();
    other.setStateInformation (block.getData(), (int) block.getSize());
    // Asking for the result belongs to the measured time, because the analysis is carried as bytes
    // and turned into a result when it is first wanted.
    const auto kept = other.currentAutoMixResult();
    const auto openMs = juce::Time::getMillisecondCounterHiRes() - start;
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->analysis, analysis);
#if ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
    // Sanitizers slow the program down many times, so the limits are checked only in builds
    // without them.
    EXPECT_LT (saveMs, 50.0);
    EXPECT_LT (openMs, 50.0);
#endif
}

TEST_F (HostStateTest, SessionWithoutAnalysisKeepsTheResult)
{
    const auto result = automix::restoreResult (test::finishedAnalysis());
    ASSERT_NE (result, nullptr);
    p.publishAutoMixResult (result);
    load (stateBlock (stateWith (SessionState {})));
    // Compares the pointers, so the very same result must still be in place, not an equal one
    // built again.
    EXPECT_EQ (p.currentAutoMixResult(), result);
}

// An analysis in the opened state replaces the current result even when it cannot be read: the old
// result belongs to another session and must not stay behind.
TEST_F (HostStateTest, TheOpenedAnalysisTakesTheResultsPlace)
{
    const auto analysis = test::finishedAnalysis();
    auto truncated = analysis;
    truncated.setSize (analysis.getSize() / 2);
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool restored;
    };
    const Case cases[] = {
        { "a whole analysis", analysis, true },
        { "a cut analysis", truncated, false },
        { "bytes of no analysis", juce::MemoryBlock ("not a zlib stream", 17), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A good result is in place before each case, so a null afterwards can only come from the
        // opened state.
        p.publishAutoMixResult (automix::restoreResult (analysis));
        auto tree = stateWith (SessionState {});
        tree.setProperty ("autoMixAnalysis", juce::var (c.bytes), nullptr);
        load (stateBlock (tree));
        const auto result = p.currentAutoMixResult();
        ASSERT_EQ (result != nullptr, c.restored);
        if (c.restored)
            EXPECT_EQ (result->analysis, analysis);
        // Once read, a state saved again carries only what reads.
        EXPECT_EQ (treeOfBlock (saved()).hasProperty ("autoMixAnalysis"), c.restored);
    }
}

// Older sessions keep the duck amounts beside the pattern and name the trigger in a parameter.
// Opening one moves them into the lanes: with trigger 1, lane 0 gets source 1 and amount 0.5. The
// trigger lane cannot duck itself, and 0.003 is too small to create a link.
TEST_F (HostStateTest, LegacyDuckAmountsFollowTheTriggerLane)
{
    // Set before stateWith copies the parameters, so that the trigger travels with the session.
    setRaw ("duckTrigger", 1.0f);
    SessionState s;
    s.pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare), makeLane (Role::closedHat) };
    s.duck = { 0.5f, 0.6f, 0.003f };
    ASSERT_TRUE (p.loadStateTree (stateWith (s), false, true));
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].duckSrc, 1);
    EXPECT_FLOAT_EQ (fieldsOf (p).pattern.lanes[0].duckAmt, 0.5f);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[1].duckSrc, -1); // its own trigger
    EXPECT_EQ (fieldsOf (p).pattern.lanes[2].duckSrc, -1); // too small to count
}

// A host's undo or compare may hand back the session that is open, which is left as it is; one
// that differs in any one saved field opens, else the host's restore would be lost.
TEST_F (HostStateTest, ARestoreOneFieldApartOpensAndTheOpenOneIsLeft)
{
    SessionState first;
    first.pattern = fieldsOf (p).pattern;
    auto& lane = first.pattern.lanes[0];
    lane.steps[3].push_back (Hit {});
    // Names with letters of two and three bytes make sure that text is compared and stored as
    // UTF-8 without loss.
    lane.customName = juce::String::fromUTF8 ("Kick \xc3\xa4\xe2\x82\xac");
    Take take;
    take.pattern = first.pattern;
    take.name = juce::String::fromUTF8 ("TAKE \xc3\xbc");
    take.mixer.set ("swing", 0.25);
    first.takes = { take, take };
    first.takes[1].number = 2;
    first.currentTake = 0;
    first.grooveName = juce::String::fromUTF8 ("Gr\xc3\xb6\xc3\x9f");

    int opened = 0;
    // Counts the sessions that really open; a restore recognised as the open session leaves the
    // count alone.
    fieldsOf (p).onSessionReplaced = [&] { ++opened; };
    load (stateBlock (stateWith (first)));
    ASSERT_EQ (opened, 1);
    // The session as the processor saves it, handed back as it came and as read and written.
    const auto savedBlock = saved();
    load (savedBlock);
    EXPECT_EQ (opened, 1) << "the saved state handed back";
    // The cases start from the session as read back and not from the one built above. It already
    // has the form a save gives it, so the single change in a case is the only difference.
    SessionState base;
    ASSERT_TRUE (readSession (sessionOf (savedBlock), base));
    const auto baseBlock = stateBlock (stateWith (base));
    load (baseBlock);
    EXPECT_EQ (opened, 1) << "the saved session, read and written again";

    using Change = std::function<void (SessionState&)>;
    // These three turn a change to a lane, hit or take into a change to the session. They aim at
    // the first lane, at the hit on its step 3 and at the second take, all of which must exist in
    // the base session. The inner function is captured by value because it outlives the call.
    const auto inLane = [] (std::function<void (Lane&)> f) -> Change { return [f] (SessionState& s) { f (s.pattern.lanes[0]); }; };
    const auto inHit = [] (std::function<void (Hit&)> f) -> Change { return [f] (SessionState& s) { f (s.pattern.lanes[0].steps[3][0]); }; };
    const auto inTake = [] (std::function<void (Take&)> f) -> Change { return [f] (SessionState& s) { f (s.takes[1]); }; };
    // One entry for each saved field that should count as a difference. The changes are kept
    // small, such as the last byte of a name or the last bit of a float, so a comparison that
    // rounds or stops early fails here. A field newly added to the session needs an entry too.
    const std::pair<const char*, Change> cases[] = {
        { "groove name, one letter", [] (SessionState& s) { s.grooveName = juce::String::fromUTF8 ("Gr\xc3\xb6\xc3\x9e"); } },
        { "pack", [] (SessionState& s) { s.packId = "other.pack"; } },
        { "kit", [] (SessionState& s) { s.kitId = "other kit"; } },
        { "groove index", [] (SessionState& s) { s.grooveIndex = 3; } },
        { "favourites", [] (SessionState& s) { s.favourites.add ("kick one"); } },
        { "humanize seed", [] (SessionState& s) { s.humanizeSeed = 77; } },
        { "chance seed", [] (SessionState& s) { s.probSeed = 78; } },
        { "duck amount", [] (SessionState& s) { s.duck[1] = 0.5f; } },
        { "snap", [] (SessionState& s) { s.snap = 0.5f; } },
        { "scale", [] (SessionState& s) { s.uiScale = 2.0f; } },
        { "page bars", [] (SessionState& s) { s.pageBars = 1; } },
        { "count-in", [] (SessionState& s) { s.countIn = 2; } },
        { "replace", [] (SessionState& s) { s.recReplace = true; } },
        { "strength", [] (SessionState& s) { s.recStrength = 0.5f; } },
        { "sync", [] (SessionState& s) { s.syncTempo = false; } },
        { "click", [] (SessionState& s) { s.clickOn = true; } },
        { "click level", [] (SessionState& s) { s.clickLevel = 0.3f; } },
        { "click division", [] (SessionState& s) { s.clickDiv = 2.0f; } },
        { "fixed velocity", [] (SessionState& s) { s.padFixedVel = true; } },
        { "pad velocity", [] (SessionState& s) { s.padVel = 0.5f; } },
        { "repeat rate", [] (SessionState& s) { s.repeatRate = 2.0f; } },
        { "midi channel", [] (SessionState& s) { s.midiChannel = 3; } },
        { "velocity curve", [] (SessionState& s) { s.velCurve = 2; } },
        { "copy imported", [] (SessionState& s) { s.copyImportedSamples = true; } },
        { "current take", [] (SessionState& s) { s.currentTake = 1; } },
        { "roll number", [] (SessionState& s) { s.rollNumber = 3; } },
        { "vary percent", [] (SessionState& s) { s.varyPercent = 50; } },
        { "vary sounds", [] (SessionState& s) { s.varySounds = true; } },
        { "recipe", [] (SessionState& s) { s.recipe.fills = 0.25f; } },
        { "pad map", [] (SessionState& s) { s.padMap = (std::int32_t) PadMap::mpc; } },
        { "midi link", [] (SessionState& s) { s.midiLinks.push_back ({ "swing", 12 }); } },
        { "reverb", [] (SessionState& s) { s.reverb.size = 0.3f; } },
        { "bars", [] (SessionState& s) { s.pattern.bars = 2; } },
        { "effects amount", [] (SessionState& s) { s.pattern.fxAmount = 0.5f; } },
        { "feel", [] (SessionState& s) { s.pattern.feel.on = true; } },
        { "chain", [] (SessionState& s) { s.pattern.chain[2] = 1; } },
        { "time multiplier", [] (SessionState& s) { s.pattern.timeMultiplier = 2.0; } },
        { "master dust", [] (SessionState& s) { s.pattern.master.dust = 0.25f; } },
        { "a lane fewer", [] (SessionState& s) { s.pattern.lanes.pop_back(); } },
        { "lane name, one letter", inLane ([] (Lane& l) { l.customName = juce::String::fromUTF8 ("Kick \xc3\xa5\xe2\x82\xac"); }) },
        { "lane level", inLane ([] (Lane& l) { l.level = -7.5f; }) },
        { "lane level, a float's last bit", inLane ([] (Lane& l) { l.level = std::nextafter (l.level, 0.0f); }) },
        { "lane pan", inLane ([] (Lane& l) { l.pan = 0.25f; }) },
        { "lane mute", inLane ([] (Lane& l) { l.muted = true; }) },
        { "lane choke", inLane ([] (Lane& l) { l.choke = 2; }) },
        { "lane eq", inLane ([] (Lane& l) { l.eq.peakG[1] = 3.0f; }) },
        { "lane layer eq", inLane ([] (Lane& l) { l.layerEq[0].cutLo = 0.2f; }) },
        { "lane nudge", inLane ([] (Lane& l) { l.nudgeMs = 10.0f; }) },
        { "lane sample", inLane ([] (Lane& l) { l.sample.sampleId = "other"; }) },
        { "lane module on", inLane ([] (Lane& l) { l.modules.tapeOn = ! l.modules.tapeOn; }) },
        { "lane module knob", inLane ([] (Lane& l) { l.modules.glueAmount = 0.75f; }) },
        { "lane module seat", inLane ([] (Lane& l) { l.modules.insertedMask = 1 << module::glue; }) },
        { "a hit more", inLane ([] (Lane& l) { l.steps[5].push_back (Hit {}); }) },
        { "a hit on another step", inLane ([] (Lane& l) { std::swap (l.steps[3], l.steps[4]); }) },
        { "hit velocity", inHit ([] (Hit& h) { h.v = 0.5f; }) },
        { "hit offset", inHit ([] (Hit& h) { h.t = 0.25f; }) },
        { "hit gate", inHit ([] (Hit& h) { h.gate = 2.0f; }) },
        { "hit chance", inHit ([] (Hit& h) { h.p = 0.5f; }) },
        { "hit condition", inHit ([] (Hit& h) { h.cond = 3; }) },
        { "hit feel", inHit ([] (Hit& h) { h.followsFeel = false; }) },
        { "hit layers", inHit ([] (Hit& h) { h.ly = 1; }) },
        { "hit pinned", inHit ([] (Hit& h) { h.pinned = true; }) },
        { "take name, one letter", inTake ([] (Take& t) { t.name = juce::String::fromUTF8 ("TAKE \xc3\xbd"); }) },
        { "take swing", inTake ([] (Take& t) { t.swing = 0.5f; }) },
        { "take tempo", inTake ([] (Take& t) { t.bpm = 120.0; }) },
        { "take number", inTake ([] (Take& t) { t.number = 5; }) },
        { "take mixer", inTake ([] (Take& t) { t.mixer.set ("swing", 0.5); }) },
        { "take lane", inTake ([] (Take& t) { t.pattern.lanes[1].level = -2.0f; }) },
        { "take hit", inTake ([] (Take& t) { t.pattern.lanes[0].steps[3][0].v = 0.25f; }) },
        { "take module", inTake ([] (Take& t) { t.pattern.lanes[0].modules.ageAmount = 0.5f; }) },
        { "a take fewer", [] (SessionState& s) { s.takes.pop_back(); } },
    };
    for (const auto& [what, change] : cases)
    {
        auto s = base;
        change (s);
        // Read anew in each round, because going back to the base at the end of a round opens a
        // session as well.
        const int before = opened;
        load (stateBlock (stateWith (s)));
        EXPECT_EQ (opened, before + 1) << what;
        // Brings the base session back, so that the next case again differs in one field and not
        // in two.
        load (baseBlock);
    }
    const int before = opened;
    load (baseBlock);
    EXPECT_EQ (opened, before) << "the open session handed back after the others";
}

// The largest state the program saves (200 kept takes of twelve busy lanes over four bars and a
// kept automatic mix) reads, far under the cap; a state over the cap is refused unread.
TEST_F (HostStateTest, TheLargestSavedStateReadsFarUnderTheCapAndOneOverItIsRefused)
{
    fieldsOf (p).pattern.lanes.clear();
    for (int i = 0; i < 12; ++i)
        fieldsOf (p).pattern.lanes.push_back (makeLane (static_cast<Role> (i)));
    fieldsOf (p).pattern.bars = 4;
    for (int t = 0; t < 200; ++t)
    {
        for (size_t l = 0; l < fieldsOf (p).pattern.lanes.size(); ++l)
        {
            // The live pattern is reworked for each take and then copied into it, so the takes
            // differ although one set of lanes serves them all.
            auto& lane = fieldsOf (p).pattern.lanes[l];
            lane.level = -0.37f * (float) ((t + (int) l) % 9);
            lane.pan = 0.013f * (float) (t % 50 - 25);
            for (size_t s = 0; s < lane.steps.size(); ++s)
            {
                // Without this the hits of earlier takes would pile up and the state would grow
                // past what is being measured.
                lane.steps[s].clear();
                if ((s + l + (size_t) t) % 2 == 0)
                {
                    Hit hit;
                    // Runs from 0.1 to about 0.95, so no velocity is cut to the limit and the
                    // numbers stay long when written as text.
                    hit.v = 0.1f + 0.0173f * (float) ((s * 7 + (size_t) t) % 50);
                    hit.t = 0.01f * (float) ((s + l) % 13);
                    lane.steps[s].push_back (hit);
                }
            }
        }
        Take take;
        take.pattern = fieldsOf (p).pattern;
        take.name = "TAKE " + juce::String (t + 1);
        take.mixer.set ("masterGain", 0.5 + 0.001 * t);
        fieldsOf (p).takes.push_back (std::move (take));
    }
    p.patternChanged();
    p.publishAutoMixResult (automix::restoreResult (test::finishedAnalysis()));
    const auto block = saved();
    RecordProperty ("largestStateBytes", (int) block.getSize());
    std::cout << "200 takes and a kept mix: " << block.getSize() << " bytes\n";
    // An eighth of the cap leaves room for sessions to grow; if this fails, the format has become
    // larger or the cap has to be thought over.
    EXPECT_LT (block.getSize(), (size_t) maxHostStateBytes / 8);

    DuskerProcessor other;
    other.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (fieldsOf (other).takes.size(), 200u);
    EXPECT_NE (other.currentAutoMixResult(), nullptr);

    DuskerProcessor refusing;
    fieldsOf (refusing).takeName = "KEPT";
    juce::MemoryBlock over (block);
    // Adds zero bytes until the block is one byte over the cap. Header and text are still those of
    // the block that opened above, so the size alone is the reason for the refusal.
    over.setSize ((size_t) maxHostStateBytes + 1, true);
    refusing.setStateInformation (over.getData(), (int) over.getSize());
    EXPECT_EQ (fieldsOf (refusing).takeName, "KEPT");
    EXPECT_TRUE (fieldsOf (refusing).takes.empty());
}

// Handing back the block that was just saved or opened must not open the session again, yet any
// change since then must be noticed. Noticing may not rest on commits alone, as some of the moves
// write a field directly.
TEST_F (HostStateTest, TheBlockJustSavedOrOpenedIsKnownAgainUntilSomethingMoves)
{
    SessionState first;
    first.pattern = fieldsOf (p).pattern;
    first.pattern.lanes[0].steps[3].push_back (Hit {});
    Take take;
    take.pattern = first.pattern;
    take.name = "TAKE A";
    first.takes = { take, take };
    first.takes[1].number = 2;
    first.takes[1].name = "TAKE B";
    first.currentTake = 0;
    int opened = 0;
    fieldsOf (p).onSessionReplaced = [&] { ++opened; };
    const auto openedBlock = stateBlock (stateWith (first));
    load (openedBlock);
    ASSERT_EQ (opened, 1);
    // The very same bytes come in a second time, so nothing is opened.
    load (openedBlock);
    EXPECT_EQ (opened, 1) << "the block just opened, handed in again";

    // Handed back, the block just saved restores the parameters a host moved since, and
    // leaves the session open.
    const auto block = saved();
    const float swing = raw ("swing");
    // The move is made before the block returns, so the parameters have to be applied even though
    // the session is recognised as open.
    setRaw ("swing", swing + 0.2f);
    load (block);
    EXPECT_EQ (opened, 1);
    EXPECT_FLOAT_EQ (raw ("swing"), swing);

    // Whatever moved since, with or without an edit's commit, the block opens again.
    using Move = std::function<void()>;
    // Some moves go through a method of the processor and others change a field behind its back;
    // both must make the block count as different.
    const std::pair<const char*, Move> moves[] = {
        { "an edit", [&] { fieldsOf (p).pattern.lanes[0].steps[9].push_back (Hit {}); p.patternChanged(); } },
        { "a take's name", [&] { fieldsOf (p).takes[1].name = "TAKE C"; } },
        { "a take fewer", [&] { fieldsOf (p).takes.pop_back(); } },
        { "the current take", [&] { p.setActiveTakeIndex (1); } },
        { "the window's scale", [&] { fieldsOf (p).uiScale = 2.0f; } },
        { "the groove's name", [&] { p.setTakeName ("OTHER"); } },
    };
    for (const auto& [name, move] : moves)
    {
        SCOPED_TRACE (name);
        const int before = opened;
        // The round begins with the block recognised, which proves that the round before restored
        // the whole session and that the move alone causes the opening below.
        load (block);
        ASSERT_EQ (opened, before);
        move();
        load (block);
        EXPECT_EQ (opened, before + 1);
        // These look at what the moves touched, in every round: both takes and the second one's
        // name, the current take, the step that got a hit and the scale of 1.5 held by the block.
        // Counting the opening alone would not show that the values came back.
        ASSERT_EQ (fieldsOf (p).takes.size(), 2u);
        EXPECT_EQ (fieldsOf (p).takes[1].name, "TAKE B");
        EXPECT_EQ (fieldsOf (p).activeTakeIndex, 0);
        EXPECT_TRUE (fieldsOf (p).pattern.lanes[0].steps[9].empty());
        EXPECT_FLOAT_EQ (fieldsOf (p).uiScale, 1.5f);
    }
}
