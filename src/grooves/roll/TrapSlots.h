#pragma once
// Which styles roll through the trap planner, the planner's voice of each lane role, and the
// step keys that keep a partial reroll of a trap groove in whole beats and half bars.
#include "core/Role.h"
#include "core/StyleKey.h"

namespace dusker
{
// The trap family, and the hard family's variant 3.
bool usesTrapGenerator (StyleKey key) noexcept;
bool usesTrapSlot (Role role) noexcept;

namespace trap
{
enum TrapSlot : int
{
    kickSlot = 0,
    backbeatSlot,
    closedHatSlot,
    openHatSlot,
    percSlot,
    fxSlot
};
constexpr int slotCount = 6;

int slotOf (Role role) noexcept; // -1 = none
int rerollStepKey (Role role, int step) noexcept;
} // namespace trap
} // namespace dusker
