// The lane editor face's mouse: knob drags and wheel steps, the trim, fade and curve handles,
// a click on the waveform to hear the lane, a drag to pan a zoomed view, the wheel to zoom
// about the pointer, the zoom keys and the scrollbar, and double-click resets.
#include "ui/soundpanel/SoundPanel.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace dusker
{
// Gives a handle's point in panel coordinates, or nothing when it lies outside the wave area
// sideways. Painting and hit testing both ask here, so what is drawn and what can be grabbed stay
// together.
std::optional<juce::Point<float>> SoundPanel::handlePoint (int id) const
{
    const Lane* l = lane();
    if (l == nullptr || sample == nullptr || face.wave.isEmpty())
        return std::nullopt;
    const auto area = face.wave.toFloat();
    const float x0 = view.fractionToX (area, l->trimStart), x1 = view.fractionToX (area, l->trimEnd), span = x1 - x0;
    const auto [a, r] = drawnFades();
    float fadeIn = x0 + a * span, fadeOut = x1 - r * span;
    // Fade handles closer than 16 pixels are spread around their middle so that both can still be
    // grabbed. At 100 and 106 the middle is 103, and they move to 95 and 111. The stored fades
    // don't change.
    if (fadeOut - fadeIn < 16.0f)
    {
        const float mid = std::clamp ((fadeIn + fadeOut) * 0.5f, area.getX() + 8.0f, area.getRight() - 8.0f);
        fadeIn = mid - 8.0f;
        fadeOut = mid + 8.0f;
    }
    juce::Point<float> p;
    switch (id)
    {
        case startHandle: p = { x0, area.getBottom() }; break;
        case endHandle: p = { x1, area.getBottom() }; break;
        case fadeInHandle: p = { fadeIn, area.getY() }; break;
        case fadeOutHandle: p = { fadeOut, area.getY() }; break;
        case attackCurveHandle:
        case releaseCurveHandle:
        {
            // A curve handle sits halfway along its fade, at the envelope's height there. An
            // attack of 0.4 puts it at t = 0.2.
            const float t = id == attackCurveHandle ? a * 0.5f : 1.0f - r * 0.5f;
            p = { x0 + t * std::max (1.0f, span), area.getBottom() - envelopeAt (t) * area.getHeight() };
            break;
        }
        default: return std::nullopt;
    }
    // Half a pixel of slack keeps a handle that sits exactly on the view's edge from vanishing
    // through rounding.
    if (p.x < area.getX() - 0.5f || p.x > area.getRight() + 0.5f)
        return std::nullopt;
    return p;
}

// Returns the control under the point: 0 for none, 40 for the overlap key, a knob's id or a
// handle's id. Earlier tests win, so the order matters where areas overlap: handle tabs come
// before the handles' round zones, and those before the trim lines.
int SoundPanel::laneEditorHit (juce::Point<float> p) const
{
    const Lane* l = lane();
    if (l == nullptr)
        return 0;
    if (face.overlap.toFloat().contains (p))
        return 40;
    if (face.name.toFloat().contains (p) || face.length.toFloat().contains (p))
        return 0;
    for (int id : laneKnobs)
        if (knobCell (id).toFloat().contains (p))
            return id;
    if (! face.block.toFloat().contains (p))
        return 0;
    // Picks the closest visible handle that the given test accepts, or 0. The comparison is
    // strict, so at equal distance the handle listed first wins.
    const auto nearest = [&] (std::initializer_list<int> ids, auto&& accepts)
    {
        int best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (int id : ids)
            if (const auto at = handlePoint (id); at && accepts (id, *at) && at->getDistanceFrom (p) < bestDistance)
            {
                best = id;
                bestDistance = at->getDistanceFrom (p);
            }
        return best;
    };
    const auto block = face.block.toFloat();
    const int tab = nearest ({ fadeInHandle, fadeOutHandle, startHandle, endHandle }, [&] (int id, juce::Point<float> at)
    {
        // The comparison with endHandle tells trim handles from fade handles and relies on the
        // trim ids sorting before the fade ids.
        const bool right = id == endHandle || id == fadeOutHandle, bottom = id <= endHandle;
        // Tabs point away from the region: start-side tabs lie left of their point, end-side tabs
        // right of it. A start handle at x 100 covers 76 to 100, plus 3 pixels of slack all round.
        // The clamp keeps a tab inside the block when its handle is near the edge.
        const float left = std::clamp (right ? at.x : at.x - 24.0f, block.getX(), block.getRight() - 24.0f);
        const juce::Rectangle<float> r (left, bottom ? at.y - 16.0f : at.y - 4.0f, 24.0f, 20.0f);
        return r.expanded (3.0f).contains (p);
    });
    if (tab != 0)
        return tab;
    const auto area = face.wave.toFloat();
    const int point = nearest ({ fadeInHandle, fadeOutHandle, attackCurveHandle, releaseCurveHandle },
                               [&] (int id, juce::Point<float> at)
                               {
                                   // A fade of 0.02 or less has its curve handle left out by
                                   // paintHandles, so it must not be grabbed here either. Both
                                   // places need the same limit.
                                   if (id == attackCurveHandle && l->attack <= 0.02f)
                                       return false;
                                   if (id == releaseCurveHandle && l->release <= 0.02f)
                                       return false;
                                   return at.getDistanceFrom (p) <= 14.0f;
                               });
    if (point != 0)
        return point;
    // The trim lines can be grabbed along their height, except in the top 20 pixels.
    if (p.y < area.getY() + 20.0f || p.y > area.getBottom() + 4.0f)
        return 0;
    const float ds = std::abs (p.x - view.fractionToX (area, l->trimStart)), de = std::abs (p.x - view.fractionToX (area, l->trimEnd));
    const bool startIn = handlePoint (startHandle).has_value(), endIn = handlePoint (endHandle).has_value();
    // The nearer edge wins when both are in reach, and a tie goes to the start. With the start 5
    // pixels away and the end 3, the end is returned. An edge scrolled out of view is ignored.
    if (startIn && ds <= 9.0f && (! endIn || ds <= de))
        return startHandle;
    return endIn && de <= 9.0f ? endHandle : 0;
}

// Returns the thumb's left edge and width. The track stands for the pre-roll plus the whole
// sample.
std::pair<float, float> SoundPanel::scrollThumb() const
{
    const auto bar = face.scrollbar.toFloat();
    const float track = bar.getWidth(), total = view.preRoll + 1.0f;
    // The thumb keeps at least 28 pixels unless the track is shorter. On a 200 pixel track a view
    // of 0.1 would give 20, so it becomes 28.
    const float width = std::min (track, std::max (28.0f, track * view.viewWidth / total));
    // When everything is visible, the divisor below would be zero.
    if (view.viewWidth >= total)
        return { bar.getX(), width };
    // The position is scaled to the track left over beside the thumb, so an enlarged thumb still
    // ends flush. With that 28 pixel thumb and a view starting at 0.9, the offset is 172 and the
    // right edge lands on 200.
    return { bar.getX() + (track - width) * (view.preRoll + view.viewStart) / (total - view.viewWidth), width };
}

// Returns -1 for the grip at the thumb's start, 1 for the one at its end and 0 for neither. The
// thumb's inside belongs to panning and is ruled out first.
int SoundPanel::scrollbarGrip (juce::Point<float> p) const
{
    const auto bar = face.scrollbar.toFloat();
    if (sample == nullptr || ! bar.expanded (8.0f, 3.0f).contains (p))
        return 0;
    const auto [x, w] = scrollThumb();
    if (p.x > x + 1.0f && p.x < x + w - 1.0f)
        return 0;
    const bool onStart = p.x >= x - 10.0f && p.x <= x + 4.0f, onEnd = p.x >= x + w - 4.0f && p.x <= x + w + 10.0f;
    // On a very narrow thumb both zones can match. The distance to each grip's drawn centre, 3
    // pixels outside the thumb, decides.
    if (onStart && onEnd)
        return std::abs (p.x - (x - 3.0f)) < std::abs (p.x - (x + w + 3.0f)) ? -1 : 1;
    return onStart ? -1 : onEnd ? 1 : 0;
}

void SoundPanel::scrollbarDrag (float x)
{
    const auto bar = face.scrollbar.toFloat();
    const float total = view.preRoll + 1.0f;
    if (gripDrag != 0)
    {
        // The distance is taken from the press and turned into a share of the sample. On a 200
        // pixel track without pre-roll, 20 pixels are 0.1.
        const float delta = (x - pressAt.x) / std::max (bar.getWidth(), 1.0f) * total;
        if (delta == 0.0f)
            return;
        if (gripDrag < 0)
        {
            // The end stays put while the start moves, at most back to the beginning of the
            // pre-roll. A view of 0.4 to 0.6 dragged right by 0.1 becomes 0.5 to 0.6, provided the
            // minimum width allows it.
            view.viewWidth = std::max (view.minimumWidth(), std::min (view.preRoll + gripEnd, gripEnd - gripStart - delta));
            view.viewStart = gripEnd - view.viewWidth;
        }
        else
        {
            view.viewStart = gripStart;
            // Here the start stays put, and the width is capped so that the view ends no later
            // than the sample.
            view.viewWidth = std::max (view.minimumWidth(), std::min (1.0f - gripStart, gripEnd - gripStart + delta));
        }
        rebuildPeaks();
        repaint();
        return;
    }
    const float thumb = scrollThumb().second, room = bar.getWidth() - thumb;
    // Reverses scrollThumb's mapping. Without pre-roll, a 100 pixel thumb at offset 50 on a 200
    // pixel track, with a view of 0.5, starts the view at 0.25. A thumb that fills the track
    // leaves no room to divide by, so the view goes to its left end.
    scrollView (room <= 0.0f ? -view.preRoll : (x - grabOffset - bar.getX()) / room * (total - view.viewWidth) - view.preRoll);
}

void SoundPanel::cancelLaneGestures()
{
    dragId = 0;
    dragging = false;
    pendingClick = panning = barPan = false;
    gripDrag = 0;
    // This also runs at every press, before any edit was started, so endGesture has to accept
    // having nothing to close.
    endGesture();
}

void SoundPanel::laneEditorDown (const juce::MouseEvent& e)
{
    cancelLaneGestures();
    pressAt = e.position;
    Lane* l = lane();
    const auto p = e.getPosition();
    if (l != nullptr && face.reverse.contains (p))
    {
        // The flip opens and closes a gesture of its own, since no drag follows that would do it.
        startGesture();
        l->reverse = ! l->reverse;
        rebuildPeaks();
        soundEdited();
        endGesture();
        return;
    }
    if (sample != nullptr && face.fit.contains (p))
        return fitView();
    // The keys zoom about the middle of the view; there the pointer is on the key and gives no
    // useful anchor.
    if (sample != nullptr && (face.plus.contains (p) || face.minus.contains (p)))
        return zoomView (face.plus.contains (p) ? 2.0f : 0.5f, view.viewStart + view.viewWidth * 0.5f);
    // The grips overlap the scrollbar's own area, so they must be tested before the pan below.
    if (const int grip = scrollbarGrip (e.position); grip != 0)
    {
        gripDrag = grip;
        gripStart = view.viewStart;
        gripEnd = view.viewStart + view.viewWidth;
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
        repaint();
        return;
    }
    if (sample != nullptr && face.scrollbar.expanded (0, 3).contains (p))
    {
        const auto [x, w] = scrollThumb();
        barPan = true;
        // A press on the thumb keeps its distance from the thumb's left edge, so the thumb doesn't
        // jump. A press beside it takes half the width, which centres the thumb under the pointer.
        grabOffset = e.position.x >= x && e.position.x <= x + w ? e.position.x - x : w * 0.5f;
        scrollbarDrag (e.position.x);
        return;
    }
    if (l != nullptr && face.overlap.contains (p))
    {
        if (onOverlapMenu)
            onOverlapMenu (face.overlap);
        return;
    }
    const int id = laneEditorHit (e.position);
    if (sample != nullptr && id == 0 && face.wave.contains (p))
    {
        // Whether this is a click or a pan is settled later, by how far the pointer travels.
        pendingClick = true;
        viewAtPress = view.viewStart;
        return;
    }
    if (l == nullptr || id == 0)
        return;
    dragId = id;
    lastDy = 0.0f;
    // Handle drags scale with the zoom: a view of 0.5 across 250 pixels moves 0.002 per pixel.
    fractionPerPixel = view.viewWidth / (float) std::max (face.wave.getWidth(), 1);
    const float span = l->trimEnd - l->trimStart;
    switch (id)
    {
        case startHandle: running = l->trimStart; break;
        case endHandle: running = l->trimEnd; break;
        // Fades are dragged as positions in the whole sample, not as shares of the region. A start
        // of 0.2, a span of 0.5 and an attack of 0.4 begin at 0.4.
        case fadeInHandle: running = l->trimStart + span * l->attack; break;
        case fadeOutHandle: running = l->trimEnd - span * l->release; break;
        case attackCurveHandle: running = l->attackCurve; break;
        case releaseCurveHandle: running = l->releaseCurve; break;
        default:
            running = controlValue (id);
            hoverControl = id;
            break;
    }
    valueAtPress = running;
    repaint();
}

// Needs a lane and a handle's id in dragId; laneEditorDrag checks both before calling.
void SoundPanel::dragHandle (const juce::MouseEvent& e)
{
    Lane* l = lane();
    const float fine = e.mods.isShiftDown() ? 0.25f : 1.0f;
    if (dragId == attackCurveHandle || dragId == releaseCurveHandle)
    {
        // The curve is worked out from the press each time, with 120 pixels for the full range.
        // Pressing Shift midway therefore rescales the whole distance, unlike the handles below.
        const float curve = std::clamp (valueAtPress + (pressAt.y - e.position.y) * fine / 120.0f, 0.0f, 1.0f);
        (dragId == attackCurveHandle ? l->attackCurve : l->releaseCurve) = curve;
        soundEdited();
        return;
    }
    const float dx = e.position.x - pressAt.x;
    // Movement is added up step by step, so Shift slows what follows without shifting what was
    // already dragged.
    running = std::clamp (running + (dx - lastDy) * fine * fractionPerPixel, 0.0f, 1.0f);
    lastDy = dx;
    const float span = std::max (l->trimEnd - l->trimStart, 0.001f);
    switch (dragId)
    {
        // The region keeps a length of at least 0.02. The limited value goes back into running, so
        // a pointer that overshot takes effect as soon as it turns round.
        case startHandle: running = l->trimStart = std::max (0.0f, std::min (l->trimEnd - 0.02f, running)); break;
        case endHandle: running = l->trimEnd = std::max (l->trimStart + 0.02f, std::min (1.0f, running)); break;
        case fadeInHandle:
            l->attack = std::clamp ((running - l->trimStart) / span, 0.0f, 1.0f);
            // The dragged fade pushes the other one back, so together they stay within the region.
            // An attack of 0.7 cuts a release of 0.5 to 0.3.
            l->release = std::min (l->release, 1.0f - l->attack);
            running = l->trimStart + l->attack * span;
            break;
        default:
            l->release = std::clamp ((l->trimEnd - running) / span, 0.0f, 1.0f);
            l->attack = std::min (l->attack, 1.0f - l->release);
            running = l->trimEnd - l->release * span;
            break;
    }
    soundEdited();
}

void SoundPanel::laneEditorDrag (const juce::MouseEvent& e)
{
    if (gripDrag != 0 || barPan)
        return scrollbarDrag (e.position.x);
    if (pendingClick)
    {
        if (e.position.getDistanceFrom (pressAt) < 4.0f)
            return;
        pendingClick = false;
        // A drag over a view that already shows everything does nothing, but it no longer counts
        // as a click.
        panning = view.viewWidth < view.preRoll + 1.0f;
    }
    if (panning)
    {
        // The view moves against the pointer, as if the wave were held. Fifty pixels right on a
        // 500 pixel wave at a view of 0.4 move the start back by 0.04.
        scrollView (viewAtPress - (e.position.x - pressAt.x) / (float) std::max (face.wave.getWidth(), 1) * view.viewWidth);
        return;
    }
    Lane* l = lane();
    if (l == nullptr || dragId == 0)
        return;
    if (dragId >= startHandle)
    {
        // Opened on movement rather than on the press, so pressing a handle without dragging
        // starts no edit. It runs for each drag event and has to accept repeats.
        startGesture();
        dragging = true;
        dragHandle (e);
        return;
    }
    if (! dragKnob (e))
        return;
    if (dragId == SoundControls::pitch)
    {
        // The pitch snaps to whole semitones, or to tenths with Shift.
        const float step = e.mods.isShiftDown() ? 0.1f : 1.0f;
        // The range 0 to 1 stands for -12 to 12 semitones. A running value of 0.61 is 2.64, which
        // snaps to 3, or to 2.6 with Shift. running keeps the unsnapped value, so slow drags still
        // reach the next step.
        const float semis = std::round ((24.0f * running - 12.0f) / step) * step;
        setControlValue (dragId, (semis + 12.0f) / 24.0f);
        return;
    }
    setControlValue (dragId, running);
}

void SoundPanel::laneEditorUp (const juce::MouseEvent& e)
{
    // Read before the gestures are cancelled, as that clears pendingClick.
    const bool click = pendingClick && face.wave.contains (e.getPosition()) && e.position.getDistanceFrom (pressAt) < 4.0f;
    cancelLaneGestures();
    if (click && onAudition)
        onAudition (controls.laneIndex());
    hoverControl = laneEditorHit (e.position);
    repaint();
}

void SoundPanel::laneEditorDoubleClick (const juce::MouseEvent& e)
{
    if (sample != nullptr && face.scrollbar.expanded (8, 3).contains (e.getPosition()))
        return fitView();
    Lane* l = lane();
    const int id = laneEditorHit (e.position);
    if (l == nullptr || id == 0 || id == 40)
        return;
    startGesture();
    switch (id)
    {
        case startHandle: l->trimStart = 0.0f; break;
        case endHandle: l->trimEnd = 1.0f; break;
        case fadeInHandle: l->attack = 0.0f; break;
        case fadeOutHandle: l->release = 0.0f; break;
        case attackCurveHandle: l->attackCurve = 0.5f; break;
        case releaseCurveHandle: l->releaseCurve = 0.5f; break;
        default: setControlValue (id, controlDefault (id)); break;
    }
    // Handles write straight into the lane and have to report the edit themselves; knobs go
    // through setControlValue.
    if (id >= startHandle)
        soundEdited();
    endGesture();
}

void SoundPanel::laneEditorMove (const juce::MouseEvent& e)
{
    pointer = e.position;
    const auto p = e.getPosition();
    if (face.overlap.contains (p) || face.reverse.contains (p) || face.plus.contains (p) || face.minus.contains (p)
        || face.fit.contains (p))
    {
        hoverControl = 0;
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
        repaint();
        return;
    }
    if (sample != nullptr && face.scrollbar.expanded (8, 3).contains (p))
    {
        hoverControl = 0;
        setMouseCursor (scrollbarGrip (e.position) != 0 ? juce::MouseCursor::LeftRightResizeCursor
                                                        : juce::MouseCursor::DraggingHandCursor);
        repaint();
        return;
    }
    const int was = hoverControl;
    hoverControl = laneEditorHit (e.position);
    // The text is sent when the pointer enters a knob, not on each move within it. Ids below 40
    // are knobs, so handles send none.
    if (hoverControl != was && hoverControl != 0 && hoverControl < 40 && onHoverText)
        onHoverText (laneEditorHoverLine (hoverControl));
    // The trim and fade handles, which sit together in the id order, move sideways. Knobs and
    // curve handles are dragged up and down.
    if (hoverControl >= startHandle && hoverControl <= fadeOutHandle)
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    else if (hoverControl == 0 && lane() != nullptr && face.wave.contains (p))
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    else
        setMouseCursor (hoverControl != 0 ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

// A knob's caption and value, or a handle's own readout.
juce::String SoundPanel::laneEditorHoverLine (int id) const
{
    if (id >= startHandle)
        return handleReadout (id).toUpperCase();
    return juce::String (laneKnobCaption (id)) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "))
           + controlReadout (id).toUpperCase();
}

void SoundPanel::laneEditorWheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    const auto p = e.getPosition();
    if (sample != nullptr && face.block.contains (p) && ! face.name.contains (p) && ! face.overlap.contains (p))
    {
        if (e.mods.isShiftDown())
            scrollView (view.viewStart - w.deltaY * view.viewWidth);
        else if (std::abs (w.deltaX) > std::abs (w.deltaY))
            scrollView (view.viewStart - w.deltaX * view.viewWidth);
        else
            zoomView (std::pow (2.0f, 3.0f * w.deltaY), view.xToFraction (face.wave.toFloat(), e.position.x));
        return;
    }
    if (face.name.contains (p) || std::abs (w.deltaY) < 1.0e-6f)
        return;
    const int id = laneEditorHit (e.position);
    if (id == 0 || id >= 40)
        return;
    hoverControl = id;
    if (onWheelTurn)
        onWheelTurn();
    if (id != SoundControls::pitch)
    {
        // One unit of travel covers a quarter of the knob's range, or a sixteenth with Shift.
        setControlValue (id, controlValue (id) + w.deltaY * 0.25f * (e.mods.isShiftDown() ? 0.25f : 1.0f));
        return;
    }
    // Pitch moves a whole step for each 0.08 of wheel travel, so a notch is a semitone.
    const float step = e.mods.isShiftDown() ? 0.1f : 1.0f;
    // Travel too small for a step is kept for the next event, so smooth wheels and trackpads work
    // too. A total of 0.2 gives two steps and leaves 0.04.
    pitchWheel += w.deltaY;
    // laneEditorHit returns 0 without a lane, so the lane exists here.
    float semis = lane()->pitch;
    while (std::abs (pitchWheel) >= 0.08f)
    {
        semis += pitchWheel > 0.0f ? step : -step;
        pitchWheel -= pitchWheel > 0.0f ? 0.08f : -0.08f;
    }
    setControlValue (id, (semis + 12.0f) / 24.0f);
}
void SoundPanel::mouseMagnify (const juce::MouseEvent& e, float scaleFactor)
{
    // The pinch's scale is used directly as the zoom factor, about the pointer.
    if (compact && sample != nullptr && face.block.contains (e.getPosition()))
        zoomView (scaleFactor, view.xToFraction (face.wave.toFloat(), e.position.x));
}
} // namespace dusker
