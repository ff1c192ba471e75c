/*
 * Runs the name prompt from placement to hand-over. openNear places the slab, fills the text field
 * and gives it focus; Return and the SAVE KIT key both end in commit, while Escape only dismisses.
 * commit refuses a blank name, otherwise closes first and then calls onSave. The text field is a
 * real child component laid over a well that paintSlab draws, so the two share their measurements.
 */
#include "ui/takes/KitNamer.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
KitNamer::KitNamer()
{
    field.setMultiLine (false);
    field.setFont (fonts::untracked (12.0f, 700));
    field.setJustification (juce::Justification::centredLeft);
    field.setIndents (8, 0);
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::textColourId, palette::ink);
    field.setColour (juce::CaretComponent::caretColourId, palette::ink);
    field.setColour (juce::TextEditor::highlightColourId, palette::ink.withAlpha (0.18f));
    field.onReturnKey = [this] { commit(); };
    field.onEscapeKey = [this] { dismiss(); };
    // Added hidden; openNear shows it once it has bounds, and dismissed hides it again.
    addChildComponent (field);
}

void KitNamer::openNear (juce::Rectangle<int> anchor, const juce::String& proposed)
{
    if (! placeNear (anchor, 248, 130, false))
        return;
    open (slab, arrowSide, arrowPos);
    progress = 1.0f; // no slide-in
    repaint();
    // These offsets repeat the well's rectangle in paintSlab, so change both together.
    field.setBounds (slab.getX() + 12, slab.getY() + 46, slab.getWidth() - 24, 32);
    field.setText (proposed, false);
    field.setVisible (true);
    field.selectAll();
    // JUCE gives keyboard focus only to a component that is on screen, hence the check.
    if (isShowing())
        field.grabKeyboardFocus();
}

void KitNamer::commit()
{
    const auto name = field.getText().trim();
    if (name.isEmpty())
        return;
    // The callback runs once the namer is closed, so it may open other popovers.
    auto save = onSave;
    // Name and callback are local copies by now, so closing or a later change of onSave cannot
    // affect the call.
    dismiss();
    if (save)
        save (name);
}

void KitNamer::dismissed()
{
    field.setVisible (false);
    saveHover = false;
}

void KitNamer::paintSlab (juce::Graphics& g)
{
    // The origin is not moved here, so the slab's position is added to each offset.
    const auto s = slab.toFloat();
    paintHeading (g, "Kit name", { s.getX() + 16, s.getY() + 10, 216, 30 }, {}, true);
    g.setColour (palette::ink.withAlpha (0.09f));
    g.fillRoundedRectangle (s.getX() + 12, s.getY() + 46, s.getWidth() - 24, 32, 3.0f);
    paintPressButton (g, { s.getRight() - 96, s.getY() + 90, 84, 30 }, 1, "SAVE KIT", saveHover ? 1.0f : 0.0f);
}

void KitNamer::panelMouseDown (const juce::MouseEvent& e)
{
    if (saveKey().contains (e.getPosition()))
        commit();
}

void KitNamer::panelMouseMove (const juce::MouseEvent& e)
{
    const bool over = saveKey().contains (e.getPosition());
    if (over != saveHover)
    {
        saveHover = over;
        repaint (saveKey().expanded (2));
    }
}

void KitNamer::panelMouseExit()
{
    saveHover = false;
    repaint (saveKey().expanded (2));
}
} // namespace dusker
