// The lane menu in the real window on a live processor: each row by a right click on the pad
// card and clicks on the menu, with its caption and undo step; the feel panel on the right lane,
// across a change of the whole pattern and a new session; Escape's order over the overlays.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "EditorRig.h"
#include "OutsideReader.h"
#include "core/LaneFactory.h"
#include "core/platform/DesktopLaunch.h"
#include "ui/editor/chrome/MidiLearnStrip.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/StepNoteEditor.h"
#include "processor/PadMap.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
SequencerPanel& panelOf (DuskerEditor& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* panel = dynamic_cast<SequencerPanel*> (child))
            return *panel;
    throw std::runtime_error ("no sequencer panel");
}

struct LaneMenuRig : test::EditorRig
{
    // The loop: the first kit's lanes repeated up to the count, two bars, a hit on step 3.
    explicit LaneMenuRig (int laneCount)
    {
        EXPECT_TRUE (loadFirstKit());
        auto& lanes = fieldsOf (p()).pattern.lanes;
        const auto kitLanes = lanes;
        lanes.clear();
        for (int i = 0; i < laneCount; ++i)
        {
            auto lane = kitLanes.empty() ? makeLane (Role::kick) : kitLanes[(size_t) i % kitLanes.size()];
            lane.customName = "LANE " + juce::String (i + 1);
            lane.ns = false;
            lane.name = lane.customName;
            for (auto& step : lane.steps)
                step.clear();
            lane.steps[3] = { Hit {} };
            lanes.push_back (lane);
        }
        lanes.shrink_to_fit(); // a session with more lanes then needs new storage
        fieldsOf (p()).pattern.bars = 2;
        ed().patternChanged();
        opener = platform::desktopOpener();
        platform::desktopOpener() = "true"; // the file manager stays shut
    }
    ~LaneMenuRig() { platform::desktopOpener() = opener; }

    // The file a "WROTE " caption names, below the data root.
    juce::File written()
    {
        const auto name = ed().chromeSection().caption().getText().fromFirstOccurrenceOf ("WROTE ", false, false);
        for (const auto& f : root.root().findChildFiles (juce::File::findFiles, true))
            if (name.isNotEmpty() && f.getFileName().toUpperCase() == name)
                return f;
        return {};
    }
    juce::TextEditor* nameField()
    {
        for (auto* child : ed().getChildren())
            if (auto* field = dynamic_cast<juce::TextEditor*> (child); field != nullptr && field->isVisible())
                return field;
        return nullptr;
    }
    void openNoteEditor (int lane, int step)
    {
        auto* grid = panelOf (ed()).gridOf (lane);
        const int x = juce::roundToInt (((float) step + 0.5f) * grid->stepWidth());
        grid->mouseDoubleClick (test::mouseAt (*grid, x, grid->getHeight() - 3));
    }
    juce::String opener;

    InkMenu& menu() { return ed().inkMenu(); }
    juce::String label() { return fieldsOf (p()).undoHistory.newest() != nullptr ? fieldsOf (p()).undoHistory.newest()->label : juce::String(); }

    void openLaneMenu (int lane)
    {
        auto* card = panelOf (ed()).cardOf (lane);
        ASSERT_NE (card, nullptr);
        card->mouseDown (test::mouseAt (*card, 30, 40, juce::ModifierKeys::rightButtonModifier));
        ASSERT_TRUE (menu().isVisible());
    }
    int rowOf (int level, const juce::String& text)
    {
        const auto& levels = menu().getLevels();
        if (level >= (int) levels.size())
            return -1;
        const auto& items = levels[(size_t) level].items;
        for (int i = 0; i < (int) items.size(); ++i)
            if (items[(size_t) i].text == text)
                return i;
        return -1;
    }
    void press (int level, int row)
    {
        const auto at = menu().rowBounds (level, row).getCentre();
        menu().mouseDown (test::mouseAt (menu(), at.x, at.y));
        menu().mouseUp (test::mouseAt (menu(), at.x, at.y));
    }
    // Clicks through the rows by their texts, one level each.
    void choose (std::initializer_list<const char*> path)
    {
        int level = 0;
        for (const char* text : path)
        {
            const int row = rowOf (level++, text);
            ASSERT_GE (row, 0) << text;
            press (level - 1, row);
        }
    }
};
} // namespace

