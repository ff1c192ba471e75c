// The recent-rolls memory: fingerprints, the store file as an outside reader sees it, two
// writer processes at once, a busy lock, and the roll that avoids what was heard before.
#include "OutsideReader.h"
#include "TempFolder.h"
#include "core/LaneFactory.h"
#include "ui/generator/RollHistory.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
using testsupport::TempFolder;

// The defaults give a hit that plays on every pass, so each test spells out only what departs from
// that.
Hit hitOf (float v, float p = 1.0f, std::uint8_t cond = 0)
{
    Hit h;
    h.v = v;
    h.p = p;
    h.cond = cond;
    return h;
}

// A bar record keeps hit counts in bytes 0 to 63, as four groups of 16 steps (kick, snare, hats,
// percussion), and the main hits in the same layout from byte 64. A step is written to both halves
// here: kick step 10 sets bytes 10 and 74, snare step 4 sets bytes 20 and 84.
BarRecord barWithKick (std::initializer_list<int> steps, int snareStep = -1)
{
    BarRecord r {};
    for (int s : steps)
        r[(size_t) s] = r[(size_t) (64 + s)] = 1;
    if (snareStep >= 0)
        r[(size_t) (16 + snareStep)] = r[(size_t) (80 + snareStep)] = 1;
    return r;
}

// A missing or malformed file gives a void var instead of an error, so the failure shows in the
// sizes and texts compared afterwards.
juce::var readJson (const juce::File& f)
{
    return juce::JSON::parse (f.loadFileAsString());
}

// Kick, snare and closed hat lanes whose layer A sounds.
PatternModel heardPattern()
{
    PatternModel p;
    for (auto role : { Role::kick, Role::snare, Role::closedHat })
        p.lanes.push_back (makeLane (role));
    return p;
}

RollRequest boomBap()
{
    RollRequest r;
    r.style = { 0, 0 };
    r.tempo = 90.0;
    return r;
}
} // namespace

