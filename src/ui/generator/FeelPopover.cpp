/*
 * Draws three sliders and a reset button for one lane and writes the user's changes straight into
 * that lane. The lane pointer is borrowed and becomes null on dismissal, so the code that reads it
 * checks it first. Rows 0 to 2 are timing, swing and humanize, while region 3 is the reset button,
 * and the hit tests, drags and painting share the geometry from rowBounds. A press records the
 * row, the start point and the start value, the drag works from those, and the release clears the
 * row. Writes end in changed(), which tells the owner and repaints.
 */
#include "ui/generator/FeelPopover.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Surfaces.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour ink (0xff191309), paper (0xffece1c6), gold (0xffd2a951);

// The tolerance keeps float rounding left by a drag from showing as a setting of the lane's own.
bool off (float v, float neutral) noexcept
{
    return std::abs (v - neutral) > 0.0005f;
}

// In the default rounding mode a half goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
juce::String evenRound (double x)
{
    return juce::String ((int) std::nearbyint (x));
}
} // namespace

void FeelPopover::resized()
{
    slab = getLocalBounds();
}

juce::Rectangle<int> FeelPopover::rowBounds (int row) const
{
    const int x = slab.getX() + 14, w = std::max (0, slab.getWidth() - 28);
    int remaining = std::max (0, slab.getHeight() - 20);
    int y = slab.getY() + 10;
    // Hands out height from what is left, so in a low slab the later parts shrink, down to zero,
    // instead of running past the edge. A slab 218 high fits it all with a 26 high footer; at 200
    // the footer gets the remaining 8.
    const auto take = [&remaining] (int h) { const int t = std::min (remaining, h); remaining -= t; return t; };
    y += take (30);
    y += take (6);
    juce::Rectangle<int> rows[3];
    for (auto& r : rows)
    {
        const int h = take (44);
        r = { x, y, w, h };
        y += h;
    }
    y += take (4);
    const int footer = take (26);
    // Any other row number gives the footer, which the callers ask for as row 3.
    if (row >= 0 && row < 3)
        return rows[row];
    return { x, y, w, footer };
}

juce::Rectangle<int> FeelPopover::resetBounds() const
{
    const auto footer = rowBounds (3);
    const int w = std::min (footer.getWidth(), (int) std::ceil ((float) fonts::textWidth (fonts::bold (12.0f), "RESET") + 26.0f));
    return footer.withTrimmedLeft (footer.getWidth() - w);
}

int FeelPopover::regionAt (juce::Point<int> p) const
{
    for (int r = 0; r < 3; ++r)
        if (rowBounds (r).contains (p))
            return r;
    // Only the button counts as region 3; the caption to its left in the footer gives -1.
    return resetBounds().contains (p) ? 3 : -1;
}

float FeelPopover::rowValue (int row) const
{
    if (lane == nullptr)
        return 0.0f;
    if (row == 0) return lane->nudge;
    if (row == 1) return lane->swingOff;
    // An override of 0 or more is the value itself. A negative one means there is none, and the
    // lane scales the global amount: humTime 1.2 with a global 0.5 shows 0.6.
    return lane->humanizeOverride >= 0.0f ? lane->humanizeOverride : juce::jlimit (0.0f, 1.0f, lane->humTime * globalHumanize);
}

float FeelPopover::knobPosition (int row) const
{
    if (lane == nullptr)
        return 0.0f;
    // Maps each range onto 0..1: a nudge of -0.5..0.5 is shifted, and a swing offset of -1..1 is
    // shifted and halved, so -0.5 puts the knob at 0.25.
    if (row == 0) return lane->nudge + 0.5f;
    if (row == 1) return (lane->swingOff + 1.0f) * 0.5f;
    return rowValue (2);
}

bool FeelPopover::rowIsOwn (int row) const
{
    return lane != nullptr && hasOwnFeel (*lane, row);
}

juce::String FeelPopover::valueText (int row) const
{
    if (lane == nullptr)
        return {};
    if (row == 0)
    {
        // 15000 / bpm is a sixteenth note in milliseconds, so the nudge is a fraction of a
        // sixteenth: 0.1 at 90 bpm is 16.7, shown as 17 ms. The floor of 20 keeps a zero tempo out
        // of the division.
        const int ms = (int) std::nearbyint (std::abs (lane->nudge) * 15000.0 / std::max (20.0, bpm));
        if (ms == 0)
            return "On grid";
        return juce::String (lane->nudge > 0.0f ? "Late " : "Early ") + juce::String (ms) + " ms";
    }
    if (row == 1)
    {
        // Shows the swing that results, not the offset: an offset of 0.1 over a global 0.5 reads
        // Lane 60%.
        const auto p = evenRound (juce::jlimit (0.0f, 1.0f, lane->swingOff + globalSwing) * 100.0f);
        return juce::String (off (lane->swingOff, 0.0f) ? "Lane " : "Global ") + p + "%";
    }
    // The override is tested first because it hides the scale. Without one, humTime 1 reads as
    // global, 0.8 as Tighter 80%, and below 0.005, where the percentage would round to 0, as
    // Straight.
    if (lane->humanizeOverride >= 0.0f)
        return "Lane " + evenRound (lane->humanizeOverride * 100.0f) + "%";
    if (! off (lane->humTime, 1.0f))
        return "Global " + evenRound (globalHumanize * 100.0f) + "%";
    if (lane->humTime < 0.005f)
        return "Straight";
    return juce::String (lane->humTime < 1.0f ? "Tighter " : "Looser ") + evenRound (lane->humTime * 100.0f) + "%";
}

