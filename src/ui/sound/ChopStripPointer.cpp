// How the chop strip answers the mouse, the wheel and audio files dragged in from outside: every
// event is resolved into one target first, which decides the cursor, the hover text and the act.
#include "ui/sound/ChopStrip.h"

#include <cmath>

namespace dusker
{
namespace
{
// Turns pointer events into callbacks and into changes of pick, trim and zoom. hitTarget reduces a
// point to a kind with indexes; mouseMove keeps the result in hover, which painting reads too,
// while mouseDown resolves its own. A press arms either trimDrag for an edge or pressedChop for a
// chop, mouseDrag acts on the armed one, and mouseUp commits an edge move and disarms both. File
// drags run separately: filesOver lasts from enter to exit or drop, and a drop is offered to
// onFilesDropped before it becomes a new break.
juce::MouseCursor cursorFor (int kind)
{
    switch (kind)
    {
        case ChopStrip::wave:
        case ChopStrip::none: return juce::MouseCursor::NormalCursor;
        case ChopStrip::hitMark:
        case ChopStrip::column:
        case ChopStrip::insideTrim: return juce::MouseCursor::DraggingHandCursor;
        case ChopStrip::startHandle:
        case ChopStrip::endHandle: return juce::MouseCursor::LeftRightResizeCursor;
        default: return juce::MouseCursor::PointingHandCursor;
    }
}
} // namespace

void ChopStrip::mouseDown (const juce::MouseEvent& e)
{
    // Presses are ignored during the opening slide, because the content is then painted shifted
    // from its layout positions.
    if (! interactive || openAmount.running)
        return;
    pressPosition = e.getPosition();
    pressedChop = draggedChop = -1;
    trimDrag = -1;
    const auto t = hitTarget (e.position);

    // Shared by the right click and the name chip, so both open the menu for the column's picked
    // chop at the chip, even when the right click landed on another dot.
    const auto nameSound = [this, &t]
    {
        if (onChopMenu)
            onChopMenu (pickedChop (t.index), nameChipBounds (t.index).toNearestInt());
    };
    if (e.mods.isRightButtonDown())
    {
        if (t.kind == column || t.kind == nameChip || t.kind == altChip)
            nameSound();
        return;
    }
    const auto fire = [] (const std::function<void()>& f) { if (f) f(); };
    switch (t.kind)
    {
        case close: fire (onClose); break;
        case clearKey: fire (onClear); break;
        case useAsKitKey: if (onUseAsKit) onUseAsKit (useAsKitBounds()); break;
        case newLanesKey: fire (onAddAsNewLanes); break;
        case existingLanesKey: fire (onUseInExistingLanes); break;
        case browseKey: fire (onBrowse); break;
        case recordKey: fire (onRecord); break;
        case recordButton: fire (onStartRecording); break;
        case inputChooser: if (onChooseInput) onChooseInput (inputChooserBounds()); break;
        case backKey:
            fire (onBack);
            if (onHoverText)
                onHoverText ({});
            break;
        case stopKey: fire (onStopRecording); break;
        // Trying again goes back to where the failed break came from: 1 records again, 2 waits for
        // the phone, and other values browse for a file.
        case retryKey: fire (problemSource == 1 ? onRecord : problemSource == 2 ? onWaitForPhone : onBrowse); break;
        case playKey:
            if (isBreakPlaying())
            {
                // The position is read before the pause is requested, and -1 stands for no paused
                // position.
                pausedAt = breakPosition ? breakPosition() : -1.0;
                fire (onPauseBreak);
            }
            else
            {
                const double duration = loop != nullptr ? loop->audio.getNumSamples() / juce::jmax (loop->sampleRate, 1.0) : 0.0;
                // Resumes only from a point with more than 0.05 s left. In a 2 s loop a pause at
                // 1.5 resumes there, while one at 1.97 starts from the beginning.
                const double from = pausedAt > 0.0 && pausedAt < duration - 0.05 ? pausedAt : 0.0;
                pausedAt = -1.0;
                if (onPlayBreak)
                    onPlayBreak (from);
            }
            repaint();
            break;
        case tempoKey: if (onTempoMenu) onTempoMenu (tempoKeyBounds()); break;
        case wave:
        case insideTrim:
            // With the trim view open, a press plays the trimmed chop instead of the break. Its
            // audition number is offset by the column count, so chop 3 with 5 columns is 8. Only a
            // press inside the chop arms a drag.
            if (trimOpen && chop (trimChop) != nullptr)
            {
                if (onAudition)
                    onAudition ((int) columns.size() + trimChop, 1.0f);
                flashColumn (columnOfChop (trimChop));
                if (t.kind == insideTrim)
                    pressedChop = trimChop;
            }
            else if (mode == chopped && loop != nullptr && onPlayBreak)
            {
                pausedAt = -1.0;
                onPlayBreak (juce::jmax (sampleAtX (e.position.x), 0.0) / juce::jmax (loop->sampleRate, 1.0));
                repaint();
            }
            break;
        case hitMark:
            pickChop (t.index);
            auditionColumn (columnOfChop (t.index));
            pressedChop = t.index;
            break;
        case column:
        {
            const int row = pickedChop (t.index);
            auditionColumn (t.index);
            // An open trim view has to follow the column that was pressed, or its handles would go
            // on editing the earlier chop.
            if (trimOpen && trimChop != row)
                openTrim (row);
            pressedChop = row;
            break;
        }
        case nameChip: nameSound(); break;
        case altChip:
        {
            const int row = columns[(size_t) t.index].chops[(size_t) t.sub];
            pickChop (row);
            auditionColumn (t.index);
            if (trimOpen)
                openTrim (row);
            pressedChop = row;
            break;
        }
        case trimKey: openTrim (pickedChop (t.index)); break;
        case startHandle:
        case endHandle:
            trimDrag = t.kind == startHandle ? 0 : 1;
            repaint();
            break;
        case resetKey: resetTrim(); break;
        case doneKey: closeTrim(); break;
        default:
            // With no target hit, a press in the header band above y = 39 closes the trim view.
            if (trimOpen && e.position.y < 39.0f)
                closeTrim();
            break;
    }
}

void ChopStrip::mouseDrag (const juce::MouseEvent& e)
{
    if (trimDrag >= 0)
    {
        setChopEdge (trimChop, trimDrag == 0, (int) std::llround (sampleAtX (e.position.x)));
        return;
    }
    // The distance is cut to a whole number first, so a drag begins at 6 pixels. Setting
    // draggedChop makes onDragChop fire once per press.
    if (pressedChop >= 0 && draggedChop < 0 && (int) e.position.getDistanceFrom (pressPosition.toFloat()) > 5)
    {
        draggedChop = pressedChop;
        if (onDragChop)
            onDragChop (draggedChop);
        repaint();
    }
}

void ChopStrip::mouseUp (const juce::MouseEvent&)
{
    if (trimDrag >= 0)
    {
        commitTrim (trimChop);
        trimDrag = -1;
        repaint();
    }
    pressedChop = -1;
}

void ChopStrip::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto t = hitTarget (e.position);
    const auto* r = chop (trimChop);
    if (r == nullptr || (t.kind != startHandle && t.kind != endHandle))
        return;
    const bool start = t.kind == startHandle;
    // Puts the edge back where the analysis had placed it, and commits only if setChopEdge reports
    // success.
    if (setChopEdge (trimChop, start, start ? r->analysedStart : r->analysedEnd))
        commitTrim (trimChop);
}

