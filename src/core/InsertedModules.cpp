/*
 * Starts from the recorded mask and only adds bits to it, so a recorded module stays even when its
 * flag is off.
 */
#include "core/InsertedModules.h"

namespace dusker
{
std::int32_t insertedModules (const Lane& lane) noexcept
{
    const auto& m = lane.modules;
    // A negative mask means unrecorded and must not be used as bits: -1 has every one set.
    const bool unrecorded = m.insertedMask < 0;
    std::int32_t mask = m.insertedMask > 0 ? m.insertedMask : 0;

    if ((unrecorded || m.eqOn) && lane.eq.isShaping())
        mask |= 1 << module::eq;
    if ((unrecorded || m.saturationOn) && (lane.saturate > 0.0f || lane.dust > 0.0f || m.satCrunch > 0.0f))
        mask |= 1 << module::saturation;
    if ((unrecorded || m.reverbOn) && lane.reverb > 0.0f)
        mask |= 1 << module::reverb;
    if (m.boomOn)
        mask |= 1 << module::boom;
    if (m.chorusOn)
        mask |= 1 << module::chorus;
    if (m.pitchOn)
        mask |= 1 << module::pitch;
    if (m.effectsOn)
        mask |= 1 << module::effect;
    return mask;
}
} // namespace dusker
