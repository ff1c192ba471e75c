// The step grid's gestures: adding, erasing, velocity, move, start and length drags, slicing,
// the marquee, group drags of the selection, wheel rolls and velocities, and the ambiance bed.
// The grid changes nothing itself: every edit is a callback, and the owner hands the lane back.
#include "ui/shared/StepFeelOffset.h"
#include "ui/sequencer/StepGrid.h"
#include <cmath>

namespace dusker
{
namespace
{
// Pixels of travel on either axis before a press counts as a drag.
constexpr int deadZone = 4;

// Divides vertical travel in the level and velocity drags. 16 pixels up add 0.1, or 0.025 with
// Shift held. It applies to the whole travel since the press, not to the part made while Shift was
// down.
float fineFactor (const juce::MouseEvent& e)
{
    return e.mods.isShiftDown() ? 4.0f : 1.0f;
}

// One axis is enough: (4, 0) is a drag, (3, 3) is still a click.
bool outsideDeadZone (int dx, int dy)
{
    return std::abs (dx) >= deadZone || std::abs (dy) >= deadZone;
}

juce::String percent (float v)
{
    return juce::String (juce::roundToInt (v * 100.0f)) + "%";
}

const juce::String fineSuffix = "  /  SHIFT: FINE";
} // namespace

// Gives 0 for a missing lane, a step out of range or an empty step, so callers need no check of
// their own.
float StepGrid::loudestVelocity (int step) const
{
    float v = 0.0f;
    if (lane() != nullptr && step >= 0 && step < laneStepCount)
        for (const auto& h : lane()->steps[(size_t) step])
            v = std::max (v, h.v);
    return v;
}

// Sets the base of a velocity drag as the level after feel scaling. Here v is the stored velocity,
// and mouseDrag divides by feelScale again before storing. A drag on one hit (dragHit >= 0) keeps
// a scale of 1. The mode is not touched and stays pending until the drag picks an axis.
void StepGrid::beginVelocityDrag (float v)
{
    feelScale = 1.0f;
    if (dragHit < 0 && lane() != nullptr && dragStep >= 0)
    {
        const auto& hits = lane()->steps[(size_t) dragStep];
        bool follows = true;
        float loudest = -1.0f;
        // A whole step takes the scale of its loudest hit. With equal velocities the first one
        // decides.
        for (const auto& h : hits)
            if (h.v > loudest)
            {
                loudest = h.v;
                follows = h.followsFeel;
            }
        feelScale = feelVelocityScale (feelVoiceGroup (lane()->role), dragStep, follows);
        // mouseDrag divides by this scale, so one close to zero is replaced by 1.
        if (feelScale <= 0.05f)
            feelScale = 1.0f;
    }
    startLevel = juce::jlimit (0.01f, 1.0f, v * feelScale);
}

// Sorts the press by precedence: ambiance lane, right button, slicing, command key, selected hit,
// then a single hit or empty ground. The order matters: the command key and a press on a selected
// hit must be caught before the selection is cleared. onPointer (true) comes ahead of any edit,
// and mouseUp answers it with onPointer (false).
void StepGrid::mouseDown (const juce::MouseEvent& e)
{
    if (lane() == nullptr)
        return;
    const bool alt = e.mods.isAltDown();
    pressPosition = e.getPosition();
    dragStarted = false;
    if (isAmbiance())
    {
        ambianceMouseDown (e);
        return;
    }
    if (e.mods.isPopupMenu())
    {
        if (onPointer)
            onPointer (true);
        if (onClearSelection)
            onClearSelection();
        // mouseDrag looks at this flag before the mode, so the sweep goes on erasing although the
        // mode is idle.
        eraseDrag = true;
        eraseAt (pressPosition);
        mode = DragMode::idle;
        return;
    }
    if (slicing)
    {
        if (onPointer)
            onPointer (true);
        // The cut is made on the press itself. An empty result from sliceAt means there is nothing
        // to cut here.
        if (const auto place = sliceAt (e.position, alt); place && onEditHit)
            onEditHit (laneIndex, place->step, place->hit, HitEdit::slice, place->position);
        slicePointer = e.position;
        sliceAlt = alt;
        repaint();
        mode = DragMode::idle;
        return;
    }
    if (onPointer)
        onPointer (true);
    if (e.mods.isCommandDown())
    {
        mode = DragMode::marquee;
        // The spot is kept because mouseUp toggles this hit if the pointer never leaves the dead
        // zone.
        pressSpot = hitTest (pressPosition);
        return;
    }

    const auto spot = hitTest (pressPosition);
    pressedHit = spot.hit;
    // -1 means the edits go to the whole step through the onStep callbacks; an index means one hit
    // through onEditHit.
    dragHit = -1;
    if (spot.hit >= 0 && spot.part == HitPart::body && isSelected (spot.step, spot.hit))
    {
        beginGroupDrag (spot.step, spot.hit, e.mods.isShiftDown());
        return;
    }
    if (onClearSelection)
        onClearSelection();
    // A Shift press on an unselected hit is still open: sideways it becomes a copy, up or down a
    // fine velocity drag.
    shiftPending = e.mods.isShiftDown() && spot.hit >= 0 && spot.part == HitPart::body;
    const Hit* target = nullptr;
    if (spot.hit >= 0 && onEditHit)
    {
        const auto& h = lane()->steps[(size_t) spot.step][(size_t) spot.hit];
        // A hit that follows the feel is not singled out yet, so velocity, length and start drags
        // change its whole step. A sideways drag picks it out later, in mouseDrag.
        if (! h.followsFeel)
        {
            dragHit = spot.hit;
            target = &h;
        }
    }
    const bool placedSnapped = effectiveSnap (alt) > 0.0f;
    const float pos = positionToStep ((float) e.x, alt);
    const float w = stepWidth();

    if (spot.hit < 0)
    {
        if (getLocalBounds().contains (pressPosition))
        {
            // Splits the position into step and offset: 5.25 becomes step 5 and 0.25.
            dragStep = originStep = (int) std::floor (pos);
            originOffset = pos - std::floor (pos);
        }
        else
            dragStep = originStep = -1;
    }
    else
    {
        dragStep = originStep = spot.step;
        const auto& hits = lane()->steps[(size_t) spot.step];
        // Without a single target the step is measured by its first hit, whichever of its hits was
        // pressed.
        originOffset = target != nullptr ? target->t : hits.front().t;
    }
    currentOffset = originOffset;
    mode = DragMode::pending;
    if (dragStep < 0)
        return;

    const auto& hits = lane()->steps[(size_t) dragStep];
    followsFeelDrag = spot.hit >= 0 && ! hits.empty() && hits.front().followsFeel;
    dragPinned = false;
    if (target != nullptr)
    {
        followsFeelDrag = false;
        dragPinned = target->pinned;
    }
    // How far the feel draws the block from its stored time, in steps. dragMove takes it off again
    // to get back to stored time.
    visualShift = spot.hit < 0 ? 0.0f : feelOffsetOf (dragStep, std::max (dragHit, 0));
    if (spot.hit < 0)
        blockPosPressed = blockPosAligned = pos - (float) firstStep;
    else
    {
        // Left edge of the pressed block in steps from the left of the page. The aligned value
        // below is moved to the first hit when the whole step is dragged: a block at 4.5 whose hit
        // has offset 0.5, with a first hit at 0 and no feel, gives 4.0.
        blockPosPressed = blockPosAligned = w > 0.0f ? spot.blockX / w : 0.0f;
        if (target == nullptr)
            blockPosAligned += feelOffsetOf (dragStep, 0) + originOffset - hits[(size_t) spot.hit].t
                               - feelOffsetOf (dragStep, spot.hit);
    }

    // The edges enter their mode at once, without a dead zone, so the first movement already trims
    // the note.
    if (spot.part == HitPart::endEdge)
    {
        mode = DragMode::length;
        return;
    }
    if (spot.part == HitPart::startEdge)
    {
        mode = DragMode::start;
        return;
    }
    if (spot.part == HitPart::body)
    {
        beginVelocityDrag (target != nullptr ? target->v : loudestVelocity (dragStep));
        return;
    }

    // From here the press is on empty ground. A hit of the same kind at the same offset blocks a
    // second one; one at that offset but of the other kind, on or off the feel, does not.
    for (const auto& h : hits)
        if (h.followsFeel == placedSnapped && std::abs (h.t - originOffset) <= 0.0001f)
        {
            mode = DragMode::idle;
            return;
        }
    if ((int) hits.size() >= hitedit::maxHitsPerStep || ! onAddHit)
    {
        mode = DragMode::idle;
        return;
    }
    onAddHit (laneIndex, dragStep, 1.0f, originOffset, placedSnapped);
    // The step is read again from the lane after the callback, so that its size counts the new
    // hit.
    const auto& after = lane()->steps[(size_t) dragStep];
    // The new hit is taken to be the last one of its step.
    if (onEditHit && ! after.empty())
        dragHit = (int) after.size() - 1;
    // A snapped hit follows the feel and is drawn shifted by it. The drag bases must include that
    // shift, or the block would jump when this same press goes on as a move.
    if (placedSnapped && dragHit >= 0)
    {
        followsFeelDrag = true;
        visualShift = feelOffsetOf (dragStep, dragHit);
        blockPosPressed = blockPosAligned = pos - (float) firstStep + visualShift;
    }
    beginVelocityDrag (1.0f);
    addedOnPress = true;
    // Without a single target a further drag would change the whole step. That is allowed when the
    // step holds nothing but the new hit.
    if (! (dragHit >= 0 || after.size() < 2))
        mode = DragMode::idle;
}

// Makes one hit the anchor the whole group is measured by. The owner hears nothing yet: dragGroup
// calls onGroupBegin once the pointer leaves the dead zone. An anchor that does not exist in the
// lane turns the mode back to idle.
void StepGrid::beginGroupDrag (int step, int hit, bool copy)
{
    groupCopy = copy;
    mode = DragMode::group;
    groupStarted = false;
    anchorStep = step;
    anchorHit = hit;
    dragStep = step;
    if (lane() == nullptr || step < 0 || step >= laneStepCount || hit < 0
        || hit >= (int) lane()->steps[(size_t) step].size())
    {
        mode = DragMode::idle;
        return;
    }
    const auto& h = lane()->steps[(size_t) step][(size_t) hit];
    // Stored position without feel: step 6 with offset 0.25 is 6.25.
    anchorPos = (float) step + h.t;
    // Decides how dragGroup snaps: such an anchor moves by whole snap units and keeps its offset,
    // any other is put on a grid line.
    anchorSnaps = h.followsFeel && ! h.pinned;
    const float scale = feelVelocityScale (feelVoiceGroup (lane()->role), step, h.followsFeel);
    // The anchor's level with feel. The floor of 0.01 keeps the division in dragGroup off zero.
    anchorLevel = juce::jlimit (0.01f, 1.0f, (scale > 0.05f ? scale : 1.0f) * h.v);
}

// Works from the travel since the press, not since the last event, so rounding does not add up
// over a long drag. The mode says which edit the travel feeds; pending turns into one of the
// others here.
void StepGrid::mouseDrag (const juce::MouseEvent& e)
{
    if (lane() == nullptr)
        return;
    // dy is turned round so that upward is positive.
    const int dx = e.x - pressPosition.x, dy = pressPosition.y - e.y;
    const bool alt = e.mods.isAltDown();
    if (eraseDrag)
    {
        eraseAt (e.getPosition());
        return;
    }
    switch (mode)
    {
        case DragMode::idle:
            return;
        case DragMode::marquee:
            if (! dragStarted)
            {
                if (! outsideDeadZone (dx, dy))
                    return;
                // The marquee is reported in phases: 0 at the press point, 1 while it moves, 2
                // from mouseUp. The first event past the dead zone sends both 0 and 1.
                dragStarted = true;
                if (onMarquee)
                    onMarquee (pressPosition, 0, e.mods.isShiftDown());
            }
            if (onMarquee)
                onMarquee (e.getPosition(), 1, e.mods.isShiftDown());
            return;
        case DragMode::group:
            dragGroup (e, dx, dy);
            return;
        case DragMode::ambianceLevel:
        {
            if (! outsideDeadZone (dx, dy))
                return;
            // 80 pixels up add 0.5 to the level the bed had at the press. Back inside the dead
            // zone nothing is sent, and the last level stands.
            const float level = juce::jlimit (0.01f, 1.0f, (float) dy / (fineFactor (e) * 160.0f) + ambianceStartLevel);
            if (onAmbianceLevel)
                onAmbianceLevel (laneIndex, level);
            caption (percent (level) + " LEVEL" + fineSuffix);
            return;
        }
        case DragMode::pending:
        {
            if (! outsideDeadZone (dx, dy))
                return;
            // The axis is chosen once, by the first event past the dead zone. A tie, such as 4 by
            // 4, counts as vertical.
            const bool horizontal = std::abs (dy) < std::abs (dx);
            if (shiftPending && horizontal && pressedHit >= 0 && dragStep >= 0
                && pressedHit < (int) lane()->steps[(size_t) dragStep].size())
            {
                // The same event is passed straight on, so the travel made so far is not lost.
                beginGroupDrag (dragStep, pressedHit, true);
                dragGroup (e, dx, dy);
                return;
            }
            if (horizontal)
            {
                // Alt turns the snap setting round: free when snap is on, snapped when it is off.
                // The mode then holds for the whole drag, even if Alt is let go.
                mode = (snap > 0.0f) != alt ? DragMode::moveSnapped : DragMode::moveFree;
                const auto& hits = lane()->steps[(size_t) dragStep];
                // Moving works on one hit. A hit that follows the feel was left out at the press,
                // so it is taken up here, and the origin, shift and block position are reset from
                // the first hit of the step to this one.
                if (dragHit < 0 && onEditHit && pressedHit >= 0 && pressedHit < (int) hits.size())
                {
                    const auto& h = hits[(size_t) pressedHit];
                    dragHit = pressedHit;
                    originOffset = currentOffset = h.t;
                    followsFeelDrag = h.followsFeel;
                    dragPinned = h.pinned;
                    visualShift = feelOffsetOf (dragStep, pressedHit);
                    blockPosAligned = blockPosPressed;
                }
                // An unpinned hit takes on the feel by how it is moved: snapped it follows, free
                // it does not. crossGrid marks one that was off the feel and now snaps, so it must
                // land on the grid lines. A pinned hit keeps what it had.
                if (dragHit >= 0 && ! dragPinned)
                {
                    if (mode == DragMode::moveSnapped)
                    {
                        crossGrid = ! followsFeelDrag;
                        followsFeelDrag = true;
                    }
                    else
                        followsFeelDrag = false;
                }
                dragMove (e);
                return;
            }
            mode = DragMode::velocity;
            [[fallthrough]];
        }
        case DragMode::velocity:
        {
            if (dragStep < 0)
                return;
            const float shown = juce::jlimit (0.01f, 1.0f, (float) dy / (fineFactor (e) * 160.0f) + startLevel);
            // From the shown level back to the stored one. With a scale of 0.5 and a start of 0.4,
            // 16 pixels up show 0.5 and store 1.0; further up the stored value stays at 1.
            const float v = juce::jlimit (0.01f, 1.0f, shown / feelScale);
            if (dragHit >= 0 && onEditHit)
                onEditHit (laneIndex, dragStep, dragHit, HitEdit::velocity, v);
            else if (onStepVelocity)
                onStepVelocity (laneIndex, dragStep, v);
            caption (percent (std::min (v * feelScale, 1.0f)) + " VELOCITY" + fineSuffix);
            return;
        }
        case DragMode::moveSnapped:
        case DragMode::moveFree:
            dragMove (e);
            return;
        case DragMode::length:
        {
            if (dragStep < 0 || lane()->steps[(size_t) dragStep].empty())
                return;
            const auto& hits = lane()->steps[(size_t) dragStep];
            const float w = stepWidth();
            // The pointer in steps from the page's left, less the block's left edge as it was at
            // the press.
            const float len = snapValue ((float) e.x / w - blockPosPressed, alt);
            const float offset = dragHit >= 0 && dragHit < (int) hits.size() ? hits[(size_t) dragHit].t : hits.front().t;
            // Steps left to the end of the lane: 16 steps, step 14 and offset 0.5 leave 1.5.
            const float room = std::max ((float) (stepCount - dragStep) - offset, hitlimit::minGate);
            const float least = snap <= 0.0f || alt ? hitlimit::minGate : std::max (snap, hitlimit::minGate);
            // Too short a length becomes the least one, and neither case runs past the room. With
            // a least of 1 and room for 1.5, a drag to 0.2 gives 1 and a drag to 3 gives 1.5.
            const float value = len < least ? std::min (room, least) : std::min ({ len, room, hitlimit::maxGate });
            if (dragHit >= 0 && onEditHit)
                onEditHit (laneIndex, dragStep, dragHit, HitEdit::length, value);
            else if (onStepLength)
                onStepLength (laneIndex, dragStep, value);
            caption (gateCaption (value));
            return;
        }
        case DragMode::start:
        {
            if (dragStep < 0 || lane()->steps[(size_t) dragStep].empty())
                return;
            // The block's left edge stands for originOffset, so the distance from there to the
            // pointer is added to it. A single hit gets the result as it is, even below 0; a whole
            // step gets it limited to the offset range.
            const float o = snapValue ((float) e.x / stepWidth() + originOffset - blockPosAligned, alt);
            if (dragHit >= 0 && onEditHit)
                onEditHit (laneIndex, dragStep, dragHit, HitEdit::offset, o);
            else if (onStepOffset)
                onStepOffset (laneIndex, dragStep, juce::jlimit (0.0f, hitedit::maxOffset, o));
            float h = 1.0f;
            // Read after the edit, so the caption tells what the lane now holds, by its earliest
            // hit. A step is a sixteenth, or four 64ths: 0.25 reads as 25% and 1.0/64.
            for (const auto& hit : lane()->steps[(size_t) dragStep])
                h = std::min (h, hit.t);
            if (h < 0.005f)
                caption ("ON THE GRID");
            else
                caption ("STRUCK " + percent (h) + " LATE" + juce::String::fromUTF8 (" \xe2\x80\x94 ")
                         + juce::String (h * 4.0f, 1) + "/64");
            return;
        }
    }
}

// Moves one hit in three stages. The pointer's travel gives a wanted position in steps, that is
// limited to the lane, and then it is corrected for the feel, because blocks are drawn shifted by
// an amount that can differ from step to step. Without a target nothing is moved.
void StepGrid::dragMove (const juce::MouseEvent& e)
{
    const bool alt = e.mods.isAltDown();
    const float w = stepWidth();
    if (w <= 0.0f || dragStep < 0)
        return;
    const float H = (float) (e.x - pressPosition.x) / w;
    // The travel is snapped, not the position, so a hit keeps its offset from the grid: with a
    // snap of 1, 2.1 goes to 3.1.
    const float f = snapValue (H, alt);
    const float s = effectiveSnap (alt);
    const bool snapped = mode == DragMode::moveSnapped;
    const Hit* target = dragHit >= 0 && dragHit < (int) lane()->steps[(size_t) dragStep].size()
                            ? &lane()->steps[(size_t) dragStep][(size_t) dragHit]
                            : nullptr;

    // Drawn position less the feel gives stored time, to which the travel is added. For a pinned
    // hit the shift cancels out and the drawn place is used.
    float m = (float) firstStep + blockPosAligned - visualShift + f + (dragPinned ? visualShift : 0.0f);
    // These hits snap by position instead, so 2.1 can land on 3.0.
    if (snapped && (crossGrid || (target != nullptr && ! target->followsFeel && target->pinned)))
        m = snapValue ((float) originStep + originOffset + (dragPinned ? visualShift : 0.0f) + H, alt);
    if (snapped && s > 0.0f)
    {
        const float base = ! followsFeelDrag || crossGrid ? 0.0f : (float) originStep + originOffset;
        // The last slot that still fits, counted in snap units from the base. With 16 steps, a
        // snap of 1 and a base of 2.1 it is 15.1, so the hit keeps its offset at the lane's end.
        m = std::min (std::floor (((float) stepCount - 0.001f - base) / s) * s + base, m);
    }
    // Staying just under stepCount makes floor give the last step: 16 becomes 15.999 and step 15.
    const float t = juce::jlimit (0.0f, (float) stepCount - 0.001f, m);
    int newStep = (int) std::floor (t);
    float newOffset = juce::jlimit (0.0f, hitedit::maxOffset, t - (float) newStep);

    // The slot the feel is looked up by: the hit's own index in its present step, or in another
    // step the place after the hits already there.
    auto slotAt = [&] (int i)
    {
        if (i == dragStep && target != nullptr)
            return target->feelIndex >= 0 ? target->feelIndex : dragHit;
        return target != nullptr ? (int) lane()->steps[(size_t) i].size() : 0;
    };
    auto shownOffset = [&] (int i)
    {
        return stepFeelOffset (
            feelInputsFor (*lane(), laneIndex, i, slotAt (i), followsFeelDrag, swing, humanize, feelSeed, &feel));
    };
    if (! snapped && ! dragPinned)
    {
        // Where the block should be drawn. Each step is tried with its own feel, and the one that
        // can bring the block closest wins. If step 5 is drawn at 5.1, an aim of 5.3 is met by an
        // offset of 0.2.
        const float aim = juce::jlimit (0.0f, (float) stepCount - 0.001f, (float) firstStep + blockPosAligned + f);
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i < stepCount; ++i)
        {
            const float shown = (float) i + shownOffset (i);
            const float e2 = juce::jlimit (0.0f, hitedit::maxOffset, aim - shown);
            const float distance = std::abs (shown + e2 - aim);
            // On a tie the step the hit came from wins, so the hit does not flip between two steps
            // that suit equally well.
            if (distance < best - 0.00001f || (std::abs (distance - best) <= 0.00001f && i == originStep))
            {
                best = distance;
                newStep = i;
                newOffset = e2;
            }
        }
    }
    else if (snapped && ! dragPinned && s > 0.0f)
    {
        // The feel can push a snapped hit past either end of the lane. It is then walked inward
        // one snap unit at a time until its drawn start is inside; if no slot fits, the hit stays
        // where it is.
        float position = (float) newStep + newOffset;
        bool placed = false;
        for (int tries = 0; tries < (int) std::ceil ((float) stepCount / s) + 1; ++tries)
        {
            const int st = juce::jlimit (0, stepCount - 1, (int) std::floor (position));
            const float shown = position + shownOffset (st);
            if (shown >= 0.0f && shown < (float) stepCount)
            {
                placed = true;
                break;
            }
            position += shown < 0.0f ? s : -s;
            if (position < 0.0f || position >= (float) stepCount)
                return;
        }
        if (! placed)
            return;
        newStep = (int) std::floor (position);
        newOffset = juce::jlimit (0.0f, hitedit::maxOffset, position - (float) newStep);
    }