void FeelPopover::changed()
{
    if (onChange)
        onChange();
    repaint();
}

void FeelPopover::setRowValue (int row, float value)
{
    if (lane == nullptr)
        return;
    if (row == 0)
        lane->nudge = juce::jlimit (-0.5f, 0.5f, value);
    else if (row == 1)
        lane->swingOff = juce::jlimit (-1.0f, 1.0f, value);
    else if (row == 2)
    {
        // A negative value hands the row back to the global amount. The scales return to 1 so that
        // the lane then follows that amount unscaled.
        lane->humanizeOverride = juce::jlimit (-1.0f, 1.0f, value);
        lane->humTime = lane->humVel = 1.0f;
    }
    else
        return;
    changed();
}

void FeelPopover::setFromX (int x)
{
    const auto r = rowBounds (dragRow);
    // The 6 pixel inset on each side matches the track drawn in paintSlab, so the knob lands under
    // the pointer. On a 200 pixel track, 50 pixels in gives t = 0.25: a nudge of -0.25, a swing
    // offset of -0.5 or a humanize of 0.25.
    const float t = juce::jlimit (0.0f, 1.0f, (float) (x - (r.getX() + 6)) / (float) std::max (1, r.getWidth() - 12));
    setRowValue (dragRow, dragRow == 0 ? t - 0.5f : dragRow == 1 ? 2.0f * t - 1.0f : t);
}

void FeelPopover::panelMouseDown (const juce::MouseEvent& e)
{
    if (lane == nullptr)
        return;
    const auto p = e.getPosition();
    if (resetBounds().contains (p))
    {
        lane->nudge = lane->swingOff = 0.0f;
        lane->humTime = lane->humVel = 1.0f;
        // -1 marks the override as absent; 0 would instead fix the lane at no humanize.
        lane->humanizeOverride = -1.0f;
        changed();
        return;
    }
    const int row = regionAt (p);
    if (row < 0 || row > 2)
    {
        dragRow = -1;
        return;
    }
    dragRow = row;
    // The top 23 pixels of a row, with its label, drag vertically from the present value; the part
    // below follows the pointer along the track.
    onTrack = p.y >= rowBounds (row).getY() + 23;
    downX = p.x;
    downY = p.y;
    dragBase = rowValue (row);
    // A double click resets this row alone and ends the drag, so moving before the release does
    // not change the value again.
    if (e.getNumberOfClicks() >= 2)
    {
        if (row == 0) lane->nudge = 0.0f;
        if (row == 1) lane->swingOff = 0.0f;
        if (row == 2)
        {
            lane->humanizeOverride = -1.0f;
            lane->humTime = lane->humVel = 1.0f;
        }
        changed();
        dragRow = -1;
        return;
    }
    if (onTrack)
    {
        setFromX (p.x);
        // The press has just moved the knob, so a fine drag has to start from the new value, not
        // from the one before the jump.
        dragBase = rowValue (row);
    }
}

void FeelPopover::panelMouseDrag (const juce::MouseEvent& e)
{
    if (lane == nullptr || dragRow < 0)
        return;
    const auto p = e.getPosition();
    const bool fine = e.mods.isShiftDown();
    if (onTrack)
    {
        // With shift the knob moves at a quarter of the pointer's speed from the base. Swing
        // covers twice the range, hence the factor 2: 40 pixels on a 200 pixel track add 0.05 to
        // the nudge or 0.1 to the swing offset.
        if (fine)
            setRowValue (dragRow, dragBase + (float) (p.x - downX) / (float) std::max (1, rowBounds (dragRow).getWidth() - 12)
                                                * (dragRow == 1 ? 2.0f : 1.0f) * 0.25f);
        else
            setFromX (p.x);
        return;
    }
    // Upwards raises the value, as y grows downwards. 26 pixels up add 0.1 to the nudge, or 0.025
    // with shift.
    const float d = (float) (downY - p.y) * (fine ? 0.25f : 1.0f);
    if (dragRow == 0)
        setRowValue (0, dragBase + d / 260.0f);
    else if (dragRow == 1)
    {
        lane->swingOff = juce::jlimit (-1.0f, 1.0f, dragBase + d / 200.0f);
        changed();
    }
    else
    {
        // The lower limit is 0 here, unlike in setRowValue, so dragging down stops at no humanize
        // and does not slip into the negative values that mean global.
        lane->humanizeOverride = juce::jlimit (0.0f, 1.0f, dragBase + d / 150.0f);
        lane->humTime = lane->humVel = 1.0f;
        changed();
    }
}

