/*
 * Places a single text field over the thing being named and hands the typed name to a callback.
 * nameInline stores the callback, styles and bounds the field, then wires Return to commit and
 * Escape to cancel. A set pendingName is what marks a rename as open, so both endings clear it.
 * The two static helpers work out the position from plain rectangles, without touching the field.
 */
#include "ui/editor/chrome/InlineRename.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
InlineRename::InlineRename()
{
    field.setLookAndFeel (&look);
    field.setVisible (false);
    field.setMultiLine (false);
    field.setReturnKeyStartsNewLine (false);
}

juce::Rectangle<int> InlineRename::stayWithin (juce::Rectangle<int> parentBounds, editor::Panel panelMode,
                                               juce::Rectangle<int> savedTakes)
{
    if (panelMode != editor::Panel::savedTakes)
        return parentBounds;
    // A 12 px margin on each side; a browser narrower than 24 px gives width 0 rather than a
    // negative one.
    return { savedTakes.getX() + 12, savedTakes.getY() + 12, juce::jmax (0, savedTakes.getWidth() - 24),
             juce::jmax (0, savedTakes.getHeight() - 24) };
}

juce::Rectangle<int> InlineRename::fieldBounds (juce::Rectangle<int> anchor, juce::Rectangle<int> area)
{
    const int w = juce::jmin (area.getWidth(), 280), h = juce::jmin (area.getHeight(), 28);
    // The field slides left or up to stay whole: in an area 1100 wide from 0, an anchor at x 1000
    // gives x 820. When the area is narrower than 280, the upper limit falls back to its left edge
    // and the field takes the area's width.
    const int x = juce::jlimit (area.getX(), area.getX() + juce::jmax (0, area.getWidth() - 280), anchor.getX());
    const int y = juce::jlimit (area.getY(), area.getY() + juce::jmax (0, area.getHeight() - 28), anchor.getY());
    return { x, y, w, h };
}

void InlineRename::nameInline (editor::WindowRole& parent, juce::Rectangle<int> anchor, const juce::String& text,
                               std::function<void (juce::String)> onName, editor::Panel panelMode,
                               juce::Rectangle<int> savedTakes, juce::Rectangle<int> within)
{
    // An earlier opening may have left a focus handler that cancels. It is dropped first, so that
    // moving the field or its focus below cannot clear the name callback stored next.
    field.onFocusLost = nullptr;
    pendingName = std::move (onName);
    parent.addAndMakeVisible (field);
    field.setColour (juce::TextEditor::textColourId, palette::ink);
    // The pre-selected name stays readable on paper.
    field.setColour (juce::TextEditor::highlightColourId, palette::gold.withAlpha (0.45f));
    field.setColour (juce::TextEditor::highlightedTextColourId, palette::ink);
    field.setColour (juce::CaretComponent::caretColourId, palette::ink);
    field.setFont (fonts::tracked (16.0f, 600));
    auto area = stayWithin (parent.getLocalBounds(), panelMode, savedTakes);
    if (! within.isEmpty())
        area = area.getIntersection (within);
    field.setBounds (fieldBounds (anchor, area));
    field.setText (text, false);
    field.onReturnKey = [this] { commit(); };
    field.onEscapeKey = [this] { cancel(); };
    if (panelMode == editor::Panel::soundBrowser || panelMode == editor::Panel::savedTakes)
        field.onFocusLost = [this] { cancel(); };
    field.toFront (true);
    field.selectAll();
    if (field.isShowing())
        field.grabKeyboardFocus();
}

void InlineRename::commit()
{
    const auto name = field.getText().trim();
    // The field stays open with its callback still pending, so the user can go on typing.
    if (name.isEmpty())
        return;
    // The callback is taken out before the field is hidden, because hiding a focused field can
    // fire onFocusLost and run cancel. It also lets the callback open a new rename without that
    // one being cleared afterwards.
    auto callback = std::exchange (pendingName, nullptr);
    field.setVisible (false);
    if (callback)
        callback (name);
}

void InlineRename::cancel()
{
    field.setVisible (false);
    pendingName = nullptr;
}
} // namespace dusker
