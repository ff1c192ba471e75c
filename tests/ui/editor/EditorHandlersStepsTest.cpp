// What the running window does for its popovers' and small widgets' reports: the note editor
// walking bars and letting go of its mark, the versions, the groove browser lowering the page,
// the drop targets' instructions, presses outside the chop strip, and clearing everything.
#include "../UiTestSupport.h"
#include "BandClick.h"
#include "EditorRig.h"
#include "core/AppSettings.h"
#include "core/LaneFactory.h"
#include "processor/ParameterLayout.h"
#include "ui/editor/chrome/ClearMenu.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/StepNoteEditor.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
StepNoteEditor* shownNoteEditor (DuskerEditor& ed)
{
    for (auto* child : ed.getChildren())
        if (auto* editor = dynamic_cast<StepNoteEditor*> (child); editor != nullptr && editor->isVisible())
            return editor;
    return nullptr;
}

// Lanes of the role with one hit each on the last step of bar 1, over two bars.
void twoBars (test::EditorRig& rig)
{
    auto& p = rig.p();
    fieldsOf (p).pattern.lanes.clear();
    for (auto role : { Role::kick, Role::snare, Role::closedHat })
    {
        auto lane = makeLane (role);
        lane.steps = {};
        lane.steps[15].push_back (Hit {});
        fieldsOf (p).pattern.lanes.push_back (lane);
    }
    fieldsOf (p).pattern.bars = 2;
    rig.ed().patternChanged();
    rig.settle();
}
} // namespace

// Walking on from step 16 pages a one-bar view to bar 2; a two-bar view already shows it. Closing leaves no step marked in any lane.
TEST (EditorHandlersSteps, TheNoteEditorPagesAsItWalksAndUnmarksOnClosing)
{
    struct Case
    {
        int visibleBars, firstBarAfter;
    };
    for (const auto& c : { Case { 1, 1 }, Case { 2, 0 } })
    {
        SCOPED_TRACE (c.visibleBars);
        test::EditorRig rig;
        twoBars (rig);
        auto& panel = rig.ed().patternSection().sequencerPanelComponent();
        panel.setVisibleBars (c.visibleBars);
        panel.showBar (0, false);
        rig.settle();
        auto* grid = panel.gridOf (0);
        ASSERT_NE (grid, nullptr);
        grid->mouseDoubleClick (test::mouseAt (*grid, juce::roundToInt (15.3f * grid->stepWidth()), grid->getHeight() - 3));
        auto* notes = shownNoteEditor (rig.ed());
        ASSERT_NE (notes, nullptr);
        EXPECT_EQ (grid->getMarkedStep(), 15);

        ASSERT_TRUE (notes->panelKeyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
        EXPECT_EQ (panel.getFirstBar(), c.firstBarAfter);
        rig.settle();
        EXPECT_EQ (panel.gridOf (0)->getMarkedStep(), 16);

        ASSERT_TRUE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        rig.settle();
        EXPECT_EQ (shownNoteEditor (rig.ed()), nullptr);
        for (int lane = 0; lane < panel.rowCount(); ++lane)
            EXPECT_EQ (panel.gridOf (lane)->getMarkedStep(), -1) << "lane " << lane;
    }
}

// A version picked while a knob still reshapes is an undo step of its own; picking the version
// that plays pushes none.
TEST (EditorHandlersSteps, AVersionIsItsOwnUndoStepEvenDuringAKnobTurn)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ASSERT_TRUE (ed.patternSection().rollAll());
    rig.settle();
    ASSERT_FALSE (fieldsOf (p).takes.empty()) << "the band's versions answer only with a take";
    auto* density = fieldsOf (p).parameters.getParameter (paramid::density);
    density->setValueNotifyingHost (density->convertTo0to1 (0.9f));
    rig.tick();
    ASSERT_TRUE (ed.patternSection().knobGesture().active);
    const int steps = fieldsOf (p).undoHistory.undoCount();

    test::clickBand (ed, { 718, 102 }); // version B
    EXPECT_EQ (fieldsOf (p).pattern.activeVariation, 1);
    EXPECT_FALSE (ed.patternSection().knobGesture().active);
    EXPECT_FALSE (p.editGesture());
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "VERSION B");
    EXPECT_EQ (ed.patternSection().machineBand().version, 1);

    test::clickBand (ed, { 718, 102 });
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1) << "the version that plays is not chosen again";
    ASSERT_TRUE (ed.undo());
    EXPECT_EQ (fieldsOf (p).pattern.activeVariation, 0);
}

// The groove browser lowers the lanes, the pads and the face switch by what it shows of its
// 138 px, and stands over the band's platter while it is out.
TEST (EditorHandlersSteps, TheGrooveBrowserLowersThePageAsItOpens)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& panel = ed.patternSection().sequencerPanelComponent();
    auto& pads = ed.patternSection().padViewComponent();
    auto& face = ed.patternSection().faceSwitchComponent();
    const int panelY = panel.getY(), padsY = pads.getY(), faceY = face.getY();
    ASSERT_EQ (faceY, 184);
    struct Case
    {
        float amount;
        int push;
        bool overlaid;
    };
    for (const auto& c : { Case { 0.5f, 69, true }, Case { 1.0f, 138, true }, Case { 1.2f, 138, true }, Case { 0.0f, 0, false } })
    {
        SCOPED_TRACE (c.amount);
        ed.librarySection().grooveBrowser().onOpenProgress (c.amount);
        EXPECT_EQ (panel.getY(), panelY + c.push);
        EXPECT_EQ (pads.getY(), padsY + c.push);
        EXPECT_EQ (face.getY(), faceY + c.push);
        EXPECT_EQ (ed.patternSection().machineBand().isOverlaid(), c.overlaid);
    }

    // Opened and closed as the user does, from the band's browse key.
    ed.setPanel (editor::Panel::grooves);
    ed.librarySection().grooveBrowser().finishAnimations();
    EXPECT_GT (ed.librarySection().grooveBrowser().openAmount(), 0.999f);
    EXPECT_EQ (panel.getY(), panelY + 138);
    EXPECT_TRUE (ed.patternSection().machineBand().isOverlaid());
    ed.setPanel (editor::Panel::none);
    ed.librarySection().grooveBrowser().finishAnimations();
    EXPECT_EQ (panel.getY(), panelY);
    EXPECT_EQ (face.getY(), faceY);
    EXPECT_FALSE (ed.patternSection().machineBand().isOverlaid());
}