void FeelPopover::panelMouseUp (const juce::MouseEvent&)
{
    dragRow = -1;
}

void FeelPopover::panelMouseMove (const juce::MouseEvent& e)
{
    const int region = regionAt (e.getPosition());
    // Indexed by regionAt's result, so the order must stay the three rows, then the reset button.
    static const char* const lines[] { "PUSH OR DELAY THIS LANE", "LANE SWING OFFSET", "LANE HUMANIZE AMOUNT", "RESTORE GLOBAL FEEL" };
    if (onHover)
        onHover (region >= 0 ? lines[region] : "");
    setMouseCursor (region >= 0 && region < 3 ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::PointingHandCursor);
    if (region != hoveredRegion)
    {
        hoveredRegion = region;
        repaint();
    }
}

void FeelPopover::panelMouseExit()
{
    if (onHover)
        onHover ({});
    if (hoveredRegion != -1)
    {
        hoveredRegion = -1;
        repaint();
    }
}

void FeelPopover::paintSlab (juce::Graphics& g)
{
    if (lane == nullptr)
        return;
    const auto text = onPaper ? ink : paper;
    const auto colour = juce::Colour (lane->colour);
    // Borrows row 0's left edge and width but sits in the 30 pixels that rowBounds leaves free
    // above the rows.
    const auto heading = rowBounds (0).withY (slab.getY() + 10).withHeight (30).toFloat();
    paintHeading (g, "Feel", heading, colour, onPaper);
    for (int row = 0; row < 3; ++row)
    {
        const auto r = rowBounds (row);
        const bool lit = hoveredRegion == row || dragRow == row;
        const bool own = rowIsOwn (row);
        if (lit)
            paintRowHighlight (g, r.expanded (8, 0), true, false, juce::Colour(), onPaper);
        const float x0 = (float) r.getX() + 6.0f, tw = (float) r.getWidth() - 12.0f, ty = (float) r.getY() + 31.0f;
        g.setColour (text.withAlpha (0.14f));
        g.fillRoundedRectangle (x0, ty, tw, 4.0f, 2.0f);
        // Timing and swing fill from the centre, their neutral point, and humanize from the left.
        // The fill is at least 1 pixel wide, so a neutral value still leaves a mark.
        const float anchor = row == 2 ? x0 : x0 + tw / 2.0f;
        const float k = x0 + tw * juce::jlimit (0.0f, 1.0f, knobPosition (row));
        g.setColour (own ? gold : colour);
        g.fillRoundedRectangle (std::min (anchor, k), ty, std::max (1.0f, std::abs (k - anchor)), 4.0f, 2.0f);
        if (row < 2)
        {
            g.setColour (text.withAlpha (0.35f));
            g.fillRect (anchor - 0.5f, ty - 2.0f, 1.0f, 7.0f);
        }
        if (lit)
        {
            g.setColour ((own ? gold : colour).withAlpha (0.2f));
            g.fillEllipse (k - 8.0f, ty + 2.0f - 8.0f, 16.0f, 16.0f);
        }
        g.setColour (own ? gold : text);
        g.fillEllipse (k - 5.5f, ty + 2.0f - 5.5f, 11.0f, 11.0f);
        static const char* const labels[] { "TIMING", "SWING", "HUMANIZE" };
        const int lw = std::min (r.getWidth(), 86);
        g.setColour (text);
        g.setFont (fonts::bold (12.0f));
        g.drawText (labels[row], juce::Rectangle<int> (r.getX(), r.getY(), lw, 24), juce::Justification::centredLeft, false);
        g.setColour (own ? gold : text.withAlpha (0.65f));
        g.setFont (fonts::untracked (12.0f, 700));
        g.drawText (valueText (row), juce::Rectangle<int> (r.getX() + lw, r.getY(), r.getWidth() - lw, 24),
                    juce::Justification::centredRight, false);
    }
    const auto footer = rowBounds (3);
    const bool own = hasOwnFeel (*lane);
    g.setColour (own ? gold : text.withAlpha (0.55f));
    g.setFont (fonts::bold (12.0f));
    g.drawText (own ? "CUSTOM FEEL" : "GLOBAL FEEL", footer.withTrimmedRight (resetBounds().getWidth()),
                juce::Justification::centredLeft, false);
    // The button lights up under the pointer only when the lane has a feel of its own to reset.
    paintPressButton (g, resetBounds().toFloat(), 4, "RESET", hoveredRegion == 3 && own ? 1.0f : 0.0f);
}
} // namespace dusker
