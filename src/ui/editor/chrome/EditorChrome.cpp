// The editor's side of its chrome: the top bar, the transport bar, the Clear key and menu, the
// MIDI link menu and the learn strip, each answered through its callbacks; and the kit steps
// and clearing those controls lead to.
#include "core/SharedText.h"
#include "processor/DuskerProcessor.h"
#include "ui/chrome/HoverHelp.h"
#include "ui/editor/chrome/ChromeSection.h"
#include "ui/editor/chrome/MidiLinkMenu.h"
#include "ui/toolkit/InkMenu.h"

namespace dusker::editor
{
// Binds the references and builds the two bars; the callbacks are set later by wireChrome() and
// wireClearKey().
ChromeSection::ChromeSection (EditorShell& s, DuskerProcessor& p)
    : shell (s), dusker (p), topBar (p), transportBar (p, p.isStandalone())
{
}

// The callbacks capture this, which holds because the bars, the menu and the learn strip are
// members of this section and it can't be copied.
void ChromeSection::wireChrome()
{
    auto& top = topBar.callbacks;
    top.onStepKit = [this] (int delta) { stepKit (delta); };
    top.onPage = [this] (int p) { shell.pages().setPage (pageNumbered (p)); };
    top.onHint = [this] (const juce::String& text) { showHoverHelp (text); };
    wireTopBarCover();
    // The bar reports the anchor in its own coordinates, and adding the bar's position turns it
    // into its parent's. In a bar placed at y 10, an anchor at y 6 becomes y 16. The transport
    // bar's export and MIDI link callbacks do the same with their own position.
    top.onMidiLinkMenu = [this] (int slot, juce::Rectangle<int> anchor)
    { showMidiLinkMenu (slot, anchor.translated (topBar.getX(), topBar.getY())); };
    // Set here so the bar has a kit name before the first tick compares it.
    topBar.state.kitName = shell.shownKitName();
    top.onFeelBegin = [this] (bool humanize) { shell.pattern().beginFeelDrag (humanize); };
    top.onFeelDrag = [this] (bool humanize, float dy, bool fine) { shell.pattern().dragFeel (humanize, dy, fine); };
    top.onFeelReset = [this] (bool humanize) { shell.pattern().resetFeel (humanize); };
    top.onFeelChanged = [this] { shell.pattern().readFeelDials(); };
    top.onSettings = [this] { shell.pages().setPanel (Panel::settings); };

    auto& bar = transportBar.callbacks;
    bar.onCaption = [this] (const juce::String& text) { showCaption (text); };
    bar.onHint = [this] (const juce::String& text) { showHoverHelp (text); };
    bar.onUndo = [this] { shell.notices().undo(); };
    bar.onRedo = [this] { shell.notices().redo(); };
    bar.onOpenMixer = [this] { shell.pages().setPanel (Panel::none); shell.pages().setPage (Page::mixer); };
    bar.onSyncChanged = [this] { shell.pattern().rememberRollKnobs(); };
    bar.getNoteGrid = [this] { return shell.pattern().noteGrid(); };
    bar.onRewound = [this] { shell.pattern().rewindSequencerView(); };
    bar.onExport = [this] (juce::Rectangle<int> segment) { shell.takes().toggleExportSheet (segment.translated (transportBar.getX(), transportBar.getY())); };
    bar.onLoopEdited = [this] { shell.window().repaint (shell.layoutRegions().content); };
    bar.onMuteChanged = [this] { shell.window().repaint(); };
    // The mixer is refreshed only while its page is the one showing.
    bar.onMasterChanged = [this] {
        if (shell.pages().pageNow() == Page::mixer)
            shell.mixer().refreshMixer();
    };
    bar.onMidiLinkMenu = [this] (int slot, juce::Rectangle<int> anchor)
    { showMidiLinkMenu (slot, anchor.translated (transportBar.getX(), transportBar.getY())); };

    clearMenu.onHint = [this] (juce::String text) { showHoverHelp (text); };
    clearMenu.onClear = [this] (ClearMenu::What what)
    {
        clearMenu.close();
        // The last branch takes whatever isn't everything or sequencer, which today means takes; a
        // new value of What would land there too.
        if (what == ClearMenu::everything)
            clearAll();
        else if (what == ClearMenu::sequencer)
            shell.pattern().clearSequencer();
        else
            shell.pattern().clearOtherTakes();
    };

    learnStatus.onStop = [this] { stopMidiLearn(); };
    shell.overlays().inkMenu().setAlwaysOnTop (true);
    // A paper card over the dark header strip, an ink card over the page.
    shell.overlays().inkMenu().palette = [] (juce::Point<int> at) { return menu::Palette { at.y < editorlayout::headerHeight }; };
}

bool ChromeSection::showFeelDials (const juce::String& label, juce::Colour colour, float swing, float loose)
{
    // The bar's own state is what the new values are compared with, so a call that changes nothing
    // costs no refresh. If one of the four differs, all four are stored together.
    auto& state = topBar.state;
    if (state.selectedLanesLabel == label && state.laneColour == colour && juce::approximatelyEqual (state.swing, swing)
        && juce::approximatelyEqual (state.loose, loose))
        return false;
    state.selectedLanesLabel = label;
    state.laneColour = colour;
    state.swing = swing;
    state.loose = loose;
    topBar.refresh();
    return true;
}

// The settings key carries a dot while a newer version is offered.
void ChromeSection::setUpdateOffered (bool offered)
{
    // Repaints only when the offer changes, so repeated calls with the same value cost nothing.
    if (offered != topBar.state.updateOffered)
    {
        topBar.state.updateOffered = offered;
        topBar.repaint();
    }
}

void ChromeSection::setExportSheetShowing (bool showing)
{
    transportBar.extras.exportSheetShowing = showing;
}

void ChromeSection::setHoverHelpOn (bool on)
{
    captionChip.hoverHelpEnabled = on;
    // Only hover help is taken down. A caption from an operation has showingHoverHelp false and
    // stays up when the switch goes off.
    if (! on && captionChip.showingHoverHelp)
    {
        captionChip.showingHoverHelp = false;
        captionChip.setText ({});
        captionChip.setVisible (false);
    }
}

void ChromeSection::showCaptionFailure (const juce::String& text)
{
    // Marks the text as a caption and not as hover help, so turning hover help off afterwards
    // leaves the failure readable.
    captionChip.showingHoverHelp = false;
    captionChip.setText (text);
    captionChip.place();
    captionChip.repaint();
}

void ChromeSection::clearCaption()
{
    captionChip.showingHoverHelp = false;
    captionChip.setText ({});
}

void ChromeSection::listenForPadNote (int lane)
{
    midilearn::listenForNote (dusker, lane);
    // Updates the strip at once instead of waiting for the next tickChrome().
    midilearn::refreshLearnStatus (dusker, learnStatus, &captionChip);
}

// Runs at the bands point of the tick, with dt handed on to the transport bar and the learn strip.
// The top bar is refreshed only when something it shows has moved.
void ChromeSection::tickChrome (int dt)
{
    transportBar.tick ((double) dt);
    auto& state = topBar.state;
    const auto& kit = followKitChip().name;
    // Called ahead of the condition on purpose: inside the || chain it would be skipped whenever
    // an earlier test was already true, and the dials would not be followed on that tick.
    const bool dialsChanged = shell.pattern().followFeelDials();
    if (! sameText (state.kitName, kit) || state.page != numberOf (shell.pages().pageNow()) || state.panelMode != numberOf (shell.pages().panelModeNow()) || dialsChanged)
    {
        state.kitName = kit;
        state.page = numberOf (shell.pages().pageNow());
        state.panelMode = numberOf (shell.pages().panelModeNow());
        topBar.refresh();
        // A new kit name, page, panel or dial setting lays the whole window out again, while a
        // change in the cover feed below only refreshes the bar.
        shell.window().resized();
    }
    if (feedTopBarCover())
        topBar.refresh();

    midilearn::showCaptured (dusker, learnStatus);
    shell.mixer().followMasterEffects();
    midilearn::refreshLearnStatus (dusker, learnStatus, &captionChip);
    // The strip's clock advances only while it is visible or learning.
    if (learnStatus.isVisible() || learnStatus.learning)
        learnStatus.advance ((double) dt);
}

bool ChromeSection::useLibraryKit (int index)
{
    // A kit that fails to load leaves the lanes as they are and sends no notice.
    if (! dusker.loadKit (index))
        return false;
    // A chosen kit goes on every lane: the sounds a roll put there are the old kit's, not the lanes' own.
    dusker.applyKitToLanes (false);
    shell.notices().patternChanged();
    return true;
}

void ChromeSection::stepKit (int delta)
{
    const int count = (int) dusker.getLibrary().getKits().size();
    // With fewer than two kits there is nothing to step to, and an empty library would make the
    // modulo below divide by zero.
    if (count < 2)
        return;
    // A negative index counts as kit 0, so one step forward from it picks kit 1.
    const int current = juce::jmax (0, dusker.currentKitIndex());
    // Adding count before the second modulo wraps negative steps, since % keeps the sign in C++.
    // With 5 kits, stepping -1 from kit 0 gives -1, then 4; stepping +1 from kit 4 gives 0.
    useLibraryKit (((current + delta) % count + count) % count);
}

// The order matters: whatever is still running is ended first, then the data is cleared, and only
// then are the other sections told and the caption shown.
void ChromeSection::clearAll()
{
    shell.pages().finishPageTransition();
    // Nothing of the old loop may land after it: no open gesture, no mix run, no held pad.
    if (shell.pattern().knobGesture().active)
        shell.pattern().endKnobGesture();
    // Left open, the wheel gesture would be ended by tick() once 420 ms had passed since its start
    // stamp, which could be after the clear.
    if (shell.tickState().wheelGesture)
        endWheelGesture();
    if (dusker.autoMixRunning())
        dusker.cancelAutoMix();
    shell.releaseHeldPadKeys();
    dusker.clearAll();
    shell.notices().sessionChanged();
    showCaption ("CLEARED / UNDO RESTORES LANES AND TAKES");
}

// Expects the anchor already moved out of the bar's coordinates, as the callbacks in wireChrome()
// do. A slot with no items opens no menu.
void ChromeSection::showMidiLinkMenu (int slot, juce::Rectangle<int> anchor)
{
    auto items = midilearn::menuItems (
        dusker, slot, learnStatus, [this] { shell.window().repaint(); },
        [this] { midilearn::refreshLearnStatus (dusker, learnStatus, &captionChip); });
    if (items.empty())
        return;
    shell.overlays().inkMenu().showBelow (std::move (items), anchor);
}

void ChromeSection::stopMidiLearn()
{
    midilearn::stopMidiLearn (dusker, learnStatus);
}

void ChromeSection::nameInline (juce::Rectangle<int> anchor, const juce::String& text,
                               std::function<void (juce::String)> onName, juce::Rectangle<int> within)
{
    // With the saved takes shown the field stays over them.
    const auto takesArea = shell.pages().panelModeNow() == Panel::savedTakes ? shell.library().savedTakesArea() : juce::Rectangle<int>();
    // takesArea is empty unless the saved takes panel is showing. onName is moved on, so it must
    // not be used here after this call.
    rename.nameInline (shell.window(), anchor, text, std::move (onName), shell.pages().panelModeNow(), takesArea, within);
}
} // namespace dusker::editor
