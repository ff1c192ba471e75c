// The bend dots of a shaped layer's envelope in the real editor: each sits half way along its
// ramp on the envelope line, a drag up bends the ramp (120 px for the whole range) and the
// rendered hit's attack follows the bent curve; a double click straightens it again.
#include <gtest/gtest.h>
#include "SoundBandRig.h"
#include "processor/engine/Voice.h"
#include "ProcessorFields.h"

using namespace dusker;
using Rig = dusker::test::SoundBandRig;

TEST (EditorEnvelopeBends, DraggingTheBendDotsBendsTheRampsAsHeard)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    rig.soloHit (0);
    rig.show (0);
    auto& band = rig.band();
    auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
    // Shape layer A, whose attack runs over its first 40 ms.
    rig.click (SoundBand::layerRowBounds (0).toFloat().getCentre());
    ASSERT_EQ (band.shownLayer(), 0);
    const auto* kick = fieldsOf (rig.p()).soundBank.getCurrent()->samples[0].get();
    ASSERT_NE (kick, nullptr);
    const double seconds = kick->buffer.getNumSamples() / kick->sampleRate;
    auto shape = lane.layerShape (0);
    shape.attack = (float) (0.04 / seconds);
    shape.release = 0.3f;
    lane.setLayerShape (0, shape);
    rig.p().patternChanged();
    rig.tick();
    ASSERT_TRUE (band.curveHandleShown (true)) << "the 40 ms attack spans " << band.waveRect().getWidth() * shape.attack << " px";
    ASSERT_TRUE (band.curveHandleShown (false));

    // Straight, the dot sits at half height half way along the ramp.
    const auto wave = band.waveRect();
    const auto dot = band.curveHandlePoint (true);
    EXPECT_NEAR (dot.x, wave.getX() + wave.getWidth() * shape.attack * 0.5f, 0.01f);
    EXPECT_NEAR (dot.y, wave.getCentreY() - 0.25f * wave.getHeight(), 0.01f);
    juce::String help;
    band.onHoverText = [&help] (const juce::String& t) { help = t; };
    band.mouseMove (rig.at (dot.translated (3.0f, 3.0f)));
    EXPECT_EQ (help, "BEND ATTACK CURVE");
    EXPECT_EQ (band.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    band.mouseMove (rig.at (band.curveHandlePoint (false)));
    EXPECT_EQ (help, "BEND RELEASE CURVE");

    const auto straight = rig.playLoop();
    const int steps = fieldsOf (rig.p()).undoHistory.undoCount();

    // 60 px up: the attack curve from 0.5 to 1, the rise x^4.
    rig.drag (dot, dot.translated (0.0f, -60.0f));
    EXPECT_FLOAT_EQ (lane.layerShape (0).attackCurve, 1.0f);
    EXPECT_EQ (help, "ATTACK CURVE: 100%");
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 1);
    EXPECT_NEAR (band.curveHandlePoint (true).y, wave.getCentreY() - bendCurve (0.5f, 1.0f) * 0.5f * wave.getHeight(), 0.01f);

    // Heard: over the first 20 ms each sample is the straight one times x^4 / x.
    const auto bent = rig.playLoop();
    const int start = Rig::firstHeard (straight, 1.0e-6f);
    ASSERT_GE (start, 0);
    const double rise = 0.04 * 48000.0;
    int compared = 0;
    for (int i = 1; i < 960; ++i)
    {
        const float s = straight.getSample (0, start + i);
        if (std::abs (s) < 1.0e-3f)
            continue;
        const float x = (float) (i / rise);
        EXPECT_NEAR (bent.getSample (0, start + i) / s, bendCurve (x, 1.0f) / x, 0.02f) << "at " << i;
        ++compared;
    }
    EXPECT_GT (compared, 300);

    // The release dot 30 px down: 0.25; Shift makes 60 px a quarter of that travel's worth.
    const auto releaseDot = band.curveHandlePoint (false);
    rig.drag (releaseDot, releaseDot.translated (0.0f, 30.0f));
    EXPECT_FLOAT_EQ (lane.layerShape (0).releaseCurve, 0.25f);
    EXPECT_EQ (help, "RELEASE CURVE: 25%");
    const auto moved = band.curveHandlePoint (false);
    band.mouseMove (rig.at (moved));
    band.mouseDown (rig.at (moved, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    band.mouseDrag (rig.at (moved.translated (0.0f, -60.0f), juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    band.mouseUp (rig.at (moved.translated (0.0f, -60.0f)));
    rig.tick();
    EXPECT_FLOAT_EQ (lane.layerShape (0).releaseCurve, 0.375f);

    // A double click straightens the attack; undo brings its bend back.
    band.mouseDoubleClick (rig.at (band.curveHandlePoint (true)));
    rig.tick();
    EXPECT_FLOAT_EQ (lane.layerShape (0).attackCurve, 0.5f);
    rig.p().undo();
    rig.tick();
    EXPECT_FLOAT_EQ (lane.layerShape (0).attackCurve, 1.0f);
}

TEST (EditorEnvelopeBends, NoDotsForTheWholeLaneOrARampUnder14Px)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    rig.show (0);
    auto& band = rig.band();
    auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
    lane.masterAttack = 0.4f;
    rig.p().patternChanged();
    rig.tick();
    ASSERT_EQ (band.shownLayer(), -1);
    EXPECT_FALSE (band.curveHandleShown (true));
    rig.click (SoundBand::layerRowBounds (0).toFloat().getCentre());
    auto shape = lane.layerShape (0);
    shape.attack = 13.0f / band.waveRect().getWidth();
    shape.release = 15.0f / band.waveRect().getWidth();
    lane.setLayerShape (0, shape);
    rig.p().patternChanged();
    rig.tick();
    EXPECT_FALSE (band.curveHandleShown (true));
    EXPECT_TRUE (band.curveHandleShown (false));
}
