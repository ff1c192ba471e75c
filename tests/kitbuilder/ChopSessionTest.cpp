/*
 * Drives a KitBuilderService through a whole chop session, from detecting strokes in a recording
 * to turning them into sounds. Each test gets a new service and one take recorded from a sox-made
 * wave file, whose known stroke times give the expected chop positions. Edits act on the session
 * the service holds, and the tests read it back through a reference that follows those edits. The
 * session ends when the chops are applied or when the sound under it changes, while filing single
 * chops leaves it open.
 */
#include "OutsideReader.h"
#include "TempFolder.h"
#include "kitbuilder/KitBuilderService.h"
#include "kitbuilder/KitNaming.h"
#include "processor/BuiltSoundRender.h"
#include <gtest/gtest.h>

namespace dusker::kit
{
namespace
{
struct Chops : ::testing::Test
{
    void SetUp() override
    {
        KitBuilderSetup setup;
        setup.render = renderBuiltSound;
        setup.startTimer = false;
        service = std::make_unique<KitBuilderService> (temp.path().getChildFile ("Built Kits"), KitBuilderHooks {}, setup);
        service->startNew ({});
        // Three strokes 0.5 s apart, made by sox.
        train = temp.path().getChildFile ("train.wav");
        // Each pass is 0.2 s of silence, a 0.03 s tone and 0.27 s of silence, 0.5 s in all.
        // "repeat 2" plays it two more times, so the strokes start at 0.2, 0.7 and 1.2 s.
        const auto run = testsupport::runTool ("sox", { "-n", "-r", "48000", "-b", "24", train.getFullPathName(), "synth",
                                                        "0.03", "sine", "300", "vol", "0.6", "pad", "0.2", "0.27",
                                                        "repeat", "2" });
        // A fatal failure in SetUp keeps the test body from running, so a missing sox shows up
        // here with its output.
        ASSERT_EQ (run.exitCode, 0u) << run.output;
        soundId = service->addTakeFrom (train, "TRAIN");
        ASSERT_TRUE (soundId.isNotEmpty());
    }

    // Declared before the service, so it is destroyed after it and outlives the service that uses
    // its folder.
    testsupport::TempFolder temp;
    std::unique_ptr<KitBuilderService> service;
    juce::File train;
    juce::String soundId;
};

TEST_F (Chops, DetectAdjustAndSplit)
{
    ASSERT_EQ (service->detectChops (soundId, 0), 3);
    const auto& s = service->getChopSession();
    EXPECT_TRUE (s.active);
    // 10 ms at 48000 Hz.
    EXPECT_EQ (s.minimumLength(), 480);
    // The strokes are expected at samples 9600, 33600 and 57600, each within 12 ms, or 576
    // samples.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR (s.chops[(size_t) k].start, (0.2 + 0.5 * k) * 48000, 0.012 * 48000) << k;

    // An end pulled below start + 10 ms sits at start + 10 ms; one pushed past the next chop stops there.
    const auto c0 = s.chops[0];
    // c0 is a copy, so its start stays fixed while the session's own chop changes. The asked
    // length of 10 samples is under the minimum of 480.
    ASSERT_TRUE (service->moveChop (0, c0.start, c0.start + 10));
    EXPECT_EQ (s.chops[0].end, c0.start + 480);
    ASSERT_TRUE (service->moveChop (0, c0.start, s.chops[1].start + 5000));
    EXPECT_EQ (s.chops[0].end, s.chops[1].start);
    EXPECT_FALSE (service->moveChop (7, 0, 100));

    // A chop starting inside another is refused; a reversed range is taken in order.
    EXPECT_EQ (service->addChop (s.chops[1].start + 10, s.chops[1].start + 2000), -1);
    // Both bounds are taken before the insert, because the new chop becomes number 2 and moves the
    // former number 2 to 3.
    const int gapStart = s.chops[1].end + 100, gapEnd = s.chops[2].start - 100;
    EXPECT_EQ (service->addChop (gapEnd, gapStart), 2);
    EXPECT_EQ (s.count(), 4);
    EXPECT_EQ (s.chops[2].start, gapStart);
    EXPECT_TRUE (service->removeChop (2));
    EXPECT_EQ (s.count(), 3);
    EXPECT_GE (service->chopPeak (0), 1.0f);

    const int takesBefore = service->getProject().takes;
    // The repeated index counts once and the order given does not matter: chops 0 and 2 come out
    // in that order.
    EXPECT_EQ (service->applyChops ({ 2, 0, 2 }), 2);
    EXPECT_EQ (service->getUndoSteps().back().label, "SPLIT INTO 2 SOUNDS");
    EXPECT_FALSE (service->getChopSession().active);
    const auto& p = service->getProject();
    // Both results take a new number, although the first one keeps the id of the sound that was
    // split.
    EXPECT_EQ (p.takes, takesBefore + 2);
    const auto takes = p.soundsIn (takesId);
    ASSERT_EQ (takes.size(), 2u);
    EXPECT_EQ (takes[0]->id, soundId);
    EXPECT_EQ (takes[0]->label[0], "TAKE " + twoDigits (takesBefore + 1));
    EXPECT_EQ (takes[1]->label[0], "TAKE " + twoDigits (takesBefore + 2));
    EXPECT_TRUE (takes[1]->asIs);
    ASSERT_NE (service->layerSample (*takes[1], 0), nullptr);
    // The limit is 12000 samples. From the last stroke's start to the end of the file there are
    // about 14400, so part of the silent tail must be gone too.
    EXPECT_LT (service->layerSample (*takes[1], 0)->buffer.getNumSamples(), 48000 / 4); // the last stroke alone
}

TEST_F (Chops, FilingAndStaleSessions)
{
    ASSERT_EQ (service->detectChops (soundId, 0), 3);
    // Indexes count from 0 and labels from 1, so index 1 reads CHOP 2.
    const auto ids = service->fileChops ({ 1 }, "kicks", 0, {});
    ASSERT_EQ (ids.size(), 1);
    EXPECT_EQ (service->getUndoSteps().back().label, "CHOP 2 TO KICKS");
    EXPECT_EQ (service->getProject().findSound (ids[0])->category, "kicks");
    EXPECT_EQ (service->getChopSession().chops[1].filedInto, ids[0]);
    EXPECT_TRUE (service->getChopSession().active); // more chops can still be filed

    // Into a sound that already has a recording, or two chops into one sound: nothing.
    EXPECT_TRUE (service->fileChops ({ 0 }, {}, 0, ids[0]).isEmpty());
    // This take has no recording, so the refusal that follows comes from giving two chops to one
    // sound, not from an occupied layer.
    const auto blank = service->addTake();
    EXPECT_TRUE (service->fileChops ({ 0, 2 }, {}, 0, blank).isEmpty());
    EXPECT_TRUE (service->fileChops ({ 0 }, takesId, 0, {}).isEmpty());
    EXPECT_EQ (service->fileChops ({ 0, 2 }, "snares", 0, {}).size(), 2);
    EXPECT_EQ (service->getUndoSteps().back().label, "2 CHOPS TO SNARES");

    // The layer changed under the session: its chops no longer match.
    ASSERT_EQ (service->dropFiles ({ train.getFullPathName() }, {}, soundId, 0).size(), 1);
    // The dropped file is the very one the take was made from, so even a layer replaced by the
    // same recording ends the session.
    EXPECT_EQ (service->applyChops ({ 0, 1 }), 0);
    EXPECT_EQ (service->getNotice(), KitBuilderService::soundChanged);
    EXPECT_FALSE (service->getChopSession().active);
}
} // namespace
} // namespace dusker::kit
