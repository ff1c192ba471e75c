#pragma once
// The one shared single-line field that names things in place: opened pre-filled and fully
// selected over what it names, Return commits the trimmed text, Escape cancels, an empty text
// does not commit, and opening it again takes it over without committing the earlier name.
#include "ui/editor/shell/PagesAndPanels.h"
#include "ui/editor/shell/WindowRole.h"
#include "ui/toolkit/FieldLook.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
class InlineRename
{
public:
    InlineRename();

    // Opens the field on the parent (the editor). The editor's side panel decides where the
    // field stays and whether losing the focus cancels it. savedTakes is the saved-takes browser's
    // bounds in the parent, used while that browser is the open panel; a row given as within
    // holds the whole field, so it covers the row and nothing beside it.
    void nameInline (editor::WindowRole& parent, juce::Rectangle<int> anchor, const juce::String& text,
                     std::function<void (juce::String)> onName, editor::Panel panelMode = editor::Panel::none,
                     juce::Rectangle<int> savedTakes = {}, juce::Rectangle<int> within = {});

    // The area the field stays within, and its bounds there (only the anchor's corner counts).
    static juce::Rectangle<int> stayWithin (juce::Rectangle<int> parentBounds, editor::Panel panelMode,
                                            juce::Rectangle<int> savedTakes);
    static juce::Rectangle<int> fieldBounds (juce::Rectangle<int> anchor, juce::Rectangle<int> area);

    void commit();
    void cancel();
    bool isPending() const noexcept { return pendingName != nullptr; }
    juce::TextEditor& getField() noexcept { return field; }

private:
    FieldLook look; // outlives the field, which is made after it
    juce::TextEditor field;
    std::function<void (juce::String)> pendingName;
};
} // namespace dusker