TEST (LaneMenu, EveryRowRunsOnTheRightLaneWithItsCaptionAndUndoStep)
{
    for (const int count : { 3, 12 })
    {
        SCOPED_TRACE (count);
        LaneMenuRig rig (count);
        auto& p = rig.p();
        const int lane = count - 1;
        const auto name = "LANE " + juce::String (count);

        // The rows in the order they stand.
        rig.openLaneMenu (lane);
        juce::StringArray texts;
        for (const auto& item : rig.menu().getLevels().front().items)
            texts.add (item.text);
        EXPECT_EQ (texts, juce::StringArray ({ "Generate this lane", "Rename lane...", "Use automatic lane name", "What it is",
                                               "Feel", "Pattern", "MIDI input", "Export", "Remove lane" }));

        // What it is: a kind for the lane's sound, with its caption and undo step.
        rig.press (0, rig.rowOf (0, "What it is"));
        EXPECT_EQ (rig.rowOf (1, "LET TOLVA DECIDE"), -1); // nothing recorded yet
        rig.press (1, 0);
        rig.press (2, 0);
        EXPECT_FALSE (rig.menu().isVisible());
        EXPECT_TRUE (rig.label().startsWith ("IT'S A ")) << rig.label();
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), rig.label());
        rig.openLaneMenu (lane);
        rig.choose ({ "What it is", "LET TOLVA DECIDE" });
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "TOLVA DECIDES WHAT IT IS AGAIN");

        // MIDI input: learning a pad for this lane, then stopping from the same row.
        rig.openLaneMenu (lane);
        rig.choose ({ "MIDI input" });
        const int assigned = laneMidiNote (fieldsOf (p).pattern, fieldsOf (p).padMap, lane);
        const auto& info = rig.menu().getLevels()[1].items[1];
        EXPECT_EQ (info.text, assigned < 0 ? juce::String ("No pad assigned") : "Assigned: " + midiNoteText ((unsigned) assigned));
        EXPECT_FALSE (info.enabled);
        rig.press (1, rig.rowOf (1, "Learn pad"));
        EXPECT_EQ (fieldsOf (p).padInput.noteLearnTarget(), lane);
        EXPECT_TRUE (rig.ed().chromeSection().learnStrip().isVisible());
        rig.openLaneMenu (lane);
        rig.choose ({ "MIDI input", "Stop learning" });
        EXPECT_EQ (fieldsOf (p).padInput.noteLearnTarget(), -1);
        EXPECT_FALSE (rig.ed().chromeSection().learnStrip().isVisible());

        // Export: the lane's MIDI file, read by mido, and its audio, read by soxi.
        rig.openLaneMenu (lane);
        rig.choose ({ "Export", "MIDI..." });
        const auto midi = rig.written();
        ASSERT_TRUE (midi.existsAsFile()) << rig.ed().chromeSection().caption().getText();
        const auto mido = testsupport::runPython (
            "import mido,sys\nm=mido.MidiFile(sys.argv[1])\n"
            "print(sum(1 for t in m.tracks for e in t if e.type=='note_on' and e.velocity>0))",
            { midi.getFullPathName() });
        EXPECT_EQ (mido.output.trim(), "1") << mido.output; // the hit on step 3
        rig.openLaneMenu (lane);
        rig.choose ({ "Export", "Audio with effects..." });
        const auto wav = rig.written();
        ASSERT_TRUE (wav.hasFileExtension ("wav")) << rig.ed().chromeSection().caption().getText();
        const auto soxi = testsupport::runTool ("soxi", { "-c", wav.getFullPathName() });
        EXPECT_EQ (soxi.exitCode, 0u) << soxi.output;

        // Destructive rows take two presses; the first arms them.
        rig.openLaneMenu (lane);
        rig.choose ({ "Pattern", "Clear notes" });
        EXPECT_TRUE (rig.menu().isVisible());
        EXPECT_EQ (rig.menu().armedRow(), juce::Point<int> (1, rig.rowOf (1, "Clear notes")));
        EXPECT_EQ (fieldsOf (p).pattern.lanes[(size_t) lane].steps[3].size(), 1u);
        rig.press (1, rig.rowOf (1, "Clear notes"));
        EXPECT_TRUE (fieldsOf (p).pattern.lanes[(size_t) lane].steps[3].empty());
        EXPECT_EQ (rig.label(), "CLEAR " + name);

        rig.openLaneMenu (lane);
        rig.choose ({ "Remove lane" });
        EXPECT_EQ ((int) fieldsOf (p).pattern.lanes.size(), count);
        rig.menu().dismiss(); // leaving the menu disarms the row
        rig.openLaneMenu (lane);
        rig.choose ({ "Remove lane" });
        EXPECT_EQ ((int) fieldsOf (p).pattern.lanes.size(), count);
        rig.choose ({ "Remove lane" });
        // The row collapses first; the lane goes when it has.
        auto& panel = rig.ed().patternSection().sequencerPanelComponent();
        EXPECT_EQ (panel.removingLane(), lane);
        EXPECT_EQ ((int) fieldsOf (p).pattern.lanes.size(), count);
        for (int tick = 0; tick < 20 && panel.removingLane() >= 0; ++tick)
            panel.advanceAnimations();
        EXPECT_EQ ((int) fieldsOf (p).pattern.lanes.size(), count - 1);
        EXPECT_EQ (rig.label(), "REMOVE " + name);
    }
}