    // Events that would change nothing worth storing are not sent as edits.
    if (target != nullptr && onEditHit && (newStep != dragStep || std::abs (newOffset - currentOffset) > 0.0005f))
    {
        const auto at = onEditHit (laneIndex, dragStep, dragHit, snapped ? HitEdit::moveWithFeel : HitEdit::moveOffFeel,
                                   (float) newStep + newOffset);
        if (at.changed)
        {
            // The hit can have another step and index after the move. The next event must address
            // it by these.
            dragStep = at.step;
            dragHit = at.hit;
            currentOffset = newOffset;
        }
    }
    // Counted from 1: step 4 with offset 0.5 reads 5.50.
    if (! snapped)
        caption ("POSITION " + juce::String ((float) dragStep + currentOffset + 1.0f, 2));
}

// Settles on move, copy or velocity when the dead zone is left and keeps to it until the button is
// released. onGroupBegin comes before any other group call.
void StepGrid::dragGroup (const juce::MouseEvent& e, int dx, int dy)
{
    if (! groupStarted)
    {
        if (! outsideDeadZone (dx, dy))
            return;
        groupKind = std::abs (dy) < std::abs (dx) ? (groupCopy ? GroupKind::copy : GroupKind::move) : GroupKind::velocity;
        groupStarted = true;
        if (onGroupBegin)
            onGroupBegin (groupKind, anchorStep, anchorHit);
    }
    if (groupKind == GroupKind::velocity)
    {
        const float g = juce::jlimit (0.01f, 1.0f, (float) dy / (fineFactor (e) * 160.0f) + anchorLevel);
        // The group gets a ratio, not a level: an anchor taken from 0.5 to 0.75 sends 1.5.
        if (onGroupVelocity)
            onGroupVelocity (g / anchorLevel);
        caption (percent (g) + " VELOCITY" + fineSuffix);
        return;
    }
    const bool alt = e.mods.isAltDown();
    // Total travel since the press, in steps. The width of a step counts as at least one pixel.
    float d = (float) dx / std::max ((float) getWidth() / viewSteps(), 1.0f);
    const float s = effectiveSnap (alt);
    // With a snap of 1, an anchor at 6.25 and a travel of 0.6, a snapping anchor moves by 1 to
    // 7.25, and any other by 0.75 to 7.0.
    if (s > 0.0f)
        d = anchorSnaps ? std::round (d / s) * s : std::round ((anchorPos + d) / s) * s - anchorPos;
    if (onGroupMove)
        onGroupMove (d, s <= 0.0f, s);
    caption (juce::String (groupKind == GroupKind::copy ? "COPY / " : "MOVE / ") + "ALT" + ": FREE");
}

