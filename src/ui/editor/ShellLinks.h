#pragma once
// The window's side of the interface its sections reach it through: one object the sections are
// built with, answering each ask from the section or the shell's own part that holds it.
#include "ui/editor/shell/ComponentWindow.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/PagesAndPanels.h"

namespace dusker
{
class DuskerEditor;

class ShellLinks final : public EditorShell
{
public:
    explicit ShellLinks (DuskerEditor& editor);

    // The window.
    editor::WindowRole& window() noexcept override;
    juce::DragAndDropContainer& dragContainer() noexcept override;
    const editorlayout::Regions& layoutRegions() const noexcept override;
    const editor::TickState& tickState() const noexcept override;
    editor::TickState& tickState() noexcept override;
    const editor::TickParameters& heldParameters() const noexcept override;
    double nowMs() override;
    bool isWindowOnScreen() override;
    void applyUiScale (float scale, bool remember) override;
    float interfaceScale() const noexcept override;
    const juce::String& takeTitle() const noexcept override;
    juce::String& loadedTakeFile() noexcept override;
    void releaseHeldPadKeys() noexcept override;
    juce::String noteName (unsigned note) const override;

    // Captions and hover help.
    void showCaption (const juce::String& text) override;
    void showHoverHelp (const juce::String& text) override;
    void clearCaption() override;

    // Escape's overlays and naming in place.
    OverlayChain& overlayChain() noexcept override;
    void nameInline (juce::Rectangle<int> anchor, const juce::String& text, std::function<void (juce::String)> onName, juce::Rectangle<int> within = {}) override;

    // The kit the top bar shows.
    juce::String shownKitName() const override;

    // The library.
    EditorLibrary& libraryDesk() noexcept override;

    // The window's own services.
    editor::DropsRole& drops() noexcept override;
    editor::PagesRole& pages() noexcept override;
    editor::NoticesRole& notices() noexcept override;
    editor::OverlaysRole& overlays() noexcept override;

    // The sections.
    editor::PatternRole& pattern() noexcept override;
    editor::MixerRole& mixer() noexcept override;
    editor::SoundRole& sound() noexcept override;
    editor::LibraryRole& library() noexcept override;
    editor::WorkbenchRole& workbench() noexcept override;
    editor::TakesRole& takes() noexcept override;
    editor::SettingsRole& settings() noexcept override;
    editor::ChromeRole& chrome() noexcept override;

private:
    DuskerEditor& ed;
    editor::ComponentWindow windowRole;
};
} // namespace dusker
