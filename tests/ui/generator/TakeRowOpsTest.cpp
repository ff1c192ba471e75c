// The take row's operations on a live processor: every change is one undo step under its own
// label, the current take stays the one the user works on, edge cases change nothing, a pack
// take lands in its slot, and a selected take is what the processor plays.
#include "RollFixture.h"
#include "../editor/EditorRig.h"
#include "TempFolder.h"
#include "core/LaneFactory.h"
#include "export/SavedTakes.h"
#include "processor/ParameterLayout.h"
#include "ui/generator/TakeRowOps.h"
#include "ui/shared/EditTarget.h"
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
// Rate and block size are shared by the prepare call and the block count in stepPeaks, so they
// have to agree: one block lasts 5 ms.
constexpr double takeRate = 48000.0;
constexpr int takeBlockSize = 240;

// A rolled loop kept as take 1, then takes 2.. as copies whose only hit is a kick on step
// 4 × n (so every take is told apart by where it plays).
struct RowRig
{
    // With a count of 3, take 2 plays only step 4 and take 3 only step 8, that is 4 × the take's
    // index. Each copy becomes the current take, so the next round duplicates and edits the newest
    // one, and the rig ends with the last take current.
    explicit RowRig (int count = 1)
    {
        ops.hooks.caption = [this] (const juce::String& t) { rig.captions.add (t); };
        rig.roller->generateLoop();
        for (int n = 2; n <= count; ++n)
        {
            ops.duplicateTake (fieldsOf (p()).activeTakeIndex);
            placeOnlyKickAt (4 * (n - 1));
        }
    }
    DuskerProcessor& p() { return *rig.p; }

    // Clears the steps of every lane in the live pattern and puts one full-strength hit on the
    // first lane. The pattern is changed directly, so the commit has to follow; it also adds undo
    // steps, which is why the tests compare undo counts before and after instead of expecting
    // fixed totals.
    void placeOnlyKickAt (int step)
    {
        auto& pattern = fieldsOf (p()).pattern;
        for (auto& lane : pattern.lanes)
            for (auto& s : lane.steps)
                s.clear();
        Hit hit;
        hit.v = 1.0f;
        pattern.lanes[0].steps[(size_t) step].push_back (hit);
        ProcessorEditTarget (p()).commit ("ADD HIT");
    }
    // Reads through the newest undo step without a check, so call it only after something has been
    // recorded.
    juce::String label() { return fieldsOf (p()).undoHistory.newest()->label; }
    std::vector<int> numbers()
    {
        std::vector<int> out;
        for (const auto& t : fieldsOf (p()).takes)
            out.push_back (t.number);
        return out;
    }

    test::RollRig rig;
    // Built from the processor that rig owns, so it must stay declared after rig.
    TakeRowOps ops { *rig.p };
};

// A kept pack of one take, the row's first take sent under the given name, on the shelf.
takepack::Pack shelvePackOfOne (RowRig& row, const juce::File& folder, const juce::String& id, const juce::String& takeName)
{
    auto& p = row.p();
    takepack::Pack pack;
    pack.id = id;
    pack.folder = folder;
    pack.name = "Beats";
    pack.takes.push_back ({ takeName, "Tolva/takes/01.ds9", {}, {}, 90.0, 1 });
    // A copy, so giving it the pack's name leaves the row's first take as it was.
    Take sent = fieldsOf (p).takes[0];
    sent.name = takeName;
    // The file goes to the same relative path that the pack's take entry names above, under the
    // pack's folder. If the two paths drift apart, keeping the take can't find its file.
    EXPECT_TRUE (takes::writeTakeFile (takes::stateTreeFor (takeName, p.writeTake (sent, takeName)),
                                       pack.folder.getChildFile ("Tolva/takes/01.ds9")).wasOk());
    // The pack goes straight onto the processor's shelf, where keepPackTake looks it up by id; the
    // returned pack is a copy for the caller.
    fieldsOf (p).takePackShelf.packs.push_back (pack);
    return pack;
}

