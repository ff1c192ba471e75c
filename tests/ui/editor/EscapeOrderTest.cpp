// With two overlays open together, one Escape closes the one that comes first in the editor's
// order and the next closes the other, whichever opened first: the shelf, the note editor, the
// export sheet, the kit namer, the cover wheel, the kit card, the kit export card, the new-take
// popover; the workbench's effects panel after all of them; the side panel, then the MIDI OUT
// mode, then the chop strip.
#include "OverlayOpeners.h"
#include "../workbench/WorkbenchAudio.h"
#include "../workbench/WorkbenchRig.h"
#include "core/SoundModules.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
const juce::KeyPress escape (juce::KeyPress::escapeKey);

using Open = std::function<void (test::EditorRig&)>;
using IsOpen = std::function<bool (test::EditorRig&)>;

void openCoverWheel (test::EditorRig& rig) { rig.ed().takesSection().coverWheelComponent().openBeside ({ 300, 300, 20, 20 }, { 100, 200, 240, 300 }, 0.5f); }

void openKitCard (test::EditorRig& rig)
{
    KitCardState card;
    card.name = "DUST KIT";
    rig.ed().takesSection().kitCardComponent().open ({ 400, 100, 60, 24 }, card, false);
}

void openNewTakePopover (test::EditorRig& rig)
{
    rig.ed().keyPressed (juce::KeyPress ('g')); // a rolled loop is the row's first take
    rig.ed().keyPressed (juce::KeyPress ('k'));
}

void openNoteEditor (test::EditorRig& rig)
{
    fieldsOf (rig.p()).pattern.lanes[0].steps[3].push_back (Hit {});
    rig.ed().patternChanged();
    rig.ed().patternSection().sequencerPanelComponent().onOpenNoteEditor (0, 3);
}

void openShelf (test::EditorRig& rig) { rig.ed().patternSection().rollWithShelf().openBelow ({ 169, 184, 60, 20 }); }

bool kitNamerOpen (test::EditorRig& rig) { return rig.ed().soundSection().breakFlow().kitNamer().isVisible(); }
bool coverWheelOpen (test::EditorRig& rig) { return rig.ed().takesSection().coverWheelComponent().isVisible(); }
bool kitCardOpen (test::EditorRig& rig) { return rig.ed().takesSection().kitCardComponent().isVisible(); }
bool kitExportCardOpen (test::EditorRig& rig) { return rig.ed().takesSection().kitExportCardComponent().isVisible(); }
bool newTakeOpen (test::EditorRig& rig) { return rig.ed().patternSection().newTakeOptions().isVisible(); }
bool noteEditorOpen (test::EditorRig& rig) { return test::noteEditorOf (rig.ed()).isVisible(); }
bool shelfOpen (test::EditorRig& rig) { return rig.ed().patternSection().rollWithShelf().isVisible(); }

struct Pair
{
    const char* name;
    Open openFirst, openSecond;
    IsOpen firstOpen, secondOpen;
};

// Both ways round unless told: the later one in the order opened first, then the other way.
void expectEscapeOrder (const Pair& pair, std::initializer_list<bool> laterFirstWays = { true, false })
{
    for (const bool laterFirst : laterFirstWays)
    {
        SCOPED_TRACE (laterFirst ? "the later one opened first" : "the earlier one opened first");
        const auto rig = test::windowWith ([&] (test::EditorRig& r) {
            (laterFirst ? pair.openSecond : pair.openFirst) (r);
            (laterFirst ? pair.openFirst : pair.openSecond) (r);
        });
        ASSERT_TRUE (pair.firstOpen (*rig));
        ASSERT_TRUE (pair.secondOpen (*rig));
        EXPECT_TRUE (rig->ed().keyPressed (escape));
        EXPECT_FALSE (pair.firstOpen (*rig)) << "the first in the order goes first";
        EXPECT_TRUE (pair.secondOpen (*rig)) << "one thing a press";
        EXPECT_TRUE (rig->ed().keyPressed (escape));
        EXPECT_FALSE (pair.secondOpen (*rig)) << "then the other";
    }
}
} // namespace

