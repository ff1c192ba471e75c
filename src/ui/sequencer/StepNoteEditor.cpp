// The step note editor's state, geometry, gestures and edits.
#include "ui/sequencer/StepNoteEditor.h"
#include "ui/sequencer/HitEdits.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/toolkit/Motion.h"
#include <cmath>

namespace dusker
{
namespace
{
// One row of the snap menu. Divisions is the number of grid lines per step, and zero means no
// snapping.
struct SnapRow
{
    const char* label;
    int divisions;
    int glyph;
};
// Row order is the meaning of snapIndex, and openSnapMenu and snapTime both rely on there being
// five rows with FREE last. Four divisions, for instance, snap a hit to 0, 0.25, 0.5, 0.75 or 1 of
// a step.
constexpr SnapRow snapRows[] { { "1/32", 2, 47 }, { "1/32T", 3, 50 }, { "1/64", 4, 48 }, { "1/128", 8, 49 }, { "FREE", 0, 53 } };
// Button i sets hitCounts[i] hits and reports area 3 + i from hitArea, so these six entries and
// areas 3 to 8 must stay in step.
constexpr int hitCounts[] { 1, 2, 3, 4, 6, 8 };
constexpr float timelineX = 44.0f, timelineY = 22.0f, timelineW = 452.0f, timelineH = 146.0f;
// The menu and cycleCondition stop at the first five conditions, while the name and tag tables
// cover eight, so a stored 5, 6 or 7 still reads correctly.
constexpr int offeredConditions = 5;

bool fineHeld (const juce::MouseEvent& e)
{
    return e.mods.isShiftDown() || e.mods.isAltDown();
}

// The fractional pitch is rounded to whole pixels, so the left edges fall at 20, 51, 81, 112, 143
// and 173 and the gaps between buttons vary slightly.
juce::Rectangle<float> buttonBounds (int i)
{
    return { (float) juce::roundToInt (20.0f + 30.666666f * (float) i), 184.0f, 27.0f, 34.0f };
}
} // namespace

juce::String passConditionName (int cond)
{
    static const char* names[] { "EVERY PASS", "1ST OF 2", "2ND OF 2", "1ST OF 4", "4TH OF 4", "FILL", "NO FILL",
                                 "NOT 1ST OF 4" };
    return cond >= 0 && cond < 8 ? names[cond] : names[0];
}

juce::String passConditionTag (int cond)
{
    static const char* tags[] { "", "1:2", "2:2", "1:4", "4:4", "FILL", "NO FILL", "NOT 1:4" };
    return cond >= 0 && cond < 8 ? tags[cond] : "";
}

StepNoteEditor::StepNoteEditor()
{
    setVisible (false);
}

// Looks the hits up afresh from the indices, so the result should not be kept across anything that
// may change the lanes. Null also covers the state after dismissed, when the pattern is gone.
StepHits* StepNoteEditor::stepHits() const noexcept
{
    if (pattern == nullptr || laneIndex < 0 || laneIndex >= (int) pattern->lanes.size() || stepIndex < 0
        || stepIndex >= laneStepCount)
        return nullptr;
    return &pattern->lanes[(size_t) laneIndex].steps[(size_t) stepIndex];
}

// Selection, hover and drag are reset because they hold indices that mean nothing in the new step.
// An empty text keeps the previous label.
void StepNoteEditor::setTarget (PatternModel* p, int lane, int step, int count, const juce::String& text)
{
    pattern = p;
    laneIndex = lane;
    stepCount = juce::jlimit (1, 64, count);
    // Uses the count clamped just above, so the index is valid for a loop of at least one step:
    // step 20 with a count of 16 becomes 15.
    stepIndex = juce::jlimit (0, stepCount - 1, step);
    const bool valid = pattern != nullptr && lane >= 0 && lane < (int) pattern->lanes.size();
    laneColour = valid ? juce::Colour (pattern->lanes[(size_t) lane].colour) : juce::Colour (0xfff4ecd8);
    if (text.isNotEmpty())
        label = text;
    selectedHit = hoveredHit = -1;
    hoverArea = 0;
    // 99 stands for no column, since -1, 0 and 1 are the previous, edited and next steps.
    hoverColumn = 99;
    dragMode = 0;
    repaint();
}

void StepNoteEditor::showFor (PatternModel* p, int lane, int step, int count, const juce::String& text,
                              juce::Rectangle<int> cell)
{
    setTarget (p, lane, step, count, text);
    anchor = cell;
    // A negative start time marks that no step switch is running, so a freshly opened panel does
    // not replay an earlier slide.
    switchStart = -1.0;
    switchDirection = 0;
    place (cell);
}

void StepNoteEditor::place (juce::Rectangle<int> cell)
{
    auto* parent = getParentComponent();
    const int W = parent != nullptr ? parent->getWidth() : 1100, H = parent != nullptr ? parent->getHeight() : 668;
    // Below needs an 18 pixel gap, the 250 pixel panel and a 10 pixel margin. In a parent 668
    // high, a cell whose bottom is at 390 or less fits.
    const bool fitsBelow = H - 10 >= cell.getBottom() + 18 + panelHeight;
    const bool fitsAbove = cell.getY() - 268 > 9;
    // Below wins when both sides fit and also when neither does; in the latter case the y limit
    // pulls the panel up over the cell.
    opensBelow = fitsBelow || ! fitsAbove;
    // The upper limit is kept at 24 or more so that the range stays valid in a narrow parent. The
    // arrow is still aimed at the cell's centre when the panel is pushed sideways.
    const int x = juce::jlimit (24, std::max (W - 564, 24), cell.getCentreX() - panelWidth / 2);
    const int y = opensBelow ? std::min (cell.getBottom() + 18, std::max (H - 260, 10)) : cell.getY() - 268;
    open ({ x, y, panelWidth, panelHeight }, opensBelow ? arrowTop : arrowBottom, cell.getCentreX());
}

// Indices are zero based and a bar is 16 steps, so index 20 in a 32 step loop reads BAR 2, STEP 5.
// Loops of up to 16 steps leave the bar out.
juce::String StepNoteEditor::title() const
{
    juce::String text = label + juce::String::fromUTF8 (" \xc2\xb7 ");
    if (stepCount > 16)
        text << "BAR " << (stepIndex / 16 + 1) << juce::String::fromUTF8 (" \xc2\xb7 ");
    return text + "STEP " + juce::String (stepIndex % 16 + 1);
}

// Mouse positions arrive relative to the whole component, while the hit tests use coordinates
// relative to the slab.
juce::Point<float> StepNoteEditor::local (const juce::MouseEvent& e) const
{
    return e.position - slab.getPosition().toFloat();
}

// Works in fractions of a step: with four divisions 0.3 becomes 0.25. Shift or Alt bypasses the
// grid. Rounding can leave the permitted range, so callers clamp the result afterwards.
float StepNoteEditor::snapTime (float t, const juce::MouseEvent& e) const
{
    const int n = snapRows[juce::jlimit (0, 4, snapIndex)].divisions;
    if (n <= 0 || fineHeld (e))
        return t;
    return std::round (t * (float) n) / (float) n;
}

void StepNoteEditor::changed()
{
    if (onChange)
        onChange();
    repaint();
}

// Builds the bars from the current hits on each call, so an index into the result holds only until
// the next edit. The edited step occupies the middle column, and slide shifts the bars sideways.
std::vector<StepNoteEditor::Bar> StepNoteEditor::visibleHits (float slide) const
{
    std::vector<Bar> bars;
    if (pattern == nullptr || laneIndex < 0 || laneIndex >= (int) pattern->lanes.size())
        return bars;
    const auto& lane = pattern->lanes[(size_t) laneIndex];
    // The edited step comes last so that hitAt, which searches backwards, reaches its bars first.
    // The steps two away are included because a long hit can ring into view.
    for (int r : { -2, -1, 1, 2, 0 })
    {
        // Adding stepCount before the second modulo turns negative remainders positive: step 0
        // with r -1 gives 15 of 16. In very short loops one step can appear under several r
        // values, so callers test relative and not the step.
        const int s = ((stepIndex + r) % stepCount + stepCount) % stepCount;
        const auto& hits = lane.steps[(size_t) s];
        for (int k = 0; k < (int) hits.size(); ++k)
        {
            const auto& h = hits[(size_t) k];
            // The edited step starts one column in, so a hit at t 0.5 starts at 44 + 150.67 +
            // 75.33, which is 270.
            const float x0 = timelineX + (float) (r + 1) * columnWidth + h.t * columnWidth + slide;
            // A negative gate is no length of its own and is drawn one step long.
            const float length = h.gate < 0.0f ? 1.0f : h.gate;
            // At least 6 pixels wide, so that a very short hit can still be seen and grabbed.
            float x1 = x0 + std::max (length * columnWidth, 6.0f);
            if (x0 >= 494.0f || x1 <= timelineX)
                continue;
            const bool continues = x1 > 496.0f;
            x1 = std::min (x1, 495.0f);
            // Velocity sets the height of the top edge: 1 puts it at 52 and 0 at 148. The velocity
            // drag inverts this same formula, so the two must change together.
            bars.push_back ({ r, s, k, x0, x1, 148.0f - 96.0f * juce::jlimit (0.0f, 1.0f, h.v), continues });
        }
    }
    return bars;
}

std::pair<int, int> StepNoteEditor::hitAt (juce::Point<float> p) const
{
    const auto bars = visibleHits (0.0f);
    // Backwards, so that where bars overlap the later hit of the step is grabbed first.
    for (int i = (int) bars.size() - 1; i >= 0; --i)
    {
        const auto& b = bars[(size_t) i];
        if (b.relative != 0 || p.x < b.x0 - 3.0f || p.x > b.x1 + 3.0f || p.y > 161.0f)
            continue;
        // The top edge is tested before the sides, so it wins at the corners, and it reaches 6
        // pixels to either side of the edge.
        if (std::abs (p.y - b.top) <= 6.0f)
            return { i, 3 };
        // A point above this bar may still lie on a taller one behind it, so the search goes on.
        if (p.y < b.top)
            continue;
        if (p.x >= b.x1 - 8.0f)
            return { i, 2 };
        // The start grip exists only on bars wider than 24 pixels; otherwise the two 8 pixel grips
        // would leave almost no body to drag.
        if (p.x <= b.x0 + 8.0f && b.x1 - b.x0 > 24.0f)
            return { i, 1 };
        return { i, 0 };
    }
    return { -1, -1 };
}

// The badge sits by the top right corner of the selected bar, limited so it stays near the
// timeline's edges. At full velocity its centre is at y 40. It is empty during a velocity drag,
// when the bar's top is moving.
juce::Rectangle<float> StepNoteEditor::deleteBadgeBounds() const
{
    if (selectedHit < 0 || dragMode == 4)
        return {};
    for (const auto& b : visibleHits (0.0f))
        if (b.relative == 0 && b.hit == selectedHit)
            return { std::min (b.x1 + 3.0f, 486.0f) - 8.0f, std::max (b.top - 12.0f, 32.0f) - 8.0f, 16.0f, 16.0f };
    return {};
}

// Returns 0 for no control, 1 and 2 for the arrows, 3 to 8 for the hit counts, 9 for chance, 10
// for condition, 11 for snap, 12 for clear and 13 for the badge.
int StepNoteEditor::hitArea (juce::Point<float> p) const
{
    // The badge goes first because it can lie over bars. The 2 pixel margin makes it easier to
    // press.
    if (const auto badge = deleteBadgeBounds(); ! badge.isEmpty() && badge.expanded (2.0f).contains (p))
        return 13;
    if (p.getDistanceFrom ({ 22.0f, 95.0f }) <= 15.0f)
        return 1;
    if (p.getDistanceFrom ({ 518.0f, 95.0f }) <= 15.0f)
        return 2;
    for (int i = 0; i < 6; ++i)
    {
        const auto b = buttonBounds (i);
        if (p.x >= b.getX() && p.x < b.getRight() && p.y > 183.0f && p.y < 218.0f)
            return 3 + i;
    }
    if (p.x >= 222.0f && p.x <= 315.0f && p.y >= 184.0f)
        return p.y < 218.0f ? 9 : 0;
    if (p.x >= 334.0f && p.x <= 435.0f && p.y >= 189.0f)
        return p.y < 213.0f ? 10 : 0;
    if (p.x >= 448.0f && p.x < 524.0f && p.y > 187.0f && p.y < 210.0f)
        return 11;
    if (p.x > 467.0f && p.x < 524.0f && p.y > 213.0f && p.y < 232.0f)
        return 12;
    return 0;
}

// With no selection the first hit stands for the step, though setChance then writes to every hit.
// An adjustment from here therefore levels them all to one value.
float StepNoteEditor::currentChance() const
{
    const auto* hits = stepHits();
    if (hits == nullptr || hits->empty())
        return 1.0f;
    const int i = selectedHit >= 0 && selectedHit < (int) hits->size() ? selectedHit : 0;
    return (*hits)[(size_t) i].p;
}

int StepNoteEditor::currentCondition() const
{
    const auto* hits = stepHits();
    if (hits == nullptr || hits->empty())
        return 0;
    const int i = selectedHit >= 0 && selectedHit < (int) hits->size() ? selectedHit : 0;
    return (*hits)[(size_t) i].cond;
}

juce::String StepNoteEditor::hoverText (juce::Point<float> p) const
{
    const int area = hitArea (p);
    switch (area)
    {
        case 1: return "PREVIOUS STEP";
        case 2: return "NEXT STEP";
        case 9: return "PLAY CHANCE: " + juce::String (juce::roundToInt (currentChance() * 100.0f)) + "%";
        case 10: return "CHOOSE WHICH PASSES PLAY";
        case 11: return "NOTE SNAP GRID";
        case 12: return "CLEAR THIS STEP";
        case 13: return "DELETE HIT";
        default: break;
    }
    if (area >= 3 && area <= 8)
        return juce::String (hitCounts[area - 3]) + " HITS PER STEP";
    static const char* parts[] { "DRAG: MOVE / RIGHT-CLICK: DELETE", "DRAG TO TRIM NOTE START", "DRAG TO SET NOTE LENGTH",
                                 "ADJUST HIT VELOCITY" };
    if (const auto [bar, part] = hitAt (p); bar >= 0)
        return parts[part];
    if (p.x >= timelineX && p.x <= 495.0f && p.y >= timelineY && p.y <= 167.0f)
    {
        // The floor gives 0, 1 or 2 for the three columns and the -1 makes them relative to the
        // edited step: x 270 lies in column 0, x 100 in column -1.
        const int column = juce::jlimit (-1, 1, (int) std::floor ((p.x - timelineX) / columnWidth) - 1);
        if (column != 0)
            return "OPEN STEP " + juce::String ((((stepIndex + column) % stepCount + stepCount) % stepCount) % 16 + 1);
        const auto* hits = stepHits();
        if (hits != nullptr && (int) hits->size() < hitedit::maxHitsPerStep)
            return "CLICK TO PLACE A HIT";
    }
    return {};
}

void StepNoteEditor::deleteHit (int index)
{
    auto* hits = stepHits();
    if (hits == nullptr || index < 0 || index >= (int) hits->size())
        return;
    // Erasing shifts the later hits down by one, so remembered indices are dropped instead of
    // pointing at a neighbour.
    hits->erase (hits->begin() + index);
    selectedHit = hoveredHit = -1;
    changed();
}

void StepNoteEditor::setHitsPerStep (int count)
{
    auto* hits = stepHits();
    if (hits == nullptr)
        return;
    // Read before the repeats are made, since afterwards the step is no longer empty. Hits created
    // from nothing get the same followsFeel value as those placed by click.
    const bool wasEmpty = hits->empty();
    setStepRepeats (*hits, count);
    if (wasEmpty)
        for (auto& h : *hits)
            h.followsFeel = false;
    selectedHit = -1;
    changed();
}

// Also selects the hit, which lets a velocity drag carry the selection from bar to bar. The
// negated comparison sends NaN to the 0.01 floor as well.
void StepNoteEditor::setVelocity (int index, float v)
{
    auto* hits = stepHits();
    if (hits == nullptr || index < 0 || index >= (int) hits->size())
        return;
    (*hits)[(size_t) index].v = ! (v >= 0.01f) ? 0.01f : std::min (v, 1.0f);
    selectedHit = index;
    changed();
}

void StepNoteEditor::setChance (float p)
{
    auto* hits = stepHits();
    if (hits == nullptr || hits->empty())
        return;
    // The floor of 0.05 applies to NaN too, because any comparison with it is false.
    const float chance = ! (p >= 0.05f) ? 0.05f : std::min (p, 1.0f);
    if (selectedHit >= 0 && selectedHit < (int) hits->size())
        (*hits)[(size_t) selectedHit].p = chance;
    else
        for (auto& h : *hits)
            h.p = chance;
    changed();
}

void StepNoteEditor::setCondition (int cond)
{
    auto* hits = stepHits();
    if (hits == nullptr || hits->empty())
        return;
    const auto c = (std::uint8_t) juce::jlimit (0, (int) hitlimit::maxCond, cond);
    if (selectedHit >= 0 && selectedHit < (int) hits->size())
        (*hits)[(size_t) selectedHit].cond = c;
    else
        for (auto& h : *hits)
            h.cond = c;
    changed();
}

// Conditions beyond the offered ones count as 0, so stepping forward from 6 gives 1. Stepping back
// from 0 wraps to 4.
void StepNoteEditor::cycleCondition (int by)
{
    const int current = currentCondition();
    const int base = current < offeredConditions ? current : 0;
    setCondition (((base + by) % offeredConditions + offeredConditions) % offeredConditions);
}

void StepNoteEditor::goToStep (int step)
{
    if (stepHits() == nullptr || stepCount < 1)
        return;
    const int s = (step % stepCount + stepCount) % stepCount;
    if (s == stepIndex)
        return;
    const int next = (stepIndex + 1) % stepCount, previous = (stepIndex + stepCount - 1) % stepCount;
    // Wrapping to the neighbour counts as one step on: 15 to 0 of 16 is forward, 0 to 15 backward.
    // In a two step loop both neighbours are the same and forward wins. Longer jumps follow the
    // index order.
    const int direction = s == next ? 1 : (s != previous && s > stepIndex ? 1 : -1);
    // Taken while stepIndex still names the old step, as the next line overwrites it.
    previousAnchor = anchorForStep ? anchorForStep (stepIndex) : anchor;
    stepIndex = s;
    selectedHit = hoveredHit = -1;
    dragMode = 0;
    if (onHover)
        onHover ({});
    if (onStepChanged)
        onStepChanged (s);
    // Asked for after onStepChanged, so the cell reflects anything that callback rearranged. The
    // panel itself is not placed again.
    if (anchorForStep)
        anchor = anchorForStep (s);
    switchDirection = direction;
    switchStart = juce::Time::getMillisecondCounterHiRes();
    repaint();
}

void StepNoteEditor::openWhenMenu()
{
    const auto* hits = stepHits();
    if (hits == nullptr || hits->empty())
        return;
    // Without a menu callback the press moves to the next condition instead.
    if (! showMenu)
    {
        cycleCondition (1);
        return;
    }
    std::vector<InkMenu::Item> items;
    const int current = currentCondition();
    for (int i = 0; i < offeredConditions; ++i)
    {
        // The action runs later and setCondition looks the step up again then, so it holds no
        // pointer to the hits.
        InkMenu::Item item (passConditionName (i), [this, i] { setCondition (i); });
        item.selected = i == current;
        items.push_back (item);
    }
    showMenu (items, { slab.getX() + 334, slab.getY() + 189, 102, 24 }, laneColour);
}

void StepNoteEditor::openSnapMenu()
{
    if (! showMenu)
    {
        snapIndex = (snapIndex + 1) % 5;
        repaint();
        return;
    }
    std::vector<InkMenu::Item> items;
    for (int i = 0; i < 5; ++i)
    {
        InkMenu::Item item (snapRows[i].label, [this, i]
                            {
                                snapIndex = i;
                                repaint();
                            });
        item.glyph = snapRows[i].glyph;
        item.selected = i == snapIndex;
        item.separatorBefore = i == 4;
        items.push_back (item);
    }
    showMenu (items, { slab.getX() + 448, slab.getY() + 188, 76, 22 }, laneColour);
}

void StepNoteEditor::panelMouseDown (const juce::MouseEvent& e)
{
    if (onHover)
        onHover ({});
    if (isShowing() && ! hasKeyboardFocus (true))
        grabKeyboardFocus();
    auto* hits = stepHits();
    if (hits == nullptr)
        return;
    const auto p = local (e);
    const int area = hitArea (p);
    // Tested ahead of the button check, so either mouse button on the badge deletes.
    if (area == 13)
    {
        deleteHit (selectedHit);
        return;
    }
    const auto [barIndex, part] = hitAt (p);
    // Every popup press ends here, so it can neither select a bar nor start a drag.
    if (e.mods.isPopupMenu())
    {
        if (barIndex >= 0)
            deleteHit (visibleHits (0.0f)[(size_t) barIndex].hit);
        else if (area == 10)
            cycleCondition (-1);
        return;
    }
    const bool inTimeline = juce::Rectangle<float> (timelineX, timelineY, timelineW, timelineH).contains (p);
    if (inTimeline)
    {
        if (barIndex >= 0)
        {
            selectedHit = visibleHits (0.0f)[(size_t) barIndex].hit;
            dragStart = p;
            // A copy of the hit as it was at the press. Drags compute from it plus the total
            // movement, so snapping errors do not build up.
            dragOrigin = (*hits)[(size_t) selectedHit];
            // Parts become drag modes: body 1 moves, start 2 trims, length 3 resizes and top edge
            // 4 sets velocity. Mode 5, set further down, is the chance drag.
            dragMode = part == 3 ? 4 : part == 2 ? 3 : part == 1 ? 2 : 1;
            repaint();
            return;
        }
        const int column = juce::jlimit (-1, 1, (int) std::floor ((p.x - timelineX) / columnWidth) - 1);
        if (column != 0)
        {
            goToStep (stepIndex + column);
            return;
        }
        if ((int) hits->size() >= hitedit::maxHitsPerStep)
            return;
        Hit h;
        h.t = juce::jlimit (0.0f, hitedit::maxOffset, snapTime ((p.x - timelineX - columnWidth) / columnWidth, e));
        const float stepsLeft = (float) std::max (stepCount - stepIndex, 1);
        // The new hit takes the last trimmed length, cut at the loop's end: in the last step at t
        // 0.75 a length of 0.5 becomes 0.25. A negative length passes through as -1.
        h.gate = lastLength < 0.0f ? -1.0f
                                   : std::min (juce::jlimit (hitlimit::minGate, hitlimit::maxGate, lastLength), stepsLeft - h.t);
        h.v = 1.0f;
        h.followsFeel = false;
        hits->push_back (h);
        selectedHit = (int) hits->size() - 1;
        dragStart = p;
        dragOrigin = h;
        // The same press carries on as a move, so a hit can be placed and positioned in one
        // gesture.
        dragMode = 1;
        changed();
        return;
    }
    if (area == 1 || area == 2)
        goToStep (stepIndex + (area == 1 ? -1 : 1));
    else if (area >= 3 && area <= 8)
        setHitsPerStep (hitCounts[area - 3]);
    else if (area == 9 && ! hits->empty())
    {
        dragMode = 5;
        dragStart = p;
        chanceAtStart = currentChance();
        repaint();
    }
    else if (area == 10)
        openWhenMenu();
    else if (area == 11)
        openSnapMenu();
    else if (area == 12 && ! hits->empty())
    {
        hits->clear();
        selectedHit = -1;
        changed();
    }
}

void StepNoteEditor::panelMouseDrag (const juce::MouseEvent& e)
{
    auto* hits = stepHits();
    if (hits == nullptr || dragMode == 0)
        return;
    const auto p = local (e);
    const float dx = (p.x - dragStart.x) / columnWidth;
    const float stepsLeft = (float) std::max (stepCount - stepIndex, 1);
    if (dragMode == 4)
    {
        // A velocity drag can sweep across several bars: the one under the pointer with the
        // rightmost start is set, and between bars the current selection goes on receiving the
        // value.
        int chosen = -1;
        float right = -1.0f;
        for (const auto& b : visibleHits (0.0f))
            if (b.relative == 0 && p.x >= b.x0 && p.x <= b.x1 && b.x0 > right)
            {
                right = b.x0;
                chosen = b.hit;
            }
        if (chosen < 0)
            chosen = selectedHit;
        if (onHover)
            onHover (chosen >= 0 && chosen < (int) hits->size() ? "ADJUST HIT VELOCITY" : "");
        setVelocity (chosen, (148.0f - p.y) / 96.0f);
        return;
    }
    if (dragMode == 5)
    {
        // Eighty pixels cover the full range, so dragging up 40 adds 0.5 to the chance held at the
        // press.
        setChance (chanceAtStart + (dragStart.y - p.y) / 80.0f);
        if (onHover)
            onHover ("PLAY CHANCE: " + juce::String (juce::roundToInt (currentChance() * 100.0f)) + "%");
        return;
    }
    if (selectedHit < 0 || selectedHit >= (int) hits->size())
        return;
    auto& h = (*hits)[(size_t) selectedHit];
    if (dragMode == 1)
    {
        h.t = juce::jlimit (0.0f, hitedit::maxOffset, snapTime (dragOrigin.t + dx, e));
        // The length is cut from the original gate and not the current one, so a hit squeezed
        // against the loop's end regains its length when dragged back.
        h.gate = dragOrigin.gate < 0.0f ? dragOrigin.gate : std::min (dragOrigin.gate, stepsLeft - h.t);
    }
    else if (dragMode == 2)
    {
        const float a = snapTime (dragOrigin.t + dx, e);
        if (dragOrigin.gate < 0.0f)
            h.t = juce::jlimit (0.0f, hitedit::maxOffset, a);
        else
        {
            // The end stays put while the start moves: t 0.25 with gate 0.5 ends at 0.75, so a
            // start at 0.5 leaves a gate of 0.25. The start stops where the minimum gate is left.
            const float end = dragOrigin.t + dragOrigin.gate;
            h.t = juce::jlimit (0.0f, std::max (0.0f, std::min (end - hitlimit::minGate, hitedit::maxOffset)), a);
            h.gate = juce::jlimit (hitlimit::minGate, hitlimit::maxGate, end - h.t);
        }
    }
    else if (dragMode == 3)
    {
        // The end is snapped, not the length: a hit at 0.1 whose end snaps to 0.75 gets a gate of
        // 0.65. A negative gate counts as one step here and becomes a real length.
        const float end = snapTime (dragOrigin.t + (dragOrigin.gate < 0.0f ? 1.0f : dragOrigin.gate) + dx, e);
        h.gate = std::min (juce::jlimit (hitlimit::minGate, hitlimit::maxGate, end - h.t), stepsLeft - h.t);
    }
    changed();
}

void StepNoteEditor::panelMouseUp (const juce::MouseEvent& e)
{
    auto* hits = stepHits();
    // Only trims and length drags set the length for the next placed hit; moving a hit whose gate
    // was cut by the loop's end leaves it alone.
    if ((dragMode == 2 || dragMode == 3) && hits != nullptr && selectedHit >= 0 && selectedHit < (int) hits->size())
        lastLength = (*hits)[(size_t) selectedHit].gate;
    const bool wasDragging = dragMode != 0;
    dragMode = 0;
    if (wasDragging)
    {
        repaint();
        // Refreshes cursor and hover at the release point, with dragMode already cleared so that
        // the delete badge counts again.
        if (slab.contains (e.getPosition()))
            panelMouseMove (e);
    }
}

void StepNoteEditor::panelMouseMove (const juce::MouseEvent& e)
{
    const auto p = local (e);
    const int area = hitArea (p);
    // Controls take precedence over bars, so the badge is not mistaken for the bar beneath it.
    auto [bar, part] = area == 0 ? hitAt (p) : std::pair<int, int> { -1, -1 };
    const int hit = bar >= 0 ? visibleHits (0.0f)[(size_t) bar].hit : -1;
    int column = 99;
    if (hit < 0 && p.x >= timelineX && p.x <= 495.0f && p.y >= timelineY && p.y <= 167.0f)
        column = juce::jlimit (-1, 1, (int) std::floor ((p.x - timelineX) / columnWidth) - 1);
    using Cursor = juce::MouseCursor;
    Cursor::StandardCursorType cursor = Cursor::NormalCursor;
    if (hit >= 0)
        cursor = part == 3 ? Cursor::UpDownResizeCursor : part == 0 ? Cursor::DraggingHandCursor : Cursor::LeftRightResizeCursor;
    else if (area == 9)
        cursor = Cursor::UpDownResizeCursor;
    else if (area != 0 || column == -1 || column == 1)
        cursor = Cursor::PointingHandCursor;
    else if (column == 0)
        cursor = Cursor::CrosshairCursor;
    setMouseCursor (cursor);
    // Repaints only when what is under the pointer changes, while the hint text goes out on every
    // move.
    if (hit != hoveredHit || part != hoveredPart || area != hoverArea || column != hoverColumn)
    {
        hoveredHit = hit;
        hoveredPart = part;
        hoverArea = area;
        hoverColumn = column;
        repaint();
    }
    if (onHover)
        onHover (hoverText (p));
}

void StepNoteEditor::panelMouseExit()
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
    if (onHover)
        onHover ({});
    if (hoveredHit >= 0 || hoverArea != 0 || hoverColumn != 99)
    {
        hoveredHit = -1;
        hoverArea = 0;
        hoverColumn = 99;
        repaint();
    }
}