// The peak of each step of one pass of the loop, from the processor's own blocks.
std::vector<float> stepPeaks (DuskerProcessor& p)
{
    p.setRateAndBufferSizeDetails (takeRate, takeBlockSize);
    p.prepareToPlay (takeRate, takeBlockSize);
    p.setPlaying (true);
    const int steps = 16 * fieldsOf (p).pattern.bars;
    std::vector<float> peaks ((size_t) steps, 0.0f);
    // A step is a quarter of a beat. At 100 BPM that is 0.15 s, or 7200 samples, or 30 blocks, so
    // one bar of 16 steps takes 480 blocks.
    const double stepSeconds = 60.0 / p.currentBpm() / 4.0;
    // 20 channels, of which only the first two are measured below.
    juce::AudioBuffer<float> buffer (2 + 2 * 9, takeBlockSize);
    const int blocks = (int) std::ceil (steps * stepSeconds * takeRate / takeBlockSize);
    for (int b = 0; b < blocks; ++b)
    {
        juce::MidiBuffer midi;
        buffer.clear();
        // The position is read before the block is processed, so the peak is credited to the step
        // the block starts on. The added 0.1 moves a block that starts just short of a step onto
        // it: 3.95 counts as step 4. At the loop's end 15.95 becomes 16 and wraps to step 0.
        const int step = (int) std::floor (fieldsOf (p).clock.displayPosition.load() + 0.1f) % steps;
        p.processBlock (buffer, midi);
        auto& peak = peaks[(size_t) step];
        // Many blocks fall on one step, so the loudest sample of either channel over all of them
        // is kept.
        peak = std::max ({ peak, buffer.getMagnitude (0, 0, takeBlockSize), buffer.getMagnitude (1, 0, takeBlockSize) });
    }
    // Stopped again so that a test can select another take and measure once more.
    p.setPlaying (false);
    return peaks;
}
} // namespace

TEST (TakeRowOps, EveryChangeIsOneUndoStepUnderItsLabel)
{
    RowRig row;
    ASSERT_EQ (fieldsOf (row.p()).takes.size(), 1u);
    auto& p = row.p();
    struct Case
    {
        const char* name;
        std::function<void()> change;
        const char* label;
        std::vector<int> numbers;
        int current;
    };
    // The cases share one row and build on each other, so their order matters. Reordering moves
    // take 3 to the front and it stays current at index 0; cycling by -1 then wraps to index 2.
    // That is the take renamed "Verse", yet its label is TAKE 2, as the label goes by number.
    // Deleting index 1 removes take 1, and the current take slides from index 2 to 1.
    const std::vector<Case> cases {
        { "duplicate", [&] { row.ops.duplicateTake (0); }, "DUPLICATE TAKE", { 1, 2 }, 1 },
        { "rename", [&] { row.ops.renameTake (1, "  Verse  "); }, "RENAME TAKE", { 1, 2 }, 1 },
        { "select", [&] { row.ops.selectTake (0, true); }, "TAKE 1", { 1, 2 }, 0 },
        { "new", [&] { row.ops.requestNewTake(); }, "NEW TAKE", { 1, 2, 3 }, 2 },
        { "reorder", [&] { row.ops.reorderTakes (2, 0); }, "REORDER TAKES", { 3, 1, 2 }, 0 },
        { "version", [&] { row.ops.selectVersion (1); }, "VERSION B", { 3, 1, 2 }, 0 },
        { "cycle", [&] { row.ops.cycleTake (-1); }, "TAKE 2", { 3, 1, 2 }, 2 },
        { "delete", [&] { row.ops.deleteTake (1); }, "DELETE DISC", { 3, 2 }, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int before = fieldsOf (p).undoHistory.undoCount();
        const auto numbersBefore = row.numbers();
        c.change();
        // Exactly one step more: a change that recorded two, or none, would break the undo and
        // redo below.
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), before + 1);
        EXPECT_EQ (row.label(), c.label);
        EXPECT_EQ (row.numbers(), c.numbers);
        EXPECT_EQ (fieldsOf (p).activeTakeIndex, c.current);
        // One undo brings the row back, one redo the change.
        p.undo();
        EXPECT_EQ (row.numbers(), numbersBefore);
        // The redo also leaves the row as the next case expects to find it.
        p.redo();
        EXPECT_EQ (row.numbers(), c.numbers);
    }
    // Index 1 now holds take 2, whose name was given with spaces around it and is kept trimmed.
    EXPECT_EQ (fieldsOf (p).takes[1].name, "Verse");
    EXPECT_EQ (fieldsOf (p).takes[0].pattern.activeVariation, 1) << "the version went with the take it was chosen on";
    // Take numbers never go down: the next new take is number 4.
    row.ops.requestNewTake();
    // Number 1 is free after the delete but is not used again.
    EXPECT_EQ (row.numbers(), (std::vector<int> { 3, 2, 4 }));
}