TEST (EscapeOrder, TheKitCardsCloseInTheirOrder)
{
    const Pair pairs[] {
        { "kit namer, then cover wheel", test::openKitNamer, openCoverWheel, kitNamerOpen, coverWheelOpen },
        { "cover wheel, then kit card", openCoverWheel, openKitCard, coverWheelOpen, kitCardOpen },
        { "cover wheel, then kit export card", openCoverWheel, test::openKitExportCard, coverWheelOpen, kitExportCardOpen },
        { "kit card, then kit export card", openKitCard, test::openKitExportCard, kitCardOpen, kitExportCardOpen },
        { "kit export card, then new-take popover", test::openKitExportCard, openNewTakePopover, kitExportCardOpen,
          newTakeOpen },
    };
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE (pair.name);
        expectEscapeOrder (pair);
    }
}

TEST (EscapeOrder, TheShelfClosesBeforeTheNoteEditor)
{
    // Opening the note editor closes the shelf, so here the shelf opens over the note editor.
    const auto rig = test::windowWith ([] (test::EditorRig& r) {
        openNoteEditor (r);
        openShelf (r);
    });
    ASSERT_TRUE (noteEditorOpen (*rig) && shelfOpen (*rig));
    EXPECT_TRUE (rig->ed().keyPressed (escape));
    EXPECT_FALSE (shelfOpen (*rig));
    EXPECT_TRUE (noteEditorOpen (*rig));
    EXPECT_TRUE (rig->ed().keyPressed (escape));
    EXPECT_FALSE (noteEditorOpen (*rig));
}

// These open one way only: the chop strip closes the side panel it opens under.
TEST (EscapeOrder, TheSidePanelThenTheMidiOutModeThenTheChopStrip)
{
    const auto stripOpen = [] (test::EditorRig& r) { return r.ed().soundSection().breakFlow().isChopStripOpen(); };
    const auto openStrip = [] (test::EditorRig& r) { r.ed().soundSection().breakFlow().setChopStripOpen (true); };
    const auto midiOut = [] (test::EditorRig& r) { return r.ed().patternSection().isMidiOutMode(); };
    const auto openMidiOut = [] (test::EditorRig& r) { r.ed().patternSection().setMidiOutMode (true); };
    const auto sidePanel = [] (test::EditorRig& r) { return r.ed().panelModeNow() != editor::Panel::none; };
    const auto openGrooves = [] (test::EditorRig& r) { r.ed().setPanel (editor::Panel::grooves); };
    const auto openSettings = [] (test::EditorRig& r) { r.ed().setPanel (editor::Panel::settings); };
    const Pair pairs[] {
        { "side panel, then MIDI OUT", openGrooves, openMidiOut, sidePanel, midiOut },
        { "settings panel, then the chop strip under it", openSettings, openStrip, sidePanel, stripOpen },
        { "MIDI OUT, then the chop strip", openMidiOut, openStrip, midiOut, stripOpen },
    };
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE (pair.name);
        expectEscapeOrder (pair, { true });
    }
}

using WorkbenchEscapeOrder = test::WorkbenchRig;

// On the workbench the effects panel closes in the workbench's steps, after every popover.
TEST_F (WorkbenchEscapeOrder, TheExportSheetClosesBeforeTheEffectsPanel)
{
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    rig.tick();
    const auto hit = test::writeHit (rig.root.root().getChildFile ("drops").getChildFile ("Boom.wav"));
    const auto ids = service().dropFiles ({ hit.getFullPathName() }, "kicks", {}, 0);
    ASSERT_EQ (ids.size(), 1u);
    ed.workbenchSection().selectBuiltSound (ids[0], false);
    rig.tick();
    ed.workbenchSection().openKitEffect (module::saturation, { 600, 300, 40, 24 });
    auto& fx = ed.mixerSection().fxPanelView();
    ASSERT_TRUE (fx.isShown());
    test::pressExportKey (ed);
    auto& sheet = ed.takesSection().exportSheetComponent();
    ASSERT_TRUE (sheet.isVisible());
    ASSERT_TRUE (fx.isVisible());

    EXPECT_TRUE (ed.keyPressed (escape));
    EXPECT_FALSE (sheet.isVisible()) << "the sheet goes first";
    EXPECT_TRUE (fx.isVisible());
    EXPECT_TRUE (ed.keyPressed (escape));
    EXPECT_FALSE (fx.isVisible());
    EXPECT_TRUE (ed.workbenchSection().isInWorkbench()) << "one thing a press";
}
