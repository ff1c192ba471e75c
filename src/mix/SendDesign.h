#pragma once
// A lane's reverb send for its knobs: the send knob squared, and once the cut is up (0.001 and
// above) a one-pole high-pass at 30 x 40^cut Hz. The strip runs this design and the effect
// panel draws it.
#include <cmath>

namespace dusker
{
inline float sendGainOf (float sendKnob) noexcept { return sendKnob * sendKnob; }

inline bool sendCutIsUp (float cutKnob) noexcept { return cutKnob >= 0.001f; }

// The step of the one-pole low-pass whose remainder is the cut's high-pass.
inline float sendCutStepAt (float cutKnob, double sampleRate) noexcept
{
    const double corner = 30.0 * std::pow (40.0, (double) cutKnob);
    return (float) (1.0 - std::exp (-2.0 * 3.141592653589793 * corner / sampleRate));
}
} // namespace dusker