// Finishes the gesture by its mode, so the mode and the flags must be reset after the closing
// callbacks. onPointer (false) follows onGroupEnd, which keeps the group's end inside the gesture.
void StepGrid::mouseUp (const juce::MouseEvent& e)
{
    const bool clears = mode == DragMode::moveFree || mode == DragMode::length || mode == DragMode::start
                        || mode == DragMode::group || mode == DragMode::ambianceLevel;
    if (clears)
        caption ({});
    if (mode == DragMode::marquee)
    {
        if (dragStarted)
        {
            if (onMarquee)
                onMarquee (e.getPosition(), 2, e.mods.isShiftDown());
        }
        else if (pressSpot.hit >= 0 && onToggleHit)
            onToggleHit (pressSpot.step, pressSpot.hit);
    }
    // A click on a selected hit that never became a drag has begun no group, so none is ended.
    if (mode == DragMode::group && groupStarted && onGroupEnd)
        onGroupEnd (true);
    dragStarted = shiftPending = eraseDrag = addedOnPress = false;
    groupStarted = false;
    crossGrid = false;
    if (onPointer)
        onPointer (false);
    mode = DragMode::idle;
    dragStep = -1;
}

// Passes on the step and not the hit, and does nothing on empty ground.
void StepGrid::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (slicing || isAmbiance() || lane() == nullptr)
        return;
    const auto spot = hitTest (e.getPosition());
    if (spot.hit >= 0 && onOpenStep)
        onOpenStep (laneIndex, spot.step);
    mode = DragMode::idle;
    dragStep = -1;
}

