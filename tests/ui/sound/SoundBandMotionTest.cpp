// The band's motion stepped by hand: the blend puck eases toward its layers' weighted corner
// with a 32 ms time constant and glows while the blend is hovered; a row that moves up when a
// layer above it goes slides from its old place, a quarter of the way less each tick.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "ui/sound/SoundBand.h"
#include <cmath>

using namespace dusker;

namespace
{
struct Scene
{
    Scene()
    {
        lane = makeLane (Role::snare);
        lane.layerOn = { true, true };
        lane.layerMix = { 1.0f, 0.0f, 0.0f };
        band.setBounds (0, 470, 1100, 138);
        band.setHasSound (true);
        band.setLane (&lane, 0, "SNARE");
    }
    juce::ScopedJuceInitialiser_GUI gui;
    Lane lane;
    SoundBand band;
};
} // namespace

TEST (SoundBandMotion, ThePuckEasesTowardTheNewBlend)
{
    Scene s;
    auto& band = s.band;
    const auto from = band.shownPuck();
    EXPECT_EQ (from, band.puckPosition()); // a new lane: the puck is where its blend is
    s.lane.layerMix = { 0.0f, 1.0f, 0.0f };
    band.setLane (&s.lane, 0, "SNARE");
    const auto to = band.puckPosition();
    ASSERT_GT (from.getDistanceFrom (to), 40.0f);
    EXPECT_EQ (band.shownPuck(), from) << "the puck jumped";

    struct Case
    {
        int ms;
        float share; // of the way left after the step
    };
    auto left = from.getDistanceFrom (to);
    for (const Case c : { Case { 16, std::exp (-16.0f / 32.0f) }, Case { 0, 1.0f }, Case { 32, std::exp (-1.0f) } })
    {
        SCOPED_TRACE (c.ms);
        band.tick (c.ms);
        const float now = band.shownPuck().getDistanceFrom (to);
        EXPECT_NEAR (now, left * c.share, 0.02f);
        left = now;
    }
    for (int i = 0; i < 30; ++i)
        band.tick (16);
    EXPECT_EQ (band.shownPuck(), to);

    // Hovering the blend lights the puck up to 0.12.
    const auto at = to - band.getPosition().toFloat();
    band.mouseMove (test::mouseAt (band, at));
    for (int i = 0; i < 40; ++i)
        band.tick (16);
    EXPECT_NEAR (band.shownPuckGlow(), 0.12f, 1.0e-6f);
    band.mouseExit (test::mouseAt (band, juce::Point<float> (2.0f, 2.0f)));
    for (int i = 0; i < 40; ++i)
        band.tick (16);
    EXPECT_EQ (band.shownPuckGlow(), 0.0f);
}

TEST (SoundBandMotion, ARowThatMovesUpSlidesIntoItsPlace)
{
    Scene s;
    auto& band = s.band;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (band.rowOffset (k), 0.0f);
    // Layer B goes: C's row moves from the third place to the second.
    s.lane.layerOn[0] = false;
    band.setLane (&s.lane, 0, "SNARE");
    EXPECT_FLOAT_EQ (band.rowOffset (2), 34.0f);
    EXPECT_EQ (band.rowOffset (0), 0.0f);
    float expected = 34.0f;
    for (int t = 0; t < 4; ++t)
    {
        band.tick (0); // the slide steps per tick, not per millisecond
        expected *= 0.74f;
        EXPECT_NEAR (band.rowOffset (2), expected, 1.0e-3f);
    }
    for (int t = 0; t < 60; ++t)
        band.tick (16);
    EXPECT_EQ (band.rowOffset (2), 0.0f);

    // The painted row follows the slide: its letter badge is lower while it slides.
    s.lane.layerOn[0] = true;
    band.setLane (&s.lane, 0, "SNARE");
    s.lane.layerOn[0] = false;
    band.setLane (&s.lane, 0, "SNARE");
    const auto sliding = test::snapshot (band);
    for (int t = 0; t < 80; ++t)
        band.tick (16);
    const auto settled = test::snapshot (band);
    const auto badge = SoundBand::layerRowBounds (1).translated (0, -470);
    EXPECT_FALSE (test::samePixels (sliding.getClippedImage (badge), settled.getClippedImage (badge)));
}
