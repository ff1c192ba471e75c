#pragma once
// Whether a lane plays a feel of its own rather than the global one, which the feel popover
// edits and the pad card and the lane menu mark.
#include "core/Lane.h"

namespace dusker
{
// One part of the feel: 0 timing (push or delay), 1 swing offset, 2 humanize.
bool hasOwnFeel (const Lane& lane, int part) noexcept;
// Any part.
bool hasOwnFeel (const Lane& lane) noexcept;
} // namespace dusker