// Tests the point afresh on each call, since indices can change after an erase. With onEditHit one
// hit goes, without it the whole step.
void StepGrid::eraseAt (juce::Point<int> p)
{
    const auto spot = hitTest (p);
    if (spot.hit < 0)
        return;
    if (onEditHit)
        onEditHit (laneIndex, spot.step, spot.hit, HitEdit::erase, 0.0f);
    else if (onEraseStep && spot.step < stepCount && ! lane()->steps[(size_t) spot.step].empty())
        onEraseStep (laneIndex, spot.step);
}

// Treats the bed as one block: a right press on it removes it, a left press starts the level drag.
// With no bed, a press lays one if the lane has one of its three layers, and otherwise shows a
// hint.
void StepGrid::ambianceMouseDown (const juce::MouseEvent& e)
{
    if (onPointer)
        onPointer (true);
    if (onClearSelection)
        onClearSelection();
    const bool bed = hasBed();
    const auto spot = hitTest (e.getPosition());
    if (e.mods.isPopupMenu())
    {
        if (bed && spot.hit >= 0 && onRemoveAmbiance)
            onRemoveAmbiance (laneIndex);
        return;
    }
    if (bed)
    {
        if (spot.hit < 0)
            return;
        float level = 0.0f;
        for (int s = 0; s < std::min (stepCount, 64); ++s)
            level = std::max (level, loudestVelocity (s));
        // The drag starts from the loudest hit of the bed, or from 0.8 if that is silent.
        ambianceStartLevel = level <= 0.0f ? 0.8f : juce::jlimit (0.05f, 1.0f, level);
        mode = DragMode::ambianceLevel;
        return;
    }
    if (laneHasLayer (*lane(), 0) || laneHasLayer (*lane(), 1) || laneHasLayer (*lane(), 2))
    {
        if (onLayAmbiance)
            onLayAmbiance (laneIndex);
    }
    else
        caption ("PICK ITS SOUND BELOW");
}

