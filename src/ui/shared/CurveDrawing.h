#pragma once
// Small drawing routines the effect and sound panels, the dials and the preset artwork share:
// the windowed spectrum of a block, an effect's response as a curve, the spectrum as it will
// sound through a response, and a dial's hub with its feathered value fan.
// Frequencies run on a log axis from 20 Hz to 20 kHz.
#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/LaneEQ.h"
#include "ui/toolkit/Halftone.h"
#include <optional>

namespace dusker::curves
{
constexpr int bandCount = 96;
using Response = std::function<float (float hz)>; // gain in dB
using BandLevels = std::array<float, bandCount>;   // display levels 0..1, one unit = 78 dB

float frequencyAt (float u) noexcept; // 20 * 1000^u
float axisOf (float hz) noexcept;     // the inverse, clamped to 20 Hz .. 20 kHz
float bandCentre (int band) noexcept;
float bandLow (int band) noexcept;
float bandHigh (int band) noexcept;

// The root mean square of the response's gain at 11 log-spaced frequencies between the bounds
// (the single value when they lie within 0.05 % of each other), in dB, floored at -80 dB.
float bandAverageGain (const Response& response, float lowHz, float highHz);

// The analyser: an FFT of order 11 over a Hann window of 2048 points, normalised to a sum of
// 2048 when asked.
class Spectrum
{
public:
    static constexpr int size = 2048;
    explicit Spectrum (bool normalisedWindow = false);
    // Leaves the magnitudes of bins 0..1024 at the front of work (4096 floats).
    void spectrumOfBlock (const float* block, float* work);

private:
    juce::dsp::FFT fft;
    juce::dsp::WindowingFunction<float> window;
};

// The curve's points: at least 24 segments across the bounds less 4 px each side, 88 % of the
// height around the centre line for +-range dB.
std::vector<juce::Point<float>> responseCurvePoints (juce::Rectangle<float> bounds, float rangeDb, const Response& response);
void drawResponseCurve (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour colour, float rangeDb,
                        const Response& response);

// The levels raised or lowered by the band gains; none when the spectrum, or what is left of
// it, is silent (every level at most 0.004).
std::optional<BandLevels> shapedLevels (const BandLevels& levels, const std::function<float (int band)>& gainDb);
void drawShapedSpectrum (juce::Graphics& g, juce::Rectangle<float> bounds, const BandLevels& levels, juce::Colour colour,
                         const std::function<float (int band)>& gainDb);
// The spectrum through an effect: each band by the response's average between its edges.
void drawEffectSpectrum (juce::Graphics& g, juce::Rectangle<float> bounds, const BandLevels& levels, juce::Colour colour,
                         const Response& response);
// The spectrum through a lane EQ, and through the tape machine's equaliser: each band by the
// gain at its centre, as the strip runs them at 48 kHz.
void drawEqSpectrum (juce::Graphics& g, juce::Rectangle<float> bounds, const BandLevels& levels, juce::Colour colour,
                     const LaneEQ& eq);
void drawTapeSpectrum (juce::Graphics& g, juce::Rectangle<float> bounds, const BandLevels& levels, juce::Colour colour,
                       float tapeSpeed, float tapeBias);

// A dial's value fan: seven overlapping wedges whose soft edge sharpens as the amount rises.
struct DialFan
{
    bool shown = false;
    juce::Colour base;
    float amount = 0.0f;      // 0..1
    bool tight = false, frozen = false;
    float valueAngle = 0.0f;  // degrees, clockwise from the top
    float startAngle = 0.0f;
    juce::Point<float> centre;
};
float fanSpread (float amount) noexcept;
// Where each of the seven wedges ends, in degrees.
std::array<float, 7> fanWedgeEnds (const DialFan& fan) noexcept;
void drawDialFan (juce::Graphics& g, const DialFan& fan, juce::Colour hub, float radius);
void drawDialHub (juce::Graphics& g, juce::Point<float> centre, float size, bool soft, const DialFan& fan);
} // namespace dusker::curves
