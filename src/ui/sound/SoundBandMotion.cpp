// The band's motion between ticks: the blend puck eases toward the weighted mean of its
// layers' corners and glows while the blend is dragged or hovered; a layer row that changes
// place (a layer removed above it) slides from its old row into the new one.
#include "ui/sound/SoundBand.h"
#include <cmath>

namespace dusker
{
namespace
{
constexpr int layerRowPitch = 34;

// Eases value toward target with the time constant tau; snaps within 0.01.
bool approach (float& value, float target, int elapsedMs, float tau)
{
    if (value == target)
        return false;
    value += (target - value) * (1.0f - std::exp (-(float) std::max (elapsedMs, 0) / tau));
    if (std::abs (target - value) < 0.01f)
        value = target;
    return true;
}
} // namespace

void SoundBand::jumpPuck()
{
    puck = puckPosition();
    puckGlow = 0.0f;
}

void SoundBand::settleRowSlides()
{
    int rows[3] {};
    const int n = laneShown ? visibleLayers (rows) : 0;
    std::array<bool, 3> seen {};
    for (int r = 0; r < n; ++r)
    {
        const auto slot = (size_t) rows[r];
        seen[slot] = true;
        if (rowOrder[slot] >= 0 && rowOrder[slot] != r)
        {
            rowSlide[slot].value = (float) ((rowOrder[slot] - r) * layerRowPitch);
            rowSlide[slot].target = 0.0f;
        }
        rowOrder[slot] = r;
    }
    for (size_t k = 0; k < 3; ++k)
        if (! seen[k])
        {
            rowOrder[k] = -1;
            rowSlide[k].value = rowSlide[k].target = 0.0f;
        }
}

bool SoundBand::stepMotion (int elapsedMs)
{
    bool painted = false;
    if (elapsedMs >= 1)
    {
        const auto target = puckPosition();
        const float glow = pressed.zone == blend ? 0.3f : hover.zone == blend ? 0.12f : 0.0f;
        bool moved = approach (puck.x, target.x, elapsedMs, 32.0f);
        moved = approach (puck.y, target.y, elapsedMs, 32.0f) || moved;
        moved = approach (puckGlow, glow, elapsedMs, 45.0f) || moved;
        if (moved)
        {
            repaintEditorArea ({ 308, 493, 126, 112 });
            painted = true;
        }
    }
    settleRowSlides();
    bool slid = false;
    for (auto& slide : rowSlide)
        slid = slide.step() || slid;
    if (slid)
    {
        repaintLayers();
        painted = true;
    }
    return painted;
}
} // namespace dusker
