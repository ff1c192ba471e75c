/*
 * Pure functions that turn counts, scrolls and pointer positions into pixels and back, with no
 * state of their own. The maximum scrolls set the range that revealing and snapping clamp to.
 */
#include "ui/workbench/WorkbenchGeometry.h"
#include <cmath>

namespace dusker::workbench
{
int maxScroll (int categories) noexcept
{
    return categories > visibleColumns ? step * (categories - visibleColumns) : 0;
}

// Ten sounds give 38 * 3 = 114; seven or fewer give 0.
int maxListScroll (int sounds) noexcept
{
    return juce::jmax (0, rowHeight * (sounds - 7));
}

float revealListScroll (float current, int k, int sounds) noexcept
{
    // The tile's top and bottom inside the window: [38k - 228, 38k + 38].
    const float v = juce::jlimit ((float) (rowHeight * k - 228), (float) (rowHeight * k + rowHeight), current);
    return juce::jlimit (0.0f, (float) maxListScroll (sounds), v);
}

// With no scroll the middles lie at 129, 167, 205, so y = 150 gives 1. Below the last middle it
// gives n, which appends.
int insertIndex (int y, int n, float listScroll) noexcept
{
    for (int i = 0; i < n; ++i)
        if ((float) y < (float) (firstTileY + tileHeight / 2 + rowHeight * i) - listScroll)
            return i;
    return n;
}

Rail railGeometry (juce::Rectangle<int> bounds, int count, int visible, float scroll) noexcept
{
    Rail r;
    r.track = bounds.toFloat();
    if (count <= 0 || bounds.isEmpty())
        return r;
    const float w = r.track.getWidth();
    const float whole = (float) (count * step - gap);
    // Eight columns are 964 wide and six are 722, so a 722 px rail gets a thumb of about 541. The
    // inner jmin keeps the limits in order on a rail narrower than 32.
    const float thumbW = juce::jlimit (juce::jmin (32.0f, w), w, (float) (step * visible - gap) * w / juce::jmax (1.0f, whole));
    r.travel = juce::jmax (1.0f, w - thumbW);
    const float range = (float) juce::jmax (1, step * (count - visible));
    const float x = r.track.getX() + r.travel * juce::jlimit (0.0f, 1.0f, scroll / range);
    r.thumb = { x, r.track.getY(), thumbW, r.track.getHeight() };
    return r;
}

int railPart (const Rail& rail, juce::Point<int> p) noexcept
{
    const auto pf = p.toFloat();
    if (rail.track.isEmpty() || ! rail.track.contains (pf))
        return 0;
    if (pf.x < rail.thumb.getX())
        return 1;
    return pf.x < rail.thumb.getRight() ? 2 : 3;
}

// With eight categories, 180 snaps to 121 and 190 to 242.
float snapToColumn (float scroll, int categories) noexcept
{
    return juce::jlimit (0.0f, (float) maxScroll (categories), std::round (scroll / (float) step) * (float) step);
}
} // namespace dusker::workbench
