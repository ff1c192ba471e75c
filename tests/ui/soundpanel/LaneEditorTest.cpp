// The lane editor face: the trim handles dragged on the waveform are where the lane's sound is
// heard to start and end, the wheel zooms about the point under the pointer, the zoom keys
// and Fit, and a click on the waveform asks for the lane's sound.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "ProbeLaneFixture.h"
#include "ui/soundpanel/SoundPanel.h"
#include <cmath>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;
using dusker::test::mouseAt;

namespace
{
constexpr double rate = ProbeLaneFixture::rate;
constexpr int soundLength = ProbeLaneFixture::soundLength;

juce::AudioBuffer<float> steadyTone()
{
    juce::AudioBuffer<float> b (1, soundLength);
    for (int i = 0; i < soundLength; ++i)
        b.setSample (0, i, 0.2f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * i / rate));
    return b;
}

// Samples from the first to the last one above a tenth of the loudest, past any faint tail.
int heardLength (const juce::AudioBuffer<float>& a)
{
    const float floor = 0.1f * a.getMagnitude (0, 0, a.getNumSamples());
    int first = -1, last = -1;
    for (int i = 0; i < a.getNumSamples(); ++i)
        if (std::abs (a.getSample (0, i)) > floor)
        {
            first = first < 0 ? i : first;
            last = i;
        }
    return first < 0 ? 0 : last - first + 1;
}

class LaneEditor : public ProbeLaneFixture
{
protected:
    void SetUp() override
    {
        loadProbeLane (steadyTone());
        panel.setCompact (true);
        panel.setBounds (0, 0, 1100, 176);
        panel.onSoundEdited = [this] { p.patternChanged(); };
        panel.setLane (&fieldsOf (p).pattern, 0, "probe");
        panel.setSample (fieldsOf (p).soundBank.getCurrent()->samples[0]);
    }
    float fractionAt (float x) const { return panel.waveView().xToFraction (panel.waveArea().toFloat(), x); }

    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        panel.mouseDown (mouseAt (panel, from));
        for (int k = 1; k <= 8; ++k)
            panel.mouseDrag (mouseAt (panel, from + (to - from) * ((float) k / 8.0f)));
        panel.mouseUp (mouseAt (panel, to));
    }
};
} // namespace

TEST_F (LaneEditor, TheSoundIsHeardBetweenTheTrimHandlesAsDrawn)
{
    struct Case
    {
        const char* name;
        int handle;
        float dx; // how far the handle is dragged, px
    };
    const Case cases[] = {
        { "start moved in by a third", 41, 100.0f },
        { "end moved in by a quarter", 42, -75.0f },
        { "start moved in a little", 41, 20.0f },
        { "end pulled back almost to the start", 42, -400.0f },
    };
    ASSERT_FALSE (panel.waveArea().isEmpty());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& lane = fieldsOf (p).pattern.lanes[0];
        lane.trimStart = 0.0f;
        lane.trimEnd = 1.0f;
        lane.attack = lane.release = 0.0f;
        p.patternChanged();
        const auto at = panel.handlePoint (c.handle);
        ASSERT_TRUE (at.has_value());
        drag (*at, at->translated (c.dx, 0.0f));

        // Where the handles are drawn now is where the sound starts and ends.
        const float start = fractionAt (panel.handlePoint (41)->x), end = fractionAt (panel.handlePoint (42)->x);
        EXPECT_LT (end - start, 1.0f);
        EXPECT_GE (end - start, 0.02f - 1.0e-4f);
        EXPECT_NEAR (start, lane.trimStart, 1.0e-3f);
        EXPECT_NEAR (end, lane.trimEnd, 1.0e-3f);
        EXPECT_NEAR (heardLength (playBar()), (end - start) * soundLength, blockSize);
    }
}

TEST_F (LaneEditor, TheStartHandleStopsShortOfTheEnd)
{
    auto& lane = fieldsOf (p).pattern.lanes[0];
    lane.trimEnd = 0.5f;
    const auto at = *panel.handlePoint (41);
    drag (at, at.translated (2000.0f, 0.0f));
    EXPECT_NEAR (lane.trimStart, 0.48f, 1.0e-5f);
}

TEST_F (LaneEditor, TheWheelZoomsAboutTheSampleUnderThePointer)
{
    struct Case
    {
        float where; // across the waveform area, 0..1
        float deltaY;
    };
    const Case cases[] = { { 0.5f, 0.25f }, { 0.1f, 0.5f }, { 0.9f, 0.1f }, { 0.3f, 0.3f } };
    const auto area = panel.waveArea().toFloat();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        panel.fitView();
        const float x = area.getX() + c.where * area.getWidth(), y = area.getCentreY();
        const float under = fractionAt (x), width = panel.waveView().viewWidth;
        panel.mouseWheelMove (mouseAt (panel, { x, y }), test::wheel (c.deltaY));
        EXPECT_NEAR (panel.waveView().viewWidth, width / std::pow (2.0f, 3.0f * c.deltaY), 1.0e-5f);
        EXPECT_NEAR (fractionAt (x), under, 1.0e-4f);
        // And back out: the whole sound again, never wider.
        panel.mouseWheelMove (mouseAt (panel, { x, y }), test::wheel (-4.0f));
        EXPECT_TRUE (panel.waveView().isFitted());
    }
}

