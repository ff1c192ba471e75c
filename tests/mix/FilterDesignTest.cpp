// Biquad designs against their analog prototypes (bilinear transform with pre-warping),
// measured by running sines through the filters.
#include "MixSignals.h"
#include "mix/BiquadDesign.h"
#include <gtest/gtest.h>
#include <complex>

using namespace dusker;
using cd = std::complex<double>;

namespace
{
// s of the analog prototype at frequency hz for a design at corner f0.
cd warped (double rate, double hz, double f0)
{
    // The corner is scaled to 1, so hz = f0 gives s = j whatever the rate. The tangents apply the
    // bilinear transform's bending of the frequency axis, which holds for hz below rate / 2.
    return cd (0.0, std::tan (mixtest::pi * hz / rate) / std::tan (mixtest::pi * f0 / rate));
}

double lowPassDb (double rate, double hz, double f0, double q)
{
    const cd s = warped (rate, hz, f0);
    // At the corner s * s + 1 vanishes and the magnitude is q itself, so a Q of 0.7071 reads -3 dB
    // there.
    return mixtest::toDb (std::abs (1.0 / (s * s + s / q + 1.0)));
}

// Q for a shelf slope of 0.7071. Swapping a for 1 / a changes nothing, so a boost and a cut of the
// same size share one Q; at a = 1 it is about 0.595.
double shelfQ (double a) { return 1.0 / std::sqrt ((a + 1.0 / a) * (1.0 / 0.7071 - 1.0) + 2.0); }

double highShelfDb (double rate, double hz, double f0, double gainDb)
{
    // a is the square root of the shelf's linear gain. The response goes from 1 at s = 0 to a * a
    // far above the corner and is a at the corner itself, so a +2.5 dB shelf reads +1.25 dB there.
    const double a = std::pow (10.0, gainDb / 40.0), q = shelfQ (a);
    const cd s = warped (rate, hz, f0);
    return mixtest::toDb (std::abs (a * (a * s * s + std::sqrt (a) / q * s + 1.0) / (s * s + std::sqrt (a) / q * s + a)));
}

double lowShelfDb (double rate, double hz, double f0, double gainDb)
{
    const double a = std::pow (10.0, gainDb / 40.0), q = shelfQ (a);
    const cd s = warped (rate, hz, f0);
    // The mirror of the high shelf: a * a at s = 0 and 1 far above the corner.
    return mixtest::toDb (std::abs (a * (s * s + std::sqrt (a) / q * s + a) / (a * s * s + std::sqrt (a) / q * s + 1.0)));
}

double run (double rate, double hz, const BiquadCoefficients& c)
{
    return mixtest::measuredGainDb (rate, hz, [&] (juce::AudioBuffer<float>& b) {
        // A new filter for each measurement, so no state carries over from the sine before.
        Biquad f;
        f.c = c;
        float* x = b.getWritePointer (0);
        for (int i = 0; i < b.getNumSamples(); ++i)
            x[i] = f.process (0, x[i]);
    });
}

const double testRates[] = { 44100.0, 48000.0, 96000.0 };
// All lie below half the lowest test rate (22050 Hz), where the tangent in warped is still finite
// and positive.
const double testFrequencies[] = { 50.0, 200.0, 1000.0, 3000.0, 8000.0, 15000.0 };
} // namespace

TEST (FilterDesign, LowPassAndShelvesFollowTheirPrototypes)
{
    struct Case
    {
        const char* name;
        float corner, shape;
        int kind; // 0 low-pass (shape = Q), 1 high shelf, 2 low shelf (shape = dB)
    };
    const Case cases[] = {
        { "low-pass 1 kHz Q 0.72", 1000.0f, 0.72f, 0 },
        { "low-pass 9 kHz Q 0.7071", 9000.0f, 0.7071f, 0 },
        { "high shelf 5 kHz +2.5 dB", 5000.0f, 2.5f, 1 },
        { "high shelf 1.8 kHz -4.5 dB", 1800.0f, -4.5f, 1 },
        { "low shelf 120 Hz +9 dB", 120.0f, 9.0f, 2 },
    };
    for (const auto& c : cases)
        for (double rate : testRates)
            for (double hz : testFrequencies)
            {
                SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (rate) + " Hz, " + juce::String (hz) + " Hz");
                // c.shape is passed as Q for kind 0 and as decibels for the shelves, to the design
                // and its prototype alike.
                if (c.kind == 0)
                    EXPECT_NEAR (run (rate, hz, lowPassCoefficients (rate, c.corner, c.shape)), lowPassDb (rate, hz, c.corner, c.shape), 0.1);
                else if (c.kind == 1)
                    EXPECT_NEAR (run (rate, hz, highShelfCoefficients (rate, c.corner, c.shape)), highShelfDb (rate, hz, c.corner, c.shape), 0.1);
                else
                    EXPECT_NEAR (run (rate, hz, lowShelfCoefficients (rate, c.corner, c.shape)), lowShelfDb (rate, hz, c.corner, c.shape), 0.1);
            }
}

TEST (FilterDesign, CornersAreClampedAndQHasAFloor)
{
    auto same = [] (const BiquadCoefficients& a, const BiquadCoefficients& b) {
        // A NaN compares false here, so a design that breaks down fails the test instead of
        // passing as equal.
        auto near = [] (float x, float y) { return std::abs (x - y) < 1e-6f; };
        return near (a.b0, b.b0) && near (a.b1, b.b1) && near (a.b2, b.b2) && near (a.a1, b.a1) && near (a.a2, b.a2);
    };
    // The upper limit is 0.45 of the rate: 19845 Hz at 44100 and, for the shelf below, 21600 Hz at
    // 48000. The lower limit is 10 Hz.
    EXPECT_TRUE (same (lowPassCoefficients (44100.0, 24000.0f, 0.7f), lowPassCoefficients (44100.0, 19845.0f, 0.7f)));
    EXPECT_TRUE (same (lowPassCoefficients (44100.0, 2.0f, 0.7f), lowPassCoefficients (44100.0, 10.0f, 0.7f)));
    EXPECT_TRUE (same (lowPassCoefficients (48000.0, 500.0f, 0.0f), lowPassCoefficients (48000.0, 500.0f, 0.05f)));
    EXPECT_TRUE (same (highShelfCoefficients (48000.0, 30000.0f, 3.0f), highShelfCoefficients (48000.0, 21600.0f, 3.0f)));
}

TEST (FilterDesign, FirstOrderHighPassesInSeriesAreThreeDbDownAtTheirPair)
{
    // Two identical first-order sections at f x 0.6435943 put -3 dB at f.
    const double rate = 48000.0, f = 130.0;
    // 0.6435943 squared is the square root of 2 less 1, so each section passes 1 / sqrt (2) of the
    // power at f, or -1.5 dB, and the two together -3 dB. The corner here is about 83.7 Hz.
    const auto c = firstOrderHighPassCoefficients (rate, f * 0.6435943);
    const double db = mixtest::measuredGainDb (rate, f, [&] (juce::AudioBuffer<float>& b) {
        // The sections share coefficients but need a filter each, since each keeps its own past
        // samples.
        Biquad one, two;
        one.c = two.c = c;
        float* x = b.getWritePointer (0);
        for (int i = 0; i < b.getNumSamples(); ++i)
            x[i] = two.process (0, one.process (0, x[i]));
    });
    EXPECT_NEAR (db, -3.0, 0.1);
}
