/*
 * Edits one lane's ducking from a popover. openFor stores the pattern and lane index, and later
 * calls resolve them through editedLane, which gives null once the popover is dismissed or the
 * index no longer fits. Presses, drags and menu choices write the lane's fields and end in
 * changed(), which tells the owner and repaints. The rectangles are derived in a chain, from
 * source row to level view to knob cells, and serve both hit-testing and painting.
 */
#include "ui/mixer/PullEditor.h"
#include "core/RoleTables.h"
#include "ui/mixer/PullKnobs.h"
#include <cmath>

namespace dusker
{
bool PullEditor::openFor (PatternModel& p, int index, double bpm, juce::Rectangle<int> anchor)
{
    // The index is checked before any member is written, so a bad one leaves the editor as it was.
    if (index < 0 || index >= (int) p.lanes.size())
        return false;
    pattern = &p;
    lane = index;
    // The tempo is later a divisor in paintLevels, so it is kept finite and at least 20.
    tempo = std::isfinite (bpm) ? std::max (bpm, 20.0) : 90.0;
    hoverCode = dragKnob = -1;
    written = 0;
    if (! placeNear (anchor, width, height, true))
        return false;
    open (slab, arrowSide, arrowPos);
    return true;
}

// The index is checked on each call because the lane list may have shrunk since opening. Do not
// keep the pointer across a change to the lanes.
Lane* PullEditor::editedLane() const noexcept
{
    return pattern != nullptr && lane >= 0 && lane < (int) pattern->lanes.size() ? &pattern->lanes[(size_t) lane] : nullptr;
}

bool PullEditor::isDucking() const noexcept
{
    return pattern != nullptr && pull::isDucking (*pattern, lane);
}

// Follows the switch alone: a lane switched on without a source counts as animating although
// isDucking is false.
bool PullEditor::isAnimating()
{
    const Lane* l = editedLane();
    return l != nullptr && l->duckOn;
}

void PullEditor::changed()
{
    if (onChanged)
        onChanged();
    repaint();
}

// A negative index means no source and leaves the switch, depth and release as they are. The index
// is stored without a range check; pull::sourceLane rejects one outside the lanes when it is read.
void PullEditor::setSource (int index)
{
    Lane* l = editedLane();
    if (l == nullptr)
        return;
    l->duckSrc = index;
    if (index >= 0)
    {
        // Choosing a source should be heard at once, so it switches ducking on and fills in a
        // depth or release that is effectively zero. The fill-ins, 0.5 and 0.18 s, match
        // pull::knobDefault, and a depth already set is kept.
        l->duckOn = true;
        if (l->duckAmt < 0.004f)
            l->duckAmt = 0.5f;
        if (l->duckRel <= 0.0f)
            l->duckRel = 0.18f;
    }
    written = 0;
    changed();
}

juce::String PullEditor::laneLabel (int index) const
{
    if (pattern == nullptr || index < 0 || index >= (int) pattern->lanes.size())
        return {};
    const auto& l = pattern->lanes[(size_t) index];
    return l.name.isNotEmpty() ? l.name.toUpperCase() : roleLabel (l.role);
}

void PullEditor::openSourceMenu()
{
    const Lane* l = editedLane();
    if (l == nullptr || ! onMenu)
        return;
    // The menu can outlive this popover or still be up when another lane is shown. The safe
    // pointer covers the first case and the comparison with laneShown(), which is -1 after
    // dismissal, the second.
    juce::Component::SafePointer<PullEditor> self (this);
    const int edited = lane;
    auto choose = [self, edited] (int i)
    {
        return [self, edited, i]
        {
            if (self != nullptr && self->laneShown() == edited)
                self->setSource (i);
        };
    };
    std::vector<InkMenu::Item> items;
    items.emplace_back ("NOTHING", choose (-1), true, l->duckSrc < 0);
    // The edited lane is left out, since a lane that is its own source does not duck.
    for (int i = 0; i < (int) pattern->lanes.size(); ++i)
        if (i != lane)
            items.emplace_back (laneLabel (i), choose (i), true, i == l->duckSrc, i == 0,
                                juce::Colour (pattern->lanes[(size_t) i].colour));
    const auto row = sourceRow();
    onMenu (std::move (items), row.getBottomLeft().translated (0, 2), row.getWidth());
}

juce::String PullEditor::paramText (int knob) const
{
    const Lane* l = editedLane();
    if (l == nullptr)
        return {};
    auto whole = [] (double v) { return juce::String ((long long) std::nearbyint (v)); };
    switch (knob)
    {
        case pull::amount:
            // Depth is the share of level taken away: 0.5 leaves half, shown as 6 DB. The floor of
            // 0.01 keeps the logarithm finite, so full depth reads 40 DB.
            return l->duckAmt < 0.004f ? juce::String ("NONE")
                                       : whole (-20.0 * std::log10 (std::max (1.0 - l->duckAmt, 0.01))) + " DB";
        case pull::attack: return l->duckAtk < 0.0005f ? juce::String ("INSTANT") : whole (l->duckAtk * 1000.0) + " MS";
        default: return whole ((l->duckRel > 0.0f ? l->duckRel : 0.12f) * 1000.0) + " MS";
    }
}

// Both histories shift one place towards the front, so the newest pair is at the end and index i
// is the same tick in both. A level that is not finite is stored as 0 to keep it out of the
// drawing.
void PullEditor::pushLevels (float source, float own) noexcept
{
    std::move (sourceLevels.begin() + 1, sourceLevels.end(), sourceLevels.begin());
    std::move (ownLevels.begin() + 1, ownLevels.end(), ownLevels.begin());
    sourceLevels.back() = std::isfinite (source) ? source : 0.0f;
    ownLevels.back() = std::isfinite (own) ? own : 0.0f;
    written = std::min (written + 1, historyLength);
}

// Right-aligned inside the 13 px side margins. On a slab 320 wide the inner width is 294, so the
// key starts 289 px from the slab's left edge.
juce::Rectangle<int> PullEditor::closeKey() const
{
    const int inner = slab.getWidth() - 26;
    const int w = std::max (0, std::min (inner, 18));
    return { slab.getX() + 13 + inner - w, slab.getY(), w, 26 };
}

juce::Rectangle<int> PullEditor::switchKey() const
{
    const auto close = closeKey();
    return { close.getX() - 10 - 34, slab.getY() + (26 - 17) / 2, 34, 17 };
}

// Starts 11 px below the 26 px header. Here and in the two rectangles below, the height shrinks to
// zero on a slab that is too short, so a part without room cannot be hit.
juce::Rectangle<int> PullEditor::sourceRow() const
{
    const int r = std::max (slab.getHeight() - 49, 0);
    return { slab.getX() + 13, slab.getY() + 37, slab.getWidth() - 26, std::min (r, 30) };
}

juce::Rectangle<int> PullEditor::levelView() const
{
    const auto row = sourceRow();
    const int top = row.getBottom() + 11;
    return { row.getX(), top, row.getWidth(), std::max (0, std::min (70, slab.getBottom() - top)) };
}

// On a slab 320 by 251 the row ends at 67, the level view spans 78 to 148, and the cells span 161
// to 239, each 294 / 3 = 98 wide.
juce::Rectangle<int> PullEditor::knobCell (int knob) const
{
    const auto view = levelView();
    const int top = view.getBottom() + 13;
    const int h = std::max (0, std::min (78, slab.getBottom() - top));
    const int w = view.getWidth() / 3;
    return { view.getX() + knob * w, top, w, h };
}

// Tests the keys in the same order as panelMouseDown, so the part that lights up is the part that
// answers a press.
int PullEditor::hoverAt (juce::Point<int> p) const
{
    if (closeKey().contains (p))
        return 100;
    if (switchKey().contains (p))
        return 101;
    if (sourceRow().contains (p))
        return 102;
    for (int k = 0; k < 3; ++k)
        if (knobCell (k).contains (p))
            return 200 + k;
    return -1;
}

void PullEditor::panelMouseDown (const juce::MouseEvent& e)
{
    Lane* l = editedLane();
    if (l == nullptr)
        return;
    const auto p = e.getPosition();
    if (closeKey().contains (p))
    {
        dismiss();
        return;
    }
    if (switchKey().contains (p))
    {
        l->duckOn = ! l->duckOn;
        changed();
        return;
    }
    if (sourceRow().contains (p))
    {
        openSourceMenu();
        return;
    }
    dragKnob = -1;
    // The knobs are shown dimmed while the lane is not ducking, and a press on them does nothing.
    if (! isDucking())
        return;
    for (int k = 0; k < 3; ++k)
        if (knobCell (k).contains (p))
        {
            // The gesture opens before the first write, so the owner can treat a whole drag as one
            // edit. panelMouseUp closes it.
            if (onGesture)
                onGesture (true);
            // A double click resets the knob and closes its gesture here. dragKnob stays -1, so
            // the mouse-up that follows does not close it again.
            if (e.getNumberOfClicks() >= 2)
            {
                pull::setKnob (*pattern, lane, k, pull::knobDefault (k));
                changed();
                if (onGesture)
                    onGesture (false);
                return;
            }
            dragKnob = k;
            dragStartY = p.y;
            dragStartValue = pull::knobValue (*pattern, lane, k);
            return;
        }
}

void PullEditor::panelMouseDrag (const juce::MouseEvent& e)
{
    if (dragKnob < 0 || editedLane() == nullptr)
        return;
    // The value is worked out from the press position each time, not added up step by step, so
    // rounding does not build up during a drag.
    if (pull::setKnob (*pattern, lane, dragKnob, pull::dragValue (dragStartValue, dragStartY, e.getPosition().y, e.mods.isShiftDown())))
        changed();
}

void PullEditor::panelMouseUp (const juce::MouseEvent&)
{
    if (dragKnob >= 0 && onGesture)
        onGesture (false);
    dragKnob = -1;
}

void PullEditor::panelMouseMove (const juce::MouseEvent& e)
{
    const int code = hoverAt (e.getPosition());
    // The hint goes out on each move, with an empty text off the controls, while a repaint waits
    // for the code to change.
    if (onHint)
        onHint (pull::hoverText (code));
    if (code != hoverCode)
    {
        hoverCode = code;
        repaint();
    }
}

void PullEditor::panelMouseExit()
{
    if (onHint)
        onHint ({});
    if (hoverCode != -1)
    {
        hoverCode = -1;
        repaint();
    }
}

// Dropping the pattern makes editedLane null and laneShown -1, so late mouse events and menu
// choices change nothing.
void PullEditor::dismissed()
{
    pattern = nullptr;
    dragKnob = hoverCode = -1;
}
} // namespace dusker
