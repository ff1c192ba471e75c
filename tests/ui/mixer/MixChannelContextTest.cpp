// The mixer's channel strip: its keys at every width, what a press does with and without a
// channel, the name it shows, a lane index that a smaller loop no longer holds, and the strip
// in the real editor over the mixer's sound area.
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "MixerLanes.h"
#include "processor/UndoHistory.h"
#include "processor/LaneNames.h"
#include "ui/mixer/LaneColours.h"
#include "ui/mixer/MixChannelContext.h"
#include "ui/chrome/TopBar.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// The strip's callbacks each append one letter to `pressed`, so comparing that one string shows
// which key answered, how often, and that no other key did. The strip works on the address of
// `pattern`, which a test may change after the channel is set.
struct StripRig
{
    // `lane` is passed on unchecked, so a case can ask for -1 or for an index past `laneCount`.
    StripRig (int laneCount, int lane) : pattern (test::kickSnareLanes (laneCount))
    {
        strip.setBounds (0, 0, 1100, 34);
        strip.setChannel (&pattern, lane);
        // The callbacks capture `this`, so a rig has to stay where it was built; a copy would
        // still write into the first one's `pressed`.
        strip.onAudition = [this] { pressed += "A"; };
        strip.onAddEffect = [this] { pressed += "E"; };
        strip.onClose = [this] { pressed += "C"; };
    }
    // The press and release go straight to the strip's handlers at one point, in the strip's own
    // coordinates, so no window or real mouse is needed.
    void click (juce::Point<int> p)
    {
        strip.mouseDown (test::mouseAt (strip, p.x, p.y));
        strip.mouseUp (test::mouseAt (strip, p.x, p.y));
    }
    // Declared before the strip so that it is destroyed after it: the strip holds a pointer to it.
    PatternModel pattern;
    MixChannelContext strip;
    juce::String pressed;
};
} // namespace

TEST (MixChannelContext, KeysFollowTheWidth)
{
    for (int w : { 400, 1100, 1400 })
    {
        SCOPED_TRACE (w);
        MixChannelContext strip;
        strip.setBounds (0, 0, w, 34);
        // The audition key keeps its place from the left edge while the other two are measured
        // from the right. At 400 px the effect key spans 232 to 336 and the close key 348 to 376,
        // which leaves 12 px between them and 24 px to the edge.
        EXPECT_EQ (strip.auditionRect(), juce::Rectangle<int> (24, 5, 24, 24));
        EXPECT_EQ (strip.addEffectRect(), juce::Rectangle<int> (w - 168, 3, 104, 28));
        EXPECT_EQ (strip.closeRect(), juce::Rectangle<int> (w - 52, 3, 28, 28));
    }
}

