#pragma once
// The ducking editor's knobs without paint: how its amount, attack and release knobs map to a
// lane's ducking fields, whether the lane ducks at all, and its drag and hover rules. It works
// on the pattern and a lane index, found again on every use.
#include "core/PatternModel.h"
#include <juce_core/juce_core.h>

namespace dusker::pull
{
enum Knob
{
    amount = 0,
    attack = 1,
    release = 2
};

// The lane exists, its ducking is on and its source is another existing lane.
bool isDucking (const PatternModel& pattern, int lane) noexcept;
// The lane duckSrc names when it lies within the lanes (it may be the lane itself).
const Lane* sourceLane (const PatternModel& pattern, int lane) noexcept;

float knobValue (const PatternModel& pattern, int lane, int knob) noexcept;
// Clamps v to 0..1 and writes the knob's field; false when the lane does not exist.
bool setKnob (PatternModel& pattern, int lane, int knob, float v) noexcept;
float knobDefault (int knob) noexcept;

// 150 px of upward travel covers the range; Shift slows it to a quarter.
float dragValue (float startValue, int startY, int y, bool fine) noexcept;

// Hover codes: 100 close key, 101 switch, 102 source row, 200 + k knob k, -1 none.
juce::String hoverText (int code);
} // namespace dusker::pull
