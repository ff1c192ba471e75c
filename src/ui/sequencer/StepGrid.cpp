// The step grid's state, the owner's calls, its geometry, the layout of hits into blocks and
// the hit test.
#include "ui/sequencer/StepGrid.h"
#include "ui/shared/StepFeelOffset.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
// Layer 0 depends on the lane's ns flag alone. Layers 1 and 2 need both their switch and a
// non-empty reference, stored at layer - 1, and an index outside 0..2 answers false.
bool laneHasLayer (const Lane& lane, int layer) noexcept
{
    if (layer == 0)
        return ! lane.ns;
    if (layer == 1 || layer == 2)
        return lane.layerOn[(size_t) layer - 1] && ! lane.layerRefs[(size_t) layer - 1].isEmpty();
    return false;
}

// A layer counts when laneHasLayer accepts it and it is not muted. Zero is a valid result and
// makes isDim draw the lane as unheard.
int audibleLayerCount (const Lane& lane) noexcept
{
    int n = 0;
    for (int i = 0; i < layerCount; ++i)
        n += laneHasLayer (lane, i) && ! lane.layerMute[(size_t) i] ? 1 : 0;
    return n;
}

namespace
{
// Exact comparison field by field, the dt and vs tables included, so setFeel notices a change in a
// single slot.
bool sameFeel (const Feel& a, const Feel& b) noexcept
{
    return a.on == b.on && a.slots == b.slots && a.grid == b.grid && a.timing == b.timing
           && a.velocity == b.velocity && a.ref == b.ref && a.dt == b.dt && a.vs == b.vs;
}
} // namespace

StepGrid::StepGrid()
{
    setOpaque (false);
}

// Repaints even for the same pattern and index, because the lane's hits may have been edited
// behind an unchanged pointer.
void StepGrid::setLane (const PatternModel* p, int index)
{
    pattern = p;
    laneIndex = index;
    repaint();
}

// Null without a pattern or when the index is negative or past the last lane, which can happen
// once lanes are removed. Callers test for null before reading the lane.
const Lane* StepGrid::lane() const noexcept
{
    if (pattern == nullptr || laneIndex < 0 || laneIndex >= (int) pattern->lanes.size())
        return nullptr;
    return &pattern->lanes[(size_t) laneIndex];
}

void StepGrid::setStepCount (int steps)
{
    steps = juce::jlimit (16, 64, steps);
    if (steps == stepCount)
        return;
    stepCount = steps;
    repaint();
}

void StepGrid::setVisibleBars (int bars)
{
    // One or two bars make 16 or 32 steps, which is as many as the columns array holds.
    const int shown = juce::jlimit (1, 2, bars) * 16;
    if (shown == shownSteps)
        return;
    shownSteps = shown;
    // A slide under way ends here, as its starting page was measured with the old page length.
    slideFrom = -1;
    layoutColumns();
    repaint();
}

void StepGrid::setFirstBar (int bar, bool animate)
{
    // Bars count from 0, so bar 2 starts at step 32. The limit is the fourth bar, whatever the
    // loop's current length.
    const int first = juce::jlimit (0, 3, bar) * 16;
    if (first == firstStep)
        return;
    if (animate)
    {
        // Keeping the page being left is what marks a slide as running. Nothing here advances it:
        // the owner has to call setSlideProgress until it reaches 1.
        slideFrom = firstStep;
        slideProgress = 0.0f;
        slideDirection = firstStep < first ? 1 : -1;
    }
    else
        slideFrom = -1;
    firstStep = first;
    juce::RectangleList<int> shown (getLocalBounds());
    shown.subtract (hidden);
    for (const auto& r : shown)
        repaint (r);
}

void StepGrid::setSlideProgress (float progress)
{
    if (slideFrom < 0)
        return;
    slideProgress = juce::jlimit (0.0f, 1.0f, progress);
    // Reaching 1 clears the slide mark, after which the play-head can repaint single columns
    // again.
    if (slideProgress >= 1.0f)
        slideFrom = -1;
    repaint();
}

void StepGrid::setViewSpan (float first, float steps)
{
    // A positive length shows a free span in place of the page and ends any slide; zero or less
    // returns to the page. Only spanSteps tells whether a span is active, so spanFirst may keep an
    // old value.
    if (steps > 0.0f)
    {
        spanFirst = first;
        spanSteps = steps;
        slideFrom = -1;
        repaint();
    }
    else if (spanSteps > 0.0f)
    {
        spanSteps = 0.0f;
        repaint();
    }
}

