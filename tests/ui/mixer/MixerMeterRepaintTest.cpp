// A meter tick on the mixer page repaints the meter bars (and the master's peak readout when
// its text changes), never whole strips: the region it asks for is the bars alone, painting
// just that region paints no strip, and the frame it leaves is the frame a whole repaint draws.
#include "../UiTestSupport.h"
#include "MixerLanes.h"
#include "ui/mixer/MixerPanel.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
juce::Image paintedWhole (MixerPanel& panel)
{
    juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    juce::Graphics g (image);
    panel.paintEntireComponent (g, true);
    return image;
}

// Paints only the region over a copy of the frame before, as the window would.
juce::Image paintedRegion (MixerPanel& panel, const juce::Image& before, const juce::RectangleList<int>& region)
{
    auto image = before.createCopy();
    juce::Graphics g (image);
    g.reduceClipRegion (region);
    panel.paintEntireComponent (g, true);
    return image;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST (MixerMeterRepaint, AMeterTickRepaintsTheBarsAndNoStrip)
{
    auto pattern = test::kickSnareLanes (8);
    MixerPanel panel;
    panel.setBounds (0, 0, 1100, 480);
    panel.setPattern (&pattern);
    panel.setSelectedChannel (3);
    const auto& strips = panel.stripLayouts();
    int meterArea = 0;
    for (size_t i = 0; i < strips.size(); ++i)
        meterArea += (i + 1 < strips.size() ? strips[i].meter.getIntersection (panel.lanesRegion()) : strips[i].meter).getWidth()
                     * strips[i].meter.getHeight();
    const int peakLabelArea = strips.back().peakLabel.getWidth() * strips.back().peakLabel.getHeight();

    std::array<float, 12> levels {};
    auto before = paintedWhole (panel);
    for (int tick = 0; tick < 40; ++tick)
    {
        SCOPED_TRACE (tick);
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = 0.05f + 0.9f * (float) ((tick * 7 + (int) i * 3) % 11) / 10.0f;
        panel.setMeterLevels (levels.data(), (int) levels.size(), levels[(size_t) tick % 12]);
        panel.tickMeters (17);
        const auto region = panel.meterRegion();
        int area = 0;
        for (auto r : region)
            area += r.getWidth() * r.getHeight();
        EXPECT_GT (area, 0);
        EXPECT_LE (area, meterArea + peakLabelArea) << "the bars and the peak readout, nothing more";

        const auto paints = panel.stripPaints;
        const auto partial = paintedRegion (panel, before, region);
        EXPECT_EQ (panel.stripPaints, paints) << "no whole strip painted for a meter tick";
        const auto whole = paintedWhole (panel);
        EXPECT_EQ (differingPixels (partial, whole), 0) << "the bars alone bring the frame up to date";
        before = whole;
    }
    // A peak that falls after its hold is a meter change too.
    for (auto& l : levels)
        l = 0.0f;
    panel.setMeterLevels (levels.data(), (int) levels.size(), 0.0f);
    const auto paints = panel.stripPaints;
    before = paintedWhole (panel);
    const auto wholePaints = panel.stripPaints;
    EXPECT_GT (wholePaints, paints);
    panel.tickMeters (1500);
    const auto partial = paintedRegion (panel, before, panel.meterRegion());
    EXPECT_EQ (panel.stripPaints, wholePaints);
    EXPECT_EQ (differingPixels (partial, paintedWhole (panel)), 0);
}

// A meter asks for the rows its bar's top and its peak mark left and reached, and a meter that
// looks as it did asks for nothing: a bar that moved a pixel does not repaint every meter.
TEST (MixerMeterRepaint, AMeterAsksForTheRowsThatMovedAlone)
{
    auto pattern = test::kickSnareLanes (8);
    MixerPanel panel;
    panel.setBounds (0, 0, 1100, 480);
    panel.setPattern (&pattern);
    const auto& strips = panel.stripLayouts();
    std::array<float, 12> levels {};
    levels.fill (0.5f);
    panel.setMeterLevels (levels.data(), (int) levels.size(), 0.5f);
    panel.tickMeters (17);
    auto before = paintedWhole (panel);
    auto expectFrame = [&] (const char* what)
    {
        SCOPED_TRACE (what);
        const auto partial = paintedRegion (panel, before, panel.meterRegion());
        const auto whole = paintedWhole (panel);
        EXPECT_EQ (differingPixels (partial, whole), 0) << "the rows asked for bring the frame up to date";
        before = whole;
    };

    levels[2] = 0.45f; // its bar's top falls about a pixel and a half; the peak holds
    panel.setMeterLevels (levels.data(), (int) levels.size(), 0.5f);
    const auto moved = panel.meterRegion().getBounds();
    EXPECT_TRUE (strips[2].meter.contains (moved)) << moved.toString();
    EXPECT_GT (moved.getHeight(), 0);
    EXPECT_LE (moved.getHeight(), 4);
    expectFrame ("one bar moved");

    panel.setMeterLevels (levels.data(), (int) levels.size(), 0.5f);
    panel.tickMeters (17);
    EXPECT_TRUE (panel.meterRegion().isEmpty()) << "nothing moved on screen";

    // After the hold the peaks fall: each meter asks for its mark's old and new rows.
    panel.tickMeters (1500);
    int area = 0;
    for (auto r : panel.meterRegion())
        area += r.getWidth() * r.getHeight();
    EXPECT_GT (area, 0);
    EXPECT_LE (area, (int) strips.size() * strips[0].meter.getWidth() * 8);
    expectFrame ("the peaks fell");
}