TEST (TakeRowOps, ADuplicateIsAFullCopyAndANewTakeKeepsTheLanesButNoHits)
{
    RowRig row;
    auto& p = row.p();
    auto* density = fieldsOf (p).parameters.getParameter (paramid::density);
    // The value is normalised, 0 to 1. The knob is moved directly, so the current take is stored
    // by hand before it is duplicated.
    density->setValueNotifyingHost (0.9f);
    p.storeCurrentTake();
    row.ops.duplicateTake (0);
    const auto& copy = fieldsOf (p).takes[1];
    EXPECT_EQ (copy.name, "TAKE 1 copy");
    EXPECT_EQ (copy.pattern.lanes.size(), fieldsOf (p).takes[0].pattern.lanes.size());
    EXPECT_EQ (test::hitCount (copy.pattern), test::hitCount (fieldsOf (p).takes[0].pattern));
    EXPECT_FLOAT_EQ (density->getValue(), 0.9f);

    row.ops.requestNewTake();
    ASSERT_EQ (fieldsOf (p).takes.size(), 3u);
    const auto& fresh = fieldsOf (p).takes[2];
    EXPECT_TRUE (fresh.name.isEmpty());
    EXPECT_EQ (fresh.displayName(), "TAKE 3");
    ASSERT_EQ (fresh.pattern.lanes.size(), fieldsOf (p).takes[0].pattern.lanes.size());
    EXPECT_EQ (test::hitCount (fresh.pattern), 0);
    EXPECT_EQ (fresh.pattern.bars, 1);
    for (size_t i = 0; i < fresh.pattern.lanes.size(); ++i)
        EXPECT_EQ (fresh.pattern.lanes[i].sample.sampleId, fieldsOf (p).takes[0].pattern.lanes[i].sample.sampleId);
    // Without notes the take gets the default knobs, whatever the knobs showed.
    EXPECT_NE (density->getValue(), 0.9f);
    // The take holds density in the knob's own units while the parameter reports 0 to 1, so the
    // default is converted before the two are compared.
    EXPECT_FLOAT_EQ (fresh.density, fieldsOf (p).parameters.getParameterRange (paramid::density).convertFrom0to1 (density->getDefaultValue()));

    row.ops.requestNewTake();
    EXPECT_EQ (fieldsOf (p).takes.size(), 4u);
    // Cleared so that the caption read next can only come from the refused fifth take.
    row.rig.captions.clear();
    row.ops.requestNewTake();
    EXPECT_EQ (row.rig.caption(), "THE ROW IS FULL");
    EXPECT_EQ (fieldsOf (p).takes.size(), 4u);
}

TEST (TakeRowOps, UnchangedValuesAndIndicesOutsideTheRowLeaveNoUndoStep)
{
    RowRig row (4);
    auto& p = row.p();
    ASSERT_EQ (fieldsOf (p).takes.size(), 4u);
    // The title as shown, so renaming the take to it changes nothing the user can see and must not
    // count as an edit.
    const juce::String title = fieldsOf (p).takes[0].displayName();
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    // Four takes fill the row, so adding is refused, and the valid indices are 0 to 3: index 4 is
    // just past the end and -1 just before the start. A name of spaces only counts as no name. The
    // two cases that read a present value do so when they run, not when the table is built.
    const std::vector<Case> cases {
        { "rename to its title", [&] { row.ops.renameTake (0, title); } },
        { "rename to nothing", [&] { row.ops.renameTake (1, "   "); } },
        { "rename a missing take", [&] { row.ops.renameTake (99, "X"); } },
        { "duplicate into a full row", [&] { row.ops.duplicateTake (0); } },
        { "new take in a full row", [&] { row.ops.newTake (TakeCopyOptions::all()); } },
        { "reorder onto itself", [&] { row.ops.reorderTakes (2, 2); } },
        { "reorder outside", [&] { row.ops.reorderTakes (0, 4); } },
        { "select outside", [&] { row.ops.selectTake (-1, true); } },
        { "delete outside", [&] { row.ops.deleteTake (4); } },
        { "the same version", [&] { row.ops.selectVersion (fieldsOf (p).pattern.activeVariation); } },
        { "a version that is not there", [&] { row.ops.selectVersion (4); } },
        { "the same remix amount", [&] { row.ops.setVaryPercent (fieldsOf (p).varyPercent); } },
        { "a pack that is not kept", [&] { row.ops.keepPackTake ("nobody", 0, -1); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int before = fieldsOf (p).undoHistory.undoCount();
        const auto numbers = row.numbers();
        c.change();
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), before);
        EXPECT_EQ (row.numbers(), numbers);
    }
}

