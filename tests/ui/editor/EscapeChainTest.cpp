// Escape's chain on the pattern page after the overlays: note slicing, then the note
// selection, then the lane selection, one a press, also as the window routes the key from the
// lane menu and its feel panel; and a page switch closes the note editor and the add-lane picker.
// Escape closes each popover on its own and stops the chop strip's audition, the export sheet in
// its place among them; opening one overlay closes the others.
#include "EditorRig.h"
#include "EditorOnScreen.h"
#include "OverlayOpeners.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using test::auditionOnTheStrip;
using test::noteEditorOf;
using test::openDuckingEditor;
using test::openKitExportCard;
using test::openKitNamer;
using test::pressExportKey;
using test::windowWith;

namespace
{
const juce::KeyPress escape (juce::KeyPress::escapeKey);
} // namespace

TEST (EscapeChain, EachEscapeClearsOneSelectionOfThePage)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& panel = ed.patternSection().sequencerPanelComponent();
    ed.setBounds (0, 0, 1100, 668);
    fieldsOf (rig.p()).pattern.lanes[0].steps[3].push_back (Hit {});
    ed.patternChanged();
    panel.clickLane (1, {});
    panel.clickLane (2, juce::ModifierKeys::commandModifier);
    panel.setSelectedNotes ({ { 0, 3, 0 } });
    panel.setSlicing (true);
    ASSERT_EQ (panel.selectedLaneMask(), 0b110u);

    struct Case
    {
        const char* name;
        bool slicing, notes;
        unsigned lanes;
    };
    for (const auto& c : { Case { "slicing goes first", false, true, 0b110u }, Case { "then the notes", false, false, 0b110u },
                           Case { "then the lanes", false, false, 0u } })
    {
        SCOPED_TRACE (c.name);
        EXPECT_TRUE (ed.keyPressed (escape));
        EXPECT_EQ (panel.isSlicing(), c.slicing);
        EXPECT_EQ (! panel.getNoteSelection().empty(), c.notes);
        EXPECT_EQ (panel.selectedLaneMask(), c.lanes);
    }
    EXPECT_TRUE (ed.chromeSection().topBarComponent().state.selectedLanesLabel.isEmpty()) << "the feel dials act on the loop again";
    EXPECT_FALSE (ed.keyPressed (escape)) << "nothing left: the host may have it";
}

TEST (EscapeChain, APageSwitchClosesTheNoteEditorAndTheAddLanePicker)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& panel = ed.patternSection().sequencerPanelComponent();
    ed.setBounds (0, 0, 1100, 668);
    rig.tick();
    fieldsOf (rig.p()).pattern.lanes[0].steps[3].push_back (Hit {});
    ed.patternChanged();
    ASSERT_TRUE (panel.onOpenNoteEditor);
    panel.onOpenNoteEditor (0, 3);
    auto& note = noteEditorOf (ed);
    ASSERT_TRUE (note.isVisible());
    panel.laneDeck().openLanePicker();
    ASSERT_TRUE (panel.laneDeck().pickerIsOpen());

    ed.setPage (editor::Page::mixer);
    EXPECT_FALSE (note.isVisible());
    EXPECT_FALSE (panel.laneDeck().pickerIsOpen());
}

// In the window a key goes first to what holds the keyboard focus: the lane menu, or its feel
// panel once clicked. Escape still walks the editor's order, one thing a press: the whole lane
// menu, then note slicing, the note selection and the lane selection.
TEST (EscapeChain, EscapeInTheWindowClosesTheLaneMenuWithItsFeelPanelThenTheSelections)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& panel = ed.patternSection().sequencerPanelComponent();
    auto& feel = ed.patternSection().feelPopover();
    auto& menu = ed.inkMenu();
    test::EditorOnScreen window (ed);
    ASSERT_TRUE (ed.hasKeyboardFocus (true)) << "the test display gives the window no focus";
    fieldsOf (rig.p()).pattern.lanes[0].steps[3].push_back (Hit {});
    ed.patternChanged();

    const auto openFeel = [&] (bool clickIntoIt)
    {
        ed.patternSection().showLaneFeel (1);
        ASSERT_TRUE (feel.isVisible() && menu.isVisible());
        ASSERT_TRUE (menu.hasKeyboardFocus (false));
        if (! clickIntoIt)
            return;
        // A real press on the panel's RESET key: the panel takes the focus from the menu.
        auto* peer = ed.getPeer();
        const auto at = ed.getLocalPoint (&feel, feel.resetBounds().getCentre()).toFloat();
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, now + 10);
        ASSERT_TRUE (feel.hasKeyboardFocus (true));
    };
    const auto selectAll = [&]
    {
        panel.clickLane (1, {});
        panel.clickLane (2, juce::ModifierKeys::commandModifier);
        panel.setSelectedNotes ({ { 0, 3, 0 } });
        panel.setSlicing (true);
    };

    struct Case
    {
        const char* name;
        std::function<void()> before;
        bool menuOpen, slicing, notes;
        unsigned lanes;
    };
    const Case cases[] {
        { "the lane menu holding the focus goes with its feel panel", [&] { openFeel (false); }, false, false, false, 0u },
        { "so does the menu when its feel panel holds the focus", [&] { openFeel (true); selectAll(); }, false, true, true, 0b110u },
        { "then note slicing", [] {}, false, false, true, 0b110u },
        { "then the notes", [] {}, false, false, false, 0b110u },
        { "then the lanes", [] {}, false, false, false, 0u },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.before();
        if (HasFatalFailure())
            return;
        EXPECT_TRUE (window.press (juce::KeyPress (juce::KeyPress::escapeKey)));
        EXPECT_EQ (menu.isVisible(), c.menuOpen);
        EXPECT_FALSE (feel.isVisible());
        EXPECT_EQ (panel.isSlicing(), c.slicing);
        EXPECT_EQ (! panel.getNoteSelection().empty(), c.notes);
        EXPECT_EQ (panel.selectedLaneMask(), c.lanes);
    }
    EXPECT_FALSE (window.press (juce::KeyPress (juce::KeyPress::escapeKey))) << "nothing left: the host may have it";
}

