#pragma once
// What the pattern generator is told about a lane's sound, from the sound's identity and a
// measurement of it at the current tempo.
#include "core/Lane.h"

namespace dusker
{
struct SoundMeasure
{
    double seconds = 0.0;  // duration of the sound
    double hz = 0.0;       // characteristic frequency
};

LaneTraits laneTraitsFor (SoundKind kind, float confidence, bool mark, const Lane& lane,
                          double bpm, const SoundMeasure& measure) noexcept;

constexpr float confidentKind = 0.6f;
} // namespace dusker