TEST (TakeRowOps, TheCurrentTakeStaysCurrentThroughMovesDeletesAndCycles)
{
    struct Move
    {
        const char* name;
        int current, from, to, expected;
    };
    // In the second case take 3 is current at index 2; moving take 1 from 0 to 2 turns 1 2 3 4
    // into 2 3 1 4, so take 3 slides to index 1. In the third, moving take 4 to the front gives 4
    // 1 2 3 and take 2 goes from index 1 to 2. A move that doesn't cross the current take leaves
    // its index alone.
    const Move moves[] { { "the current take to the end", 0, 0, 3, 3 },
                         { "a take from before to after it", 2, 0, 2, 1 },
                         { "a take from after to before it", 1, 3, 0, 2 },
                         { "a take on the other side", 0, 1, 3, 0 } };
    for (const auto& m : moves)
    {
        SCOPED_TRACE (m.name);
        RowRig row (4);
        row.ops.selectTake (m.current, true);
        // The number travels with the take, so it shows that the current index still points at the
        // same take and not just at the expected place.
        const int number = fieldsOf (row.p()).takes[(size_t) m.current].number;
        row.ops.reorderTakes (m.from, m.to);
        EXPECT_EQ (fieldsOf (row.p()).activeTakeIndex, m.expected);
        EXPECT_EQ (fieldsOf (row.p()).takes[(size_t) m.expected].number, number);
    }

    RowRig row (3);
    auto& p = row.p();
    ASSERT_EQ (fieldsOf (p).activeTakeIndex, 2);
    row.ops.cycleTake (1);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 0) << "the last take wraps to the first";
    // An index of -1 means that no take of the row is current.
    p.setActiveTakeIndex (-1);
    row.ops.cycleTake (-1);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 2) << "without a current take -1 picks the last";

    // Deleting a take before the current one keeps the same take current.
    row.ops.selectTake (1, true);
    row.ops.deleteTake (0);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 0);
    EXPECT_EQ (fieldsOf (p).takes[0].number, 2);
    // Deleting the current last take selects the one before it.
    row.ops.selectTake (1, true);
    row.ops.deleteTake (1);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 0);
    // Deleting the only take brings back the default loop named "TAKE 1".
    row.ops.deleteTake (0);
    // The row becomes empty instead of getting a fresh take: the default lanes without hits are
    // only the live pattern, and no index is current.
    EXPECT_TRUE (fieldsOf (p).takes.empty());
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, -1);
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 0);
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), defaultPattern().lanes.size());
    EXPECT_EQ (fieldsOf (p).takeName, "TAKE 1");
    EXPECT_EQ (row.label(), "DELETE DISC");
    // The undo brings back both the row and the live pattern with its hits.
    p.undo();
    EXPECT_EQ (fieldsOf (p).takes.size(), 1u);
    EXPECT_GT (test::hitCount (fieldsOf (p).pattern), 0);
}