TEST (MixChannelContext, PressesReachTheirKeysOnlyWithAChannel)
{
    struct Case
    {
        const char* name;
        int laneCount, lane;
        juce::Point<int> at;
        const char* pressed;
    };
    // At 1100 px the keys span 24 to 48, 932 to 1036 and 1048 to 1076, so x = 36, 980 and 1062 hit
    // them and 300 falls between. Close answers in every case, with a channel or without, so the
    // strip can be dismissed even when its lane is gone.
    const Case cases[] = {
        { "audition", 3, 1, { 36, 17 }, "A" },
        { "add effect", 3, 1, { 1100 - 120, 17 }, "E" },
        { "close", 3, 1, { 1100 - 38, 17 }, "C" },
        { "the name", 3, 1, { 300, 17 }, "" },
        { "no lane: audition", 3, -1, { 36, 17 }, "" },
        { "no lane: add effect", 3, -1, { 1100 - 120, 17 }, "" },
        { "no lane: close", 3, -1, { 1100 - 38, 17 }, "C" },
        { "a lane the loop lost: audition", 2, 5, { 36, 17 }, "" },
        { "a lane the loop lost: close", 2, 5, { 1100 - 38, 17 }, "C" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StripRig r (c.laneCount, c.lane);
        r.click (c.at);
        EXPECT_EQ (r.pressed, c.pressed);
    }
}

TEST (MixChannelContext, NamesTheLaneItResolvesNow)
{
    // Lane 2 is the last of three, so shrinking the loop to two removes just the lane that is
    // shown.
    StripRig r (3, 2);
    ASSERT_NE (r.strip.channel(), nullptr);
    EXPECT_EQ (r.strip.channelCaption(), laneNameWithNumber (r.pattern.lanes[2]).toUpperCase());
    // The loop shrinks under the strip: it shows no channel instead of a freed lane.
    r.pattern.lanes.resize (2);
    // The channel is not set again after the resize, so the strip has to check its index against
    // the pattern at the time of the call. A lane pointer kept from `setChannel` would dangle
    // here.
    EXPECT_EQ (r.strip.channel(), nullptr);
    EXPECT_EQ (r.strip.channelCaption(), "NO CHANNEL");
    const auto image = test::snapshot (r.strip);
    // The audition disc is ink without a channel, in the lane's colour with one.
    EXPECT_TRUE (test::near (image.getPixelAt (28, 17), juce::Colour (0xff191309), 8));
    // Lane 0 survived the resize, so choosing it lights the disc again. The sampled pixel lies 8
    // px left of the audition key's centre at x = 36.
    r.strip.setChannel (&r.pattern, 0);
    const auto lit = test::snapshot (r.strip);
    EXPECT_TRUE (test::near (lit.getPixelAt (28, 17), juce::Colour (laneColourOf (r.pattern.lanes[0])), 8));
}

namespace
{
// Brings the real editor to the mixer page by the same press on the tab that a user makes, then
// shows the strip. Setup uses `EXPECT` because the fatal `ASSERT` macros cannot be used in a
// constructor; a failed step is reported and the test goes on.
struct EditorStripRig
{
    EditorStripRig()
    {
        // The size comes first, since the tab's position is read from the top bar's layout further
        // down.
        rig.ed().setBounds (0, 0, 1100, 668);
        EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
        // The cast is needed because the mouse handlers are not const.
        auto& top = const_cast<TopBar&> (rig.ed().chromeSection().topBarComponent());
        const auto tab = top.getLayout().mixerTab.getCentre();
        top.mouseDown (test::mouseAt (top, tab.x, tab.y));
        top.mouseUp (test::mouseAt (top, tab.x, tab.y));
        EXPECT_EQ (rig.ed().pageNow(), editor::Page::mixer);
        ed().mixerSection().setChannelStripShown (true);
    }
    // `key` is in the strip's coordinates, as its own rect methods return it, and the press goes
    // to the key's centre.
    void click (juce::Rectangle<int> key)
    {
        auto& strip = ed().mixerSection().channelStripComponent();
        const auto c = key.getCentre();
        strip.mouseDown (test::mouseAt (strip, c.x, c.y));
        strip.mouseUp (test::mouseAt (strip, c.x, c.y));
    }
    DuskerEditor& ed() { return rig.ed(); }
    test::EditorRig rig;
};
} // namespace

TEST (MixChannelContext, LiesOverTheMixersSoundAreaAndCloses)
{
    EditorStripRig r;
    auto& strip = r.ed().mixerSection().channelStripComponent();
    EXPECT_TRUE (strip.isVisible());
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 398, 1100, 34));
    // No channel is set by hand here: the strip has to take its lane from the pattern section's
    // selection.
    EXPECT_EQ (strip.channelLane(), r.ed().patternSection().selectedLaneNow());
    r.click (strip.closeRect());
    EXPECT_FALSE (r.ed().mixerSection().isChannelStripShown());
    EXPECT_FALSE (strip.isVisible());
    // Shown again, it stays on the mixer page only.
    r.ed().mixerSection().setChannelStripShown (true);
    EXPECT_TRUE (strip.isVisible());
    // Changing the page does not touch the shown flag, so visibility depends on both the flag and
    // the page.
    r.ed().setPage (editor::Page::pattern);
    EXPECT_FALSE (strip.isVisible());
}