TEST (LaneMenu, AnExportWithNothingToWriteSaysSo)
{
    LaneMenuRig rig (3);
    fieldsOf (rig.p()).pattern.lanes[1].ns = true; // no sound on the lane
    rig.openLaneMenu (1);
    EXPECT_EQ (rig.rowOf (0, "What it is"), -1);
    rig.choose ({ "Export", "Audio without effects..." });
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "NOTHING TO EXPORT");
}

TEST (LaneMenu, TheFeelRowEditsItsOwnLaneAndMarksTheRow)
{
    for (const int count : { 3, 12 })
    {
        SCOPED_TRACE (count);
        LaneMenuRig rig (count);
        auto& p = rig.p();
        const int lane = count - 1;
        rig.openLaneMenu (lane);
        rig.choose ({ "Feel" });
        auto& feel = rig.ed().patternSection().feelPopover();
        ASSERT_TRUE (feel.isVisible());
        EXPECT_EQ (feel.laneIndex, lane);
        EXPECT_EQ (feel.lane, &fieldsOf (p).pattern.lanes[(size_t) lane]);
        EXPECT_EQ (feel.getBounds().getWidth(), 244);
        EXPECT_FALSE (rig.menu().getLevels().front().items[(size_t) rig.rowOf (0, "Feel")].custom);

        // A press on the timing track's right end makes the lane late; one undo step "FEEL".
        const auto track = feel.rowBounds (0);
        const juce::Point<int> late (track.getRight() - 6, track.getY() + 31);
        feel.mouseDown (test::mouseAt (feel, late.x, late.y));
        feel.mouseUp (test::mouseAt (feel, late.x, late.y));
        EXPECT_NEAR (fieldsOf (p).pattern.lanes[(size_t) lane].nudge, 0.5f, 1.0e-4f);
        EXPECT_EQ (fieldsOf (p).pattern.lanes[0].nudge, 0.0f);
        EXPECT_EQ (rig.label(), "FEEL");
        EXPECT_TRUE (rig.menu().getLevels().front().items[(size_t) rig.rowOf (0, "Feel")].custom);
        EXPECT_NEAR (rig.ed().patternSection().vinylDisc().getRings()[(size_t) lane].nudge, 0.5f, 1.0e-4f);

        // RESET takes the mark away again.
        const auto reset = feel.resetBounds().getCentre();
        feel.mouseDown (test::mouseAt (feel, reset.x, reset.y));
        EXPECT_EQ (fieldsOf (p).pattern.lanes[(size_t) lane].nudge, 0.0f);
        EXPECT_FALSE (rig.menu().getLevels().front().items[(size_t) rig.rowOf (0, "Feel")].custom);

        // The window's opener: the panel on the lane at once, and closed by the same call.
        rig.menu().dismiss();
        EXPECT_EQ (feel.lane, nullptr);
        rig.ed().patternSection().showLaneFeel (0);
        EXPECT_TRUE (feel.isVisible());
        EXPECT_EQ (feel.laneIndex, 0);
        rig.ed().patternSection().showLaneFeel (0);
        EXPECT_FALSE (rig.menu().isVisible());
        EXPECT_FALSE (feel.isVisible());
    }
}

