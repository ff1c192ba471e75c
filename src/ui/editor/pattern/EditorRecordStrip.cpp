// The record options strip of the pattern page: its keys' layout and painting, their clicks
// and the repeat-rate and count-in menus.
#include "ui/editor/pattern/PatternSection.h"
#include "ui/chrome/HoverHelp.h"
#include "ui/sequencer/RecordOptions.h"

namespace dusker::editor
{
void PatternSection::layoutRecordBar (juce::Rectangle<int> strip)
{
    // Empty rectangles switch the bar off: paintRecordBar returns early and no click or move can
    // fall inside.
    recordRects = strip.isEmpty() ? padstrip::Rects {} : padstrip::layout (strip);
}

void PatternSection::paintRecordBar (juce::Graphics& g)
{
    if (recordRects.recordBar.isEmpty())
        return;
    const auto pads = dusker.getPadInput().settings();
    padstrip::Look look;
    look.repeatOn = dusker.getPadInput().noteRepeat();
    look.repeatRate = dusker.getPadInput().repeatRateSteps();
    look.fixedOn = pads.padFixedVel;
    look.fixedVelocity = pads.padVel;
    look.countIn = dusker.getRecorder().settings().countIn;
    look.replaceOn = dusker.getRecorder().settings().replace;
    look.grid = sequencerPanel.getGrid();
    // The point (-1, -1) stands for no pointer, so that no key is drawn as hovered while the mouse
    // is outside the window and its children.
    look.pointer = shell.window().isMouseOver (true) ? shell.window().getMouseXYRelative() : juce::Point<int> (-1, -1);
    // The flag only records which menu was opened last. It is not cleared when the menu closes, so
    // it counts only while the shared menu is visible.
    look.repeatMenuOpen = repeatMenuOpen && shell.overlays().inkMenu().isVisible();
    look.countMenuOpen = countMenuOpen && shell.overlays().inkMenu().isVisible();
    look.fixedDragging = fixedDrag.active;
    padstrip::paint (g, recordRects, look);
}

void PatternSection::showRepeatRateMenu()
{
    shell.overlays().inkMenu().showBelow (padstrip::repeatRateMenu (dusker, [this]
    {
        // Runs later, on a choice in the menu, so it reads the layout and the bar's rectangle as
        // they are then.
        shell.window().resized();
        shell.window().repaint (recordRects.recordBar);
    }), padsView ? recordRects.repeatValueChip : stepsStrip.rects.repeatArea, 120);
    // Both menus use the one ink menu, so setting one flag has to clear the other, or two keys
    // would be drawn as open.
    repeatMenuOpen = true;
    countMenuOpen = false;
    shell.window().repaint (recordRects.recordBar);
}

void PatternSection::showCountInMenu (juce::Rectangle<int> anchor)
{
    // An empty anchor means the call came from the bar's own key, as recordBarMouseDown does by
    // passing an empty rectangle.
    if (anchor.getWidth() <= 0 || anchor.getHeight() <= 0)
        anchor = recordRects.countChip;
    auto after = [this]
    {
        shell.window().resized();
        shell.window().repaint (recordRects.recordBar);
        shell.window().repaint (shell.layoutRegions().footer);
    };
    // A new pad map alters only the notes shown on the pads, which noteOf looks up at painting, so
    // this needs no layout.
    auto afterPadMap = [this] { padView.repaint(); };
    shell.overlays().inkMenu().showBelow (padstrip::countInMenu (dusker, after, afterPadMap), anchor, 200);
    countMenuOpen = true;
    repeatMenuOpen = false;
    shell.window().repaint (recordRects.recordBar);
}

bool PatternSection::recordBarMouseDown (const juce::MouseEvent& e)
{
    const auto p = shell.window().positionOf (e);
    const auto& r = recordRects;
    // False means the click was not taken. That covers the steps face, other pages, popup clicks
    // and, at the end of the chain, the gaps between keys.
    if (shell.pages().pageNow() != Page::pattern || ! padsView || ! r.recordBar.contains (p) || e.mods.isPopupMenu())
        return false;
    if (r.repeatValueChip.contains (p))
        showRepeatRateMenu();
    else if (r.repeatLabelChip.contains (p))
    {
        const bool on = ! dusker.getPadInput().noteRepeat();
        dusker.getPadInput().setNoteRepeat (on);
        if (! on)
        {
            // With repeat switched off, pads still held are let go, both in the pad input and
            // among the window's held keys, as the keyboard shortcut also does.
            dusker.getPadInput().releaseAllPads();
            shell.releaseHeldPadKeys();
        }
    }
    else if (r.fixedLabelChip.contains (p))
    {
        dusker.getPadInput().setPadFixedVelocity (! dusker.getPadInput().settings().padFixedVel);
        dusker.pushUndoStep();
    }
    else if (r.fixedValueChip.contains (p))
        fixedDrag = { true, p.y, dusker.getPadInput().settings().padVel };
    else if (r.countChip.contains (p))
        showCountInMenu ({});
    else if (r.replaceChip.contains (p))
    {
        // The settings are copied, changed and written back whole, so the count-in choice survives
        // the toggle.
        auto s = dusker.getRecorder().settings();
        s.replace = ! s.replace;
        dusker.getRecorder().setSettings (s);
        dusker.pushUndoStep();
    }
    else if (r.snapChip.contains (p))
        showSnapMenu();
    else
        return false;
    shell.window().repaint (r.recordBar);
    return true;
}
void PatternSection::mouseDrag (const juce::MouseEvent& e)
{
    if (! fixedDrag.active)
        return;
    // The whole range over 150 px, a quarter of the rate with Shift.
    const float rate = e.mods.isShiftDown() ? 0.25f : 1.0f;
    const int y = shell.window().positionOf (e).y;
    // Measured from where the drag began, not from the last event, so rounding does not add up.
    // From 0.25, moving 75 px up asks for 0.75, or 0.375 with Shift; pressing Shift midway
    // rescales the whole distance.
    dusker.getPadInput().setPadVelocity (fixedDrag.startValue + (float) (fixedDrag.startY - y) / 150.0f * rate);
    shell.window().repaint (recordRects.recordBar);
}

void PatternSection::mouseUp (const juce::MouseEvent&)
{
    // Reads and clears the flag at once, so a release without a drag adds no undo step and a whole
    // drag adds just one.
    if (! std::exchange (fixedDrag.active, false))
        return;
    dusker.pushUndoStep();
    shell.window().repaint (recordRects.recordBar);
}
void PatternSection::mouseMove (const juce::MouseEvent& e)
{
    const auto p = shell.window().positionOf (e);
    // The steps strip is asked first; when it takes the move, the record bar's hover state stays
    // untouched.
    if (stepsStripMouseMove (p))
        return;
    const auto& r = recordRects;
    const bool over = shell.pages().pageNow() == Page::pattern && padsView && r.recordBar.contains (p);
    // One more pass is let through after the pointer leaves, so that the bar is repainted and the
    // help falls back to no region.
    if (! over && ! stripHovered)
        return;
    stripHovered = over;
    shell.window().repaint (r.recordBar);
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
    context.patternPage = shell.pages().pageNow() == Page::pattern;
    shell.showHoverHelp (hoverHelpText (region, context));
}

void PatternSection::mouseExit (const juce::MouseEvent& e)
{
    // Replays the exit as a move to (-1, -1), which leaves mouseMove as the one place that updates
    // the bar's hover state. Nothing is replayed when neither strip was hovered.
    if (stripHovered || stepsStrip.hovered != StepsStripState::none)
        mouseMove (e.withNewPosition (juce::Point<float> (-1.0f, -1.0f)));
}
} // namespace dusker::editor
