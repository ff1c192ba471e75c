/*
 * Maps a module id to its on flag through one switch that both overloads share.
 */
#include "core/SoundModules.h"

namespace dusker
{
bool& moduleOnFlag (SoundModules& m, int id) noexcept
{
    switch (id)
    {
        case module::eq:         return m.eqOn;
        case module::saturation: return m.saturationOn;
        case module::boom:       return m.boomOn;
        case module::chorus:     return m.chorusOn;
        case module::pitch:      return m.pitchOn;
        case module::effect:     return m.effectsOn;
        case module::reverb:     return m.reverbOn;
        case module::age:        return m.ageOn;
        case module::glue:       return m.glueOn;
        case module::tape:       return m.tapeOn;
        case module::limit:      return m.limitOn;
        case module::tone:       return m.toneOn;
        case module::sound:      return m.soundOn;
        // Serves punch (12) as well as invalid ids such as -1 or 14, so writing through an
        // unchecked id changes the punch flag.
        default:                 return m.punchOn;
    }
}

bool moduleOnFlag (const SoundModules& m, int id) noexcept
{
    // The cast only selects the other overload; the flag is returned by value, so m is not
    // modified.
    return moduleOnFlag (const_cast<SoundModules&> (m), id);
}
} // namespace dusker
