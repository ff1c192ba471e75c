// The envelope's flags on the wave in the real editor: dragging the attack flag sets ATTACK by
// the share of the played region the pointer travelled, the release flag likewise from the
// end; the two never cross, the ENVELOPE dials read the new values, the audition plays the
// slower attack, and one undo step a drag brings the values back.
#include <gtest/gtest.h>
#include "SoundBandRig.h"
#include "ProcessorFields.h"

using namespace dusker;
using Rig = dusker::test::SoundBandRig;

TEST (EditorEnvelopeHandles, DraggingTheFlagsSetsAttackAndReleaseAsDrawnAndTheAuditionFollows)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    rig.soloHit (0);
    rig.show (0);
    auto& band = rig.band();
    auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
    ASSERT_EQ (lane.masterAttack, 0.0f);
    ASSERT_EQ (lane.masterRelease, 0.0f);
    const auto wave = band.waveRect();

    // The attack flag sits on the trim start at the wave's top, the release flag on its end.
    const auto attack = band.envelopeHandleAt (true), release = band.envelopeHandleAt (false);
    EXPECT_FLOAT_EQ (attack.x, wave.getX());
    EXPECT_FLOAT_EQ (release.x, wave.getRight());
    EXPECT_FLOAT_EQ (attack.y, wave.getY());
    juce::String help;
    band.onHoverText = [&help] (const juce::String& t) { help = t; };
    band.mouseMove (rig.at (attack.translated (-3.0f, -7.0f)));
    EXPECT_EQ (help, "ADJUST ATTACK TIME");
    band.mouseMove (rig.at (release.translated (3.0f, -7.0f)));
    EXPECT_EQ (help, "ADJUST RELEASE TIME");

    const auto before = rig.playLoop();
    const int start = Rig::firstHeard (before);
    ASSERT_GE (start, 0);
    const int steps = fieldsOf (rig.p()).undoHistory.undoCount();

    // 30 % of the wave's width to the right.
    const float travel = 0.3f * wave.getWidth();
    rig.drag (attack.translated (-3.0f, -7.0f), attack.translated (-3.0f + travel, -7.0f));
    EXPECT_NEAR (lane.masterAttack, 0.3f, 1.0f / wave.getWidth());
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 1);
    EXPECT_NEAR (band.envelopeHandleAt (true).x, wave.getX() + travel, 1.0f);
    EXPECT_EQ (band.paramValueText (3, band.parameterValue (3)), band.paramValueText (3, lane.masterAttack));

    // Heard: the first hundredth of the sound now starts from silence.
    const auto after = rig.playLoop();
    const int n = juce::jmax (48, before.getNumSamples() / 200);
    EXPECT_LT (after.getMagnitude (0, start, n), 0.5f * before.getMagnitude (0, start, n));

    // The release flag dragged past the attack flag stops where the two meet.
    const auto releaseNow = band.envelopeHandleAt (false);
    rig.drag (releaseNow.translated (3.0f, -7.0f), { wave.getX() + 5.0f, releaseNow.y - 7.0f });
    EXPECT_NEAR (lane.masterRelease, 1.0f - lane.masterAttack, 1.0e-5f);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 2);

    rig.p().undo();
    rig.p().undo();
    rig.tick();
    EXPECT_EQ (lane.masterAttack, 0.0f);
    EXPECT_EQ (lane.masterRelease, 0.0f);
    EXPECT_FLOAT_EQ (band.envelopeHandleAt (true).x, wave.getX());

}