TEST (LaneMenu, TheFeelPanelClosesWithThePatternAndFollowsANewSession)
{
    LaneMenuRig rig (12);
    auto& p = rig.p();
    juce::MemoryBlock twelve;
    p.getStateInformation (twelve);
    auto& feel = rig.ed().patternSection().feelPopover();

    // A change of the whole pattern closes it.
    rig.ed().patternSection().showLaneFeel (11);
    ASSERT_TRUE (feel.isVisible());
    rig.ed().patternChanged();
    EXPECT_FALSE (feel.isVisible());
    EXPECT_EQ (feel.lane, nullptr);

    // A session where its lane is gone closes it; a late press on it changes nothing.
    fieldsOf (p).pattern.lanes.resize (3);
    fieldsOf (p).pattern.lanes.shrink_to_fit();
    rig.ed().patternChanged();
    juce::MemoryBlock three;
    p.getStateInformation (three);
    p.setStateInformation (twelve.getData(), (int) twelve.getSize());
    ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), 12u);
    rig.ed().patternSection().showLaneFeel (11);
    p.setStateInformation (three.getData(), (int) three.getSize());
    ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), 3u);
    EXPECT_FALSE (rig.menu().isVisible());
    EXPECT_EQ (feel.lane, nullptr);
    const auto track = feel.rowBounds (0);
    feel.mouseDown (test::mouseAt (feel, track.getRight() - 6, track.getY() + 31));

    // Lanes removed under it (Delete on a selection of lanes): it follows or closes at once.
    p.setStateInformation (twelve.getData(), (int) twelve.getSize());
    rig.ed().patternSection().showLaneFeel (11);
    ASSERT_TRUE (feel.isVisible());
    auto& panel = panelOf (rig.ed());
    const auto pick = [&panel] (int lane, juce::ModifierKeys mods)
    {
        auto* card = panel.cardOf (lane);
        card->mouseDown (test::mouseAt (*card, 30, 10, mods));
    };
    pick (0, juce::ModifierKeys::leftButtonModifier);
    pick (1, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);
    ASSERT_TRUE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), 10u);
    EXPECT_EQ (feel.lane, nullptr);
    EXPECT_FALSE (rig.menu().isVisible());

    // A session that has its lane: it stays open on the new loop's lane (the old storage is
    // gone), and its edits reach that lane.
    rig.ed().patternSection().showLaneFeel (2);
    ASSERT_TRUE (feel.isVisible());
    p.setStateInformation (twelve.getData(), (int) twelve.getSize());
    ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), 12u);
    ASSERT_TRUE (feel.isVisible());
    EXPECT_EQ (feel.lane, &fieldsOf (p).pattern.lanes[2]);
    feel.mouseDown (test::mouseAt (feel, track.getX() + 6, track.getY() + 31));
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[2].nudge, -0.5f, 1.0e-4f);
    EXPECT_EQ (rig.label(), "FEEL");
}

