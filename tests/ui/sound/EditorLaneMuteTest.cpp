// The lane header's mute dot in the real editor: a click mutes the shown lane (its hit is no
// longer heard), the hover line says what the next click does, and undo brings the lane back.
#include <gtest/gtest.h>
#include "SoundBandRig.h"
#include "ProcessorFields.h"

using namespace dusker;
using Rig = dusker::test::SoundBandRig;

TEST (EditorLaneMute, TheMuteDotMutesTheLaneAsHeard)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    rig.soloHit (0);
    rig.show (0);
    auto& band = rig.band();
    const auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
    juce::String help;
    band.onHoverText = [&help] (const juce::String& t) { help = t; };
    const auto dot = SoundBand::laneMuteBox().getCentre();
    band.mouseMove (rig.at (dot));
    EXPECT_EQ (help, "MUTE LANE");
    ASSERT_GT (rig.playLoop().getMagnitude (0, 0, 24000), 0.05f);

    rig.click (dot);
    EXPECT_TRUE (lane.muted);
    EXPECT_LT (rig.playLoop().getMagnitude (0, 0, 24000), 1.0e-6f);
    band.mouseMove (rig.at (dot.translated (0.0f, 40.0f)));
    band.mouseMove (rig.at (dot));
    EXPECT_EQ (help, "UNMUTE LANE");
    // The title beside the dot still shapes the whole lane rather than muting it.
    rig.click ({ 120.0f, 487.0f });
    EXPECT_TRUE (lane.muted);

    rig.p().undo();
    rig.tick();
    EXPECT_FALSE (lane.muted);
    EXPECT_GT (rig.playLoop().getMagnitude (0, 0, 24000), 0.05f);
}