namespace
{
// Stores the value; whether it changed.
template <typename T>
bool store (T& field, T value) noexcept
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void StepGrid::setPlayStep (int step)
{
    // The old step has to be read before store overwrites it, or the column being left would keep
    // its play-head.
    const int before = playStep;
    if (store (playStep, step))
    {
        repaintPlayColumn (before);
        repaintPlayColumn (step);
    }
}

// As the play-head moves only the column it leaves and the one it enters change; while the
// page slides or a span is shown the columns move, and the whole grid repaints.
void StepGrid::repaintPlayColumn (int step)
{
    const float w = stepWidth();
    juce::Rectangle<int> column;
    // A step of -1 or one off the page leaves the column empty and repaints nothing. Otherwise it
    // gets a small margin: with w = 20 and firstStep = 16, step 18 starts at x = 40 and the
    // repaint covers 39 to 62.
    if (slideFrom >= 0 || spanSteps > 0.0f || w <= 0.0f)
        column = getLocalBounds();
    else if (const float x = ((float) step - (float) firstStep) * w; step >= 0 && x + w > 0.0f && x < (float) getWidth())
        column = juce::Rectangle<float> (x - 1.0f, 0.0f, w + 3.0f, (float) getHeight()).getSmallestIntegerContainer();
    // Under a panel the column's change is not seen; the panel's going repaints what it hid.
    juce::RectangleList<int> shown (column);
    shown.subtract (hidden);
    for (const auto& r : shown)
        repaint (r);
}

void StepGrid::setPlaying (bool on)
{
    if (store (playing, on))
        repaint();
}

void StepGrid::setMarkedStep (int step)
{
    if (store (markedStep, step))
        repaint();
}

void StepGrid::setSoloDimmed (bool on)
{
    if (store (soloDimmed, on))
        repaint();
}

void StepGrid::setRingOut (bool on)
{
    if (store (ringOut, on))
        repaint();
}

void StepGrid::setSnap (float steps)
{
    // Zero means no grid, so a negative value is read as free placement.
    steps = std::max (0.0f, steps);
    if (std::abs (steps - snap) < 1.0e-6f)
        return;
    snap = steps;
    repaint();
}

void StepGrid::setGlide (const RollGlide* g)
{
    glide = g;
    repaint();
}

void StepGrid::setSlicing (bool on)
{
    slicing = on;
    // The slice pointer goes back to a point outside the grid, so no position from an earlier
    // slicing session is kept.
    slicePointer = { -1.0f, -1.0f };
    repaint();
}

void StepGrid::setFeel (float newSwing, float newHumanize, std::uint64_t seed, const Feel& newFeel)
{
    if (juce::approximatelyEqual (swing, newSwing) && juce::approximatelyEqual (humanize, newHumanize)
        && seed == feelSeed && sameFeel (feel, newFeel))
        return;
    swing = newSwing;
    humanize = newHumanize;
    feelSeed = seed;
    feel = newFeel;
    repaint();
}

void StepGrid::setReveal (float progress)
{
    if (std::abs (progress - reveal) < 1.0e-6f)
        return;
    reveal = progress;
    repaint();
}

void StepGrid::setSelection (const NoteRefs& notes)
{
    if (notes == selection)
        return;
    selection = notes;
    repaint();
}

bool StepGrid::isSelected (int step, int hit) const
{
    // Compares step and hit only, so the selection handed to this grid is taken to hold notes of
    // its own lane.
    return std::any_of (selection.begin(), selection.end(),
                        [&] (const NoteRef& n) { return n.step == step && n.hit == hit; });
}

bool StepGrid::isAmbiance() const noexcept
{
    return lane() != nullptr && lane()->role == Role::ambiance;
}

bool StepGrid::isDim() const noexcept
{
    // A grid without a lane is not dim. With one, its own mute, another lane's solo as told by the
    // owner, or no audible layer is enough.
    return lane() != nullptr && (lane()->muted || soloDimmed || audibleLayerCount (*lane()) == 0);
}

bool StepGrid::hasBed() const
{
    if (lane() == nullptr)
        return false;
    // Stops at the loop's length, so hits stored beyond it do not count as a bed.
    for (int s = 0; s < std::min (stepCount, 64); ++s)
        if (! lane()->steps[(size_t) s].empty())
            return true;
    return false;
}

void StepGrid::caption (const juce::String& text)
{
    if (onCaption)
        onCaption (text);
}

float StepGrid::viewSteps() const noexcept
{
    return spanSteps > 0.0f ? spanSteps : (float) shownSteps;
}

float StepGrid::stepWidth() const noexcept
{
    return (float) getWidth() / viewSteps();
}

void StepGrid::resized()
{
    layoutColumns();
}

void StepGrid::layoutColumns()
{
    // Columns follow the page, not a free span, hence shownSteps here rather than viewSteps.
    const float w = (float) getWidth() / (float) shownSteps;
    columns.fill ({});
    // Each left edge is rounded from i * w instead of adding up rounded widths, so the error never
    // grows. At 330 pixels and 32 steps w is 10.3125, and column 3 starts at 31, not 30.
    for (int i = 0; i < shownSteps; ++i)
        columns[(size_t) i] = { juce::roundToInt ((float) i * w), 0, juce::roundToInt (w), getHeight() };
}

juce::Rectangle<int> StepGrid::columnBounds (int step) const
{
    const int i = step - firstStep;
    if (i < 0 || i >= shownSteps)
        return {};
    return columns[(size_t) i];
}

float StepGrid::positionToStep (float x, bool alt) const noexcept
{
    const float w = stepWidth();
    // Alt inverts the snapping: it frees the position when a grid is set and snaps to whole steps
    // when none is. Snapping goes down to the cell under the pointer: with w = 20, snap 0.5 and x
    // = 34 on the first page, 1.7 becomes 1.5. The tiny addition keeps a value just on a grid line
    // from falling into the cell before it.
    float s = (w > 0.0f ? x / w : 0.0f) + (float) firstStep;
    if (snap > 0.0f && ! alt)
        s = std::floor ((s + 0.00001f) / snap) * snap;
    else if (snap <= 0.0f && alt)
        s = std::floor (s + 0.00001f);
    // Staying just under the end keeps the whole part a valid step: 15.9999 for a 16-step loop.
    // When the page starts at or past the loop's end, the max below keeps the limits in order and
    // the result is firstStep.
    const float top = (float) std::min (firstStep + shownSteps, stepCount) - 0.0001f;
    return juce::jlimit ((float) firstStep, std::max ((float) firstStep, top), s);
}

float StepGrid::snapValue (float v, bool alt) const noexcept
{
    // Rounds to the nearest grid line where positionToStep rounds down: with snap 0.5, 1.8 gives
    // 2.0 here and 1.5 there. The result is not limited to the page.
    if (snap > 0.0f)
        return alt ? v : std::round (v / snap) * snap;
    return alt ? std::round (v) : v;
}

float StepGrid::effectiveSnap (bool alt) const noexcept
{
    // The grid in force once alt is taken into account, by the same inversion as positionToStep; 0
    // means free.
    if (snap > 0.0f && ! alt)
        return snap;
    return snap <= 0.0f && alt ? 1.0f : 0.0f;
}

float StepGrid::feelOffsetOf (int step, int hit) const noexcept
{
    if (lane() == nullptr)
        return 0.0f;
    auto in = feelInputsFor (*lane(), laneIndex, step, hit, true, swing, humanize, feelSeed, &feel);
    // Only a hit that exists refines the inputs; for any other step or hit index they stay as
    // feelInputsFor built them.
    if (step >= 0 && step < stepCount && step < laneStepCount && hit >= 0
        && hit < (int) lane()->steps[(size_t) step].size())
    {
        const auto& h = lane()->steps[(size_t) step][(size_t) hit];
        // A pinned hit carries its own offset, so swing, humanize and the feel do not move it.
        if (h.pinned)
            return h.pinnedOffset;
        // A negative feelIndex means none was stored, and the hit's place within its step serves
        // as the slot.
        in.slot = h.feelIndex >= 0 ? h.feelIndex : hit;
        in.followsFeel = h.followsFeel;
    }
    return stepFeelOffset (in);
}

float StepGrid::feelVelocityScale (int group, int step, bool followsFeel) const noexcept
{
    if (! followsFeel || ! feel.on || group < 0 || group >= feellimit::rows)
        return 1.0f;
    const int slots = juce::jlimit (1, 32, (int) feel.slots);
    // The pattern repeats each bar, and the double modulo keeps negative steps in range: -1
    // becomes 15. With 8 slots, step 18 wraps to 2 and reads slot 2.
    const int index = ((step % 16 + 16) % 16) % slots;
    const float s = (float) feel.vs[(size_t) group][(size_t) index];
    // 128 is neutral, and feel.velocity sets how much of the deviation applies: a value of 96 at
    // 0.5 gives (0.75 - 1) * 0.5 + 1 = 0.875.
    return (s / 128.0f - 1.0f) * feel.velocity + 1.0f;
}

// Turns the hits into pixel blocks, with pageStart, in steps, at x = 0. Blocks wholly off the view
// are left out; one that crosses an edge keeps its full width and may have a negative x.
std::vector<StepGrid::HitBlock> StepGrid::layoutBlocks (float pageStart) const
{
    std::vector<HitBlock> blocks;
    const float width = (float) getWidth();
    if (lane() == nullptr || width < 1.0f)
        return blocks;
    const float w = stepWidth();
    if (gliding())
    {
        for (const auto& h : glide->laneAt (laneIndex))
        {
            // A negative length stands for one step, and the width shrinks with the opacity, so a
            // fading hit also narrows until it is dropped.
            const float bw = w * (h.length < 0.0f ? 1.0f : h.length) * h.opacity;
            const float x = (h.position - pageStart) * w;
            if (bw > 0.01f && x < width && x + bw > 0.0f)
                blocks.push_back ({ h.step, h.index, x, bw, juce::jlimit (0.05f, 1.0f, h.velocity), h.probability, h.opacity });
        }
        std::stable_sort (blocks.begin(), blocks.end(), [] (const HitBlock& a, const HitBlock& b) { return a.x < b.x; });
        return blocks;
    }
    const int group = feelVoiceGroup (lane()->role);
    const int steps = std::min (stepCount, laneStepCount);

    // Gathered before the main loop because a hit's ring can end at a start in a later step.
    std::vector<float> starts;
    if (ringOut)
        for (int s = 0; s < std::min (steps, 64); ++s)
            for (const auto& h : lane()->steps[(size_t) s])
                starts.push_back ((float) s + h.t);

    for (int i = 0; i < steps; ++i)
    {
        const auto& hits = lane()->steps[(size_t) i];
        for (int k = 0; k < (int) hits.size(); ++k)
        {
            const auto& h = hits[(size_t) k];
            const float level = juce::jlimit (0.05f, 1.0f, feelVelocityScale (group, i, h.followsFeel) * h.v);
            // The feel moves where the block is drawn, while the ring length below is measured
            // between the written positions.
            const float position = (float) i + h.t + feelOffsetOf (i, k);
            float length = h.gate;
            if (length < 0.0f)
            {
                if (ringOut)
                {
                    const float from = (float) i + h.t;
                    float next = (float) stepCount;
                    for (float s : starts)
                        if (s > from + 0.0001f)
                            next = std::min (next, s);
                    // A ringing hit lasts until the next later start or the loop's end, but at
                    // least one step. Hits at 2 and 6 in a 16-step loop give lengths 4 and 10;
                    // hits sharing a start do not cut each other.
                    length = std::max (1.0f, next - from);
                }
                else
                    length = 1.0f;
            }
            const float bw = length * w;
            if (bw <= 0.01f)
                continue;
            const float x = (position - pageStart) * w;
            if (x < width && x + bw > 0.0f)
                blocks.push_back ({ i, k, x, bw, level, h.p, 1.0f });
        }
    }
    // Ordered by left edge, with ties in step and hit order. hitTest relies on this when it walks
    // the list backwards.
    std::stable_sort (blocks.begin(), blocks.end(), [] (const HitBlock& a, const HitBlock& b) { return a.x < b.x; });
    return blocks;
}

juce::Rectangle<float> StepGrid::barOf (const HitBlock& block) const noexcept
{
    const float h = (float) getHeight();
    // Level 0 still leaves 15% of the full bar so a quiet hit can be seen. In a grid 100 high,
    // level 1 gives 84 and level 0 gives 12.6.
    const float barHeight = h * 0.84f * (juce::jlimit (0.0f, 1.0f, block.level) * 0.85f + 0.15f) * block.scale;
    return { block.x, h - 1.5f - barHeight, block.width, barHeight };
}

StepGrid::HitSpot StepGrid::hitTest (juce::Point<int> point) const
{
    if (lane() == nullptr || ! getLocalBounds().contains (point))
        return {};
    // This is the top of the tallest possible bar, 14.5 in a grid 100 high; a point above it
    // touches no hit.
    if ((float) point.y < (float) getHeight() * 0.16f - 1.5f)
        return {};
    const auto blocks = layoutBlocks ((float) firstStep);
    const auto p = point.toFloat();
    const HitBlock* found = nullptr;
    // The first pass takes a bar that really contains the point, the second any block whose width
    // spans it, so a low bar can be caught in the space above. Going backwards, the block that
    // starts furthest right wins an overlap.
    for (int pass = 0; pass < 2 && found == nullptr; ++pass)
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        {
            const auto bar = barOf (*it);
            const bool inX = p.x >= it->x && p.x <= it->x + it->width;
            if (pass == 0 ? inX && p.y >= bar.getY() && p.y <= bar.getBottom() : inX)
            {
                found = &*it;
                break;
            }
        }
    if (found == nullptr)
        return {};
    // The edges grow with the block within limits: a width of 40 gives an end handle of 10.4 and a
    // start handle of 8. Below 22 pixels there is no start handle, which leaves room for the body.
    const float handle = juce::jlimit (5.0f, 14.0f, found->width * 0.26f);
    const float startHandle = found->width >= 22.0f ? std::min (found->width * 0.2f, handle) : 0.0f;
    HitPart part = HitPart::body;
    // The end edge is tested first and so wins wherever the two would meet.
    if (p.x >= found->x + found->width - handle)
        part = HitPart::endEdge;
    else if (startHandle > 0.0f && p.x <= found->x + startHandle)
        part = HitPart::startEdge;
    return { found->step, found->hit, part, found->x };
}

NoteRefs StepGrid::hitsInRange (float x1, float x2) const
{
    NoteRefs notes;
    // Blocks of a running glide are frames of an animation, not notes to select.
    if (gliding())
        return notes;
    const float lo = std::min (x1, x2), hi = std::max (x1, x2);
    for (const auto& b : layoutBlocks ((float) firstStep))
    {
        // Only the visible part of a block counts, so one that reaches in from the previous page
        // is caught by what shows of it. Touching the range's edge is enough.
        const float left = std::max (b.x, 0.0f), right = std::min (b.x + b.width, (float) getWidth());
        if (b.step >= 0 && b.hit >= 0 && left < right && left <= hi && right >= lo)
            notes.push_back ({ laneIndex, b.step, b.hit });
    }
    return notes;
}

std::optional<StepGrid::SlicePlace> StepGrid::sliceAt (juce::Point<float> p, bool alt) const
{
    const auto spot = hitTest (p.roundToInt());
    const float w = stepWidth();
    // A miss, which includes having no lane, returns here, before the lane is read below.
    if (spot.hit < 0 || w <= 0.0f)
        return std::nullopt;
    const auto& h = lane()->steps[(size_t) spot.step][(size_t) spot.hit];
    const float pos = snapValue (p.x / w + (float) firstStep, alt);
    // The start includes the feel's offset, so the cut is measured against the block as it is
    // drawn.
    const float start = (float) spot.step + h.t + feelOffsetOf (spot.step, spot.hit);
    const float length = h.gate < 0.0f ? 1.0f : h.gate;
    // Both pieces must keep the minimum gate. A hit drawn at 4 with length 2 and cut at 5.5 leaves
    // 1.5 and 0.5 steps; a ringing hit is measured as one step long.
    if (pos < 0.0f || pos >= (float) stepCount || pos - start < hitlimit::minPinnedGate
        || start + length - pos < hitlimit::minPinnedGate)
        return std::nullopt;
    return SlicePlace { spot.step, spot.hit, pos };
}

juce::String StepGrid::gateCaption (float gate)
{
    const auto dash = juce::String::fromUTF8 (" \xe2\x80\x94 ");
    if (gate < 0.0f)
        return "RINGS OUT";
    // The margin lets a gate a hair under one step still read as a whole step. A step is four
    // 64ths, so a gate of 2 shows 2 steps and 8/64.
    if (gate >= 0.999f)
    {
        const int n = juce::roundToInt (gate);
        return "GATE " + juce::String (n) + (n == 1 ? " STEP" : " STEPS") + dash + juce::String (gate * 4.0f) + "/64";
    }
    // Shorter gates show as a share of the step and as a note value: 0.5 gives 50% and 16 / 0.5 =
    // 32, a 32nd.
    return "CUT AT " + juce::String (juce::roundToInt (gate * 100.0f)) + "%" + dash
           + juce::String (juce::roundToInt (16.0f / gate)) + "TH";
}
} // namespace dusker
