/*
 * Builds a take pack from two copies of one take and follows it from the request to the unpacked
 * files. The request is checked first, then the export job made for a single take, and last the
 * zip, whose WAV is measured with command line tools. unzip, zipinfo, soxi and sox must be
 * installed where the test runs.
 */
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "OutsideReader.h"
#include "TempDataRoot.h"
#include "export/SavedTakes.h"
#include "processor/ParameterLayout.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

TEST (TakePackRequest, TakesCarryTheirOwnSoundsOnceAndRenderUnmuted)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    p.setRateAndBufferSizeDetails (96000.0, 512);
    p.prepareToPlay (96000.0, 512);
    auto pattern = plainLoop ({ Role::kick, Role::snare }, 1);
    pattern.lanes[0].steps[0].push_back (Hit {});
    pattern.lanes[1].steps[4].push_back (Hit {});
    loadLoop (p, pattern, 96000.0, root.root().getChildFile ("sounds"), [] (int) { return laneTone (0, 96000.0); });

    Take take;
    take.pattern = fieldsOf (p).pattern;
    take.pattern.lanes[1].sample = take.pattern.lanes[0].sample; // both lanes play one dropped file
    take.mixer.set (paramid::masterMute, 1.0);
    take.bpm = 100.0;
    // A blank name falls back to "Take pack", and spaces round the other text are trimmed, so " Me
    // " becomes "Me".
    const auto request = p.saveTakePack ({ take, take }, "   ", " Me ", {});
    EXPECT_EQ (request->name, "Take pack");
    EXPECT_EQ (request->by, "Me");
    EXPECT_EQ (request->id.length(), 32);
    EXPECT_EQ (request->target.getFileName(), "Take pack.zip");
    ASSERT_EQ (request->takes.size(), 2u);
    // Two takes of two lanes make four uses of one sample, yet a single sound is listed.
    ASSERT_EQ (request->sounds.size(), 1u);
    EXPECT_EQ (request->sounds[0].id, "1");

    // The saved state refers to the pack's sound, never to the sender's path.
    const auto text = request->takes[0].tree.toXmlString();
    EXPECT_FALSE (text.contains (root.root().getChildFile ("sounds").getFullPathName())) << text;
    EXPECT_TRUE (text.contains ("takepack"));

    ExportJob job;
    p.makeTakeExportJob (job, take);
    // The take's mixer has masterMute at 1.0; the job must drop it, or the render would be silent.
    EXPECT_FALSE (job.master.masterMute);
    // The processor runs at 96000, so this shows that the export rate does not follow the playback
    // rate.
    EXPECT_EQ (job.sampleRate, 48000.0);
    EXPECT_EQ (job.bpm, 100.0);
    EXPECT_NE (job.layerA[0], nullptr);

    const auto built = takepack::build (*request, [] { return false; }, {});
    ASSERT_TRUE (built.wasOk()) << built.getErrorMessage();
    const auto check = runTool ("unzip", { "-t", request->target.getFullPathName() });
    EXPECT_EQ (check.exitCode, 0u) << check.output;
    const auto listing = runTool ("zipinfo", { "-1", request->target.getFullPathName() }).output;
    // Both takes display as TAKE 1, so the second one's file gets a 2 appended to keep the names
    // apart.
    for (const auto* name : { "Take pack/TAKE 1.wav", "Take pack/TAKE 1 2.wav", "Take pack/TAKE 1.mid",
                              "Take pack/Tolva/sounds/1.wav", "Take pack/Tolva/takes/02.ds9", "Take pack/Tolva/pack.json" })
        EXPECT_TRUE (listing.contains (name)) << name << "\n" << listing;
    const auto out = root.root().getChildFile ("unzipped");
    ASSERT_EQ (runTool ("unzip", { "-q", request->target.getFullPathName(), "-d", out.getFullPathName() }).exitCode, 0u);
    const auto wav = out.getChildFile ("Take pack/TAKE 1.wav");
    EXPECT_EQ (runTool ("soxi", { "-b", wav.getFullPathName() }).output.trim(), "24");
    EXPECT_EQ (runTool ("soxi", { "-r", wav.getFullPathName() }).output.trim(), "48000");
    // Rendered, not muted to nothing.
    const auto stat = runTool ("sox", { wav.getFullPathName(), "-n", "stat" }).output;
    // If the label is not in the output, the text after it is empty and reads as 0.0, which fails
    // the check below.
    const auto peak = stat.fromFirstOccurrenceOf ("Maximum amplitude:", false, false).trim().getDoubleValue();
    EXPECT_GT (peak, 0.05) << stat;
}
