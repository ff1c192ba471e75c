#pragma once
// Small questions about a lane that every operation asks.
#include "core/Lane.h"

namespace dusker
{
// Layer A unless switched off; B and C when switched on.
bool hasLayer (const Lane& lane, int layer) noexcept;
bool isPatternLocked (const Lane& lane) noexcept;
bool isSoundLocked (const Lane& lane) noexcept;
} // namespace dusker
