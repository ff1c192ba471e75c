/*
 * Works out how large the interface may be drawn: measured window bounds become a room at scale
 * 1.0, the room becomes a largest scale, and wanted or stored scales are held to it. roomOf feeds
 * largestFitting, which openingScale and fittedScale both consult after clampScale. Nothing here
 * keeps state, so the caller passes the current scale and placement in each time.
 */
#include "ui/editor/shell/EditorScale.h"
#include "ui/editor/shell/EditorLayout.h"
#include <cmath>
#include <iterator>
#include <limits>

namespace dusker::editorscale
{
namespace
{
// A scale computed from a room of exactly the window's size fits it, whatever the rounding.
constexpr float tolerance = 1.0e-4f;
} // namespace

float clampScale (float scale) noexcept
{
    // NaN would fail both comparisons below and come back unchanged.
    if (! std::isfinite (scale))
        return minScale;
    return scale < minScale ? minScale : (scale > maxScale ? maxScale : scale);
}

float nextStep (float scale, bool smaller) noexcept
{
    constexpr int count = (int) std::size (steps);
    int nearest = 0;
    for (int i = 1; i < count; ++i)
        if (std::abs (steps[i] - scale) < std::abs (steps[nearest] - scale))
            nearest = i;
    // Adding count - 1 steps back without a negative remainder: from index 0, (0 + 3) % 4 gives 3,
    // so 1.0 wraps to 1.75.
    const int next = smaller ? (nearest + count - 1) % count : (nearest + 1) % count;
    return steps[next];
}

Room roomOf (const Placement& placement, bool fromWindowCorner) noexcept
{
    auto area = placement.workArea;
    const auto& window = placement.window;
    if (! window.isEmpty())
    {
        // The corner is held inside the work area, so a window hanging off the left or top gains
        // no extra room.
        if (fromWindowCorner)
            area = area.withLeft (juce::jlimit (area.getX(), area.getRight(), window.getX()))
                       .withTop (juce::jlimit (area.getY(), area.getBottom(), window.getY()));
        const float side = juce::jmax (0.0f, placement.editor.getX() - window.getX());
        const float top = juce::jmax (0.0f, placement.editor.getY() - window.getY());
        // With a side of 8 and a top of 31, the width loses 16 and the height 39.
        area = area.withTrimmedRight (2.0f * side).withTrimmedBottom (top + side);
    }
    // Written as a negation so that NaN, like zero or less, yields the unknown room.
    if (! (placement.outer > 0.0f))
        return {};
    // Floored at zero because largestFitting reads a negative side as an unknown room and lifts
    // the limit.
    return { juce::jmax (0.0f, area.getWidth()) / placement.outer, juce::jmax (0.0f, area.getHeight()) / placement.outer };
}

float scaleOfSize (float width, float height, float current) noexcept
{
    // A scale makes the size when each side lies within the two pixels that the rounding of the
    // window and of the size limits a host is told (whole pixels of the editor) may move it.
    const auto makes = [&] (float scale)
    {
        return std::abs ((float) editorlayout::width * scale - width) <= 2.0f
               && std::abs ((float) editorlayout::height * scale - height) <= 2.0f;
    };
    if (makes (current))
        return current;
    const float rounded = std::round (width / (float) editorlayout::width * 100.0f) / 100.0f;
    if (makes (rounded))
        return rounded;
    return std::fmin (width / (float) editorlayout::width, height / (float) editorlayout::height);
}

float largestFitting (Room room) noexcept
{
    if (room.width < 0.0f || room.height < 0.0f)
        return std::numeric_limits<float>::max();
    return std::fmin (room.width / (float) editorlayout::width, room.height / (float) editorlayout::height);
}

float openingScale (float stored, Room room) noexcept
{
    const float scale = clampScale (stored), fit = largestFitting (room) + tolerance;
    if (scale <= fit)
        return scale;
    // Stops before index 0, which is the fallback below: a stored 1.75 with a fit of 1.6 opens at
    // 1.5.
    for (int i = (int) std::size (steps); --i > 0;)
        if (steps[i] <= fit)
            return steps[i];
    return steps[0];
}

float fittedScale (float wanted, Room room) noexcept
{
    // The minimum is applied last, so it wins over a room too small for it.
    return std::fmax (minScale, std::fmin (clampScale (wanted), largestFitting (room)));
}
} // namespace dusker::editorscale