TEST (EscapeChain, EscapeClosesEachPopoverAndStopsTheChopStripsAuditionOnePressEach)
{
    const auto escape = [] (DuskerEditor& ed) { return ed.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); };
    struct Case
    {
        const char* name;
        std::function<void (test::EditorRig&)> open;
        std::function<bool (test::EditorRig&)> isOpen;
        std::function<bool (test::EditorRig&)> stays; // what lies under it and stays after the press
    };
    const auto stripOpen = [] (test::EditorRig& rig) { return rig.ed().soundSection().breakFlow().isChopStripOpen(); };
    const Case cases[] {
        { "export sheet", [] (test::EditorRig& rig) { pressExportKey (rig.ed()); },
          [] (test::EditorRig& rig) { return rig.ed().takesSection().exportSheetComponent().isVisible(); }, nullptr },
        { "kit namer", openKitNamer, [] (test::EditorRig& rig) { return rig.ed().soundSection().breakFlow().kitNamer().isVisible(); },
          stripOpen },
        { "kit export card", openKitExportCard,
          [] (test::EditorRig& rig) { return rig.ed().takesSection().kitExportCardComponent().isVisible(); }, nullptr },
        { "new-take popover",
          [] (test::EditorRig& rig)
          {
              rig.ed().keyPressed (juce::KeyPress ('g')); // a rolled loop is the row's first take
              rig.ed().keyPressed (juce::KeyPress ('k'));
          },
          [] (test::EditorRig& rig) { return rig.ed().patternSection().newTakeOptions().isVisible(); }, nullptr },
        { "ducking editor", openDuckingEditor, [] (test::EditorRig& rig) { return rig.ed().mixerSection().pullEditorView().isVisible(); },
          [] (test::EditorRig& rig) { return rig.ed().pageNow() == editor::Page::mixer; } },
        { "chop strip's audition", auditionOnTheStrip,
          [] (test::EditorRig& rig) { return fieldsOf (rig.p()).auditionPlayer.isPlaying(); }, stripOpen },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto rig = windowWith (c.open);
        ASSERT_TRUE (c.isOpen (*rig));
        EXPECT_TRUE (escape (rig->ed()));
        EXPECT_FALSE (c.isOpen (*rig)) << "one press closes it";
        if (c.stays)
            EXPECT_TRUE (c.stays (*rig)) << "and only it";
    }
}

TEST (EscapeChain, OpeningAnOverlayClosesTheDuckingEditorAndTheCollectionOffer)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    rig.tick();
    openDuckingEditor (rig);
    ASSERT_TRUE (ed.mixerSection().pullEditorView().isVisible());
    auto& offer = ed.libraryDesk().collectionOffer();
    offer.showFor ({ 600, 300, 40, 24 }, "factory:kick1", {});
    ASSERT_TRUE (offer.isVisible());

    pressExportKey (ed);
    EXPECT_TRUE (ed.takesSection().exportSheetComponent().isVisible());
    EXPECT_FALSE (ed.mixerSection().pullEditorView().isVisible());
    EXPECT_FALSE (offer.isVisible());
}

// The export sheet closes in its place among the popovers: after the note editor and before the
// kit namer, the kit cards, the chop strip's audition and the ducking editor, whatever opened first.
TEST (EscapeChain, TheExportSheetClosesBeforeWhatFollowsItInTheOrder)
{
    struct Case
    {
        const char* name;
        std::function<void (test::EditorRig&)> open;
        std::function<bool (test::EditorRig&)> isOpen;
    };
    const Case cases[] {
        { "kit namer", openKitNamer, [] (test::EditorRig& rig) { return rig.ed().soundSection().breakFlow().kitNamer().isVisible(); } },
        { "kit export card", openKitExportCard,
          [] (test::EditorRig& rig) { return rig.ed().takesSection().kitExportCardComponent().isVisible(); } },
        { "chop strip's audition", auditionOnTheStrip, [] (test::EditorRig& rig) { return fieldsOf (rig.p()).auditionPlayer.isPlaying(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto rig = windowWith (c.open);
        auto& ed = rig->ed();
        pressExportKey (ed);
        auto& sheet = ed.takesSection().exportSheetComponent();
        ASSERT_TRUE (sheet.isVisible());
        ASSERT_TRUE (c.isOpen (*rig));
        EXPECT_TRUE (ed.keyPressed (escape));
        EXPECT_FALSE (sheet.isVisible()) << "the sheet goes first";
        EXPECT_TRUE (c.isOpen (*rig));
        EXPECT_TRUE (ed.keyPressed (escape));
        EXPECT_FALSE (c.isOpen (*rig)) << "then what it covered";
    }
}
