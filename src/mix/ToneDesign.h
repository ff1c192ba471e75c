#pragma once
// The tone module's two shelves and trim for its five knobs; a shelf within 1e-4 dB of flat
// does not run. The tone stage runs this design and the effect panel draws its response.
#include "mix/Biquad.h"

namespace dusker
{
struct ToneDesign
{
    BiquadCoefficients lowShelf, highShelf;
    float lowDb = 0.0f, highDb = 0.0f, trimGain = 1.0f;
    bool lowOn = false, highOn = false, neutral = true;
};
ToneDesign designTone (double sampleRate, float low, float lowFreq, float high, float highFreq, float trim);
} // namespace dusker
