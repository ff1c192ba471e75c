#pragma once
// What the pattern generator is told about a lane's sound, from the sound's identity and a
// measurement of it at the current tempo.
#include "core/PatternModel.h"
#include "core/SampleData.h"
#include <vector>

namespace dusker
{
struct SoundMeasure
{
    double seconds = 0.0;  // duration of the sound
    double hz = 0.0;       // characteristic frequency
    float pitchHz = 0.0f;  // 0 when the pitch is not heard with confidence
};

// Zero when the sound has no rate or no samples.
SoundMeasure measureSample (const SampleData& sound);

// Ranks the lanes of each role by pitch, highest first, where two or more of them have one;
// the tom fills play their toms in this order.
void fillLaneTraits (const PatternModel& pattern, const std::vector<float>& pitches, std::vector<LaneTraits>& traits);

LaneTraits laneTraitsFor (SoundKind kind, float confidence, bool mark, const Lane& lane,
                          double bpm, const SoundMeasure& measure) noexcept;

constexpr float confidentKind = 0.6f;
} // namespace dusker