TEST (TakeRowOps, LoadingATakeSetsItsTempoOnlyWhenItHasOneAndTheTempoIsFree)
{
    struct Case
    {
        const char* name;
        double takeBpm;
        bool tempoLock;
        float expected;
    };
    // The knob stands at 100 before the take is loaded, so an expected 100 means the load left it
    // alone. A take tempo of 0 means the take has none.
    const Case cases[] { { "free tempo", 131.0, false, 131.0f },
                         { "no tempo in the take", 0.0, false, 100.0f },
                         { "locked tempo", 131.0, true, 100.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RowRig row (2);
        auto& p = row.p();
        // Written into take 1 while take 2 is current, so that selecting index 0 below really
        // loads it.
        fieldsOf (p).takes[0].bpm = c.takeBpm;
        fieldsOf (p).rollRecipe.tempoLock = c.tempoLock;
        ProcessorEditTarget (p).setParameter (paramid::bpm, 100.0f);
        row.ops.selectTake (0, false);
        EXPECT_NEAR (fieldsOf (p).parameters.getRawParameterValue (paramid::bpm)->load(), c.expected, 0.01f);
        EXPECT_EQ (fieldsOf (p).rollRecipe.tempoLock, c.tempoLock) << "the session keeps its own tempo lock";
    }
}

TEST (TakeRowOps, VaryPercentMovesInFivesBetweenFiveAndAHundred)
{
    RowRig row;
    // The value goes to the nearest multiple of five and is then held between 5 and 100: 23
    // becomes 25 and 52 becomes 50, while 2 would round to 0 and is raised to 5, and 140 is cut to
    // 100.
    const std::pair<int, int> cases[] { { 23, 25 }, { 2, 5 }, { 140, 100 }, { 52, 50 }, { 5, 5 } };
    for (const auto& [given, kept] : cases)
    {
        SCOPED_TRACE (given);
        row.ops.setVaryPercent (given);
        EXPECT_EQ (fieldsOf (row.p()).varyPercent, kept);
    }
}

TEST (TakeRowOps, TheTakeMenuOffersWhatTheTakeCanDo)
{
    RowRig row (2);
    int saved = -1, remixes = 0, done = 0;
    row.ops.hooks.saveToCrate = [&] (int t) { saved = t; };
    row.ops.hooks.remix = [&] { ++remixes; };
    // Joins the menu into one line and marks disabled entries with "(off)", so one comparison
    // checks the wording, the order and what can be chosen.
    const auto texts = [] (const std::vector<InkMenu::Item>& items) {
        juce::StringArray out;
        for (const auto& i : items)
            out.add (i.text + (i.enabled ? "" : " (off)"));
        return out.joinIntoString (", ");
    };
    // The current take has no "Load take".
    EXPECT_EQ (texts (row.ops.takeMenuItems (1, {})), "Duplicate take, Save to crate..., Remix, Delete take");
    auto items = row.ops.takeMenuItems (0, [&] { ++done; });
    EXPECT_EQ (texts (items), "Load take, Duplicate take, Save to crate..., Remix, Delete take");
    EXPECT_TRUE (items.back().separatorBefore);
    EXPECT_EQ (items.back().colour, juce::Colour (0xffe04a30));
    ASSERT_TRUE (items[3].isValueRow());
    // The Remix row carries the vary percent, which moves in fives: 42 is read back as 40.
    items[3].valueSetter (42);
    EXPECT_EQ (items[3].valueGetter(), 40);

    // Remix on another take selects it first.
    items[3].action();
    EXPECT_EQ (fieldsOf (row.p()).activeTakeIndex, 0);
    EXPECT_EQ (remixes, 1);
    items[2].action();
    EXPECT_EQ (saved, 0);
    // The callback handed to takeMenuItems ran once for each of the two actions, Remix and Save;
    // setting the amount didn't call it.
    EXPECT_EQ (done, 2);

    // A menu left open while the row is reordered still acts on its own take.
    auto menuOfFirst = row.ops.takeMenuItems (0, {});
    // The row goes from 1 2 to 2 1, so take 1 now sits at index 1. Its menu still deletes take 1;
    // had it remembered index 0, take 2 would be gone instead.
    row.ops.reorderTakes (0, 1);
    menuOfFirst.back().action();
    EXPECT_EQ (row.numbers(), (std::vector<int> { 2 }));
    const int steps = fieldsOf (row.p()).undoHistory.undoCount();
    menuOfFirst.back().action(); // its take is gone: nothing
    EXPECT_EQ (row.numbers(), (std::vector<int> { 2 }));
    EXPECT_EQ (fieldsOf (row.p()).undoHistory.undoCount(), steps);

    // Three copies of the only take fill the row. The newest copy is current, so the first take's
    // menu offers "Load take" again, while "Duplicate take" is off.
    row.ops.duplicateTake (0);
    row.ops.duplicateTake (0);
    row.ops.duplicateTake (0);
    EXPECT_EQ (texts (row.ops.takeMenuItems (0, {})),
               "Load take, Duplicate take (off), Save to crate..., Remix, Delete take");
}

TEST (TakeRowOps, APackTakeReplacesItsSlotOrJoinsTheRow)
{
    RowRig row (2);
    auto& p = row.p();
    testsupport::TempFolder temp;
    const auto pack = shelvePackOfOne (row, temp.path().getChildFile ("pack"), "pack.beats", "Beat");

    // Dropped on take 2: it takes that take's place and number.
    ASSERT_TRUE (row.ops.keepPackTake (pack.id, 0, 1));
    EXPECT_EQ (row.numbers(), (std::vector<int> { 1, 2 }));
    EXPECT_EQ (fieldsOf (p).takes[1].name, "Beat");
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 1);
    EXPECT_EQ (row.label(), "KEEP BEAT");
    EXPECT_TRUE (row.rig.caption().startsWith ("BEAT IS NOW TAKE 2"));

    // Dropped beside the row: a new take while there is room.
    ASSERT_TRUE (row.ops.keepPackTake (pack.id, 0, -1));
    EXPECT_EQ (row.numbers(), (std::vector<int> { 1, 2, 3 }));
    // A fourth take fills the row, so the next drop beside it has no room.
    row.ops.requestNewTake();
    const int before = fieldsOf (p).undoHistory.undoCount();
    EXPECT_FALSE (row.ops.keepPackTake (pack.id, 0, -1));
    // The separator is written as UTF-8 bytes and wrapped in CharPointer_UTF8, because a
    // juce::String made from a plain char pointer expects ASCII.
    EXPECT_EQ (row.rig.caption(), juce::String (juce::CharPointer_UTF8 ("FOUR TAKES ALREADY \xc2\xb7 DROP IT ON ONE")));
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), before);
    // The slot exists, but the pack holds one take, so its index 5 can't be read. The failure has
    // to come before anything in the row is replaced.
    EXPECT_FALSE (row.ops.keepPackTake (pack.id, 5, 0));
    EXPECT_EQ (row.rig.caption(), "COULD NOT READ IT");
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), before);
}

