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
    const long milli = std::lround (std::clamp (reductionDb, 0.0f, 65.535f) * 1000.0f);
    const auto value = (std::uint16_t) std::clamp (milli, 0L, 65535L);
    total = total - ring[position] + value;
    ring[position] = value;
    position = (position + 1) % ring.size();
    return (float) ((double) total * scale);
}
} // namespace dusker
