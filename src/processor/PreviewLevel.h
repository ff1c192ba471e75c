#pragma once
// How loud the library preview plays now, for what the interface draws of it.
#include "processor/SamplePreview.h"

namespace dusker
{
// The playing clip's peak over the 20 ms from its play position, 0..1 (0 while nothing plays).
float previewLevelNow (const SamplePreview& preview);
} // namespace dusker
