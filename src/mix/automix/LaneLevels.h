#pragma once
// Where a lane should sit against the kick: by its role, the groove style and how busy it is.
#include "core/Role.h"

namespace dusker::automix
{
// dB relative to the kick. layered: a clap that lands on the snare's hits.
float levelOffset (Role role, int style, bool layered, float hitsPerBar) noexcept;
} // namespace dusker::automix
