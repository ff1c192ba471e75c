/*
 * Checks what a DuskerProcessor writes from its loop: take bounces, mixes, stems, single lanes and
 * MIDI files, and the render it sends to a phone. Each test starts from a one-bar loop at 92 BPM
 * inside a temporary data folder. Bounces finish some time after the change that scheduled them,
 * so tests wait for bounceReady before they touch the file. Sound files are read back with command
 * line tools, and the phone test talks to a local HTTPS server while the message loop runs.
 */
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "HttpsTestServer.h"
#include "MessageLoop.h"
#include "OutsideReader.h"
#include "ProcessorTestSupport.h"
#include "TempDataRoot.h"
#include "export/ExportNames.h"
#include "online/BackendInboxService.h"
#include "online/DeviceToken.h"
#include <juce_cryptography/juce_cryptography.h>
#include "core/LaneRack.h"
#include "processor/ParameterLayout.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr double rate = 48000.0;

PatternModel beat()
{
    auto pattern = plainLoop ({ Role::kick, Role::snare }, 1);
    for (int s = 0; s < 16; s += 4)
        pattern.lanes[0].steps[(size_t) s].push_back (Hit {});
    pattern.lanes[1].steps[4].push_back (Hit {});
    return pattern;
}

// Polls every 5 ms, for about ten seconds at most, and asks once more at the end so the answer is
// current. It sleeps on the calling thread and runs no message loop, so it does not suit
// conditions that wait for messages.
bool waitUntil (const std::function<bool()>& condition)
{
    for (int i = 0; i < 2000 && ! condition(); ++i)
        juce::Thread::sleep (5);
    return condition();
}

class ProcessorExportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p = std::make_unique<DuskerProcessor>();
        p->setRateAndBufferSizeDetails (rate, 512);
        p->prepareToPlay (rate, 512);
        auto* bpm = fieldsOf (*p).parameters.getParameter (paramid::bpm);
        bpm->setValueNotifyingHost (bpm->convertTo0to1 (92.0f));
        // With host sync off the loop keeps the 92 BPM set above, which the expected file names
        // and durations depend on.
        p->setSyncTempo (false, false);
        loadLoop (*p, beat(), rate, root.root().getChildFile ("sounds"));
    }
    // Compares the last bounce with the tempo and state hash at the moment of the call, so any
    // change to either makes it false until a new bounce is done.
    bool bounceReady() { return fieldsOf (*p).exportService->isCurrent (p->currentBpm(), p->renderStateHash()); }

    test::TempDataRoot root;
    // Declared after root so that it is destroyed first, while the folder holding its bounces
    // still exists.
    std::unique_ptr<DuskerProcessor> p;
};
} // namespace

TEST_F (ProcessorExportsTest, TheTakeBounceIsReusedOnlyWhileNothingChanged)
{
    // Every commit schedules a bounce; the hash moves with each one.
    const auto before = fieldsOf (*p).lastBounceHash;
    p->patternChanged();
    EXPECT_NE (fieldsOf (*p).lastBounceHash, before);
    EXPECT_EQ (fieldsOf (*p).lastBounceHash, p->renderStateHash());
    ASSERT_TRUE (waitUntil ([&] { return bounceReady(); }));
    const auto bounce = fieldsOf (*p).exportService->lastFile();
    EXPECT_TRUE (bounce.getFileName().startsWith ("take_1_92.000bpm_" + fieldsOf (*p).exportService->instanceId + "_"));

    // With effects and unchanged: a copy of the bounce, named as a mix.
    const auto mix = p->renderTakeAudio (true);
    ASSERT_TRUE (mix.existsAsFile());
    EXPECT_TRUE (mix.getFileName().startsWith ("take_1_92.000bpm_mix_"));
    // The prefix is followed by 32 characters and the four of the extension.
    EXPECT_EQ (mix.getFileName().length(), juce::String ("take_1_92.000bpm_mix_").length() + 32 + 4);
    EXPECT_TRUE (mix.hasIdenticalContentTo (bounce));
    const auto dry = p->renderTakeAudio (false); // never reuses the bounce
    EXPECT_TRUE (dry.getFileName().contains ("_dry_"));
    EXPECT_FALSE (dry.hasIdenticalContentTo (bounce));
    const auto info = runTool ("sndfile-info", { mix.getFullPathName() });
    // One bar has four beats; the tool finds that number in the file itself, so the mix carries
    // loop information besides its audio.
    EXPECT_TRUE (info.output.contains ("Beats     : 4\n")) << info.output;

    // A moved knob makes the bounce stale: the hash differs until the next bounce.
    fieldsOf (*p).parameters.getParameter (paramid::swing)->setValueNotifyingHost (0.4f);
    EXPECT_FALSE (bounceReady());
    // The settings are plain defaults; the call serves to bring on the next bounce, which then
    // covers the moved swing as well.
    p->setPadReverb (PadReverbSettings {});
    ASSERT_TRUE (waitUntil ([&] { return bounceReady(); }));
    // The replaced bounce is deleted, but the mix is a copy of its own and stays valid for whoever
    // received it.
    EXPECT_FALSE (bounce.exists()); // superseded and never handed out
    EXPECT_TRUE (mix.existsAsFile());
}