TEST (MixChannelContext, AuditionAsksTheProcessorForTheShownLane)
{
    EditorStripRig r;
    const int lane = (int) fieldsOf (r.rig.p()).pattern.lanes.size() - 1;
    r.ed().patternSection().selectLane (lane);
    // The lane was selected outside the mixer, so the mixer is refreshed before the key is
    // pressed.
    r.ed().mixerSection().refreshMixer();
    auto& word = fieldsOf (r.rig.p()).auditionWord.word;
    // Cleared first, so that whatever is read afterwards was written by the press.
    word.store (0);
    r.click (r.ed().mixerSection().channelStripComponent().auditionRect());
    // The low byte carries the lane plus one, so lane 0 would read as 1 and stay distinct from the
    // cleared word. The higher bits are left out of the comparison.
    EXPECT_EQ ((int) (word.load() & 0xff), lane + 1);
}

TEST (MixChannelContext, AddEffectOpensTheSoundPanelsMenuAndTheFirstEffectOpensThePanel)
{
    EditorStripRig r;
    r.ed().patternSection().selectLane (0);
    r.ed().mixerSection().refreshMixer();
    // A reference into the live pattern: the check after the menu action reads the same lane
    // through it, which holds as long as the lanes vector is not reallocated in between.
    auto& lane = fieldsOf (r.rig.p()).pattern.lanes[0];
    lane.modules = {}; // no effect yet: the panel under the strip is closed
    lane.eq = {};
    lane.saturate = lane.dust = lane.reverb = 0.0f;
    // The lane's fields were written directly, so the layout is run again to let the panel follow
    // them.
    r.ed().resized();
    ASSERT_FALSE (r.ed().mixerSection().soundRackPanel().isVisible());

    auto& strip = r.ed().mixerSection().channelStripComponent();
    r.click (strip.addEffectRect());
    auto& menu = r.ed().inkMenu();
    ASSERT_TRUE (menu.isVisible());
    // The menu's bounds are in the editor's coordinates, so the key is converted from the strip's
    // before the two are compared. Just the horizontal overlap is checked, which leaves the menu
    // free to open above or below.
    const auto key = r.ed().getLocalArea (&strip, strip.addEffectRect());
    EXPECT_TRUE (menu.getBounds().getHorizontalRange().intersects (key.getHorizontalRange()));
    // Copied out of the menu, so the iterator and its action stay valid even if running the action
    // closes the menu or rebuilds its levels.
    const auto items = menu.getLevels().front().items;
    ASSERT_EQ (items.size(), 7u); // every module, since none is in
    const auto chorus = std::find_if (items.begin(), items.end(), [] (const auto& i) { return i.text == "Chorus"; });
    ASSERT_NE (chorus, items.end());

    // Read just before the action, so the comparison shows that inserting one effect costs exactly
    // one undo step.
    const int steps = fieldsOf (r.rig.p()).undoHistory.undoCount();
    chorus->action();
    EXPECT_TRUE (lane.modules.chorusOn);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.undoCount(), steps + 1);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.newest()->label, "Channel effects");
    EXPECT_TRUE (r.ed().mixerSection().soundRackPanel().isVisible());
    EXPECT_TRUE (strip.isVisible());
}

TEST (MixChannelContext, AFullRackOpensNoMenu)
{
    EditorStripRig r;
    r.ed().patternSection().selectLane (0);
    r.ed().mixerSection().refreshMixer();
    auto& lane = fieldsOf (r.rig.p()).pattern.lanes[0];
    // 127 has its seven lowest bits set, one for each of the seven modules that the menu offers
    // for an empty rack, so nothing is left to add.
    lane.modules.insertedMask = 127;
    r.click (r.ed().mixerSection().channelStripComponent().addEffectRect());
    EXPECT_FALSE (r.ed().inkMenu().isVisible());
}