void StepNoteEditor::panelDoubleClick (const juce::MouseEvent& e)
{
    const auto p = local (e);
    if (hitArea (p) == 9)
    {
        setChance (1.0f);
        return;
    }
    if (const auto [bar, part] = hitAt (p); bar >= 0 && part == 3)
        setVelocity (visibleHits (0.0f)[(size_t) bar].hit, 1.0f);
}

void StepNoteEditor::panelWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Shift makes the wheel six times finer.
    const float delta = wheel.deltaY * (e.mods.isShiftDown() ? 0.1f : 0.6f);
    const auto p = local (e);
    if (hitArea (p) == 9)
    {
        setChance (currentChance() + delta);
        return;
    }
    const auto* hits = stepHits();
    if (const auto [bar, part] = hitAt (p); bar >= 0 && hits != nullptr)
    {
        const int hit = visibleHits (0.0f)[(size_t) bar].hit;
        setVelocity (hit, (*hits)[(size_t) hit].v + delta);
    }
}

bool StepNoteEditor::panelKeyPressed (const juce::KeyPress& key)
{
    // Ctrl combinations are left unhandled so that they can go elsewhere.
    if (key.getModifiers().isCtrlDown())
        return false;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
    {
        goToStep (stepIndex + (code == juce::KeyPress::leftKey ? -1 : 1));
        return true;
    }
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        // With nothing selected this does nothing, yet the key still counts as handled.
        deleteHit (selectedHit);
        return true;
    }
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        const auto* hits = stepHits();
        // Without a selected hit the up and down keys are passed on, unlike the other keys here.
        if (hits == nullptr || selectedHit < 0 || selectedHit >= (int) hits->size())
            return false;
        const float by = (key.getModifiers().isShiftDown() ? 0.01f : 0.05f) * (code == juce::KeyPress::upKey ? 1.0f : -1.0f);
        setVelocity (selectedHit, (*hits)[(size_t) selectedHit].v + by);
        return true;
    }
    return false;
}

// Runs from 0 to 1 over 180 milliseconds and reads 1 when no switch is running, which is also how
// isAnimating knows to stop.
float StepNoteEditor::switchProgress() const
{
    if (switchStart < 0.0)
        return 1.0f;
    return (float) juce::jlimit (0.0, 1.0, (juce::Time::getMillisecondCounterHiRes() - switchStart) / 180.0);
}

bool StepNoteEditor::isAnimating()
{
    return switchProgress() < 1.0f;
}

// The panel grows out of its cell, from 0.42 of its size to full as the eased progress goes from 0
// to 1. With an empty anchor it grows from its own centre.
juce::AffineTransform StepNoteEditor::entryTransform()
{
    const float s = 0.42f + 0.58f * standardEase().apply (progress);
    const auto centre = (anchor.isEmpty() ? slab : anchor).getCentre().toFloat();
    return juce::AffineTransform::scale (s, s, centre.x, centre.y);
}

void StepNoteEditor::dismissed()
{
    if (onHover)
        onHover ({});
    // Dropping the pattern makes stepHits return null, so later edit calls do nothing until a new
    // target is set.
    pattern = nullptr;
    laneIndex = -1;
    dragMode = 0;
    switchStart = -1.0;
}
} // namespace dusker
