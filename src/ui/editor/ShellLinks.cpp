// The window's answers to its sections: each forwards to the section or the shell's own part
// that holds what is asked.
#include "ui/editor/ShellLinks.h"
#include "ui/editor/DuskerEditor.h"
#include "ui/editor/chrome/MidiLinkMenu.h"

namespace dusker
{
// Passes calls on to the one DuskerEditor it is built with and keeps no copy of what it returns.
// The editor is held by reference and not owned, so it has to outlive this object. References
// handed out for state, such as the tick and the loaded take's file, lead to the editor's own
// members: what a section writes through them changes the editor at once. Just the window role is
// an object of its own here, built on the same editor.
ShellLinks::ShellLinks (DuskerEditor& editor) : ed (editor), windowRole (editor) {}

editor::WindowRole& ShellLinks::window() noexcept
{
    return windowRole;
}

juce::DragAndDropContainer& ShellLinks::dragContainer() noexcept
{
    return ed;
}

const editorlayout::Regions& ShellLinks::layoutRegions() const noexcept
{
    return ed.layoutRegions();
}

const editor::TickState& ShellLinks::tickState() const noexcept
{
    return ed.tickState();
}

editor::TickState& ShellLinks::tickState() noexcept
{
    // The writable overload hands out the member itself, while the const one above goes through
    // the editor's read accessor.
    return ed.tick;
}

const editor::TickParameters& ShellLinks::heldParameters() const noexcept
{
    return ed.held;
}

double ShellLinks::nowMs()
{
    return ed.hiResMs();
}

bool ShellLinks::isWindowOnScreen()
{
    return ed.isOnScreen();
}

void ShellLinks::applyUiScale (float scale, bool remember)
{
    ed.applyUiScale (scale, remember);
}

float ShellLinks::interfaceScale() const noexcept
{
    return ed.interfaceScale();
}

const juce::String& ShellLinks::takeTitle() const noexcept
{
    return ed.takeTitle();
}

juce::String& ShellLinks::loadedTakeFile() noexcept
{
    // The caller can assign through this reference, and the editor's open take then has the new
    // text without a further call.
    return ed.openTake.file;
}

void ShellLinks::releaseHeldPadKeys() noexcept
{
    ed.heldPadKeys = 0;
}

juce::String ShellLinks::noteName (unsigned note) const
{
    return midiNoteText (note);
}

void ShellLinks::showCaption (const juce::String& text)
{
    ed.chromePart.showCaption (text);
}

void ShellLinks::showHoverHelp (const juce::String& text)
{
    ed.chromePart.showHoverHelp (text);
}

void ShellLinks::clearCaption()
{
    ed.chromePart.clearCaption();
}

OverlayChain& ShellLinks::overlayChain() noexcept
{
    return ed.overlays;
}

void ShellLinks::nameInline (juce::Rectangle<int> anchor, const juce::String& text, std::function<void (juce::String)> onName, juce::Rectangle<int> within)
{
    // The callback is moved on, since it may own captured state and is not needed here again.
    ed.chromePart.nameInline (anchor, text, std::move (onName), within);
}

juce::String ShellLinks::shownKitName() const
{
    return ed.shownKitName();
}

EditorLibrary& ShellLinks::libraryDesk() noexcept
{
    return ed.libraryDesk();
}

editor::DropsRole& ShellLinks::drops() noexcept
{
    // The editor itself is converted to the role here and in the three answers that follow; the
    // sections after those are separate members of it.
    return ed;
}

editor::PagesRole& ShellLinks::pages() noexcept
{
    return ed;
}

editor::NoticesRole& ShellLinks::notices() noexcept
{
    return ed;
}

editor::OverlaysRole& ShellLinks::overlays() noexcept
{
    return ed;
}

editor::PatternRole& ShellLinks::pattern() noexcept
{
    return ed.patternPart;
}

editor::MixerRole& ShellLinks::mixer() noexcept
{
    return ed.mixerPart;
}

editor::SoundRole& ShellLinks::sound() noexcept
{
    return ed.soundPart;
}

editor::LibraryRole& ShellLinks::library() noexcept
{
    return ed.libraryPart;
}

editor::WorkbenchRole& ShellLinks::workbench() noexcept
{
    return ed.workbenchPart;
}

editor::TakesRole& ShellLinks::takes() noexcept
{
    return ed.takesPart;
}

editor::SettingsRole& ShellLinks::settings() noexcept
{
    return ed.settingsPart;
}

editor::ChromeRole& ShellLinks::chrome() noexcept
{
    return ed.chromePart;
}
} // namespace dusker