// Bounces nobody asked for stay out of the user's exports, in a cache each instance cleans.
TEST_F (ProcessorExportsTest, TakeBouncesLiveInTheCacheAndLeaveWithTheirInstance)
{
    ASSERT_TRUE (waitUntil ([&] { return bounceReady(); }));
    EXPECT_EQ (fieldsOf (*p).exportService->lastFile().getParentDirectory(), takeBounceFolder());
    EXPECT_EQ (takeBounceFolder(), root.dataRoot().getChildFile ("Cache").getChildFile ("Take bounces"));
    juce::MemoryBlock state;
    p->getStateInformation (state);
    const auto wavs = [] (const juce::File& folder) { return folder.findChildFiles (juce::File::findFiles, true, "*.wav").size(); };
    // A host opening the project again and again, each time in a fresh instance.
    for (int i = 0; i < 5; ++i)
    {
        // Each instance lives for one pass of the loop and takes its bounce with it when
        // destroyed. After five openings the cache therefore holds one file, that of p, and it
        // goes with p.reset() below.
        auto again = std::make_unique<DuskerProcessor>();
        again->setRateAndBufferSizeDetails (rate, 512);
        again->prepareToPlay (rate, 512);
        again->setStateInformation (state.getData(), (int) state.getSize());
        ASSERT_TRUE (waitUntil ([&] { return fieldsOf (*again).exportService->isIdle(); }));
    }
    EXPECT_EQ (wavs (exportFolder()), 0);
    EXPECT_EQ (wavs (takeBounceFolder()), 1);
    p.reset();
    EXPECT_EQ (wavs (takeBounceFolder()), 0);
}

