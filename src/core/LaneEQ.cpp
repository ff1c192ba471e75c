/*
 * Tests cuts and absolute peak gains against thresholds; a 0.05 dB boost still counts as flat.
 */
#include "core/LaneEQ.h"
#include <cmath>

namespace dusker
{
bool LaneEQ::isShaping() const noexcept
{
    return cutLo > eqlimit::shapingCut || cutHi > eqlimit::shapingCut
           || std::abs (peakG[0]) > eqlimit::shapingGain || std::abs (peakG[1]) > eqlimit::shapingGain;
}
} // namespace dusker
