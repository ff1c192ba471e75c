// The side panel's mode switch in the real window, one row a step: what any panel closes, what
// leaving the saved takes stops, what the settings bring up and what ends outside the library.
#include "EditorRig.h"
#include "ui/sequencer/StepNoteEditor.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using editor::Panel;

namespace
{
// Runs the editor's setPanel switch in headless fashion and checks which components stay open,
// which are hidden and how they are stacked. Each check builds a fresh PanelRig, so nothing armed
// for one transition leaks into the next. The rig puts one hit into lane 0 at step 3, which gives
// the note editor a note to open. A typical test puts the editor into a starting mode, arms some
// state, calls setPanel and reads the result at once; the fade test also advances the rig's ticks.
struct PanelRig : test::EditorRig
{
    PanelRig()
    {
        ed().setBounds (0, 0, 1100, 668);
        fieldsOf (p()).pattern.lanes[0].steps[3].push_back (Hit {});
        ed().patternChanged();
        tick();
    }
    // Looks through the editor's direct children only and takes the first match. It throws when
    // there is none, so a missing note editor fails the test instead of handing back a bad
    // reference.
    StepNoteEditor& noteEditor()
    {
        for (auto* child : ed().getChildren())
            if (auto* n = dynamic_cast<StepNoteEditor*> (child))
                return *n;
        throw std::runtime_error ("no note editor");
    }
    // JUCE orders children from back to front, so a larger index lies nearer the viewer. A
    // component that is not a direct child of the editor gives -1, so compare only direct
    // children.
    int depth (const juce::Component& c) { return ed().getIndexOfChildComponent (&c); }
};
} // namespace

TEST (PanelModes, EachStepOfTheSwitchActsOnTheModesItNames)
{
    // The arm function brings up the state under test, and armed reads it back both before and
    // after the switch.
    struct Case
    {
        const char* name;
        std::vector<Panel> modes; // the switch runs from the first to each of the others
        std::function<void (PanelRig&)> arm;
        std::function<bool (PanelRig&)> armed;
    };
    const Case cases[] = {
        { "any panel closes the add-lane picker", { Panel::none, Panel::settings, Panel::grooves, Panel::soundBrowser, Panel::savedTakes },
          [] (PanelRig& r) { r.ed().patternSection().sequencerPanelComponent().laneDeck().openLanePicker(); },
          [] (PanelRig& r) { return r.ed().patternSection().sequencerPanelComponent().laneDeck().pickerIsOpen(); } },
        { "any panel closes the note editor", { Panel::none, Panel::settings, Panel::grooves, Panel::soundBrowser, Panel::savedTakes },
          [] (PanelRig& r) { r.ed().patternSection().sequencerPanelComponent().onOpenNoteEditor (0, 3); },
          [] (PanelRig& r) { return r.noteEditor().isVisible(); } },
        { "any panel closes the roll-with shelf", { Panel::none, Panel::settings, Panel::grooves, Panel::soundBrowser, Panel::savedTakes },
          [] (PanelRig& r)
          {
              // The shelf is given bounds and shown by hand, so the row depends on the switch
              // alone and not on how the shelf is normally opened.
              r.ed().patternSection().rollWithShelf().setBounds (r.ed().getLocalBounds());
              r.ed().patternSection().rollWithShelf().setVisible (true);
          },
          [] (PanelRig& r) { return r.ed().patternSection().rollWithShelf().isVisible(); } },
        { "leaving the saved takes stops the pack preview", { Panel::savedTakes, Panel::grooves, Panel::none },
          [] (PanelRig& r) { fieldsOf (r.p()).packPreviewFile = r.root.root().getChildFile ("take.wav"); },
          [] (PanelRig& r) { return fieldsOf (r.p()).packPreviewFile != juce::File(); } },
        { "leaving the saved takes dismisses the menu", { Panel::savedTakes, Panel::grooves, Panel::soundBrowser, Panel::none },
          [] (PanelRig& r) { r.ed().inkMenu().showAt ({ { "Rename take..." } }, { 300, 300 }); },
          [] (PanelRig& r) { return r.ed().inkMenu().isVisible(); } },
        { "outside the library the roll's kit pick ends", { Panel::soundBrowser, Panel::none, Panel::settings, Panel::grooves, Panel::savedTakes },
          [] (PanelRig& r) { r.ed().libraryDesk().browser().setRollWithPick (true, { "a:b" }, 0xffd2a951); },
          [] (PanelRig& r) { return r.ed().libraryDesk().browser().rollWithPick; } },
        { "outside the library the collection offer goes", { Panel::soundBrowser, Panel::none, Panel::settings, Panel::grooves, Panel::savedTakes },
          [] (PanelRig& r) { r.ed().libraryDesk().collectionOffer().setVisible (true); },
          [] (PanelRig& r) { return r.ed().libraryDesk().collectionOffer().isVisible(); } },
    };
    // A row with n modes makes n - 1 runs. The pack preview row has three, so it runs savedTakes
    // to grooves and then, in a new rig, savedTakes to none.
    for (const auto& c : cases)
        for (size_t i = 1; i < c.modes.size(); ++i)
        {
            const Panel from = c.modes.front(), to = c.modes[i];
            SCOPED_TRACE (juce::String (c.name) + ": " + juce::String (editor::numberOf (from)) + " to " + juce::String (editor::numberOf (to)));
            PanelRig rig;
            if (from != Panel::none)
                rig.ed().setPanel (from);
            // Arming comes after the starting panel is set, because entering that panel is itself
            // a switch and could clear the state.
            c.arm (rig);
            // Without this check a row whose arming did nothing would still pass the last
            // expectation. A failure here ends the whole test, including the rows still to come.
            ASSERT_TRUE (c.armed (rig));
            rig.ed().setPanel (to);
            EXPECT_EQ (rig.ed().panelModeNow(), to);
            EXPECT_FALSE (c.armed (rig));
        }
}

