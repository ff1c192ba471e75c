// The new-take popover in the real window: the empty slot of the take row opens it over the
// current take, and the take it makes keeps exactly the parts its card or switches name.
#include "../editor/BandClick.h"
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
using test::clickBand;

// Sends a press with no release, because the popover acts on mouseDown. Its areas are already in
// its own coordinates.
void click (NewTakePopover& popover, juce::Rectangle<int> r)
{
    popover.mouseDown (test::mouseAt (popover, r.getCentreX(), r.getCentreY()));
}

// A rolled take 1 whose first lane has a sound, a mix, an effect send and a feel of its own.
struct RolledTake
{
    RolledTake()
    {
        clickBand (rig.ed(), { 70, 114 });
        rig.tick();
        auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
        // Each value differs from what the checks expect of a reset lane, where pan, reverb and
        // swing are 0, so a part that was kept can be told from one that was cleared.
        lane.level = -3.0f;
        lane.pan = 0.5f;
        lane.reverb = 0.3f;
        lane.swingOff = 0.4f;
        rig.p().storeCurrentTake();
        // Taken as a copy, since the live pattern is replaced when the new take becomes the active
        // one.
        before = fieldsOf (rig.p()).pattern.lanes[0];
        lanes = fieldsOf (rig.p()).pattern.lanes.size();
        hits = test::hitCount (fieldsOf (rig.p()).pattern);
    }
    test::EditorRig rig;
    Lane before;
    size_t lanes = 0;
    int hits = 0;
};
} // namespace

TEST (NewTakePopover, TheNewTakeKeepsWhatItsOptionsSay)
{
    // The first three values double as card numbers in popover.card(), so their order must not
    // change.
    enum Gesture { card0, card1, card2, key3, custom };
    struct Case
    {
        const char* name;
        Gesture gesture;
        std::vector<int> switches; // custom page rows clicked, in order
        bool lanes, notes, sounds, effects, mixer, feel;
        const char* takeName;
    };
    // The switches are 0 Lanes, 1 Notes, 2 Sounds, 3 Effects, 4 Mixer and 5 Feel. Turning on a
    // part also turns on Lanes, since it needs lanes to live in, and turning Lanes off clears the
    // rest. In the last row 1 and 2 set Notes, Sounds and Lanes, 0 clears all three, and 4 sets
    // Mixer and Lanes again, so just those two remain.
    const Case cases[] = {
        { "Blank", card0, {}, false, false, false, false, false, false, "" },
        { "Same kit", card1, {}, true, false, true, false, true, false, "" },
        { "Copy", card2, {}, true, true, true, true, true, true, "TAKE 1 copy" },
        { "key 3 copies too", key3, {}, true, true, true, true, true, true, "TAKE 1 copy" },
        { "Lanes alone keep only their places", custom, { 0 }, true, false, false, false, false, false, "" },
        { "Feel alone switches Lanes on", custom, { 5 }, true, false, false, false, false, true, "" },
        { "Notes and Effects", custom, { 1, 3 }, true, true, false, true, false, false, "" },
        { "Sounds and Mixer", custom, { 2, 4 }, true, false, true, false, true, false, "" },
        { "Lanes off again clears all", custom, { 1, 2, 0, 4 }, true, false, false, false, true, false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RolledTake t;
        auto& ed = t.rig.ed();
        auto& popover = ed.patternSection().newTakeOptions();
        ASSERT_GT (t.hits, 0);
        clickBand (ed, { 616 + 56, 142 }); // the empty slot
        ASSERT_TRUE (popover.isVisible()) << "the current take asks what to copy";
        // Opening the popover makes no take yet; that waits for a choice.
        EXPECT_EQ (fieldsOf (t.rig.p()).takes.size(), 1u);
        EXPECT_EQ (popover.getTitle(), "New take from TAKE 1");
        const auto slab = popover.getSlab();
        EXPECT_EQ (slab.getWidth(), 280);
        EXPECT_EQ (slab.getHeight(), 175);

        if (c.gesture == key3)
            popover.keyPressed (juce::KeyPress ('3', {}, '3'));
        else if (c.gesture != custom)
            click (popover, popover.card ((int) c.gesture));
        else
        {
            click (popover, popover.chooseRow());
            ASSERT_TRUE (popover.onCustomPage());
            // The slab grows from 175 to 287 for the switches, so the row areas are asked for
            // after the page has changed.
            EXPECT_EQ (popover.getSlab().getHeight(), 287);
            for (const int row : c.switches)
                click (popover, popover.switchRow (row));
            click (popover, popover.createRow());
        }
        ASSERT_FALSE (popover.isVisible());
        auto& p = t.rig.p();
        ASSERT_EQ (fieldsOf (p).takes.size(), 2u);
        EXPECT_EQ (fieldsOf (p).activeTakeIndex, 1);
        EXPECT_EQ (fieldsOf (p).takes[1].number, 2);
        EXPECT_EQ (fieldsOf (p).takes[1].name, juce::String (c.takeName));
        if (! c.lanes)
        {
            // A blank take has no lanes, so the checks below, which read lanes[0], are skipped.
            EXPECT_TRUE (fieldsOf (p).pattern.lanes.empty());
            continue;
        }
        ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), t.lanes);
        const auto& lane = fieldsOf (p).pattern.lanes[0];
        // A new lane of the same role supplies the level expected when the mixer is not copied.
        const auto fresh = makeLane (lane.role);
        EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), c.notes ? t.hits : 0);
        EXPECT_EQ (lane.sample.sampleId, c.sounds ? t.before.sample.sampleId : juce::String());
        EXPECT_EQ (lane.ns, ! c.sounds);
        EXPECT_FLOAT_EQ (lane.reverb, c.effects ? 0.3f : 0.0f);
        EXPECT_FLOAT_EQ (lane.level, c.mixer ? -3.0f : fresh.level);
        EXPECT_FLOAT_EQ (lane.pan, c.mixer ? 0.5f : 0.0f);
        EXPECT_FLOAT_EQ (lane.swingOff, c.feel ? 0.4f : 0.0f);
        // The length belongs to the notes: without them the new take goes back to one bar.
        EXPECT_EQ (fieldsOf (p).pattern.bars, c.notes ? fieldsOf (p).takes[0].pattern.bars : 1);
    }
}

