#pragma once
// The automatic mix: renders every lane once, dry, measures each, places the lanes in the
// stereo field, balances their levels by role, sets the master towards the loudness target
// under a -1 dBTP ceiling, checks the mix with up to four check renders and records the six
// steps. Blocking, on the calling thread; it changes nothing but its own copies.
#include "mix/automix/AutoMixResult.h"
#include "mix/automix/Request.h"

namespace dusker::automix
{
Result run (const Request& request);

// The loudness target of a groove style (LUFS).
float targetLufsFor (int style) noexcept;
} // namespace dusker::automix