TEST (PanelModes, TheSettingsComeUpOverTheScrimWithFreshValues)
{
    PanelRig rig;
    auto& ed = rig.ed();
    // The value goes straight into the processor's fields and the editor is not told, so the
    // overlay can show 2 only if the switch reads it afresh.
    fieldsOf (rig.p()).padMap = 2;
    // Grooves opens first so that the settings replace a panel that is already up.
    ed.setPanel (Panel::grooves);
    ed.setPanel (Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    EXPECT_EQ (overlay.padLayout, 2) << "the panels are refreshed";
    EXPECT_TRUE (ed.overlayScrim().isVisible());
    EXPECT_TRUE (overlay.isVisible());
    // The depth checks form a chain from back to front: sequencer and groove browser, scrim,
    // settings overlay, resize grip. The grip has to stay in front of the overlay to remain
    // reachable.
    EXPECT_GT (rig.depth (ed.overlayScrim()), rig.depth (ed.patternSection().sequencerPanelComponent()));
    EXPECT_GT (rig.depth (ed.overlayScrim()), rig.depth (ed.librarySection().grooveBrowser())) << "over the panel it replaces";
    EXPECT_GT (rig.depth (overlay), rig.depth (ed.overlayScrim()));
    EXPECT_GT (rig.depth (ed.resizeGrip()), rig.depth (overlay));

    ed.setPanel (Panel::none);
    EXPECT_FALSE (ed.overlayScrim().isVisible());
    EXPECT_FALSE (overlay.isVisible());
}

TEST (PanelModes, ModeOneClosesThePanelAndSelectsTheCurrentLaneAgain)
{
    // Panel::none is among the starting modes because the request must reselect the lane even when
    // there is no panel to close.
    for (const Panel from : { Panel::none, Panel::settings, Panel::grooves, Panel::soundBrowser, Panel::savedTakes })
    {
        SCOPED_TRACE (editor::numberOf (from));
        PanelRig rig;
        auto& ed = rig.ed();
        ed.patternSection().selectLane (1);
        if (from != Panel::none)
            ed.setPanel (from);
        // The sequencer's own selection drifted to another row; the request brings back the lane.
        ed.patternSection().sequencerPanelComponent().setSelectedLane (0);
        ed.setPanel (Panel::reselectLane);
        EXPECT_EQ (ed.panelModeNow(), Panel::none) << "1 is a request, never a mode";
        // The section and the sequencer panel each report a selected lane. Only the panel's was
        // moved to 0, so both are checked to agree on 1 again.
        EXPECT_EQ (ed.patternSection().selectedLaneNow(), 1);
        EXPECT_EQ (ed.patternSection().sequencerPanelComponent().getCurrentLane(), 1);
    }
}

TEST (PanelModes, LeavingTheSavedTakesDropsTheNameBeingTyped)
{
    for (const Panel to : { Panel::none, Panel::settings, Panel::grooves, Panel::soundBrowser })
    {
        SCOPED_TRACE (editor::numberOf (to));
        PanelRig rig;
        auto& ed = rig.ed();
        ed.setPanel (Panel::savedTakes);
        // The counter is declared before the callback that captures it by reference and is fresh
        // for each target mode, so one stray call is enough to fail the run.
        int named = 0;
        ed.chromeSection().nameInline ({ 300, 200, 200, 24 }, "TAKE 1", [&] (juce::String) { ++named; });
        juce::TextEditor* field = nullptr;
        // The name field is found by type and visibility among the editor's direct children, since
        // other text editors may sit there hidden.
        for (auto* child : ed.getChildren())
            if (auto* t = dynamic_cast<juce::TextEditor*> (child); t != nullptr && t->isVisible())
                field = t;
        ASSERT_NE (field, nullptr);
        ed.setPanel (to);
        // The pointer is used again after the switch, so this test relies on the field being
        // hidden and not deleted by setPanel.
        EXPECT_FALSE (field->isVisible());
        // Return in the hidden field no longer names the take.
        field->setText ("KEPT");
        // Closing may have emptied the handler, and calling an empty std::function throws. Either
        // outcome is accepted as long as the name callback is not reached.
        if (field->onReturnKey)
            field->onReturnKey();
        EXPECT_EQ (named, 0);
    }
}

TEST (PanelModes, TheSettingsAndTheirScrimFadeInOverTheTicks)
{
    PanelRig rig;
    auto& ed = rig.ed();
    ed.setPanel (Panel::settings);
    auto& scrim = ed.overlayScrim();
    auto& overlay = ed.settingsSection().settingsOverlay();
    ASSERT_EQ (ed.panelComponent(), &overlay);
    // Both alphas are read before a tick has run, so the fade must begin at zero inside setPanel
    // itself, with no full-strength first frame.
    EXPECT_FLOAT_EQ (scrim.getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 0.0f);
    float last = 0.0f;
    for (int i = 0; i < 6; ++i)
    {
        rig.tick();
        // JUCE stores alpha in 255 steps, so a strict rise means every tick has to move the fade
        // by at least one of them.
        EXPECT_GT (scrim.getAlpha(), last) << "tick " << i;
        EXPECT_FLOAT_EQ (overlay.getAlpha(), scrim.getAlpha());
        last = scrim.getAlpha();
    }
    // Six ticks must not finish the fade; a shorter one would also break the strict rise above
    // once it reached 1.
    EXPECT_LT (last, 1.0f);
    rig.settle();
    EXPECT_FLOAT_EQ (scrim.getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 1.0f);

    // Opened again, the fade starts over.
    ed.setPanel (Panel::none);
    EXPECT_EQ (ed.panelComponent(), nullptr);
    ed.setPanel (Panel::settings);
    // The scrim ended the first fade at 1, so reading 0 here shows that the alpha was reset on
    // reopening.
    EXPECT_FLOAT_EQ (scrim.getAlpha(), 0.0f);
}

TEST (PanelModes, ABrowserOpensUnderWhatFloatsOverThePages)
{
    for (const Panel mode : { Panel::grooves, Panel::soundBrowser, Panel::savedTakes })
    {
        SCOPED_TRACE (editor::numberOf (mode));
        PanelRig rig;
        auto& ed = rig.ed();
        ed.setPanel (mode);
        // The cast gives both arms of the conditional one common type. Grooves and savedTakes are
        // both measured on the groove browser, and only soundBrowser uses the other page.
        const juce::Component& browser = mode == Panel::soundBrowser ? (juce::Component&) ed.librarySection().soundBrowserPage() : ed.librarySection().grooveBrowser();
        const int under = rig.depth (browser);
        EXPECT_GT (rig.depth (rig.noteEditor()), under);
        EXPECT_GT (rig.depth (ed.chromeSection().caption()), under);
        EXPECT_GT (rig.depth (ed.inkMenu()), under);
        // The grip is compared with the menu, which was just found above the browser, so it lies
        // above the browser as well.
        EXPECT_GT (rig.depth (ed.resizeGrip()), rig.depth (ed.inkMenu())) << "the grip stays the top layer";
    }
}