TEST (RollFingerprint, CountsOnlyHeardFirstPassHitsAndTakesTheLargestLaneOfAGroup)
{
    struct Case
    {
        const char* name;
        std::function<void (PatternModel&)> change;
        int expectedKickCount; // byte of group 0, step 0
    };
    // The untouched pattern has two kick hits and one tom hit on step 0, and the byte takes the
    // larger lane, 2, not the sum of 3. Silencing the kick, or one of its hits, leaves 1. A 0
    // needs both lanes unheard, by mute or by a solo elsewhere.
    const Case cases[] {
        { "plain", [] (PatternModel&) {}, 2 },
        { "muted lane", [] (PatternModel& p) { p.lanes[0].muted = true; p.lanes[1].muted = true; }, 0 },
        { "other lane soloed", [] (PatternModel& p) { p.lanes[2].solo = true; }, 0 },
        { "silent level", [] (PatternModel& p) { p.lanes[0].level = -100.0f; }, 1 },
        { "layer A off", [] (PatternModel& p) { p.lanes[0].ns = true; }, 1 },
        { "layer A muted", [] (PatternModel& p) { p.lanes[0].layerMute[0] = true; }, 1 },
        // With no blend amount set the layers share the sound equally, so the lane is heard.
        { "every blend amount zero", [] (PatternModel& p) { p.lanes[0].layerMix = { 0.0f, 0.0f, 0.0f }; }, 2 },
        { "layer A below zero beside B", [] (PatternModel& p) {
              auto& l = p.lanes[0];
              // B is then the one layer with a positive amount, so hits restricted to A make no
              // sound. The kick drops out and the tom's single hit decides the byte.
              l.layerOn[0] = true;
              l.layerMix = { -0.5f, 0.5f, 0.0f };
              for (auto& h : l.steps[0])
                  h.ly = 1; // the hits play layer A alone
          }, 1 },
        { "second pass only", [] (PatternModel& p) { p.lanes[0].steps[0][1].cond = 2; }, 1 },
        { "one in two passes", [] (PatternModel& p) { p.lanes[0].steps[0][1].cond = 1; }, 2 },
        { "never plays", [] (PatternModel& p) { p.lanes[0].steps[0][1].p = 0.0f; }, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PatternModel p;
        p.lanes = { makeLane (Role::kick), makeLane (Role::tom), makeLane (Role::snare) };
        p.lanes[0].steps[0] = { hitOf (0.9f), hitOf (0.3f) }; // two hits on the kick
        p.lanes[1].steps[0] = { hitOf (0.9f) };                // one on the tom: same group
        // The change comes after the hits are placed, because several cases edit steps[0][1],
        // which does not exist before that.
        c.change (p);
        const auto f = rollFingerprint (p);
        EXPECT_EQ (f[0], c.expectedKickCount);
    }
}

TEST (RollFingerprint, MainHitsAreLoudSureHitsAndEveryHatHit)
{
    PatternModel p;
    p.lanes = { makeLane (Role::kick), makeLane (Role::closedHat) };
    p.lanes[0].steps[0] = { hitOf (1.0f) };
    p.lanes[0].steps[4] = { hitOf (0.2f) };        // a ghost: below the threshold
    p.lanes[0].steps[8] = { hitOf (1.0f, 0.5f) };  // loud but not sure
    p.lanes[1].steps[2] = { hitOf (0.1f) };        // a quiet hat still counts as main
    const auto f = rollFingerprint (p);
    // Both halves are indexed by group * 64 + step, room for four bars of 16 steps; the main hits
    // start at fingerprintHalf.
    const auto main = [&f] (int group, int step) { return (int) f[(size_t) (fingerprintHalf + group * 64 + step)]; };
    EXPECT_EQ (main (0, 0), 1);
    EXPECT_EQ (main (0, 4), 0);
    EXPECT_EQ (main (0, 8), 0);
    // A hit with probability 0.5 may be heard, so the count half includes it although the main
    // half does not.
    EXPECT_EQ ((int) f[8], 1);
    EXPECT_EQ (main (2, 2), 1);
    // The kick's hits are 1.0, 0.2 and 1.0, on either side of this threshold. Step 4 therefore
    // fails on loudness, while step 8 is loud enough and fails on probability alone.
    EXPECT_NEAR (mainHitThreshold (p, p.lanes[0]), 0.68f, 1e-6f);
}

TEST (RollFingerprint, BarsDropEmptyAndRepeatedBars)
{
    PatternModel p;
    p.bars = 4;
    p.lanes = { makeLane (Role::kick) };
    for (int bar : { 0, 1, 3 })
        p.lanes[0].steps[(size_t) (bar * 16)] = { hitOf (0.9f) };
    p.lanes[0].steps[3 * 16 + 5] = { hitOf (0.9f) };
    const auto bars = rollBars (rollFingerprint (p), p.bars);
    ASSERT_EQ (bars.size(), 2u); // bar 1 repeats bar 0, bar 2 is empty
    // Step 5 is set in bar 3 alone, so this shows that the survivors are bars 0 and 3, in that
    // order.
    EXPECT_EQ (bars[1][5], 1);
}

TEST (RecentRolls, FirstSaveWritesOneRollThatAnOutsideReaderReads)
{
    TempFolder tmp;
    // Nothing here creates the Dusker folder, so saving has to make it along with the file.
    const auto store = tmp.path().getChildFile ("Dusker").getChildFile ("Recent rolls.json");
    RollMemory memory (store);
    EXPECT_TRUE (memory.load().empty());
    // Two equal bars and an empty one go in, and the file must end up with a single bar: the
    // second 1 that the script prints.
    memory.remember ({ barWithKick ({ 0, 10 }, 4), barWithKick ({ 0, 10 }, 4), BarRecord {} });
    // Remembering only queues the roll and arms a delayed save. The file appears when save runs,
    // which also disarms it.
    EXPECT_TRUE (memory.saveArmed());
    EXPECT_EQ (memory.saveDelay(), 1500);
    EXPECT_FALSE (store.exists());
    ASSERT_TRUE (memory.save());
    EXPECT_FALSE (memory.saveArmed());

    // The raw bytes are checked because a JSON parser accepts either line ending and would hide a
    // change.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (store.loadFileAsData (bytes));
    const auto text = bytes.toString();
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_NE ((unsigned char) static_cast<const char*> (bytes.getData())[0], 0xEF); // no byte-order mark
    // Python parses the file independently of the code that wrote it, and its dictionaries show
    // the key order too. A group is a string of 16 digits, one per step: kicks at 0 and 10 give
    // 1000000000100000, a main snare at 4 gives 0000100000000000.
    const auto run = testsupport::runPython (
        "import json,sys\n"
        "d=json.load(open(sys.argv[1]))\n"
        "b=d['rolls'][0]['bars']\n"
        "print(len(d['rolls']), len(b), list(b[0].keys()), b[0]['kick'], b[0]['snareMain'])\n",
        { store.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0u) << run.output;
    EXPECT_EQ (run.output.trim(),
               "1 1 ['kick', 'kickMain', 'snare', 'snareMain', 'hats', 'hatsMain', 'perc', 'percMain'] "
               "1000000000100000 0000100000000000");
}

TEST (RecentRolls, RollsSavedTogetherAreNewestFirstAndOtherKeysSurvive)
{
    TempFolder tmp;
    const auto store = tmp.path().getChildFile ("Recent rolls.json");
    // A key besides the rolls is planted first; saving must update the existing root, not write a
    // fresh one.
    store.replaceWithText ("{\"owner\": \"someone\", \"rolls\": []}");
    RollMemory memory (store);
    // Two rolls wait for one save, so their order in the file comes from the pending list: the
    // kick at step 2, remembered last, lands at index 0.
    memory.remember ({ barWithKick ({ 0 }) });
    memory.remember ({ barWithKick ({ 2 }) });
    ASSERT_TRUE (memory.save());
    const auto root = readJson (store);
    EXPECT_EQ (root["owner"].toString(), "someone");
    ASSERT_EQ (root["rolls"].size(), 2);
    EXPECT_EQ (root["rolls"][0]["bars"][0]["kick"].toString(), "0010000000000000");
    EXPECT_EQ (root["rolls"][1]["bars"][0]["kick"].toString(), "1000000000000000");

    // Another instance sees them, pending rolls of its own first.
    RollMemory other (store);
    other.remember ({ barWithKick ({ 7 }) });
    // Loading gives one flat list of bars across rolls: the pending kick at 7, then the stored
    // ones at 2 and 0.
    const auto bars = other.load();
    ASSERT_EQ (bars.size(), 3u);
    EXPECT_EQ (bars[0][7], 1);
    EXPECT_EQ (bars[1][2], 1);
}

TEST (RecentRolls, ReadingSkipsWhatIsMalformedAndKeepsThirty)
{
    // The var holds a counted reference to the object, so the plain new needs no matching delete.
    const auto bar = [] (const juce::String& kick, bool withHats) {
        auto* o = new juce::DynamicObject();
        o->setProperty ("kick", kick);
        o->setProperty ("kickMain", kick);
        o->setProperty ("snare", "0000100000001000");
        o->setProperty ("snareMain", "0000100000001000");
        if (withHats)
        {
            o->setProperty ("hats", "2222222222222222");
            o->setProperty ("hatsMain", "1111111111111111");
        }
        return juce::var (o);
    };
    const auto rollOf = [] (std::initializer_list<juce::var> bars) {
        auto* o = new juce::DynamicObject();
        o->setProperty ("bars", juce::Array<juce::var> (bars));
        return juce::var (o);
    };
    const auto rootOf = [] (juce::Array<juce::var> rolls) {
        auto* o = new juce::DynamicObject();
        o->setProperty ("rolls", rolls);
        return juce::var (o);
    };
    // Repeats the six low bits of n over 16 steps with step 0 forced on, so 5 gives
    // 1010001010001010. Bit 0 is still visible at steps 6 and 12, which keeps the patterns for 0
    // to 34 distinct.
    const auto kickAt = [] (int n) {
        juce::String s;
        for (int t = 0; t < 16; ++t)
            s << (((n >> (t % 6)) & 1) != 0 || t == 0 ? "1" : "0");
        return s + juce::String ();
    };

    juce::Array<juce::var> many;
    for (int i = 0; i < 35; ++i)
        many.add (rollOf ({ bar (kickAt (i), true) }));
    EXPECT_EQ (parseRecentRolls (rootOf (many)).size(), 30u);

    // Equal rolls are read as one, which is why the 35 above needed different kicks to reach the
    // limit.
    const auto same = rollOf ({ bar ("1000000010000000", true) });
    EXPECT_EQ (parseRecentRolls (rootOf ({ same, same })).size(), 1u);

    // Missing hat strings read as silence and do not reject the bar. Byte 20 is snare step 4 (16 +
    // 4) and byte 32 is the first hat step.
    const auto noHats = parseRecentRolls (rootOf ({ rollOf ({ bar ("1000000010000000", false) }) }));
    ASSERT_EQ (noHats.size(), 1u);
    EXPECT_EQ (noHats[0][0][0], 1);
    EXPECT_EQ (noHats[0][0][20], 1);
    EXPECT_EQ (noHats[0][0][32], 0);

    // This kick has 15 digits instead of 16, so its bar is refused and no roll remains.
    EXPECT_TRUE (parseRecentRolls (rootOf ({ rollOf ({ bar ("100000001000000", true) }) })).empty());
    EXPECT_TRUE (parseRecentRolls (juce::var ("rolls")).empty());
}

TEST (RecentRolls, AnUnreadableStoreIsReplacedByThePendingRolls)
{
    // The three contents fail at different depths: text that does not parse, rolls that are no
    // array, and a root that is no object. None may block a later save.
    for (const juce::String content : { "not json at all", "{\"rolls\": 3}", "[1, 2]" })
    {
        SCOPED_TRACE (content);
        TempFolder tmp;
        const auto store = tmp.path().getChildFile ("Recent rolls.json");
        store.replaceWithText (content);
        RollMemory memory (store);
        EXPECT_TRUE (memory.load().empty());
        memory.remember ({ barWithKick ({ 3 }) });
        ASSERT_TRUE (memory.save());
        EXPECT_EQ (readJson (store)["rolls"].size(), 1);
    }
}

TEST (RecentRolls, TwoProcessesWritingAtOnceLoseNothing)
{
    TempFolder tmp;
    const auto store = tmp.path().getChildFile ("Dusker").getChildFile ("Recent rolls.json");
    juce::ChildProcess a, b;
    // The start numbers 1 and 101 keep the two processes' rolls apart; equal rolls would merge on
    // reading and look like a loss.
    ASSERT_TRUE (a.start (juce::StringArray { TOLVA_RECENT_ROLLS_PROBE, "write", store.getFullPathName(), "1", "12" }));
    ASSERT_TRUE (b.start (juce::StringArray { TOLVA_RECENT_ROLLS_PROBE, "write", store.getFullPathName(), "101", "12" }));
    // Output is drained before the waits, since a child whose pipe is full stalls until someone
    // reads it.
    const auto outA = a.readAllProcessOutput(), outB = b.readAllProcessOutput();
    ASSERT_TRUE (a.waitForProcessToFinish (60000));
    ASSERT_TRUE (b.waitForProcessToFinish (60000));
    EXPECT_EQ (a.getExitCode(), 0u) << outA;
    EXPECT_EQ (b.getExitCode(), 0u) << outB;
    const auto rolls = parseRecentRolls (readJson (store));
    // Twelve from each process make 24, below the reading limit of thirty, so a save that
    // overwrote the other's rolls would show as a smaller number.
    EXPECT_EQ (rolls.size(), 24u);
}

TEST (RecentRolls, ABusyLockFailsQuietlyAndALaterSaveWrites)
{
    TempFolder tmp;
    const auto store = tmp.path().getChildFile ("Recent rolls.json");
    const auto ready = tmp.path().getChildFile ("ready"), release = tmp.path().getChildFile ("release");
    juce::ChildProcess holder;
    // The helper process takes the lock, reports it by creating the ready file, and holds on until
    // the release file appears.
    ASSERT_TRUE (holder.start (juce::StringArray { TOLVA_RECENT_ROLLS_PROBE, "hold", store.getFullPathName(),
                                                   ready.getFullPathName(), release.getFullPathName() }));
    // Polls for up to 1000 times 5 ms, about five seconds. Saving before the helper is ready could
    // win the lock and write the store.
    for (int i = 0; i < 1000 && ! ready.exists(); ++i)
        juce::Thread::sleep (5);
    ASSERT_TRUE (ready.exists());

    RollMemory memory (store);
    memory.remember ({ barWithKick ({ 1 }) });
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_FALSE (memory.save());
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 2000u);
    // A failed save must leave the roll pending; it is not in the store, so clearing it here would
    // lose it.
    EXPECT_EQ (memory.pendingRolls().size(), 1u);
    EXPECT_FALSE (store.exists());

    // The release file has to exist before the wait, or the helper would still be holding the lock
    // when the time runs out.
    release.create();
    ASSERT_TRUE (holder.waitForProcessToFinish (20000));
    EXPECT_TRUE (memory.save());
    EXPECT_EQ (readJson (store)["rolls"].size(), 1);
    EXPECT_TRUE (memory.pendingRolls().empty());
}

TEST (RollHistory, ThresholdGrowsWithTheBars)
{
    // Four per bar up to 12: three bars reach the limit, and four stay at 12 instead of going to
    // 16.
    const std::pair<int, int> cases[] { { 1, 4 }, { 2, 8 }, { 3, 12 }, { 4, 12 } };
    for (const auto& [bars, threshold] : cases)
        EXPECT_EQ (rollChangeThreshold (bars), threshold) << bars;
}

TEST (RollHistory, LanesThatAreNotHeardAreRolledOnceAndNotRecorded)
{
    TempFolder tmp;
    RollMemory memory (tmp.path().getChildFile ("Recent rolls.json"));
    RollHistory history (&memory);
    auto p = defaultPattern(); // no sounds yet: nothing is heard
    EXPECT_FALSE (history.roll (p, boomBap(), 7, rollFingerprint (p)).empty());
    EXPECT_TRUE (history.recent.empty());
    EXPECT_TRUE (memory.pendingRolls().empty());
    // At least one of these four steps on the first lane must hold a hit, which shows that the
    // pattern was filled although nothing was recorded.
    EXPECT_FALSE (p.lanes[0].steps[0].empty() && p.lanes[0].steps[8].empty() && p.lanes[0].steps[2].empty()
                  && p.lanes[0].steps[10].empty());
}

TEST (RollHistory, EveryLaneLockedRollsNothingAndRecordsNothing)
{
    TempFolder tmp;
    RollMemory memory (tmp.path().getChildFile ("Recent rolls.json"));
    RollHistory history (&memory);
    auto p = heardPattern();
    for (auto& lane : p.lanes)
        lane.locked = true;
    // Rolling edits the pattern in place, so the comparison needs a copy taken beforehand.
    const auto before = p;
    EXPECT_TRUE (history.roll (p, boomBap(), 7, rollFingerprint (p)).empty());
    EXPECT_TRUE (history.recent.empty());
    EXPECT_TRUE (memory.pendingRolls().empty());
    EXPECT_EQ (history.attempts, 0);
    EXPECT_EQ (rollFingerprint (p), rollFingerprint (before));
}

TEST (RollHistory, ASeededRollRepeatsAndANewOneAvoidsTheRememberedBars)
{
    TempFolder tmp;
    const auto store = tmp.path().getChildFile ("Recent rolls.json");
    // A new history and a new pattern on each call leave the seed and the memory as the only
    // things that can change the result.
    const auto rollOnce = [&store] (std::uint64_t seed, RollMemory* memory) {
        RollHistory history (memory);
        auto p = heardPattern();
        p.bars = 2;
        history.roll (p, boomBap(), seed, rollFingerprint (p));
        return std::make_pair (p, history.attempts);
    };
    // The same seed with the same (no) memory gives the same loop.
    const auto [first, attempts] = rollOnce (42, nullptr);
    EXPECT_EQ (rollFingerprint (rollOnce (42, nullptr).first), rollFingerprint (first));
    EXPECT_GE (attempts, 1);

    // Remember that loop's bars; the same seed now rolls something whose bars repeat none.
    {
        // This memory ends with the block, so the next one has no pending rolls and knows the loop
        // from the file alone.
        RollMemory memory (store);
        memory.remember (rollBars (rollFingerprint (first), first.bars));
        ASSERT_TRUE (memory.save());
    }
    RollMemory memory (store);
    // Loaded before the roll, because the roll adds its own bars to the pending ones; loaded
    // afterwards, the new bars would be compared with themselves.
    const auto remembered = memory.load();
    const auto [second, tries] = rollOnce (42, &memory);
    EXPECT_NE (rollFingerprint (second), rollFingerprint (first));
    // The loop that seed 42 settles on without a memory is now refused, so at least one more
    // candidate has to be drawn.
    EXPECT_GT (tries, 1);
    const auto groups = comparedGroups (boomBap());
    for (const auto& bar : rollBars (rollFingerprint (second), second.bars))
        for (const auto& old : remembered)
            EXPECT_FALSE (barRepeats (bar, old, groups));
    // The new roll joins the pending rolls, newest first.
    ASSERT_EQ (memory.pendingRolls().size(), 1u);
    EXPECT_EQ (memory.pendingRolls()[0], rollBars (rollFingerprint (second), second.bars));
}

TEST (RollHistory, APercussionRollNeitherReadsNorWritesTheStoreButIsRemembered)
{
    TempFolder tmp;
    RollMemory memory (tmp.path().getChildFile ("Recent rolls.json"));
    // One pending roll is planted so that the count has something to keep: it stays at 1 through
    // the percussion roll, while the editor's own history gains an entry.
    memory.remember ({ barWithKick ({ 0 }) });
    RollHistory history (&memory);
    auto p = heardPattern();
    p.lanes.push_back (makeLane (Role::perc));
    RollRequest r = boomBap();
    r.mode = 1;
    r.percussionStyle = 18;
    history.roll (p, r, 9, rollFingerprint (p));
    EXPECT_EQ (memory.pendingRolls().size(), 1u);
    EXPECT_EQ (history.recent.size(), 1u);
}

TEST (RollHistory, TheEditorHistoryKeepsTheLastEight)
{
    RollHistory history;
    auto p = heardPattern();
    // Each roll starts from the pattern the previous one left. Its fingerprint goes to the back,
    // so this list runs oldest to newest, unlike the store, and the first two of ten fall off.
    for (std::uint64_t seed = 1; seed <= 10; ++seed)
        history.roll (p, boomBap(), seed, rollFingerprint (p));
    EXPECT_EQ (history.recent.size(), 8u);
    EXPECT_EQ (history.recent.back(), rollFingerprint (p));
}
} // namespace dusker
