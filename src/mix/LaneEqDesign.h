#pragma once
// The lane strip's EQ design: the EQ's values rounded to the steps the strip redesigns on, the
// sections designed from those steps, and the sections that run, in order. The strip and the
// drawn response curves both take their coefficients from here.
#include "core/LaneEQ.h"
#include "mix/Biquad.h"
#include <array>

namespace dusker
{
using LaneEqSteps = std::array<int, 10>; // low cut, high cut, slopes, bell frequencies, gains, Qs

// Unnormalised sections {b0, b1, b2, a0, a1, a2}, as JUCE's coefficient arrays hold them.
using RawSection = std::array<float, 6>;
struct LaneEqDesign
{
    std::array<RawSection, 3> lowCut {}, highCut {};
    std::array<RawSection, 2> bells {};
    int lowCutCount = 0, highCutCount = 0;
};

// Whether each section is heard: a cut at or below eqlimit::shapingCut is off and a bell within
// eqlimit::shapingGain of 0 dB rests, the rule LaneEQ::isShaping follows. The strip, the drawn
// curves and the readouts all ask these.
bool laneLowCutOn (const LaneEQ& eq) noexcept;
bool laneHighCutOn (const LaneEQ& eq) noexcept;
bool laneBellOn (const LaneEQ& eq, int bell) noexcept;

LaneEqSteps laneEqSteps (const LaneEQ& eq) noexcept;
LaneEqDesign designLaneEq (const LaneEqSteps& steps, double sampleRate);
// A raw section divided by its a0 in single precision, as JUCE's filter stores it.
BiquadCoefficients normalisedSection (const RawSection& raw) noexcept;
// The sections the strip runs for the EQ, normalised, in order; their count (at most 8).
int laneEqSections (const LaneEQ& eq, double sampleRate, std::array<BiquadCoefficients, 8>& out);
} // namespace dusker