TEST_F (ProcessorExportsTest, StemsLanesAndMidiFiles)
{
    fieldsOf (*p).takeName = "Dusty Loop";
    const auto stems = p->exportStems (false);
    ASSERT_EQ (stems.size(), 2);
    EXPECT_EQ (stems[0].getParentDirectory().getFileName(), "dusty_loop_92bpm_stems_dry_" + fieldsOf (*p).exportService->instanceId);
    // Stem numbers count from 1, so lane index 1 becomes 02.
    EXPECT_EQ (stems[1].getFileName(), "stem_02_snare.wav");
    const auto again = p->exportStems (false);
    ASSERT_EQ (again.size(), 2);
    const auto& id = fieldsOf (*p).exportService->instanceId;
    // A second export goes to a new folder ending in 2 instead of overwriting the first. If the id
    // ends in a digit, an underscore keeps the numbers apart: an id ending in 7 gives 7_2, not 72,
    // while one ending in f gives f2.
    const juce::String joint = juce::CharacterFunctions::isDigit (id.getLastCharacter()) ? "_" : "";
    EXPECT_EQ (again[0].getParentDirectory().getFileName(), "dusty_loop_92bpm_stems_dry_" + id + joint + "2");

    const auto lane = p->exportLaneAudio (1, true);
    EXPECT_EQ (lane.getFileName(), "dusty_loop_snare_" + fieldsOf (*p).exportService->instanceId + ".wav");
    EXPECT_EQ (runTool ("soxi", { "-b", lane.getFullPathName() }).output.trim(), "24");
    // An index past the loop's two lanes gives an empty File rather than a failure.
    EXPECT_EQ (p->exportLaneAudio (12, true), juce::File());
    EXPECT_EQ (p->exportLaneAudio (5, true), juce::File()); // no such lane, no sound

    EXPECT_EQ (p->exportPatternMidi().getFileName(), "dusty_loop_92.000bpm_" + fieldsOf (*p).exportService->instanceId + ".mid");
    // The arguments show up in the name: 1 and 4 add "tracks" and "x4", while 0 and 1 below add
    // nothing.
    const auto tracks = p->writeMidiFile (1, 4).getFileName();
    EXPECT_TRUE (tracks.startsWith ("dusty_loop_92.000bpm_tracks_x4_")) << tracks;
    const auto plain = p->writeMidiFile (0, 1).getFileName();
    EXPECT_TRUE (plain.startsWith ("dusty_loop_92.000bpm_")) << plain;
    EXPECT_EQ (plain.length(), juce::String ("dusty_loop_92.000bpm_").length() + 32 + 4);
    EXPECT_TRUE (p->writeLaneMidiFile (0).getFileName().startsWith ("dusty_loop_kick_"));
    EXPECT_EQ (p->writeLaneMidiFile (2), juce::File());
}

// A stem "with effects" carries what the lane's rack does to it; a dry one does not.
TEST_F (ProcessorExportsTest, StemsWithEffectsCarryTheLanesSeatedModules)
{
    // The lane is edited in place, behind the processor's back, so patternChanged has to follow
    // before anything is exported.
    auto& kick = fieldsOf (*p).pattern.lanes[0];
    insertModule (kick, module::saturation, true);
    kick.saturate = 1.0f;
    insertModule (kick, module::age, true);
    kick.modules.ageAmount = 1.0f;
    kick.modules.ageBits = 0.0f;
    p->patternChanged();
    const auto wet = p->exportStems (true), dry = p->exportStems (false);
    ASSERT_EQ (wet.size(), 2);
    ASSERT_EQ (dry.size(), 2);
    // Both exports use the same stem names in separate folders, so the wet and dry files exist
    // side by side and can be compared by content.
    EXPECT_EQ (wet[0].getFileName(), dry[0].getFileName());
    EXPECT_FALSE (wet[0].hasIdenticalContentTo (dry[0])) << "the kick's stem left its effects out";
    const auto wetLane = p->exportLaneAudio (0, true), dryLane = p->exportLaneAudio (0, false);
    ASSERT_TRUE (wetLane.existsAsFile() && dryLane.existsAsFile());
    EXPECT_FALSE (wetLane.hasIdenticalContentTo (dryLane));
}