// A numbered take sent in a pack ("TAKE 1") becomes a numbered take of this row, named by the
// slot it lands in; a loop shown under a name of its own is saved under that name.
TEST (TakeRowOps, NumberedNamesFollowTheRowAndOwnNamesAreKept)
{
    RowRig row (2);
    auto& p = row.p();
    testsupport::TempFolder temp;
    const auto pack = shelvePackOfOne (row, temp.path().getChildFile ("pack"), "pack.numbered", "TAKE 1");
    ASSERT_TRUE (row.ops.keepPackTake (pack.id, 0, -1));
    ASSERT_EQ (fieldsOf (p).takes.size(), 3u);
    // It was sent as "TAKE 1" but lands third in a row of two, so both the take's title and the
    // live take name say TAKE 3.
    EXPECT_EQ (fieldsOf (p).takes[2].displayName(), "TAKE 3");
    EXPECT_EQ (fieldsOf (p).takeName, "TAKE 3");

    struct Case
    {
        const char* shown;
        const char* captured;
    };
    // "TAKE 12" is only a number's title, so the captured name is left empty and the title can
    // follow the new slot. "TAKE FIVE" has no digits and counts as a name of its own.
    for (const auto& c : { Case { "TRAP HALF-TIME", "TRAP HALF-TIME" }, Case { "TAKE 12", "" }, Case { "TAKE FIVE", "TAKE FIVE" } })
    {
        SCOPED_TRACE (c.shown);
        p.setActiveTakeIndex (-1); // a groove or a pack's take playing, not a take of the row
        p.setTakeName (c.shown);
        EXPECT_EQ (row.ops.captureTake().name, c.captured);
    }
    // The check ignores case, but the word without a number after it is not enough.
    EXPECT_TRUE (isNumberedTakeName ("take 7"));
    EXPECT_FALSE (isNumberedTakeName ("TAKE"));
}

