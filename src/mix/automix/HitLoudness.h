#pragma once
// The loudness of a lane's individual hits: each hit's window runs from just before it to the
// next hit (at most 100 ms), the loud hits are averaged, and once more with every hit brought
// to a reference velocity so that a lane's level can be judged apart from its dynamics.
#include "mix/automix/LaneCapture.h"
#include <vector>

namespace dusker::automix
{
// The velocity every lane is judged at.
constexpr double referenceVelocity = 0.9;

struct HitLoudness
{
    double loudness = -200.0;   // LUFS, energy mean of the loud hits
    double normalised = -200.0; // LUFS, the same hits at the reference velocity
    std::vector<double> perHit;
    double p90 = -200.0;
    int count = 0;
};

// One lane's hits from the capture's hit events, moved by the lane's nudge, merged within
// 30 ms (keeping the larger velocity), wrapped into the loop and sorted.
std::vector<HitMark> laneHits (const LaneCapture& capture, int lane, float delayMs);

// power: kWeightedPower of a loop-length lane buffer.
HitLoudness hitLoudness (const std::vector<double>& power, double sampleRate, const std::vector<HitMark>& hits,
                         double referenceVelocity);
} // namespace dusker::automix
