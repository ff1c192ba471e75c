#include "mix/GainReductionWindow.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
void GainReductionWindow::resize (int entries)
{
    ring.assign ((std::size_t) std::max (entries, 1), 0);
    scale = 1.0 / ((double) ring.size() * 1000.0);
    total = 0;
    position = 0;
}

void GainReductionWindow::clear()
{
    std::fill (ring.begin(), ring.end(), (std::uint16_t) 0);
    total = 0;
    position = 0;
}

float GainReductionWindow::push (float reductionDb) noexcept
{
    if (ring.empty())
        return 0.0f;
    // Half away from zero as lround, without its call: the value is never negative.
    const auto milli = (long) ((double) (std::clamp (reductionDb, 0.0f, 65.535f) * 1000.0f) + 0.5);
    const auto value = (std::uint16_t) std::clamp (milli, 0L, 65535L);
    total = total - ring[position] + value;
    ring[position] = value;
    // A comparison where a division a sample would cost more than the rest of the push.
    if (++position == ring.size())
        position = 0;
    return (float) ((double) total * scale);
}
} // namespace dusker