TEST (TakeRowOps, TheSelectedTakeIsWhatTheProcessorPlays)
{
    RowRig row (3);
    auto& p = row.p();
    // Take index 1 is chosen twice with another in between, which shows that coming back to a take
    // loads its pattern again.
    for (int take : { 1, 2, 1 })
    {
        SCOPED_TRACE (take);
        row.ops.selectTake (take, true);
        ASSERT_EQ (fieldsOf (p).activeTakeIndex, take);
        const auto peaks = stepPeaks (p);
        const int hitStep = 4 * take;
        EXPECT_GT (peaks[(size_t) hitStep], 0.01f) << "the take's kick sounds";
        for (int other : { 4, 8, 12 })
        {
            // The kick's own step is skipped, and so is the one four steps later, where its tail
            // may still ring. For index 1, with its kick on step 4, this leaves step 12 to be
            // silent; for index 2, with its kick on step 8, it leaves step 4.
            if (other != hitStep && other != hitStep + 4)
            {
                EXPECT_LT (peaks[(size_t) other], 1e-4f) << "step " << other << " is another take's";
            }
        }
    }
    // The rolled take plays again when it is selected.
    row.ops.selectTake (0, true);
    // Where the rolled hits fall isn't fixed, so it is enough that some step sounds.
    const auto peaks = stepPeaks (p);
    EXPECT_GT (*std::max_element (peaks.begin(), peaks.end()), 0.01f);
}
} // namespace dusker

namespace dusker
{
// Rows as a session read from outside may hold them: numbers repeated, or above the counter.
TEST (TakeRowOps, NoTwoTakesShareANumber)
{
    struct Case
    {
        const char* name;
        std::vector<int> row;
        int counter;
        std::function<void (TakeRowOps&)> change;
        std::vector<int> numbers;
    };
    // Index 0 is deleted three times because the row closes up after each delete, which empties a
    // row of three.
    const auto deleteAllThenTwoNew = [] (TakeRowOps& ops) {
        for (int i = 0; i < 3; ++i)
            ops.deleteTake (0);
        ops.requestNewTake();
        ops.requestNewTake();
    };
    // The counter alone would give 2 in the first case, which is taken, so the new number goes
    // past the row's highest, 3, to 4. Repeated numbers already in the row are left as they are.
    // After every take is deleted the row starts again at 1, and the next take goes past the
    // counter's 3 to 4.
    const std::vector<Case> cases {
        { "duplicate in a row numbered past the counter", { 2, 3 }, 1, [] (TakeRowOps& o) { o.duplicateTake (0); }, { 2, 3, 4 } },
        { "new take in a row with a repeated number", { 5, 5 }, 5, [] (TakeRowOps& o) { o.requestNewTake(); }, { 5, 5, 6 } },
        { "new takes after deleting every take", { 1, 2, 3 }, 3, deleteAllThenTwoNew, { 1, 4 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RowRig row;
        auto& p = row.p();
        // Copied by value, because clearing the row on the next line would leave a reference
        // dangling.
        const auto first = fieldsOf (p).takes[0];
        fieldsOf (p).takes.clear();
        for (const int number : c.row)
        {
            fieldsOf (p).takes.push_back (first);
            fieldsOf (p).takes.back().number = number;
        }
        fieldsOf (p).rollNumber = c.counter;
        // The row was swapped without the processor's operations, so the current index is set by
        // hand to a take that exists.
        p.setActiveTakeIndex (0);
        c.change (row.ops);
        EXPECT_EQ (row.numbers(), c.numbers);
    }
}

// Both takes get the same number, so a rename that looked its take up by number would find the
// first one and change the wrong name.
TEST (TakeRowOps, RenameActsOnTheTakeAtItsIndexEvenWhenNumbersRepeat)
{
    RowRig row (2);
    auto& p = row.p();
    fieldsOf (p).takes[1].number = fieldsOf (p).takes[0].number;
    const auto first = fieldsOf (p).takes[0].name;
    row.ops.renameTake (1, "Bridge");
    EXPECT_EQ (fieldsOf (p).takes[0].name, first);
    EXPECT_EQ (fieldsOf (p).takes[1].name, "Bridge");
}
} // namespace dusker
