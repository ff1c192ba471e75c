// The zoom bar under the wave in the real editor: its two ends dragged zoom the wave, its body
// dragged or wheeled scrolls it, a double click shows the whole sound again, and the hover
// line names each part.
#include <gtest/gtest.h>
#include "SoundBandRig.h"

using namespace dusker;
using Rig = dusker::test::SoundBandRig;

TEST (EditorZoomBar, DraggingItsEndsZoomsAndItsBodyScrolls)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    rig.show (0);
    auto& band = rig.band();
    juce::String help;
    band.onHoverText = [&help] (const juce::String& t) { help = t; };
    const auto bar = SoundBand::zoomBarBounds();
    const float w = bar.getWidth();
    ASSERT_EQ (band.shownViewWidth(), 1.0);
    const auto end = band.zoomBarHandle (true).getCentre();
    EXPECT_FLOAT_EQ (end.x, bar.getRight());
    band.mouseMove (rig.at (end));
    EXPECT_EQ (help, "DRAG TO ZOOM");
    EXPECT_EQ (band.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor));

    // The end to the bar's middle: half the sound shows; the start to a tenth: 0.1 .. 0.5.
    rig.drag (end, end.translated (-0.5f * w, 0.0f));
    EXPECT_NEAR (band.shownViewStart(), 0.0, 1.0e-6);
    EXPECT_NEAR (band.shownViewWidth(), 0.5, 1.0e-4);
    const auto start = band.zoomBarHandle (false).getCentre();
    rig.drag (start.translated (2.0f, 0.0f), start.translated (2.0f + 0.1f * w, 0.0f));
    EXPECT_NEAR (band.shownViewStart(), 0.1, 1.0e-4);
    EXPECT_NEAR (band.shownViewWidth(), 0.4, 1.0e-4);
    // The wave follows: a tenth of the sound now lies on the wave's left edge.
    EXPECT_NEAR (band.xOfFraction (0.1), band.waveRect().getX(), 1.0e-3f);

    // The body: a tenth of the bar to the right scrolls by a tenth; it stops at the end.
    const juce::Point<float> body { bar.getX() + 0.3f * w, bar.getCentreY() };
    band.mouseMove (rig.at (body));
    EXPECT_EQ (help, "DRAG TO SCROLL WAVEFORM");
    rig.drag (body, body.translated (0.1f * w, 0.0f));
    EXPECT_NEAR (band.shownViewStart(), 0.2, 1.0e-4);
    EXPECT_NEAR (band.shownViewWidth(), 0.4, 1.0e-4);
    rig.drag (body, body.translated (w, 0.0f));
    EXPECT_NEAR (band.shownViewStart(), 0.6, 1.0e-4);

    // The wheel over the bar scrolls too, the other way from over the wave.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -0.25f;
    band.mouseWheelMove (rig.at (body), wheel);
    EXPECT_NEAR (band.shownViewStart(), 0.5, 1.0e-4);

    // An end dragged past the other stops at the narrowest view.
    const auto endNow = band.zoomBarHandle (true).getCentre();
    rig.drag (endNow, { bar.getX() - 20.0f, endNow.y });
    EXPECT_NEAR (band.shownViewStart(), 0.5, 1.0e-4);
    EXPECT_GT (band.shownViewWidth(), 0.0);
    EXPECT_LT (band.shownViewWidth(), 0.01);

    band.mouseDoubleClick (rig.at (body));
    EXPECT_EQ (band.shownViewStart(), 0.0);
    EXPECT_EQ (band.shownViewWidth(), 1.0);
}