// The loop goes to the phone as our own 24-bit render of it: the announced drop and the uploaded
// bytes are those of the same loop rendered here, read back by soxi. Without a connected phone
// service, with no sound, or while a send is under way, nothing is sent.
TEST_F (ProcessorExportsTest, TheLoopGoesToThePhoneAsItsRender)
{
    using Phase = PhoneDrops::Phase;
    const auto drops = PhoneDrops::shared();
    // The PhoneDrops object is shared, so the test starts by disconnecting it. At the end it
    // clears the token and the service again so that neither reaches another test.
    drops->useService (nullptr);
    EXPECT_FALSE (p->sendLoopToPhone ("Night Loop"));
    EXPECT_EQ (p->phoneDropsStatus().phase, Phase::idle);
    EXPECT_EQ (p->phoneDropsStatus().revision, 0);

    HttpsTestServer server;
    ASSERT_TRUE (server.isRunning());
    auto settings = online::defaultBackendSettings();
    settings.baseAddress = server.baseAddress();
    settings.apiKey = "pk_test_key";
    settings.trustedCertificate = server.certificate();
    settings.downloadHosts = { server.host() };
    online::setCurrentDeviceToken ("token-1");
    // The reply to the announcement names the address for the upload, which is this same server
    // under "file:loop".
    const auto uploading = R"({"state":"uploading","upload":{"url":")" + server.fileAddress ("loop") + R"(","headers":{}}})";
    server.reply ("drop-send", 200, juce::JSON::parse (uploading));
    server.setReply ("file:loop", juce::JSON::parse (R"({"status":200,"body":{}})"));
    // This reply is held back longer than the wait for the sent phase below, so the phone's answer
    // does not move the status on while it is being checked.
    server.reply ("drop-status", 200, juce::JSON::parse (R"({"items":[]})"), 60000); // the phone answers late
    drops->useService (std::make_unique<online::BackendInboxService> (settings));
    ASSERT_TRUE (drops->isConnected());

    // Taken before the send; the status returns it as its tag, which ties the drop to the exact
    // state of the loop that was sent.
    const auto hash = p->renderStateHash();
    ASSERT_TRUE (p->sendLoopToPhone ("Night Loop"));
    EXPECT_FALSE (p->sendLoopToPhone ("Another Loop")) << "one loop at a time";
    // The message loop has to run during this wait, so waitUntil, which only sleeps, would not do.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return p->phoneDropsStatus().phase == Phase::sent; }, 20000))
        << p->phoneDropsStatus().message;
    const auto status = p->phoneDropsStatus();
    EXPECT_EQ (status.name, "Night Loop");
    EXPECT_EQ (status.tag, (juce::int64) hash);

    // Renders the same loop a second time here. The checksums below match only if the render gives
    // identical bytes on each run.
    ExportJob job;
    p->makeExportJob (job);
    InboxService::Drop own;
    const auto file = root.root().getChildFile ("phone loop.wav");
    ASSERT_TRUE (DuskerProcessor::renderLoopForPhone (job, file, own));
    EXPECT_EQ (runTool ("soxi", { "-b", file.getFullPathName() }).output.trim(), "24");
    EXPECT_EQ (runTool ("soxi", { "-r", file.getFullPathName() }).output.trim(), "48000");
    EXPECT_EQ (runTool ("soxi", { "-c", file.getFullPathName() }).output.trim(), juce::String (own.channels));
    EXPECT_NEAR (runTool ("soxi", { "-D", file.getFullPathName() }).output.getDoubleValue(), own.seconds, 1e-3);
    // 60 / 92 * 4 is about 2.609 seconds.
    EXPECT_NEAR (own.seconds, 60.0 / 92.0 * 4.0, 1e-3); // one bar at 92 BPM, no conditional hits
    EXPECT_EQ (own.bars, 1);
    EXPECT_EQ (own.passes, 1);

    // Collected from the server's request log: the announcement's own fields, and for the PUT the
    // checksum of the bytes that arrived. Comparing both with the local file catches a wrong
    // announcement as well as a damaged upload.
    juce::var announced, put;
    for (const auto& r : server.requests())
    {
        if (r["function"].toString() == "drop-send")
            announced = r["body"];
        if (r["function"].toString() == "file:loop" && r["method"].toString() == "PUT")
            put = r["body"];
    }
    EXPECT_EQ (announced["id"].toString(), status.dropId);
    EXPECT_EQ (announced["name"].toString(), "Night Loop");
    EXPECT_EQ ((double) announced["seconds"], own.seconds);
    EXPECT_EQ ((int) announced["sample_rate"], 48000);
    EXPECT_EQ ((double) announced["bpm"], 92.0);
    EXPECT_EQ ((juce::int64) announced["bytes"], file.getSize());
    const auto sha = juce::SHA256 (file).toHexString();
    EXPECT_EQ (announced["sha256"].toString(), sha);
    EXPECT_EQ (put["sha256"].toString(), sha);

    // A loop without a sound is not sent.
    fieldsOf (*p).pattern.lanes.clear();
    p->patternChanged();
    EXPECT_FALSE (p->sendLoopToPhone ("Empty"));
    online::setCurrentDeviceToken ({});
    drops->useService (nullptr);
}
