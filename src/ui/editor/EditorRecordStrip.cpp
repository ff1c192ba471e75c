// The record options strip of the pattern page: its keys' layout and painting, their clicks
// and the repeat-rate and count-in menus.
#include "ui/editor/DuskerEditor.h"
#include "ui/chrome/HoverHelp.h"
#include "ui/sequencer/RecordOptions.h"

namespace dusker
{
void DuskerEditor::layoutRecordBar (juce::Rectangle<int> strip)
{
    // An empty strip stores empty rectangles, so paintRecordBar returns early and no press or
    // hover finds a key.
    recordRects = strip.isEmpty() ? padstrip::Rects {} : padstrip::layout (strip);
}

void DuskerEditor::paintRecordBar (juce::Graphics& g)
{
    if (recordRects.recordBar.isEmpty())
        return;
    const auto pads = dusker.padInput.settings();
    padstrip::Look look;
    // Everything the keys show is read afresh on each paint, so a change elsewhere needs only a
    // repaint of the bar.
    look.repeatOn = dusker.padInput.noteRepeat();
    look.repeatRate = dusker.padInput.repeatRateSteps();
    look.fixedOn = pads.padFixedVel;
    look.fixedVelocity = pads.padVel;
    look.countIn = dusker.recorder.settings().countIn;
    look.replaceOn = dusker.recorder.settings().replace;
    look.grid = sequencerPanel.getGrid();
    // With the mouse outside the editor and its children, (-1, -1) stands for no pointer, so no
    // key is drawn as hovered.
    look.pointer = isMouseOver (true) ? getMouseXYRelative() : juce::Point<int> (-1, -1);
    // Both menus open in the one shared menu and closing it resets neither flag here, so the menu
    // must be visible as well.
    look.repeatMenuOpen = repeatMenuOpen && menu.isVisible();
    look.countMenuOpen = countMenuOpen && menu.isVisible();
    look.fixedDragging = fixedDrag.active;
    padstrip::paint (g, recordRects, look);
}

void DuskerEditor::showRepeatRateMenu()
{
    // Without the pads view the menu hangs from the steps strip's repeat area instead of the rate
    // chip.
    menu.showBelow (padstrip::repeatRateMenu (dusker, [this]
    {
        resized();
        repaint (recordRects.recordBar);
    }), padsView ? recordRects.repeatValueChip : stepsStrip.rects.repeatArea, 120);
    repeatMenuOpen = true;
    countMenuOpen = false;
    repaint (recordRects.recordBar);
}

void DuskerEditor::showCountInMenu (juce::Rectangle<int> anchor)
{
    // An empty anchor means the count chip; recordBarMouseDown passes {} for this.
    if (anchor.getWidth() <= 0 || anchor.getHeight() <= 0)
        anchor = recordRects.countChip;
    auto after = [this]
    {
        resized();
        repaint (recordRects.recordBar);
        repaint (regions.footer);
    };
    auto afterPadMap = [this] { padView.repaint(); };
    menu.showBelow (padstrip::countInMenu (dusker, after, afterPadMap), anchor, 200);
    countMenuOpen = true;
    repeatMenuOpen = false;
    repaint (recordRects.recordBar);
}

// Returns true only when a key took the press. Popup clicks, other pages, and gaps between the
// keys return false, which leaves the press to the caller.
bool DuskerEditor::recordBarMouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo (this).getPosition();
    const auto& r = recordRects;
    if (page != 0 || ! padsView || ! r.recordBar.contains (p) || e.mods.isPopupMenu())
        return false;
    if (r.repeatValueChip.contains (p))
        showRepeatRateMenu();
    else if (r.repeatLabelChip.contains (p))
    {
        const bool on = ! dusker.padInput.noteRepeat();
        dusker.padInput.setNoteRepeat (on);
        if (! on)
        {
            // Turning repeat off lets go of the pads and clears the editor's own record of held
            // keys with them; clearing just one would leave the two disagreeing about what is
            // down.
            dusker.padInput.releaseAllPads();
            heldPadKeys = 0;
        }
    }
    else if (r.fixedLabelChip.contains (p))
    {
        dusker.padInput.setPadFixedVelocity (! dusker.padInput.settings().padFixedVel);
        dusker.pushUndoStep();
    }
    else if (r.fixedValueChip.contains (p))
        fixedDrag = { true, p.y, dusker.padInput.settings().padVel };
    else if (r.countChip.contains (p))
        showCountInMenu ({});
    else if (r.replaceChip.contains (p))
    {
        // The settings are copied, changed in one field and written back whole, which keeps the
        // other recorder options as they are.
        auto s = dusker.recorder.settings();
        s.replace = ! s.replace;
        dusker.recorder.setSettings (s);
        dusker.pushUndoStep();
    }
    else if (r.snapChip.contains (p))
        showSnapMenu();
    else
        return false;
    repaint (r.recordBar);
    return true;
}
void DuskerEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (! fixedDrag.active)
        return;
    // The whole range over 150 px, a quarter of the rate with Shift.
    const float rate = e.mods.isShiftDown() ? 0.25f : 1.0f;
    const int y = e.getEventRelativeTo (this).getPosition().y;
    // The value is worked out from the start of the drag, not from the last event: from 0.5, 30 px
    // up gives 0.5 + 30 / 150 = 0.7, or 0.55 with Shift. Pressing Shift midway therefore rescales
    // the whole distance.
    dusker.padInput.setPadVelocity (fixedDrag.startValue + (float) (fixedDrag.startY - y) / 150.0f * rate);
    repaint (recordRects.recordBar);
}

void DuskerEditor::mouseUp (const juce::MouseEvent&)
{
    // The exchange ends the drag and tells whether there was one, so releases that belong to no
    // drag add no undo step.
    if (! std::exchange (fixedDrag.active, false))
        return;
    // One step for the whole drag; mouseDrag pushes none while the value moves.
    dusker.pushUndoStep();
    repaint (recordRects.recordBar);
}
void DuskerEditor::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo (this).getPosition();
    if (stepsStripMouseMove (p))
        return;
    const auto& r = recordRects;
    const bool over = page == 0 && padsView && r.recordBar.contains (p);
    // The move that leaves the bar still passes, because stripHovered is true from before. That
    // last pass repaints the bar without a hover and replaces the help text with the one for no
    // region.
    if (! over && ! stripHovered)
        return;
    stripHovered = over;
    repaint (r.recordBar);
    const auto region = ! over ? HelpRegion::none
                               : firstHelpRegion ({ { r.repeatLabelChip, HelpRegion::repeatKey },
                                                    { r.repeatValueChip, HelpRegion::repeatRate },
                                                    { r.fixedLabelChip, HelpRegion::fixedKey },
                                                    { r.fixedValueChip, HelpRegion::fixedVelocity },
                                                    { r.countChip, HelpRegion::countKey },
                                                    { r.replaceChip, HelpRegion::replaceKey },
                                                    { r.snapChip, HelpRegion::snapKey } },
                                                  p);
    HoverContext context;
    context.patternPage = page == 0;
    showHoverHelp (hoverHelpText (region, context));
}

void DuskerEditor::mouseExit (const juce::MouseEvent& e)
{
    // A position of (-1, -1) sends the exit through the same leaving path in mouseMove, which
    // clears the hover of whichever strip had it.
    if (stripHovered || stepsStrip.hovered != StepsStripState::none)
        mouseMove (e.withNewPosition (juce::Point<float> (-1.0f, -1.0f)));
}
} // namespace dusker