TEST (NewTakePopover, KeysMoveAmongTheCardsAndRows)
{
    RolledTake t;
    auto& ed = t.rig.ed();
    auto& popover = ed.patternSection().newTakeOptions();
    clickBand (ed, { 616 + 56, 142 });
    ASSERT_TRUE (popover.isVisible());
    struct Step
    {
        int key;
        int highlighted;
        bool custom;
    };
    // The steps share one popover, so each starts from the highlight the last one left and their
    // order matters. Left and right wrap among cards 0 .. 2, and up goes to row 3, which opens the
    // custom page. There up from no highlight lands on 6, the create row after the six switches,
    // down wraps to 0, and left returns to the cards. Changing the page clears the highlight to
    // -1.
    const Step steps[] = {
        { juce::KeyPress::rightKey, 0, false }, { juce::KeyPress::leftKey, 2, false }, { juce::KeyPress::rightKey, 0, false },
        { juce::KeyPress::upKey, 3, false },    { juce::KeyPress::rightKey, 0, false }, { juce::KeyPress::upKey, 3, false },
        { juce::KeyPress::returnKey, -1, true }, { juce::KeyPress::upKey, 6, true },     { juce::KeyPress::downKey, 0, true },
        { juce::KeyPress::leftKey, -1, false },
    };
    for (const auto& s : steps)
    {
        popover.keyPressed (juce::KeyPress (s.key));
        EXPECT_EQ (popover.highlighted(), s.highlighted);
        EXPECT_EQ (popover.onCustomPage(), s.custom);
    }
    struct Hint
    {
        juce::Rectangle<int> at;
        const char* text;
    };
    const Hint hints[] = { { popover.card (0), "CREATE AN EMPTY TAKE" }, { popover.card (1), "KEEP KIT, CLEAR NOTES" },
                           { popover.card (2), "COPY CURRENT TAKE" }, { popover.chooseRow(), "CHOOSE WHAT TO COPY" } };
    for (const auto& h : hints)
        EXPECT_EQ (popover.hintAt (h.at.getCentre()), juce::String (h.text));
    // Return on the custom page with nothing highlighted makes the take with the switches set.
    popover.showPage (true);
    // Switching on Notes brings Lanes with it; otherwise the new take would have nowhere to put
    // the hits counted below.
    popover.toggleCopyPart (1);
    popover.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (popover.isVisible());
    EXPECT_EQ (test::hitCount (fieldsOf (t.rig.p()).pattern), t.hits) << "Notes set Lanes and kept the notes";
    // Exactly one take was added, so walking through the cards and pages with the keys made none.
    EXPECT_EQ (fieldsOf (t.rig.p()).takes.size(), 2u);
}
} // namespace dusker