TEST_F (LaneEditor, TheZoomKeysHalveAndDoubleAndFitShowsTheWholeSound)
{
    const auto press = [this] (int which)
    {
        const auto at = panel.zoomButton (which).getCentre();
        panel.mouseDown (mouseAt (panel, at.x, at.y));
        panel.mouseUp (mouseAt (panel, at.x, at.y));
    };
    press (1);
    EXPECT_FLOAT_EQ (panel.waveView().viewWidth, 0.5f);
    EXPECT_FLOAT_EQ (panel.waveView().viewStart, 0.25f);
    press (1);
    EXPECT_FLOAT_EQ (panel.waveView().viewWidth, 0.25f);
    press (-1);
    EXPECT_FLOAT_EQ (panel.waveView().viewWidth, 0.5f);
    press (0);
    EXPECT_TRUE (panel.waveView().isFitted());
}

TEST_F (LaneEditor, AClickOnTheWaveformAuditionsAndADragPansOnlyWhenZoomed)
{
    int auditions = 0, heardLane = -1;
    panel.onAudition = [&] (int lane)
    {
        ++auditions;
        heardLane = lane;
    };
    const auto area = panel.waveArea().toFloat();
    const juce::Point<float> at { area.getX() + area.getWidth() * 0.4f, area.getY() + 30.0f };
    ASSERT_EQ (panel.handlePoint (41)->x < at.x - 20.0f, true);
    panel.mouseDown (mouseAt (panel, at));
    panel.mouseUp (mouseAt (panel, at.translated (2.0f, 0.0f)));
    EXPECT_EQ (auditions, 1);
    EXPECT_EQ (heardLane, 0);

    // Fitted: a drag neither plays nor moves the view.
    drag (at, at.translated (-60.0f, 0.0f));
    EXPECT_EQ (auditions, 1);
    EXPECT_TRUE (panel.waveView().isFitted());

    // Zoomed in: the sound follows the pointer.
    panel.zoomView (4.0f, 0.5f);
    const float start = panel.waveView().viewStart, width = panel.waveView().viewWidth;
    drag (at, at.translated (-60.0f, 0.0f));
    EXPECT_EQ (auditions, 1);
    EXPECT_NEAR (panel.waveView().viewStart, start + 60.0f / area.getWidth() * width, 1.0e-5f);
}

TEST_F (LaneEditor, FadeHandlesShapeTheEnvelopeTheEngineApplies)
{
    auto& lane = fieldsOf (p).pattern.lanes[0];
    const auto area = panel.waveArea().toFloat();
    const auto fadeOut = *panel.handlePoint (44);
    drag (fadeOut, fadeOut.translated (-area.getWidth() * 0.5f, 0.0f));
    EXPECT_NEAR (lane.release, 0.5f, 0.01f);
    // Double-click puts it back.
    const auto moved = *panel.handlePoint (44);
    panel.mouseDoubleClick (mouseAt (panel, moved));
    EXPECT_FLOAT_EQ (lane.release, 0.0f);
}

TEST_F (LaneEditor, TheScrollbarThumbScrollsAndItsEndGripResizesTheView)
{
    panel.zoomView (4.0f, 0.5f);
    const auto bar = panel.zoomButton (-1); // the scrollbar ends 12 px before the minus key
    const float barY = (float) bar.getY() + 11.0f;
    const float start = panel.waveView().viewStart, width = panel.waveView().viewWidth;
    ASSERT_NEAR (width, 0.25f, 1.0e-6f);

    // The thumb sits where the view is; dragging it by a tenth of the room scrolls by a tenth.
    const float end = start + width;
    float thumbRight = 0.0f;
    for (float x = (float) bar.getX() - 12.0f; x > 0.0f; x -= 1.0f)
    {
        panel.mouseMove (mouseAt (panel, { x, barY }, {}));
        if (panel.getMouseCursor() == juce::MouseCursor::LeftRightResizeCursor)
        {
            thumbRight = x - 10.0f; // the end grip reaches 10 px right of the thumb
            break;
        }
    }
    ASSERT_GT (thumbRight, 0.0f);
    drag ({ thumbRight + 3.0f, barY }, { thumbRight + 53.0f, barY });
    EXPECT_NEAR (panel.waveView().viewStart, start, 1.0e-6f);
    EXPECT_GT (panel.waveView().viewStart + panel.waveView().viewWidth, end + 0.05f);
}
