#pragma once
// How each module of a rack shapes the spectrum, as the effect panel draws it over the live
// analysis: a linear gain per frequency from the module's settings, and that gain averaged
// over a band of the analyser.
#include "core/Lane.h"

namespace dusker
{
// The module's gain at hz (1 where it leaves the spectrum as it is).
float moduleResponse (int kind, const Lane& lane, float hz);
float moduleResponseDb (int kind, const Lane& lane, float hz);
// The root mean square of the response over lo..hi (eleven points, log spaced), in dB.
float bandAverageGain (int kind, const Lane& lane, float lo, float hi);

// PITCH: the shift in semitones from SHIFT (+-24) and FINE (+-1), and its caption ("+3.5 ST").
float pitchSemitones (const SoundModules& m) noexcept;
juce::String pitchShiftText (float semitones);
} // namespace dusker
