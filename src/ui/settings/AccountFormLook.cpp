/*
 * Paints the text fields, choosers, popup menus and check boxes of a form in one set of ink
 * colours. JUCE calls the overrides when it lays out and paints a control that uses this look, and
 * nothing is kept between calls: differences come from the arguments or the component passed in.
 * Text fields and choosers share one routine for the sunken box, and the chooser's arrow and the
 * popup's submenu arrow share one stroke routine.
 */
#include "ui/settings/AccountFormLook.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
const juce::Colour ink { 0xff191309 }, bar { 0xffefe6cf }, red { 0xffe04a30 };

juce::Font formFont() { return fonts::untracked (17.0f, 600); }

// An editor without the property yields a void var, which converts to false, so the box is drawn
// unless the editor opts out.
bool isBare (const juce::TextEditor& e) { return (bool) e.getProperties()["bare"]; }

void strokeChevron (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Colour colour)
{
    juce::Path p;
    p.startNewSubPath (a);
    p.lineTo (b);
    p.lineTo (c);
    g.setColour (colour);
    g.strokePath (p, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}
} // namespace

void paintFormField (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour (ink.withAlpha (0.055f));
    g.fillRoundedRectangle (r, 4.0f);
    // The half-pixel inset keeps the 1 px stroke inside r, where centring it on the edge would put
    // half outside. The jmax calls stop a tiny box from getting a negative size.
    g.setColour (ink.withAlpha (0.2f));
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (r.getWidth() - 1.0f, 0.0f), juce::jmax (r.getHeight() - 1.0f, 0.0f),
                            4.0f, 1.0f);
    paintWellEdges (g, r, 4.0f);
}

juce::Font AccountFormLook::getComboBoxFont (juce::ComboBox&) { return formFont(); }

juce::Font AccountFormLook::getPopupMenuFont() { return formFont(); }

void AccountFormLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text ends 36 px before the right edge: in a chooser 520 wide it stops at 484, clear of
    // the arrow's box, which drawComboBox starts at 491.
    label.setBounds (14, 0, box.getWidth() - 50, box.getHeight());
    label.setFont (formFont());
}

void AccountFormLook::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int, int& idealWidth, int& idealHeight)
{
    idealWidth = juce::jmax (fonts::textWidth (formFont(), text) + 64, 240);
    idealHeight = isSeparator ? 9 : 38;
}

int AccountFormLook::getPopupMenuBorderSize() { return 8; }

void AccountFormLook::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    paintSlabBackground (g, { 0.0f, 0.0f, (float) width, (float) height }, ink, false, true);
}

void AccountFormLook::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                         bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                         const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        g.setColour (ink.withAlpha (0.1f));
        g.fillRect (area.getX() + 16, area.getY() + area.getHeight() / 2, area.getWidth() - 32, 1);
        return;
    }
    // A disabled row takes no hover highlight, though it can still be ticked.
    paintRowHighlight (g, area, isHighlighted && isActive, isTicked, ink, true);
    const auto colour = (isTicked ? bar : ink).withAlpha (isActive ? 1.0f : 0.4f);
    const auto x = (float) area.getX(), y = (float) area.getY(), w = (float) area.getWidth(), h = (float) area.getHeight();
    if (isTicked)
        paintIcon (g, 8, { x + 16.0f, y + h / 2.0f - 8.0f, 16.0f, 16.0f }, colour);
    g.setColour (colour);
    g.setFont (formFont());
    // The text starts at 42 with or without a tick, so rows line up, and 24 px stay free at the
    // right for the submenu arrow. A row narrower than these margins gets width zero.
    g.drawText (text, juce::Rectangle<float> (x + 42.0f, y, juce::jmax (juce::jmax (w - 42.0f, 0.0f) - 24.0f, 0.0f), h),
                juce::Justification::centredLeft, true);
    if (hasSubMenu)
    {
        // The arrow is laid out on a 16-unit grid and scaled by 0.75 into a 12 px box centred in
        // the row, so its tip at (11, 8) lands at (8.25, 6) in that box.
        const float k = 12.0f / 16.0f, bx = x + w - 24.0f, by = y + (h - 12.0f) / 2.0f;
        strokeChevron (g, { bx + 5.0f * k, by + 3.0f * k }, { bx + 11.0f * k, by + 8.0f * k }, { bx + 5.0f * k, by + 13.0f * k }, colour);
    }
}

void AccountFormLook::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox&)
{
    paintFormField (g, { 0.0f, 0.0f, (float) width, (float) height });
    // The arrow's 12 px box is centred by height: at 520 by 40 it starts at (491, 14) and the tip
    // falls at (497, 22.25).
    const float x = (float) width - 29.0f, y = (float) height / 2.0f - 6.0f;
    strokeChevron (g, { x + 2.25f, y + 3.75f }, { x + 6.0f, y + 8.25f }, { x + 9.75f, y + 3.75f }, ink);
}

void AccountFormLook::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& e)
{
    if (! isBare (e))
        paintFormField (g, { 0.0f, 0.0f, (float) width, (float) height });
}

void AccountFormLook::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& e)
{
    // The red ring marks a field that can be typed in, so a read-only editor shows none even with
    // the focus.
    if (! e.hasKeyboardFocus (true) || e.isReadOnly() || isBare (e))
        return;
    g.setColour (red.withAlpha (0.75f));
    g.drawRoundedRectangle (0.7f, 0.7f, juce::jmax ((float) width - 1.4f, 0.0f), juce::jmax ((float) height - 1.4f, 0.0f), 4.0f, 1.4f);
}

void AccountFormLook::drawToggleButton (juce::Graphics& g, juce::ToggleButton& b, bool highlighted, bool)
{
    // In a button 24 high the box starts at 4, and the tick runs through (6, 12), (9, 15) and (14,
    // 9).
    const float top = (float) b.getHeight() / 2.0f - 8.0f;
    const juce::Rectangle<float> box (2.0f, top, 16.0f, 16.0f);
    const auto boxColour = ink.withAlpha (b.isEnabled() ? 0.9f : 0.35f);
    if (b.getToggleState())
    {
        g.setColour (boxColour);
        g.fillRoundedRectangle (box, 2.0f);
        juce::Path tick;
        tick.startNewSubPath (6.0f, top + 8.0f);
        tick.lineTo (9.0f, top + 11.0f);
        tick.lineTo (14.0f, top + 5.0f);
        g.setColour (bar);
        g.strokePath (tick, juce::PathStrokeType (1.6f));
    }
    else
    {
        // Hovering shows only here, as a darker outline; a ticked box looks the same under the
        // mouse.
        g.setColour (ink.withAlpha (highlighted ? 0.6f : 0.28f));
        g.drawRoundedRectangle (box, 2.0f, 1.0f);
    }
    g.setColour (boxColour);
    g.setFont (fonts::untracked (17.0f, 500));
    g.drawText (b.getButtonText(), 30, 0, b.getWidth() - 30, b.getHeight(), juce::Justification::centredLeft, true);
    if (b.hasKeyboardFocus (false))
    {
        g.setColour (red);
        g.drawRect (1, 1, b.getWidth() - 2, b.getHeight() - 2, 1);
    }
}
} // namespace dusker
