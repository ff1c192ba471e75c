// The EQ view's axes, handles, readouts and gestures on a lane's EQ, without paint.
#include <gtest/gtest.h>
#include "ui/soundpanel/EqView.h"

using namespace dusker;
using namespace dusker::eqview;

namespace
{
// The margins are 23 px left, 4 top, 8 right and 20 bottom, so this size leaves a 400 x 200 plot.
// The 26 dB from 13 down to -13 then take 200 px, about 7.7 px per dB.
const juce::Rectangle<float> area { 100.0f, 50.0f, 431.0f, 224.0f };
const juce::Rectangle<float> plot = plotIn (area); // 123, 54, 400 x 200
} // namespace

TEST (EqView, ThePlotAndItsAxesFollowTheEqRectangle)
{
    EXPECT_EQ (plot, juce::Rectangle<float> (123.0f, 54.0f, 400.0f, 200.0f));
    EXPECT_FLOAT_EQ (xOf (plot, 30.0f), 123.0f);
    EXPECT_FLOAT_EQ (xOf (plot, 16000.0f), 523.0f);
    // Converting to x and back must return the same frequency, since drags read the axis one way
    // and handles are drawn the other way.
    EXPECT_NEAR (hzAt (plot, xOf (plot, 1234.0f)), 1234.0f, 0.5f);
    EXPECT_FLOAT_EQ (yOf (plot, 13.0f), 54.0f);
    EXPECT_FLOAT_EQ (yOf (plot, -13.0f), 254.0f);
    EXPECT_FLOAT_EQ (dbAt (plot, 154.0f), 0.0f);

    // A plot with no room gives no NaN anywhere.
    const auto flat = plotIn ({ 0.0f, 0.0f, 20.0f, 10.0f });
    // 20 x 10 is smaller than the margins alone (31 x 24), so both sizes must stop at zero and not
    // go negative.
    EXPECT_EQ (flat.getWidth(), 0.0f);
    EXPECT_EQ (flat.getHeight(), 0.0f);
    // With no width or height to divide by, each axis answers with its first edge: 30 Hz at the
    // left, 13 dB at the top.
    EXPECT_FLOAT_EQ (hzAt (flat, 5.0f), 30.0f);
    EXPECT_FLOAT_EQ (dbAt (flat, 5.0f), 13.0f);
    LaneEQ eq;
    // A drag writes into the lane's EQ, so a NaN made here would outlive the gesture.
    eqview::drag (eq, flat, bell1, { 7.0f, 3.0f });
    EXPECT_TRUE (std::isfinite (eq.peakF[0]) && std::isfinite (eq.peakG[0]));
    const auto c = handleCentre (eq, flat, bell2);
    EXPECT_TRUE (std::isfinite (c.x) && std::isfinite (c.y));
}