TEST (LaneMenu, EscapeClosesTheOverlaysOneByOneInOrder)
{
    LaneMenuRig rig (3);
    auto& ed = rig.ed();
    const auto escape = [&ed] { return ed.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); };

    // Nothing open: the key goes on.
    EXPECT_FALSE (escape());

    // The lane menu with its feel panel goes as a whole.
    ed.patternSection().showLaneFeel (1);
    ASSERT_TRUE (ed.patternSection().feelPopover().isVisible());
    EXPECT_TRUE (escape());
    EXPECT_FALSE (rig.menu().isVisible());
    EXPECT_FALSE (ed.patternSection().feelPopover().isVisible());

    // Opening the note editor closes the other popovers and the menu.
    auto& shelf = ed.patternSection().rollWithShelf();
    shelf.setBounds (ed.getLocalBounds());
    shelf.setVisible (true);
    ed.patternSection().showLaneFeel (1);
    rig.openNoteEditor (0, 3);
    const auto isNoteEditor = [] (juce::Component* c) { return dynamic_cast<StepNoteEditor*> (c) != nullptr; };
    auto* noteEditor = *std::find_if (ed.getChildren().begin(), ed.getChildren().end(), isNoteEditor);
    ASSERT_TRUE (noteEditor->isVisible());
    EXPECT_FALSE (shelf.isVisible());
    EXPECT_FALSE (rig.menu().isVisible());

    // Side panel, note editor, roll-with shelf, the name field and the menu, all at once; a
    // panel opened closes the popovers, so it opens first.
    ed.setPanel (editor::Panel::settings);
    EXPECT_FALSE (noteEditor->isVisible());
    rig.openNoteEditor (0, 3);
    shelf.setVisible (true);
    ed.chromeSection().nameInline ({ 100, 100, 120, 24 }, "LANE 1", [] (juce::String) {});
    rig.openLaneMenu (2);

    struct Step
    {
        const char* name;
        std::function<bool()> open;
    };
    const Step order[] {
        { "menu", [&] { return rig.menu().isVisible(); } },
        { "name field", [&] { return rig.nameField() != nullptr; } },
        { "shelf", [&] { return shelf.isVisible(); } },
        { "note editor", [&] { return noteEditor->isVisible(); } },
        { "side panel", [&] { return ed.panelModeNow() != editor::Panel::none; } },
    };
    for (const auto& s : order)
        EXPECT_TRUE (s.open()) << s.name;
    for (size_t i = 0; i < std::size (order); ++i)
    {
        SCOPED_TRACE (order[i].name);
        EXPECT_TRUE (escape());
        for (size_t j = 0; j < std::size (order); ++j)
            EXPECT_EQ (order[j].open(), j > i) << order[j].name;
    }
    EXPECT_FALSE (escape());
}

TEST (LaneMenu, ANoteEditorChangeReachesTheVinyl)
{
    LaneMenuRig rig (3);
    auto& p = rig.p();
    rig.openNoteEditor (1, 3);
    const auto& children = rig.ed().getChildren();
    auto* found = *std::find_if (children.begin(), children.end(),
                                 [] (juce::Component* c) { return dynamic_cast<StepNoteEditor*> (c) != nullptr; });
    auto& noteEditor = *dynamic_cast<StepNoteEditor*> (found);
    ASSERT_TRUE (noteEditor.isVisible());
    // The editor writes the live hit, then reports it.
    fieldsOf (p).pattern.lanes[1].steps[3][0].v = 0.25f;
    noteEditor.onChange();
    const auto& marks = rig.ed().patternSection().vinylDisc().getRings()[1].marks;
    ASSERT_EQ (marks.size(), 1u);
    EXPECT_NEAR (marks[0].velocity, 0.25f, 1.0e-4f);
}

TEST (LaneMenu, GenerateThisLaneRollsItAndSpinsItsCardsDie)
{
    LaneMenuRig rig (3);
    auto& panel = rig.ed().patternSection().sequencerPanelComponent();
    rig.settle();
    ASSERT_FALSE (panel.isRollDieSpinning (1));
    rig.openLaneMenu (1);
    rig.choose ({ "Generate this lane" });
    EXPECT_EQ (rig.label(), "ROLL LANE 2");
    EXPECT_TRUE (panel.isRollDieSpinning (1));
    EXPECT_FALSE (panel.isRollDieSpinning (0));
}
