#pragma once
// How far the sound the audio thread follows has played, for the views that draw a playhead
// over a lane's sample.
#include "processor/DuskerProcessor.h"

namespace dusker
{
// 0..1 through the sound playing on the lane, -1 when the followed sound is another lane's or
// none plays.
float previewProgressOf (const DuskerProcessor& processor, int lane) noexcept;
} // namespace dusker
