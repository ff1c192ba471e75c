#include "processor/LaneTraitsFor.h"
#include "core/RoleTables.h"
#include <cmath>

namespace dusker
{
namespace
{
std::uint8_t bandOf (double hz) noexcept
{
    if (hz < 150.0)
        return 0;
    if (hz < 500.0)
        return 1;
    return hz < 1500.0 ? 2 : 3;
}
} // namespace

LaneTraits laneTraitsFor (SoundKind kind, float confidence, bool mark, const Lane& lane,
                          double bpm, const SoundMeasure& measure) noexcept
{
    LaneTraits t;
    const auto valid = validSoundKind (kind);
    const bool confident = confidence >= confidentKind && valid != SoundKind::unknown;

    Role kindRole;
    if (confident && ! mark && roleFromId (soundKindRow (valid).roleId, kindRole) && kindRole == lane.role)
        t.kind = valid;

    if (! confident)
        t.flags |= traitflag::unsure;
    if (mark)
        t.flags |= traitflag::mark;
    if (valid == SoundKind::snareRoll)
        t.flags |= traitflag::snareRoll;

    if (measure.seconds > 0.0)
    {
        t.band = bandOf (measure.hz);
        if (bpm > 0.0 && std::isfinite (bpm))
        {
            const double played = juce::jlimit (0.0, 1.0, (double) lane.trimEnd - (double) lane.trimStart);
            const double steps = measure.seconds * played / (15.0 / bpm);
            // Limited before the conversion, so a huge or broken measure cannot overflow it.
            t.decay = (std::uint16_t) (std::isnan (steps) ? 1.0 : juce::jlimit (1.0, (double) maxTraitDecay, steps));
        }
    }
    return t;
}
} // namespace dusker