// The command key over a hit turns velocity and Alt turns the roll count. Anything else goes to
// the base class, which passes it to the parent component.
void StepGrid::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (lane() == nullptr || isAmbiance())
    {
        Component::mouseWheelMove (e, wheel);
        return;
    }
    if (e.mods.isCommandDown() && wheel.deltaY != 0.0f && onStepVelocity && hitTest (e.getPosition()).hit >= 0)
    {
        wheelVelocity (e, wheel.deltaY);
        return;
    }
    if (e.mods.isAltDown() && onRollCount && getLocalBounds().contains (e.getPosition()))
    {
        wheelRoll (e, wheel.deltaY);
        return;
    }
    // A roll turn left half done must not count towards a later one.
    wheelAccumulator = 0.0f;
    Component::mouseWheelMove (e, wheel);
}

// Relies on the caller having found a hit under the pointer. The change goes to the selection if
// the hit is in it, to the hit alone if it is off the feel, and otherwise to the whole step.
void StepGrid::wheelVelocity (const juce::MouseEvent& e, float delta)
{
    const auto spot = hitTest (e.getPosition());
    if (onPointer)
    {
        onPointer (true);
        onPointer (false);
    }
    if (onWheelEdit)
        onWheelEdit();
    const auto& hits = lane()->steps[(size_t) spot.step];
    const auto& h = hits[(size_t) spot.hit];
    // The sign of the wheel counts, not its size: one event is one percent.
    const float stepBy = delta > 0.0f ? 0.01f : -0.01f;
    float v = 0.0f;
    if (isSelected (spot.step, spot.hit) && onSelectionVelocity)
    {
        v = juce::jlimit (0.01f, 1.0f, h.v + stepBy);
        // Sent as a ratio: 0.50 to 0.51 is 1.02. The floor avoids dividing by a zero velocity.
        onSelectionVelocity (spot.step, spot.hit, v / std::max (h.v, 0.01f));
    }
    else if (! h.followsFeel && onEditHit)
    {
        v = juce::jlimit (0.01f, 1.0f, h.v + stepBy);
        onEditHit (laneIndex, spot.step, spot.hit, HitEdit::velocity, v);
    }
    else
    {
        v = juce::jlimit (0.01f, 1.0f, loudestVelocity (spot.step) + stepBy);
        onStepVelocity (laneIndex, spot.step, v);
    }
    caption (percent (v) + " VELOCITY");
}

