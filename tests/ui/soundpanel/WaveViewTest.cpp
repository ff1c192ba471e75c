// The lane editor's waveform view: fitting with the nudge's pre-roll, zooming about a point
// within its limits, scrolling, and the mapping of the waveform area, also without room.
#include <gtest/gtest.h>
#include "ui/soundpanel/WaveView.h"

using namespace dusker;

TEST (WaveView, ZoomStaysWithinTheSoundAndItsLimits)
{
    struct Case
    {
        const char* name;
        int samples;
        float preRoll, factor, anchor;
        float width, start;
    };
    // Widths and starts are fractions of the sound. For 64 samples the limit of eight gives a
    // width of 8 / 64 = 0.125, and centred on 0.5 it starts at 0.5 - 0.0625 = 0.4375. With a
    // pre-roll of 0.25 the widest view is 1.25, starting at -0.25.
    const Case cases[] {
        { "twice about the middle", 48000, 0.0f, 2.0f, 0.5f, 0.5f, 0.25f },
        { "twice about the end stays inside", 48000, 0.0f, 2.0f, 1.0f, 0.5f, 0.5f },
        { "out past the whole sound fits it", 48000, 0.25f, 0.1f, 0.5f, 1.25f, -0.25f },
        { "a one-sample sound cannot zoom in", 1, 0.0f, 8.0f, 0.5f, 1.0f, 0.0f },
        { "never fewer than eight samples", 64, 0.0f, 1000.0f, 0.5f, 0.125f, 0.4375f },
        { "a factor of zero does nothing", 48000, 0.0f, 0.0f, 0.5f, 1.0f, 0.0f },
        { "a NaN factor does nothing", 48000, 0.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f, 1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        WaveView v;
        v.sampleCount = c.samples;
        v.preRoll = c.preRoll;
        v.fit();
        // Starts zoomed in, so that zooming out has an effect: 0.5 / 0.1 would be 5, which is held
        // to 1.25.
        if (c.preRoll > 0.0f)
            v.viewWidth = 0.5f, v.viewStart = 0.0f;
        v.zoom (c.factor, c.anchor);
        EXPECT_NEAR (v.viewWidth, c.width, 1e-6f);
        EXPECT_NEAR (v.viewStart, c.start, 1e-6f);
    }
}

TEST (WaveView, TheNudgeShowsAsTimeBeforeTheSound)
{
    // The nudge as a share of the sound's length: 50 ms of 0.5 s is 0.1. Without samples or with a
    // NaN length the result is 0, so no bad number reaches the view.
    EXPECT_FLOAT_EQ (WaveView::nudgeFraction (50.0f, 0.5, 24000), 0.1f);
    EXPECT_FLOAT_EQ (WaveView::nudgeFraction (500.0f, 1.0, 48000), 0.1f); // nudge kept within 100 ms
    EXPECT_EQ (WaveView::nudgeFraction (50.0f, 0.5, 0), 0.0f);
    EXPECT_EQ (WaveView::nudgeFraction (50.0f, std::numeric_limits<double>::quiet_NaN(), 10), 0.0f);

    WaveView fitted;
    fitted.sampleCount = 48000;
    // A view that shows the whole sound widens to take in the new pre-roll; the zoomed one below
    // keeps its window.
    fitted.setPreRoll (0.2f);
    EXPECT_FLOAT_EQ (fitted.viewStart, -0.2f);
    EXPECT_FLOAT_EQ (fitted.viewWidth, 1.2f);

    WaveView zoomed;
    zoomed.sampleCount = 48000;
    zoomed.viewStart = 0.1f;
    zoomed.viewWidth = 0.3f;
    zoomed.setPreRoll (0.2f);
    EXPECT_FLOAT_EQ (zoomed.viewStart, 0.1f);
    EXPECT_FLOAT_EQ (zoomed.viewWidth, 0.3f);
    // Scrolling stops at the pre-roll on the left and, on the right, where the window's end meets
    // the sound's end: 1 - 0.3 = 0.7.
    zoomed.scroll (-5.0f);
    EXPECT_FLOAT_EQ (zoomed.viewStart, -0.2f);
    zoomed.scroll (5.0f);
    EXPECT_FLOAT_EQ (zoomed.viewStart, 0.7f);
}

TEST (WaveView, TheAreaMapsBothWaysAndAnAreaWithoutRoomGivesNoNaN)
{
    WaveView v;
    v.sampleCount = 1000;
    v.preRoll = 0.1f;
    v.fit();
    // The view is 1.1 wide on 440 pixels, so 0.4 lies at 20 + (0.4 + 0.1) / 1.1 * 440 = 220.
    const juce::Rectangle<float> area { 20.0f, 0.0f, 440.0f, 100.0f };
    EXPECT_NEAR (v.xToFraction (area, v.fractionToX (area, 0.4f)), 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ (v.xToFraction (area, 20.0f), -0.1f);
    EXPECT_FLOAT_EQ (v.xToFraction (area, 9999.0f), 1.0f);

    // With no width there is nothing to divide by, so each x gives the view's start, here -0.1.
    const juce::Rectangle<float> none { 20.0f, 0.0f, 0.0f, 100.0f };
    const float t = v.xToFraction (none, 30.0f);
    EXPECT_TRUE (std::isfinite (t));
    EXPECT_FLOAT_EQ (t, -0.1f);
    EXPECT_TRUE (std::isfinite (v.fractionToX (none, 0.5f)));
}
