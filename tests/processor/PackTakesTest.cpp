/*
 * Checks how the processor opens takes that arrive in a pack and how it previews a pack's rendered
 * audio. The first test writes a pack folder to disk, opens its take by index and looks at what
 * became of each lane's sample reference, then tries indexes and a file that must be refused. The
 * second drives the preview, whose answer comes through a callback, so the test has to run the
 * message loop before it can look at the player's state.
 */
#include <gtest/gtest.h>
#include "ProcessorTestSupport.h"
#include "TempDataRoot.h"
#include "TempFolder.h"
#include "core/LaneFactory.h"
#include "export/SavedTakes.h"
#include "export/WavWriter.h"
#include "processor/DuskerProcessor.h"
#include "ProcessorFields.h"

using namespace dusker;

TEST (PackTakes, AReceivedTakePlaysOnlyThePacksOwnSoundsAndThisLibrary)
{
    test::TempDataRoot root;
    dusker::testsupport::TempFolder temp;
    DuskerProcessor p;

    // The sender's take: a path on the sender's machine, the pack's own sound, and a
    // reference to a sound the pack does not carry.
    Take sent;
    // Each lane stands for one kind of reference: a path outside the pack, a sound the pack lists,
    // and a pack id that has no entry in pack.sounds.
    sent.pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare), makeLane (Role::closedHat) };
    sent.pattern.lanes[0].sample.isExternal = true;
    sent.pattern.lanes[0].sample.externalPath = "/etc/passwd";
    sent.pattern.lanes[1].sample.packId = "takepack";
    sent.pattern.lanes[1].sample.sampleId = "1";
    sent.pattern.lanes[2].sample.packId = "takepack";
    sent.pattern.lanes[2].sample.sampleId = "0";
    sent.pattern.lanes[2].matches[0].kind = "closedHat";

    takepack::Pack pack;
    pack.folder = temp.path().getChildFile ("pack1");
    pack.name = "Beats";
    pack.takes.push_back ({ "Sent take", "Tolva/takes/01.ds9", {}, {}, 90.0, 1 });
    pack.sounds.push_back ({ "1", "Tolva/sounds/1.wav", "Snare" });
    // The file goes to the same relative path as the entry in pack.takes, since that is where
    // openPackTake() has to find it.
    ASSERT_TRUE (takes::writeTakeFile (takes::stateTreeFor ("Sent", p.writeTake (sent, "Sent")),
                                       pack.folder.getChildFile ("Tolva/takes/01.ds9")).wasOk());
    juce::AudioBuffer<float> tone (1, 100);
    tone.clear();
    tone.setSample (0, 0, 0.5f);
    ASSERT_TRUE (writeWav (tone, 44100.0, pack.folder.getChildFile ("Tolva/sounds/1.wav"), 0.0, 0, nullptr));

    Take read;
    // Starts at a value no count can have, so the 2 checked below must have been written by the
    // call.
    int replaced = -1;
    ASSERT_TRUE (p.openPackTake (pack, 0, read, &replaced));
    // The name comes from the pack's list of takes; the file itself was saved under "Sent".
    EXPECT_EQ (read.name, "Sent take");
    ASSERT_EQ (read.pattern.lanes.size(), 3u);
    const auto& kick = read.pattern.lanes[0].sample;
    EXPECT_NE (kick.externalPath, "/etc/passwd");
    EXPECT_FALSE (kick.isExternal);
    const auto& snare = read.pattern.lanes[1].sample;
    // A sound the pack carries becomes an external sample that points into the pack's own folder.
    EXPECT_TRUE (snare.isExternal);
    EXPECT_EQ (juce::File (snare.externalPath), pack.folder.getChildFile ("Tolva/sounds/1.wav"));
    EXPECT_NE (read.pattern.lanes[2].sample.packId, "takepack");
    EXPECT_EQ (replaced, 2); // the kick and the hat needed sounds of this library

    Take untouched;
    untouched.name = "keep";
    // The only valid index is 0, so 1 is just past the end and -1 before the start. The count
    // pointer may be null.
    EXPECT_FALSE (p.openPackTake (pack, 1, untouched, nullptr));
    EXPECT_FALSE (p.openPackTake (pack, -1, untouched, nullptr));
    // A damaged take file is refused by the host state's XML check, whatever its start.
    pack.folder.getChildFile ("Tolva/takes/01.ds9").replaceWithText ("<?xml version=\"1.0\"?><DUSKER_PRESET version=\"1\"><a><b></a>");
    EXPECT_FALSE (p.openPackTake (pack, 0, untouched, nullptr));
    // None of the three refusals may leave a half-read take in the caller's object.
    EXPECT_EQ (untouched.name, "keep");
}

TEST (PackTakes, PreviewPlaysTheLatestRenderAndAStopSilencesIt)
{
    test::TempDataRoot root;
    dusker::testsupport::TempFolder temp;
    DuskerProcessor p;
    const auto wav = temp.path().getChildFile ("TAKE 1.wav");
    juce::AudioBuffer<float> audio (2, 4410);
    audio.clear();
    audio.setSample (0, 0, 0.5f);
    ASSERT_TRUE (writeWav (audio, 44100.0, wav, 0.0, 0, nullptr));

    int answers = 0;
    bool played = false;
    // The callback runs later from the message loop; answers counts the calls so each wait below
    // knows when its own has come.
    p.previewPackTake (wav, [&] (bool ok) { ++answers; played = ok; });
    ASSERT_TRUE (dusker::testsupport::runMessageLoopUntil ([&] { return answers > 0; }));
    EXPECT_TRUE (played);
    EXPECT_TRUE (fieldsOf (p).packPreviewPlayer.isPlaying());
    EXPECT_EQ (fieldsOf (p).packPreviewFile, wav);

    // A missing file is still answered, with false, and the remembered preview file is cleared.
    p.previewPackTake (temp.path().getChildFile ("gone.wav"), [&] (bool ok) { ++answers; played = ok; });
    ASSERT_TRUE (dusker::testsupport::runMessageLoopUntil ([&] { return answers > 1; }));
    EXPECT_FALSE (played);
    EXPECT_EQ (fieldsOf (p).packPreviewFile, juce::File());

    // A stop before the render has loaded: the late answer is dropped.
    p.previewPackTake (wav, [&] (bool) { ++answers; });
    p.stopPackPreview();
    // The condition never holds, so the loop runs for its whole time limit and gives a late answer
    // the chance to show up.
    dusker::testsupport::runMessageLoopUntil ([] { return false; }, 300);
    EXPECT_EQ (answers, 2);
    EXPECT_FALSE (fieldsOf (p).packPreviewPlayer.isPlaying());
}
