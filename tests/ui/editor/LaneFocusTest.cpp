// The focused lane in the real window: a click on a lane's card on the pattern page brings it
// to the sound band, both sound panels, the mixer's strip, the pads and the disc; with two
// lanes selected they all show none and nothing is metered.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/sequencer/SequencerPanel.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct Focus
{
    int band, editorPanel, rackPanel, strip, pad, ring;
};

Focus focusOf (DuskerEditor& ed)
{
    return { ed.soundSection().soundBandView().shownLaneIndex(), ed.mixerSection().laneEditorPanel().shownLaneIndex(),
             ed.mixerSection().soundRackPanel().shownLaneIndex(), ed.mixerSection().channelStripComponent().channelLane(),
             ed.patternSection().padViewComponent().selectedPad, ed.patternSection().vinylDisc().getSelectedRing() };
}

void clickCard (DuskerEditor& ed, int lane, juce::ModifierKeys mods = {})
{
    auto* card = ed.patternSection().sequencerPanelComponent().cardOf (lane);
    ASSERT_NE (card, nullptr);
    const auto flags = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    card->mouseDown (test::mouseAt (*card, 40, card->getHeight() / 2, flags));
    card->mouseUp (test::mouseAt (*card, 40, card->getHeight() / 2, flags));
}
} // namespace

TEST (LaneFocus, AClickedLaneReachesEveryViewAndTwoLanesReachNone)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (rig.loadFirstKit());
    ed.patternChanged();
    rig.tick();
    ASSERT_GE (fieldsOf (rig.p()).pattern.lanes.size(), 3u);
    ASSERT_EQ (ed.pageNow(), editor::Page::pattern);

    struct Case
    {
        const char* name;
        int lane;
        juce::ModifierKeys mods;
        int shown;
    };
    const Case cases[] = {
        { "the third lane", 2, {}, 2 },
        { "the second lane", 1, {}, 1 },
        { "the first lane with Ctrl: two lanes", 0, juce::ModifierKeys::commandModifier, -1 },
        { "a plain click: one lane again", 0, {}, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        clickCard (ed, c.lane, c.mods);
        rig.tick();
        const auto f = focusOf (ed);
        EXPECT_EQ (f.band, c.shown);
        EXPECT_EQ (f.editorPanel, c.shown);
        EXPECT_EQ (f.rackPanel, c.shown);
        EXPECT_EQ (f.strip, c.shown);
        EXPECT_EQ (f.pad, c.shown);
        EXPECT_EQ (f.ring, c.shown);
        if (c.shown >= 0)
            EXPECT_EQ (ed.mixerSection().mixerPanel().selected(), c.shown);
        else
            EXPECT_EQ (fieldsOf (rig.p()).meterFocusWord.load() & 0xffffffffu, 0u) << "nothing to meter";
    }

    // The mixer opens on the focused lane.
    clickCard (ed, 2);
    ed.setPage (editor::Page::mixer);
    rig.settle();
    EXPECT_EQ (ed.mixerSection().mixerPanel().selected(), 2);
    EXPECT_EQ (ed.mixerSection().laneEditorPanel().shownLaneIndex(), 2);
    EXPECT_EQ (ed.mixerSection().channelStripComponent().channelLane(), 2);
}