void ChopStrip::mouseMove (const juce::MouseEvent& e)
{
    const auto t = hitTarget (e.position);
    // Moves within one target stop here, which saves a repaint and a repeated hover text for each
    // mouse event.
    if (t == hover)
        return;
    hover = t;
    setMouseCursor (cursorFor (t.kind));
    if (onHoverText)
        onHoverText (hoverText (t));
    repaint();
}

void ChopStrip::mouseExit (const juce::MouseEvent&)
{
    // During a press or an edge drag the pointer may leave the strip, and the hover state must
    // survive that.
    if (trimDrag >= 0 || pressedChop >= 0)
        return;
    resetPointer();
    if (onHoverText)
        onHoverText ({});
    repaint();
}

void ChopStrip::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const float delta = wheel.deltaX + wheel.deltaY;
    if (std::abs (delta) < 1.0e-4f)
        return;
    const auto area = waveArea();
    if (trimOpen && chop (trimChop) != nullptr && area.contains (e.position))
    {
        // The sample under the pointer is read before zoom changes, then the centre is chosen to
        // keep it there. With a new span of 1000 and r = 0.25 the centre is s + 250, so the view
        // starts at s - 250. The two factors are reciprocal, so one step in and one out cancel
        // unless a limit cuts in.
        const double s = sampleAtX (e.position.x);
        zoom = juce::jlimit (0.5f, 16.0f, zoom * (delta > 0.0f ? 1.18f : 0.84745765f));
        const double r = juce::jlimit (0.0, 1.0, (double) (e.position.x - (area.getX() + 4.0f)) / juce::jmax (area.getWidth() - 8.0f, 1.0f));
        zoomCentre = s - visibleSpan() * (r - 0.5);
        repaint();
        return;
    }
    const auto t = hitTarget (e.position);
    if (t.kind == column || t.kind == nameChip || t.kind == altChip)
        stepPick (t.index, delta > 0.0f);
}

bool ChopStrip::isInterestedInFileDrag (const juce::StringArray& files)
{
    for (const auto& f : files)
        if (hasBreakAudioExtension (f))
            return true;
    return false;
}

void ChopStrip::fileDragEnter (const juce::StringArray& files, int x, int y)
{
    filesOver = true;
    fileDragMove (files, x, y);
    if (onFileDragHover)
        onFileDragHover (files, true);
    repaint();
}

void ChopStrip::fileDragMove (const juce::StringArray& files, int x, int y)
{
    if (containsAudioFile (files) && onFileDragMove)
        onFileDragMove (files, { x, y });
}

void ChopStrip::fileDragExit (const juce::StringArray& files)
{
    filesOver = false;
    if (onFileDragHover)
        onFileDragHover (files, false);
    repaint();
}

void ChopStrip::filesDropped (const juce::StringArray& files, int x, int y)
{
    filesOver = false;
    if (onFileDragHover)
        onFileDragHover (files, false);
    repaint();
    // A true result means the files were taken at that position, so no break is loaded. Otherwise
    // the first audio file in the list becomes the break and the rest are ignored.
    if (containsAudioFile (files) && onFilesDropped && onFilesDropped (files, { x, y }))
        return;
    for (const auto& f : files)
        if (containsAudioFile (juce::StringArray (f)))
        {
            if (onBreakFileDropped)
                onBreakFileDropped (juce::File (f));
            return;
        }
    repaint();
}
} // namespace dusker
