// The editor's side of its chrome: the top bar, the transport bar, the Clear key and menu, the
// MIDI link menu and the learn strip, each answered through its callbacks; and the kit steps
// and clearing those controls lead to.
#include "core/SharedText.h"
#include "ui/editor/DuskerEditor.h"
#include "ui/chrome/HoverHelp.h"
#include "ui/editor/MidiLinkMenu.h"

namespace dusker
{
void DuskerEditor::wireChrome()
{
    auto& top = topBar.callbacks;
    top.onStepKit = [this] (int delta) { stepKit (delta); };
    top.onPage = [this] (int p) { setPage (p); };
    top.onHint = [this] (const juce::String& text) { showHoverHelp (text); };
    wireFeelDials();
    wireTopBarCover();
    top.onMidiLinkMenu = [this] (int slot, juce::Rectangle<int> anchor)
    { showMidiLinkMenu (slot, anchor.translated (topBar.getX(), topBar.getY())); };
    topBar.state.kitName = shownKitName();

    auto& bar = transportBar.callbacks;
    bar.onCaption = [this] (const juce::String& text) { showCaption (text); };
    bar.onHint = [this] (const juce::String& text) { showHoverHelp (text); };
    bar.onUndo = [this] { undo(); };
    bar.onRedo = [this] { redo(); };
    bar.onOpenMixer = [this] { setPanel (0); setPage (1); };
    bar.onSyncChanged = [this] { rememberRollKnobs(); };
    bar.getNoteGrid = [this] { return sequencerPanel.getGrid(); };
    bar.onRewound = [this] { sequencerPanel.rewindView(); };
    sequencerPanel.clockMs = [this] { return hiResMs(); };
    bar.onLoopEdited = [this] { repaint (regions.content); };
    bar.onMuteChanged = [this] { repaint(); };
    bar.onMasterChanged = [this] {
        if (page == 1)
            refreshMixer();
    };
    bar.onMidiLinkMenu = [this] (int slot, juce::Rectangle<int> anchor)
    { showMidiLinkMenu (slot, anchor.translated (transportBar.getX(), transportBar.getY())); };

    clearMenu.onHint = [this] (juce::String text) { showHoverHelp (text); };
    clearMenu.onClear = [this] (ClearMenu::What what)
    {
        clearMenu.close();
        if (what == ClearMenu::everything)
            clearAll();
        else
            sequencerPage.apply (what == ClearMenu::sequencer ? sequencerPage.edits().clearSequencer()
                                                              : sequencerPage.edits().clearOtherTakes());
    };

    learnStatus.onStop = [this] { stopMidiLearn(); };
    menu.setAlwaysOnTop (true);
    // A paper card over the dark header strip, an ink card over the page.
    menu.palette = [] (juce::Point<int> at) { return menu::Palette { at.y < editorlayout::headerHeight }; };

    wireRollHooks();
}

void DuskerEditor::tickChrome (int dt)
{
    transportBar.tick ((double) dt);
    auto& state = topBar.state;
    const auto& kit = followKitChip().name;
    const bool dialsChanged = followFeelDials();
    if (! sameText (state.kitName, kit) || state.page != page || state.panelMode != panelMode || dialsChanged)
    {
        state.kitName = kit;
        state.page = page;
        state.panelMode = panelMode;
        topBar.refresh();
        resized();
    }
    if (feedTopBarCover())
        topBar.refresh();

    midilearn::showCaptured (dusker, learnStatus);
    // A controller (or the host) moves the master's effect mixes: an open master panel follows.
    if (fxPanel.isShown() && fxPanel.channelShown() < 0)
        if (auto values = masterEffectValues(); values != fxPanel.effectEdits()->masterValues)
        {
            fxPanel.setMasterValues (values);
            fxPanel.repaint();
        }
    midilearn::refreshLearnStatus (dusker, learnStatus, &captionChip);
    if (learnStatus.isVisible() || learnStatus.learning)
        learnStatus.advance ((double) dt);
}

bool DuskerEditor::loadLibraryKit (int index)
{
    if (! dusker.loadKit (index))
        return false;
    // A chosen kit goes on every lane: the sounds a roll put there are the old kit's, not the lanes' own.
    dusker.applyKitToLanes (false);
    patternChanged();
    return true;
}

void DuskerEditor::stepKit (int delta)
{
    const int count = (int) dusker.library.getKits().size();
    if (count < 2)
        return;
    const int current = juce::jmax (0, dusker.currentKitIndex());
    loadLibraryKit (((current + delta) % count + count) % count);
}

void DuskerEditor::clearAll()
{
    if (pageTransition.isRunning())
        pageTransition.finish();
    // Nothing of the old loop may land after it: no open gesture, no mix run, no held pad.
    if (knobs.active)
        endKnobGesture();
    if (tick.wheelGesture)
        endWheelGesture();
    if (dusker.autoMixRunning())
        dusker.cancelAutoMix();
    heldPadKeys = 0;
    dusker.clearAll();
    sessionChanged();
    showCaption ("CLEARED / UNDO RESTORES LANES AND TAKES");
}

void DuskerEditor::showMidiLinkMenu (int slot, juce::Rectangle<int> anchor)
{
    auto items = midilearn::menuItems (
        dusker, slot, learnStatus, [this] { repaint(); },
        [this] { midilearn::refreshLearnStatus (dusker, learnStatus, &captionChip); });
    if (items.empty())
        return;
    menu.showBelow (std::move (items), anchor);
}

void DuskerEditor::nameInline (juce::Rectangle<int> anchor, const juce::String& text,
                               std::function<void (juce::String)> onName, juce::Rectangle<int> within)
{
    // With the saved takes shown the field stays over them.
    const auto takesArea = panelMode == 5 ? getLocalArea (&grooveView, savedTakes.getBounds()) : juce::Rectangle<int>();
    rename.nameInline (*this, anchor, text, std::move (onName), panelMode, takesArea, within);
}
} // namespace dusker
