#pragma once
// What the window gives each of its sections: the one way a section reaches the rest of the
// window. A section reaches the processor through its operations and every other section only
// through this, so a file of one section cannot touch another's widgets or state.
#include "ui/editor/shell/EditorLayout.h"
#include "ui/editor/shell/EditorTickState.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
class EditorLibrary;
class InkMenu;
class MachineBand;
class OverlayChain;
class SequencerPanel;

class EditorShell
{
public:
    virtual ~EditorShell() = default;

    // The window itself: its children, coordinates and focus, and drags started from it.
    virtual juce::Component& window() noexcept = 0;
    virtual juce::DragAndDropContainer& dragContainer() noexcept = 0;
    virtual const editorlayout::Regions& layoutRegions() const noexcept = 0;
    virtual const editor::TickState& tickState() const noexcept = 0;
    // The tick's clock, which tests replace.
    virtual double nowMs() = 0;

    // Captions and hover help.
    virtual void showCaption (const juce::String& text) = 0;
    virtual void showHoverHelp (const juce::String& text) = 0;

    // Overlays and menus: the one menu, what Escape closes, naming in place.
    virtual InkMenu& inkMenu() noexcept = 0;
    virtual OverlayChain& overlayChain() noexcept = 0;
    virtual void dismissOverlays (const juce::Component* except) = 0;
    virtual bool closeTopOverlay() = 0;
    virtual void raiseFloatingLayers() = 0;
    virtual void nameInline (juce::Rectangle<int> anchor, const juce::String& text,
                             std::function<void (juce::String)> onName, juce::Rectangle<int> within = {}) = 0;

    // Pages and side panels.
    virtual void setPage (int page) = 0;
    virtual int pageNow() const noexcept = 0;
    virtual void setPanel (int mode) = 0;
    virtual int panelModeNow() const noexcept = 0;

    // Refresh notices: the loop, the session or the take changed.
    virtual void patternChanged() = 0;
    virtual void refreshAfterEdit (bool rebuildDisc) = 0;
    virtual void sessionChanged() = 0;
    virtual bool undo() = 0;
    virtual bool redo() = 0;
    virtual void refreshSoundBand() = 0;
    virtual void refreshBand() = 0;
    virtual void refreshMixer() = 0;
    virtual void refreshSavedTakes (bool revealNew) = 0;
    virtual void syncSoundBrowser() = 0;
    virtual void publishMeterFocus() = 0;

    // The selected lane, the transport, kits and MIDI learn.
    virtual int selectedLaneNow() const noexcept = 0;
    virtual void selectLane (int lane) = 0;
    virtual void togglePlay() = 0;
    virtual void ensurePlaying() = 0;
    virtual bool loadLibraryKit (int index) = 0;
    virtual void stopMidiLearn() = 0;
    virtual bool isInWorkbench() const noexcept = 0;
    virtual void endExternalDrag() = 0;

    // What several sections drive: the library's model, the generator band, the sequencer panel.
    virtual EditorLibrary& libraryDesk() noexcept = 0;
    virtual MachineBand& machineBand() noexcept = 0;
    virtual SequencerPanel& sequencerPanelComponent() noexcept = 0;

    // Asked by the pattern section.

    // Asked by the mixer section.

    // Asked by the sound section.

    // Asked by the library section.

    // Asked by the workbench section.

    // Asked by the takes section.

    // Asked by the settings section.

    // Asked by the chrome section.

protected:
    EditorShell() = default;
    EditorShell (const EditorShell&) = delete;
    EditorShell& operator= (const EditorShell&) = delete;
};
} // namespace dusker
