/*
 * Limits the interface scale and steps it round the fixed list, holding no state.
 */
#include "ui/editor/EditorScale.h"
#include <cmath>
#include <iterator>

namespace dusker::editorscale
{
float clampScale (float scale) noexcept
{
    // NaN and both infinities give minScale.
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
    // Adding count keeps the index from going negative: at 1.0, smaller gives (0 + 3) % 4 = 3, so
    // 1.75.
    const int next = smaller ? (nearest + count - 1) % count : (nearest + 1) % count;
    return steps[next];
}
} // namespace dusker::editorscale