TEST (EqView, ReadoutsNameTheHandleAndItsValues)
{
    struct Case
    {
        const char* name;
        std::function<void (LaneEQ&)> set;
        Handle handle;
        const char* text;
    };
    // The low cut value is a base-50 logarithm over 20 Hz: log 6 / log 50 reads as 20 x 6 = 120
    // Hz. Slopes count in 12 dB/oct, so 2 gives 24 and 3 gives 36. The bell runs logarithmically
    // from 30 Hz to 16 kHz: 30 x 533.3^0.6 is about 1298, shown as 1.3 kHz. -4.25 is a tie and
    // rounds to the even -4.2, and a gain of zero carries no sign.
    const Case cases[] {
        { "low cut off", [] (LaneEQ&) {}, lowCut, "Low cut  Off" },
        { "low cut at its off threshold", [] (LaneEQ& e) { e.cutLo = eqlimit::shapingCut; }, lowCut, "Low cut  Off" },
        { "low cut on", [] (LaneEQ& e) { e.cutLo = std::log (6.0f) / std::log (50.0f); e.cutLoSlope = 2; }, lowCut,
          "Low cut  120 Hz  /  24 dB/oct" },
        { "high cut on", [] (LaneEQ& e) { e.cutHi = 1.0f; e.cutHiSlope = 3; }, highCut, "High cut  400 Hz  /  36 dB/oct" },
        { "bell at 0.6", [] (LaneEQ& e) { e.peakF[0] = 0.6f; e.peakG[0] = 3.0f; }, bell1, "Bell 1  1.3 kHz  /  +3.0 dB  /  Q 1.00" },
        { "bell down", [] (LaneEQ& e) { e.peakF[1] = 0.0f; e.peakG[1] = -4.25f; e.peakQ[1] = 0.3f; }, bell2,
          "Bell 2  30 Hz  /  -4.2 dB  /  Q 0.30" },
        { "bell flat", [] (LaneEQ& e) { e.peakF[0] = 0.0f; }, bell1, "Bell 1  30 Hz  /  0.0 dB  /  Q 1.00" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LaneEQ eq;
        c.set (eq);
        EXPECT_EQ (readout (eq, c.handle), juce::String (c.text));
    }
    EXPECT_EQ (frequencyReadout (120.5f), "120 Hz"); // ties to even
    EXPECT_EQ (frequencyReadout (999.4f), "999 Hz");
}

TEST (EqView, HandlesSitOnTheirValuesAndAreFoundNearest)
{
    LaneEQ eq;
    eq.cutLo = 0.0f;
    eq.peakF = { 0.3f, 0.7f };
    eq.peakG = { 6.0f, 0.0f };
    // An off low cut sits on the 0 dB line, kept 11 px inside the plot.
    EXPECT_EQ (handleCentre (eq, plot, lowCut), juce::Point<float> (134.0f, 154.0f));
    eq.cutLo = 0.5f;
    // Once the cut is on, its handle leaves the 0 dB line for the -3 dB one.
    EXPECT_FLOAT_EQ (handleCentre (eq, plot, lowCut).y, yOf (plot, -3.0f));
    const auto b1 = handleCentre (eq, plot, bell1);
    EXPECT_FLOAT_EQ (b1.y, yOf (plot, 6.0f));
    // The first point is about 14.1 px from the handle and is caught; the next is about 18.4 px
    // away and is not.
    EXPECT_EQ (handleAt (eq, plot, b1 + juce::Point<float> (10.0f, 10.0f)), bell1);
    EXPECT_EQ (handleAt (eq, plot, b1 + juce::Point<float> (13.0f, 13.0f)), none);
    // The two cuts off at both ends; a point as near to both takes the earlier.
    LaneEQ same;
    // Both bells are flat at the same frequency, so their handles share one point, (323, 154).
    same.peakF = { 0.5f, 0.5f };
    EXPECT_EQ (handleAt (same, plot, handleCentre (same, plot, bell2)), bell1);
}

TEST (EqView, GesturesEditTheLaneEq)
{
    LaneEQ eq;
    eq.cutLo = 0.5f;
    // To the plot's left edge: off, and the readout says so.
    eqview::drag (eq, plot, lowCut, { plot.getX() + 5.0f, 100.0f });
    EXPECT_EQ (eq.cutLo, 0.0f);
    EXPECT_EQ (readout (eq, lowCut), "Low cut  Off");
    eqview::drag (eq, plot, lowCut, { xOf (plot, 100.0f), 100.0f });
    EXPECT_NEAR (lowCutHz (eq.cutLo), 100.0f, 0.5f);
    eqview::drag (eq, plot, highCut, { plot.getRight() - 5.0f, 100.0f });
    EXPECT_EQ (eq.cutHi, 0.0f);

    // A bell within 0.4 dB of the line snaps to 0 and shows inactive.
    eqview::drag (eq, plot, bell1, { xOf (plot, 500.0f), yOf (plot, 0.3f) });
    EXPECT_EQ (eq.peakG[0], 0.0f);
    EXPECT_FALSE (isActive (eq, bell1));
    // The top of the plot is 13 dB, but a bell's gain stops at 12.
    eqview::drag (eq, plot, bell1, { xOf (plot, 500.0f), plot.getY() });
    EXPECT_EQ (eq.peakG[0], 12.0f);
    EXPECT_NEAR (bellHz (eq.peakF[0]), 500.0f, 1.0f);

    // Q and slopes stay within their ranges.
    for (int i = 0; i < 10; ++i)
        wheel (eq, bell1, -1.0f);
    // Ten steps are more than enough to reach either limit, so the exact end value shows the
    // clamp.
    EXPECT_FLOAT_EQ (eq.peakQ[0], 0.3f);
    for (int i = 0; i < 10; ++i)
        wheel (eq, bell1, 1.0f);
    EXPECT_FLOAT_EQ (eq.peakQ[0], 8.0f);
    eq.cutHiSlope = 2;
    wheel (eq, highCut, 1.0f);
    wheel (eq, highCut, 1.0f);
    EXPECT_EQ (eq.cutHiSlope, 3);
    // A NaN delta must be ignored: converting it to an integer step is undefined in C++.
    wheel (eq, highCut, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (eq.cutHiSlope, 3);

    // The bell comes in with 12 dB and a Q of 8, so both values below have to change.
    reset (eq, bell1);
    EXPECT_EQ (eq.peakG[0], 0.0f);
    EXPECT_EQ (eq.peakQ[0], 1.0f);
}
