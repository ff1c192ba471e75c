#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "ui/chrome/MasterMeter.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

using namespace dusker;

namespace
{
float db (float level) { return 20.0f * std::log10 (level); }
}

TEST (MasterMeter, HeldPeakStaysASecondThenFallsAt24DbASecond)
{
    MeterHold m;
    EXPECT_TRUE (m.step (0.5f, 0.25f, false, 16.0));
    EXPECT_NEAR (m.heldPeak, db (0.5f), 1e-4);
    EXPECT_EQ (m.heldPeakAge, 16);

    // Silence: the peak holds until its age passes 1000 ms.
    for (int i = 0; i < 61; ++i)
        m.step (0.0f, 0.0f, false, 16.0);
    EXPECT_EQ (m.heldPeakAge, 16 + 61 * 16); // 992
    EXPECT_NEAR (m.heldPeak, db (0.5f), 1e-4);
    m.step (0.0f, 0.0f, false, 108.0); // age 1100: 100 ms of fall
    EXPECT_NEAR (m.heldPeak, db (0.5f) - 2.4f, 1e-3);
    m.step (0.0f, 0.0f, false, 500.0);
    EXPECT_NEAR (m.heldPeak, db (0.5f) - 14.4f, 1e-3);

    // It never falls below what plays now, and a louder peak takes over at age 0.
    MeterHold n;
    n.step (1.0f, 1.0f, false, 10.0);
    n.step (0.1f, 0.1f, false, 5000.0);
    EXPECT_NEAR (n.heldPeak, -20.0f, 1e-3);
    n.step (0.9f, 0.2f, false, 10.0);
    EXPECT_NEAR (n.heldPeak, db (0.9f), 1e-4);
    EXPECT_EQ (n.heldPeakAge, 10);

    // Muting drops the peak; an unchanged silent meter asks for no repaint.
    EXPECT_TRUE (n.step (0.9f, 0.2f, true, 10.0));
    EXPECT_EQ (n.heldPeak, -120.0f);
    EXPECT_EQ (n.heldPeakAge, 0);
    MeterHold quiet;
    EXPECT_FALSE (quiet.step (0.0f, 0.0f, false, 16.0));
    EXPECT_FALSE (quiet.step (0.0f, 0.0f, false, 1e9)); // the age is capped, no overflow
    EXPECT_EQ (quiet.heldPeakAge, 1000000);
}

TEST (MasterMeter, FillAndHoverTexts)
{
    EXPECT_EQ (meterFill (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (meterFill (1.0f), 1.0f);
    EXPECT_NEAR (meterFill (0.001f), 0.0f, 1e-5); // -60 dB
    EXPECT_NEAR (meterFill (std::sqrt (0.001f)), 0.5f, 1e-4);
    EXPECT_EQ (meterFill (std::nanf ("")), 0.0f);

    EXPECT_EQ (meterHoverText (-0.04f, false), "-0.0 dBFS");
    EXPECT_EQ (meterHoverText (-12.34f, false), "-12.3 dBFS");
    EXPECT_EQ (meterHoverText (-70.0f, false), "NO PEAK");
    EXPECT_EQ (meterHoverText (-3.0f, true), "MUTED");

    const juce::Rectangle<int> bar { 800, 630, 200, 8 };
    EXPECT_EQ (meterHoverBox (bar, 0.0f, false).getX(), 1000.0f - 88.0f); // kept inside on the right
    EXPECT_EQ (meterHoverBox (bar, -60.0f, false).getX(), 900.0f - 44.0f); // no marker: the bar's centre
    EXPECT_EQ (meterHoverBox (bar, -59.0f, false).getX(), 800.0f);        // kept inside on the left
    EXPECT_EQ (meterHoverBox ({ 800, 630, 5, 8 }, -10.0f, false).getX(), 800.0f); // the left bound wins
    EXPECT_EQ (meterHoverBox (bar, -10.0f, false).getY(), 614.0f);
}

TEST (MasterMeter, ClippingTurnsDialAndFillRedUnlessMuted)
{
    const auto layout = layoutTransportBar ({ 0, 0, 1100, 60 });
    const auto painted = [&] (float level, bool muted, float peak) {
        MasterMeterView v;
        v.levels = { level, level };
        v.muted = muted;
        v.heldPeak = peak;
        v.chromeHover = chromebit::meter;
        return test::paintInto (1100, 60, [&] (juce::Graphics& g) { paintMasterMeter (g, layout, v); },
                                palette::band);
    };
    const auto countRed = [] (const juce::Image& img, juce::Rectangle<int> area) {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (test::near (img.getPixelAt (x, y), palette::red, 24))
                    ++n;
        return n;
    };
    const auto bar = layout.meterBar;
    const auto clip = painted (1.0f, false, 0.0f);
    EXPECT_GT (countRed (clip, bar), bar.getWidth() * 4);
    EXPECT_GT (countRed (clip, layout.masterKnob), 10);
    const auto muted = painted (1.0f, true, -120.0f);
    EXPECT_EQ (countRed (muted, bar), 0);
    EXPECT_EQ (countRed (muted, layout.masterKnob), 0);
    const auto quiet = painted (0.1f, false, -20.0f);
    EXPECT_EQ (countRed (quiet, layout.masterKnob), 0);
    // The level part covers two thirds of the bar at -20 dB.
    const int y = bar.getCentreY();
    EXPECT_TRUE (test::near (quiet.getPixelAt (bar.getX() + bar.getWidth() / 2, y), palette::paper, 60));
    EXPECT_FALSE (test::near (quiet.getPixelAt (bar.getRight() - 4, y), palette::paper, 60));
    // An empty bar paints nothing at all.
    auto narrow = layout;
    narrow.meterBar = {};
    const auto none = test::paintInto (1100, 60, [&] (juce::Graphics& g) { paintMasterMeter (g, narrow, {}); });
    EXPECT_EQ (test::paintedPixels (none), 0);
}
