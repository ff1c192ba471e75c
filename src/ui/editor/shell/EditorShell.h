#pragma once
// What the window gives each of its sections: the one way a section reaches the rest of the
// window. A section reaches the processor through its operations and every other section only
// through this, so a file of one section cannot touch another's widgets or state.
#include "core/Role.h"
#include "core/SoundKind.h"
#include "processor/ChopBank.h"
#include "ui/editor/shell/ChromeRole.h"
#include "ui/editor/shell/DropsRole.h"
#include "ui/editor/shell/EditorLayout.h"
#include "ui/editor/shell/EditorTickState.h"
#include "ui/editor/shell/LibraryRole.h"
#include "ui/editor/shell/MixerRole.h"
#include "ui/editor/shell/NoticesRole.h"
#include "ui/editor/shell/OverlaysRole.h"
#include "ui/editor/shell/PagesAndPanels.h"
#include "ui/editor/shell/PagesRole.h"
#include "ui/editor/shell/PatternRole.h"
#include "ui/editor/shell/SettingsRole.h"
#include "ui/editor/shell/SoundRole.h"
#include "ui/editor/shell/TakesRole.h"
#include "ui/editor/shell/WindowRole.h"
#include "ui/editor/shell/WorkbenchRole.h"
#include "ui/sound/SoundBand.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <map>
#include <vector>
#include <memory>

namespace dusker
{
class EditorLibrary;
class OverlayChain;

class EditorShell
{
public:
    virtual ~EditorShell() = default;

    // The window itself: its children, coordinates and focus, drags started from it, its regions
    // and scale, and the tick's record and clock.
    virtual editor::WindowRole& window() noexcept = 0;
    virtual juce::DragAndDropContainer& dragContainer() noexcept = 0;
    virtual const editorlayout::Regions& layoutRegions() const noexcept = 0;
    // The tick's record, which each area's share of the tick keeps up (what each was last fed
    // from, its counters), and the held knobs.
    virtual const editor::TickState& tickState() const noexcept = 0;
    virtual editor::TickState& tickState() noexcept = 0;
    virtual const editor::TickParameters& heldParameters() const noexcept = 0;
    // The tick's clock, which tests replace.
    virtual double nowMs() = 0;
    // Whether the window is on screen, for what waits until the user can see it.
    virtual bool isWindowOnScreen() = 0;
    virtual void applyUiScale (float scale, bool remember) = 0;
    virtual float interfaceScale() const noexcept = 0;
    // The take's title; the saved take the loop was loaded from.
    virtual const juce::String& takeTitle() const noexcept = 0;
    // (its full path; empty when none).
    virtual juce::String& loadedTakeFile() noexcept = 0;
    // The pad keys held down are let go (the pads face changed, repeat went off).
    virtual void releaseHeldPadKeys() noexcept = 0;
    // A MIDI note's name.
    virtual juce::String noteName (unsigned note) const = 0;

    // Captions and hover help; the caption showing, so a recording clears only the caption it gave.
    virtual void showCaption (const juce::String& text) = 0;
    virtual void showHoverHelp (const juce::String& text) = 0;
    // The caption and hover help are cleared.
    virtual void clearCaption() = 0;

    // What Escape closes, and naming in place.
    virtual OverlayChain& overlayChain() noexcept = 0;
    virtual void nameInline (juce::Rectangle<int> anchor, const juce::String& text,
                             std::function<void (juce::String)> onName, juce::Rectangle<int> within = {}) = 0;

    // The kit's name the top bar shows.
    virtual juce::String shownKitName() const = 0;

    // The library: its shelf, the sound browser's model, the drawer in a mode, its downloads
    // (none before the library syncs), the sounds it fetches and refreshes, its menus and the
    // phone it sends to.
    virtual EditorLibrary& libraryDesk() noexcept = 0;

    // The window's own services grouped by job, which the window answers itself.
    virtual editor::DropsRole& drops() noexcept = 0;
    virtual editor::PagesRole& pages() noexcept = 0;
    virtual editor::NoticesRole& notices() noexcept = 0;
    virtual editor::OverlaysRole& overlays() noexcept = 0;

    // The sections, each through the role it answers the others in.
    virtual editor::PatternRole& pattern() noexcept = 0;
    virtual editor::MixerRole& mixer() noexcept = 0;
    virtual editor::SoundRole& sound() noexcept = 0;
    virtual editor::LibraryRole& library() noexcept = 0;
    virtual editor::WorkbenchRole& workbench() noexcept = 0;
    virtual editor::TakesRole& takes() noexcept = 0;
    virtual editor::SettingsRole& settings() noexcept = 0;
    virtual editor::ChromeRole& chrome() noexcept = 0;

protected:
    EditorShell() = default;
    EditorShell (const EditorShell&) = delete;
    EditorShell& operator= (const EditorShell&) = delete;
};
} // namespace dusker
