/*
 * Maps styles and lane roles onto the trap planner's slots and groups steps for rerolls.
 */
#include "grooves/roll/TrapSlots.h"

namespace dusker
{
bool usesTrapGenerator (StyleKey key) noexcept
{
    return key.family == 6 || (key.family == 3 && key.variant == 3);
}

bool usesTrapSlot (Role role) noexcept
{
    return trap::slotOf (role) >= 0;
}

namespace trap
{
int slotOf (Role role) noexcept
{
    switch (role)
    {
        case Role::kick: return kickSlot;
        case Role::snare:
        case Role::clap: return backbeatSlot;
        case Role::closedHat: return closedHatSlot;
        case Role::openHat: return openHatSlot;
        case Role::shaker:
        case Role::rim:
        case Role::cowbell:
        case Role::perc: return percSlot;
        case Role::fx: return fxSlot;
        default: return -1;
    }
}

// Steps sharing a key are rerolled together. Snare and clap group by beat, so steps 4 to 7 give
// 2001; hats group by half bar, so step 9 gives 1001. The offsets keep groups apart from plain
// steps.
int rerollStepKey (Role role, int step) noexcept
{
    if (role == Role::snare || role == Role::clap)
        return step / 4 + 2000;
    if (role == Role::closedHat || role == Role::openHat)
        return step / 8 + 1000;
    return step;
}
} // namespace trap
} // namespace dusker