// Hover texts follow the hover help setting; what a drop target does shows whatever it says,
// as a report that a later hover does not take away.
TEST (EditorHandlersSteps, DropTargetInstructionsShowWithHoverHelpOff)
{
    for (const bool hints : { true, false })
    {
        SCOPED_TRACE (hints ? "hover help on" : "hover help off");
        test::EditorRig rig;
        auto settings = AppSettings::load();
        settings.hoverHelp = hints;
        ASSERT_TRUE (settings.save());
        rig.editor.reset (dynamic_cast<DuskerEditor*> (rig.p().createEditor())); // reads the setting
        auto& ed = rig.ed();
        ed.patternSection().faceSwitchComponent().onHint ("SHOW THE PADS");
        EXPECT_EQ (ed.chromeSection().caption().getText(), hints ? "SHOW THE PADS" : "");
        ed.dropTargets().onHint ("Replace the sound of layer A");
        EXPECT_EQ (ed.chromeSection().caption().getText(), "Replace the sound of layer A");
        EXPECT_FALSE (ed.chromeSection().caption().showingHoverHelp);
        ed.patternSection().faceSwitchComponent().onHint ({});
        EXPECT_EQ (ed.chromeSection().caption().getText(), "Replace the sound of layer A") << "no hint to take away";
        ed.dropTargets().onHint ({});
        EXPECT_TRUE (ed.chromeSection().caption().getText().isEmpty());
        EXPECT_FALSE (ed.chromeSection().caption().isVisible());
    }
}

// An open chop strip closes on a press elsewhere in the window, but not on itself, its key, the
// menu it opened or the transport bar.
TEST (EditorHandlersSteps, APressOutsideTheChopStripClosesIt)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& flow = ed.soundSection().breakFlow();
    struct Case
    {
        const char* name;
        std::function<juce::Component&()> pressed;
        juce::Point<int> at; // in the pressed component
        bool staysOpen;
    };
    const Case cases[] {
        { "the strip", [&]() -> juce::Component& { return flow.strip(); }, { 300, 60 }, true },
        { "the chop key", [&]() -> juce::Component& { return flow.key(); }, { 4, 4 }, true },
        { "the menu", [&]() -> juce::Component& { return ed.inkMenu(); }, { 10, 10 }, true },
        { "the transport bar", [&]() -> juce::Component& { return ed; }, { 550, 630 }, true },
        { "the lanes", [&]() -> juce::Component& { return ed.patternSection().sequencerPanelComponent(); }, { 300, 60 }, false },
        { "the top bar", [&]() -> juce::Component& { return ed; }, { 550, 20 }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        flow.setChopStripOpen (true);
        rig.settle();
        ASSERT_TRUE (flow.isChopStripOpen());
        ed.pressedSomewhere (test::mouseAt (c.pressed(), c.at.x, c.at.y));
        EXPECT_EQ (flow.isChopStripOpen(), c.staysOpen);
    }
}

// "Clear everything" takes two presses on its row and reports as a status, not as a hint.
TEST (EditorHandlersSteps, ClearEverythingReadsAsItDoesAndReportsAsAStatus)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ASSERT_TRUE (ed.patternSection().rollAll());
    EXPECT_EQ (ClearMenu::labels()[(size_t) ClearMenu::everything], "Clear everything");
    auto& key = ed.chromeSection().clearButtonComponent();
    auto& menu = ed.chromeSection().clearMenuComponent();
    key.mouseDown (test::mouseAt (key, 5, 5));
    ASSERT_TRUE (menu.isVisible());
    int rowY = -1;
    for (int y = 0; y < menu.getHeight() && rowY < 0; ++y)
        if (menu.rowAt ({ menu.getWidth() / 2, y }) == ClearMenu::everything)
            rowY = y + 2;
    ASSERT_GE (rowY, 0);
    const auto row = test::mouseAt (menu, menu.getWidth() / 2, rowY);
    menu.mouseDown (row);
    EXPECT_FALSE (fieldsOf (rig.p()).pattern.lanes.empty()) << "the first press only arms the row";
    ed.patternSection().feelPopover().onHover ("RESTORE GLOBAL FEEL"); // a hint shows meanwhile
    menu.mouseDown (row);
    EXPECT_TRUE (fieldsOf (rig.p()).pattern.lanes.empty());
    EXPECT_EQ (ed.chromeSection().caption().getText(), "CLEARED / UNDO RESTORES LANES AND TAKES");
    EXPECT_FALSE (ed.chromeSection().caption().showingHoverHelp);
    EXPECT_TRUE (ed.chromeSection().caption().isVisible());
}