// Small wheel movements add up until they reach 0.08, then change the count once and start again
// from zero. Three events of 0.03 make one change.
void StepGrid::wheelRoll (const juce::MouseEvent& e, float delta)
{
    wheelAccumulator += delta;
    if (std::abs (wheelAccumulator) < 0.08f)
        return;
    const bool up = wheelAccumulator > 0.0f;
    wheelAccumulator = 0.0f;
    const int step = (int) std::floor (positionToStep ((float) e.x, true));
    if (step < 0 || step >= stepCount)
        return;
    static constexpr int counts[] { 1, 2, 3, 4, 6, 8 };
    const int n = (int) lane()->steps[(size_t) step].size();
    int count = -1;
    // Takes the next listed count above or below the present one: 5 hits go up to 6 or down to 4.
    // At 8 upward or 1 downward nothing is found, and the selection stays as it was.
    if (up)
    {
        for (int c : counts)
            if (c > n)
            {
                count = c;
                break;
            }
    }
    else
        for (auto it = std::rbegin (counts); it != std::rend (counts); ++it)
            if (*it < n)
            {
                count = *it;
                break;
            }
    if (count < 0)
        return;
    if (onClearSelection)
        onClearSelection();
    if (onPointer)
    {
        onPointer (true);
        onPointer (false);
    }
    if (onWheelEdit)
        onWheelEdit();
    onRollCount (laneIndex, step, count);
    // A step is a sixteenth, so 3 hits in it are 48th notes.
    caption (count > 1 ? juce::String::fromUTF8 ("ROLL \xc3\x97") + juce::String (count)
                             + juce::String::fromUTF8 (" \xe2\x80\x94 ") + juce::String (count * 16) + "TH NOTES"
                       : juce::String ("SINGLE HIT"));
}

