// The mix picture of a stopped loop follows each edit without playing: a lane muted on its
// strip goes flat, a fader pulled down shrinks its lane, a solo leaves only its lane, and
// nothing changes while nothing does.
#include "MixerTab.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Values lie lane after lane, columns * 2 floats each, so lane 1 starts at columns * 2. The peak
// starts from zero, and a flat lane gives exactly 0. The lane must be below laneCount.
float laneHeight (const WavePicture& w, int lane)
{
    float peak = 0.0f;
    for (int c = 0; c < WavePicture::columns * 2; ++c)
        peak = juce::jmax (peak, w.values[(size_t) (lane * WavePicture::columns * 2 + c)]);
    return peak;
}
} // namespace

TEST (StoppedMixPicture, AnEditWhileStoppedRedrawsThePicture)
{
    test::EditorRig rig;
    // Set before the roll, so that the pattern and the heights measured from it stay the same from
    // run to run.
    rig.ed().patternSection().loopRoller().nextSeed = [] { return 0x5eed0001ull; };
    test::rollAndOpenMixer (rig);
    auto& p = rig.p();
    p.setPlaying (false);
    rig.block();
    rig.tick (10.0);
    rig.tick (10.0);
    ASSERT_FALSE (fieldsOf (p).clock.displayPlaying.load());
    const auto& bar = rig.ed().mixerSection().autoMixBar();
    ASSERT_TRUE (bar.picture.usable());
    ASSERT_GE (bar.picture.laneCount, 2);
    const float first = laneHeight (bar.picture, 0), second = laneHeight (bar.picture, 1);
    ASSERT_GT (first, 0.0f) << "a stopped loop is drawn from its hits";
    ASSERT_GT (second, 0.0f);
    // A copy, because bar.picture is a reference and shows whatever the latest tick has drawn.
    const auto still = bar.picture.values;
    rig.tick (10.0);
    EXPECT_EQ (bar.picture.values, still);

    auto& mixer = rig.ed().mixerSection().mixerPanel();
    const auto mute = mixer.stripLayouts()[0].muteKey.getCentre();
    mixer.mouseDown (test::mouseAt (mixer, mute.x, mute.y));
    mixer.mouseUp (test::mouseAt (mixer, mute.x, mute.y));
    ASSERT_TRUE (fieldsOf (p).pattern.lanes[0].muted);
    rig.tick (10.0);
    EXPECT_FLOAT_EQ (laneHeight (bar.picture, 0), 0.0f) << "the muted lane is flat";
    // Lane 1 must keep its height exactly: muting a neighbour may not rescale the lanes that
    // remain.
    EXPECT_FLOAT_EQ (laneHeight (bar.picture, 1), second);

    const auto fader = mixer.stripLayouts()[1].fader.getCentre();
    mixer.mouseDown (test::mouseAt (mixer, fader.x, fader.y));
    // Screen y grows downwards, so 40 px more pulls the fader down. The check leaves a margin and
    // asks for a loss of over a tenth.
    mixer.mouseDrag (test::mouseAt (mixer, fader.x, fader.y + 40));
    mixer.mouseUp (test::mouseAt (mixer, fader.x, fader.y + 40));
    rig.tick (10.0);
    EXPECT_LT (laneHeight (bar.picture, 1), second * 0.9f) << "the pulled fader shrinks its lane";

    // With one lane soloed only that lane is drawn.
    const auto solo = mixer.stripLayouts()[1].soloKey.getCentre();
    mixer.mouseDown (test::mouseAt (mixer, solo.x, solo.y));
    mixer.mouseUp (test::mouseAt (mixer, solo.x, solo.y));
    ASSERT_TRUE (fieldsOf (p).pattern.lanes[1].solo);
    rig.tick (10.0);
    EXPECT_GT (laneHeight (bar.picture, 1), 0.0f);
    // Lane 0 is still muted from the earlier step, so its flatness would say nothing about the
    // solo. The check therefore starts at lane 2.
    for (int j = 2; j < bar.picture.laneCount; ++j)
        EXPECT_FLOAT_EQ (laneHeight (bar.picture, j), 0.0f) << j;
    EXPECT_FALSE (fieldsOf (p).clock.displayPlaying.load());
}
