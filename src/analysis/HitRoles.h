#pragma once
// Gives the three-band detector's hits drum roles with fixed rules on their measurements,
// leaves out the spill of one drum into another band, and rates each chosen hit's strength.
#include "analysis/HitDetector.h"

#include <vector>

namespace dusker::analysis
{
// One hit chosen for the pattern; `hit` points into the detection in use, which outlives it.
struct Pick
{
    const DetectedHit* hit = nullptr;
    int role = 0;
    float confidence = 0.0f;
    bool undecidedHat = false;
    float strength = 0.0f;
    int step = 0;
    double offset = 0.0;
};

// True when a hit of the time-sorted list lies within 15 ms of t.
bool hasHitNear (const std::vector<DetectedHit>& hits, double t);

// The velocity of rank n / 2 in ascending order; 0 for none.
float medianVelocity (const std::vector<const DetectedHit*>& hits);

std::vector<Pick> classifyHits (const DetectedHits& hits);

// The role that the measured sound of a hit bears out for a role another reading gave it (the
// onset model's class): the role itself, a kin role of its family that the detector's rules
// hear (a clap, rim or cowbell that does not sound as one is a snare; an open hat or shaker
// that does not, a closed hat), a kick for a snare whose rise lies mostly below the mid band,
// or -1 when the sound belongs to another family. A hit without measures keeps its role.
int roleHeard (int role, const DetectedHit& h);
void rateStrength (std::vector<Pick>& picks);
} // namespace dusker::analysis