// Keeps the hover state that the painting reads, and picks the cursor and caption to match what a
// press would do. Outside slicing it repaints when that state changes, not on each movement.
void StepGrid::mouseMove (const juce::MouseEvent& e)
{
    if (lane() == nullptr)
        return;
    const bool alt = e.mods.isAltDown();
    if (slicing)
    {
        slicePointer = e.position;
        sliceAlt = alt;
        setMouseCursor (juce::MouseCursor::CrosshairCursor);
        caption ("CLICK TO SLICE A NOTE");
        repaint();
        return;
    }
    const auto spot = hitTest (e.getPosition());
    if (isAmbiance())
    {
        const bool anyLayer = laneHasLayer (*lane(), 0) || laneHasLayer (*lane(), 1) || laneHasLayer (*lane(), 2);
        setMouseCursor (spot.hit < 0 && ! anyLayer ? juce::MouseCursor::NormalCursor
                                                   : juce::MouseCursor::PointingHandCursor);
        caption (spot.hit >= 0 ? "DRAG: LEVEL / RIGHT-CLICK: REMOVE"
                               : (anyLayer ? "CLICK: LAY THE AMBIANCE" : "PICK ITS SOUND BELOW"));
        // Empty ground counts as step 0 throughout, so moving across it causes no repaint.
        const int step = spot.hit < 0 ? 0 : spot.step;
        if (step != hoverStep || spot.hit != hoverHit)
        {
            hoverStep = step;
            hoverHit = spot.hit;
            hoverPart = HitPart::body;
            repaint();
        }
        return;
    }
    const bool edge = spot.part == HitPart::startEdge || spot.part == HitPart::endEdge;
    setMouseCursor (edge ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::PointingHandCursor);
    // The hints follow the precedence of mouseDown: command key first, then a selected hit, then
    // the parts of a single one.
    if (e.mods.isCommandDown())
        caption ("DRAG: SELECT HITS / CLICK: ONE HIT");
    else if (spot.part == HitPart::body && isSelected (spot.step, spot.hit))
        caption ("DRAG: MOVE ALL / SHIFT-DRAG: COPY");
    else if (spot.part == HitPart::endEdge)
        caption ("DRAG TO SET NOTE LENGTH");
    else if (spot.part == HitPart::startEdge)
        caption ("DRAG TO TRIM NOTE START");
    else if (spot.part == HitPart::body)
        caption ("DRAG: VELOCITY / DOUBLE-CLICK: EDIT");
    else
        caption ("CLICK: ADD / RIGHT-CLICK: ERASE");

    const float pos = positionToStep ((float) e.x, alt);
    const int step = spot.hit >= 0 ? spot.step : (int) std::floor (pos);
    const bool snapped = effectiveSnap (alt) > 0.0f;
    // hoverSnapped is compared too, since a snapped ghost is drawn with the feel's shift and a
    // free one at the same position is not.
    if (step != hoverStep || spot.hit != hoverHit || spot.part != hoverPart || std::abs (pos - hoverPos) > 1.0e-5f
        || snapped != hoverSnapped)
    {
        hoverStep = step;
        hoverHit = spot.hit;
        hoverPart = spot.part;
        hoverPos = pos;
        hoverSnapped = snapped;
        repaint();
    }
}

void StepGrid::mouseExit (const juce::MouseEvent&)
{
    if (slicing)
    {
        // A negative x tells paintPage to draw no slice marker.
        slicePointer = { -1.0f, -1.0f };
        repaint();
    }
    caption ({});
    wheelAccumulator = 0.0f;
    if (hoverStep >= 0 || hoverHit >= 0)
    {
        hoverStep = hoverHit = -1;
        hoverPart = HitPart::none;
        setMouseCursor (juce::MouseCursor::NormalCursor);
        repaint();
    }
}
} // namespace dusker
