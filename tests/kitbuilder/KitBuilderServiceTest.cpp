/*
 * Runs a KitBuilderService against a temporary folder with sounds made by sox, then checks its
 * state, its hooks and the files it leaves on disk. The fixture owns the folder, the injected
 * clock and the lists that the hooks fill with published kits and printed sounds. Most tests move
 * time by hand: they advance the clock and call timerCallback, mainly through tickUntil, so saves,
 * prints and recordings progress step by step. One test instead lets the service poll on the
 * message loop in real time. Capture is simulated by a source whose sink the test feeds directly.
 */
#include "HostileXml.h"
#include "MessageLoop.h"
#include "OutsideReader.h"
#include "TempFolder.h"
#include "kitbuilder/KitBuilderService.h"
#include "processor/BuiltSoundRender.h"
#include <gtest/gtest.h>

namespace dusker::kit
{
namespace
{
// A capture source the test drives by hand: it hands its sink whatever the test pushes.
struct HandSource : CaptureSource
{
    juce::String start (CaptureSink* s) override
    {
        // The sink is stored before beginCapture is called, so isRunning is already true inside
        // that call. The pointer is used without a check, so callers must pass a sink.
        sink = s;
        sink->beginCapture (48000.0);
        return {};
    }
    void stop() override
    {
        // The exchange clears the sink before endCapture runs, so isRunning is false by the time
        // the sink hears of the end. A second stop finds null and does nothing, so each start gets
        // at most one endCapture.
        if (auto* was = std::exchange (sink, nullptr))
            was->endCapture ({});
    }
    bool isRunning() const override { return sink != nullptr; }
    double getSampleRate() override { return 48000.0; }
    juce::String getLabel() override { return "HAND"; }
    CaptureSink* sink = nullptr;
};

// Makes a 16-bit, 44.1 kHz sound with sox. The -n stands for no input file, so the whole signal
// comes from the synth arguments, which are added after the output name.
juce::File soxSound (const juce::File& folder, const juce::String& name, const juce::StringArray& synth)
{
    const auto file = folder.getChildFile (name);
    juce::StringArray args { "-n", "-r", "44100", "-b", "16", file.getFullPathName(), "synth" };
    args.addArray (synth);
    const auto run = testsupport::runTool ("sox", args);
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and so does not
    // compile in a function that returns a file.
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    return file;
}

struct Service : ::testing::Test
{
    Service()
    {
        kick = soxSound (temp.path(), "Kick.wav", { "0.3", "sine", "60", "fade", "0", "0.3", "0.25" });
        snare = soxSound (temp.path(), "Snare.wav", { "0.2", "pinknoise", "fade", "0", "0.2", "0.18" });
        // Fifteen seconds is over the length the service accepts; the build test relies on this
        // file being refused while the 0.3 and 0.2 second ones get in.
        longOne = soxSound (temp.path(), "Long.wav", { "15", "sine", "200" });
        notes.replaceWithText ("not audio");
    }

    // With its own poll, the service runs on the message loop and the real clock.
    std::unique_ptr<KitBuilderService> make (bool polling = false)
    {
        KitBuilderHooks hooks;
        // The hooks capture the fixture, so a service must be destroyed before it. The tests keep
        // theirs in local variables, which go first.
        hooks.onKitReady = [this] (const UserKit& kit) {
            ready.push_back (kit);
            return true;
        };
        hooks.onSoundPrinted = [this] (const juce::String&, const juce::String& soundId, const juce::File& file,
                                       std::shared_ptr<SampleData> sample) {
            printed.push_back ({ soundId, file });
            EXPECT_NE (sample, nullptr);
        };
        KitBuilderSetup setup;
        setup.render = renderBuiltSound;
        // The clock and the timer go together: without polling, the service sees only the
        // fixture's clock and ticks only when a test calls timerCallback.
        if (! polling)
            setup.clock = [this] { return clock; };
        setup.startTimer = polling;
        return std::make_unique<KitBuilderService> (root(), std::move (hooks), std::move (setup));
    }

    // Ticks the service every 33 ms of the injected clock until the condition holds (the
    // printer is a real thread, so real time passes between ticks as well).
    bool tickUntil (KitBuilderService& s, const std::function<bool()>& condition, int ticks = 400)
    {
        // The default 400 ticks cover 13200 ms of the injected clock and at least 2 seconds of
        // real time. The condition is checked after each tick, so even one that already holds
        // costs one tick.
        for (int i = 0; i < ticks; ++i)
        {
            clock += 33;
            s.timerCallback();
            if (condition())
                return true;
            juce::Thread::sleep (5);
        }
        return false;
    }

    juce::File root() const { return temp.path().getChildFile ("Built Kits"); }

    testsupport::TempFolder temp;
    // The notes path is built from temp in its initializer, so temp has to stay declared above
    // this line: members are initialized in order of declaration.
    juce::File kick, snare, longOne, notes { temp.path().getChildFile ("notes.txt") };
    juce::uint32 clock = 100000;
    std::vector<UserKit> ready;
    std::vector<std::pair<juce::String, juce::File>> printed;
};

TEST_F (Service, BuildsPrintsPublishesAndDeletesAKit)
{
    auto s = make();
    s->startNew ({});
    const auto id = s->getProject().id;
    const auto folder = root().getChildFile (id);
    ASSERT_TRUE (folder.getChildFile ("build.xml").existsAsFile()); // saved although empty
    EXPECT_EQ (root().getChildFile ("latest.txt").loadFileAsString(), id);
    EXPECT_EQ (s->getProject().name, "UNTITLED KIT");

    // The take goes in first and uses up the name "Kick", which is why the same file dropped below
    // becomes "Kick 01".
    const auto takeId = s->addTakeFrom (kick, "");
    ASSERT_TRUE (takeId.isNotEmpty());
    EXPECT_EQ (s->getProject().findSound (takeId)->category, takesId);
    // One drop of three files adds two sounds: the text file is skipped without failing the rest,
    // and the whole drop is a single undo step.
    const auto dropped = s->dropFiles ({ kick.getFullPathName(), snare.getFullPathName(), notes.getFullPathName() },
                                       "kicks", {}, 0);
    ASSERT_EQ (dropped.size(), 2);
    EXPECT_EQ (s->getUndoSteps().back().label, "ADD 2 SOUNDS");
    EXPECT_EQ (s->getProject().soundsIn ("kicks")[0]->name, "Kick 01"); // the take is "Kick"
    EXPECT_TRUE (s->getProject().findSound (dropped[0])->raw[0].startsWith ("kick-"));

    // A drop in which no file is usable returns an empty list, and the notice tells why: too long
    // for the 15 second tone, no sounds for the text file.
    EXPECT_TRUE (s->dropFiles ({ longOne.getFullPathName() }, "kicks", {}, 0).isEmpty());
    EXPECT_EQ (s->getNotice(), KitBuilderService::tooLong);
    EXPECT_TRUE (s->dropFiles ({ notes.getFullPathName() }, "kicks", {}, 0).isEmpty());
    EXPECT_EQ (s->getNotice(), KitBuilderService::noSounds);

    // A trim makes the first dropped sound a printed one.
    const auto trimmed = dropped[0];
    // The id list names the sound whose audio changes. Edits that touch only names, as in the
    // tests below, pass an empty list and false.
    s->edit ("TRIM",
             [&] (KitProject& p) {
                 auto* sound = p.findSound (trimmed);
                 sound->asIs = false;
                 sound->lane.trimEnd = 0.6f;
             },
             { trimmed }, true);

    // The print finishes on another thread and the publish has its own moment, so wait for both.
    // Either list alone could be filled while the other is still empty.
    ASSERT_TRUE (tickUntil (*s, [&] { return ! printed.empty() && ! ready.empty(); }));
    ASSERT_EQ (printed.size(), 1u);
    EXPECT_EQ (printed[0].first, trimmed);
    const auto soundFile = folder.getChildFile ("sounds").getChildFile (trimmed + ".wav");
    EXPECT_EQ (printed[0].second, soundFile);
    const auto bits = testsupport::runTool ("soxi", { "-b", soundFile.getFullPathName() });
    EXPECT_EQ (bits.output.trim(), "24");
    const auto& kit = ready.back();
    EXPECT_EQ (kit.id, id);
    EXPECT_EQ (kit.source, "built");
    ASSERT_EQ (kit.samples.size(), 2u); // the take is no kit sound
    // The trimmed kick is published with the path of its printed file, not of its raw one, and it
    // stays ahead of the snare, which needed no print.
    EXPECT_EQ (kit.samples[0].path, soundFile.getFullPathName());
    EXPECT_EQ (kit.samples[0].kind, SoundKind::kick);
    EXPECT_TRUE (tickUntil (*s, [&] { return ! s->isDirty(); }, 40));

    // More edits: no extra prints for plain sounds, and the build file holds them all.
    EXPECT_EQ (printed.size(), 1u);
    KitProject onDisk { KitProject::Empty {} };
    // Reads the saved file back through the project's own parser. It holds three sounds, the take
    // and the two dropped ones, although the published kit had only two.
    ASSERT_TRUE (KitProject::fromValueTree (juce::ValueTree::fromXml (folder.getChildFile ("build.xml").loadFileAsString()),
                                            onDisk, folder));
    EXPECT_EQ (onDisk.sounds.size(), 3u);

    ASSERT_TRUE (s->deleteKit (id));
    EXPECT_FALSE (folder.exists());
    EXPECT_FALSE (root().getChildFile ("latest.txt").exists());
    // Deleting the open kit leaves the service with another project, so getProject stays usable
    // and never names the deleted folder.
    EXPECT_NE (s->getProject().id, id);
    EXPECT_FALSE (s->deleteKit (""));
    EXPECT_FALSE (s->deleteKit ("..")); // would name the folder above "Built Kits"
    EXPECT_TRUE (root().isDirectory());
}

TEST_F (Service, UndoIsBoundedAndGesturesShareAStep)
{
    auto s = make();
    s->startNew ({});
    // Seventy edits, "NAME 0" to "NAME 69", overrun the limit. The oldest go first: with "NAME 6"
    // at the front, 70 - 6 = 64 steps remain.
    for (int i = 0; i < 70; ++i)
        s->edit ("NAME " + juce::String (i), [i] (KitProject& p) { p.name = "N" + juce::String (i); }, {}, false);
    EXPECT_EQ (s->getUndoSteps().size(), (size_t) KitBuilderService::maxUndoSteps);
    EXPECT_EQ (s->getUndoSteps().front().label, "NAME 6");

    // The ten edits inside the gesture add one step. It pushes out "NAME 6", so "NAME 69" moves
    // from index 63 to 62 and "DRAG" takes 63. Undo then takes back all ten, and redo restores the
    // last value, "9".
    s->beginGesture();
    for (int i = 0; i < 10; ++i)
        s->edit ("DRAG", [i] (KitProject& p) { p.producer = juce::String (i); }, {}, false);
    s->endGesture();
    EXPECT_EQ (s->getUndoSteps().back().label, "DRAG");
    EXPECT_EQ (s->getUndoSteps()[62].label, "NAME 69");
    ASSERT_TRUE (s->undo());
    EXPECT_EQ (s->getProject().producer, "");
    EXPECT_TRUE (s->canRedo());
    ASSERT_TRUE (s->redo());
    EXPECT_EQ (s->getProject().producer, "9");
    // This edit has no change function, yet it counts as a new step and so ends the chance to
    // redo.
    s->edit ("AFTER", {}, {}, false);
    EXPECT_FALSE (s->canRedo());

    // Reopening the open kit keeps the change made a moment ago.
    s->edit ("RENAME", [] (KitProject& p) { p.name = "FRESH"; }, {}, false);
    // No tick runs between the rename and this call, so the name cannot have been saved by the
    // timer.
    ASSERT_TRUE (s->open (s->getProject().id));
    EXPECT_EQ (s->getProject().name, "FRESH");
}

TEST_F (Service, AFailedSaveStaysDirtyAndIsRetried)
{
    auto s = make();
    s->startNew ({});
    const auto build = root().getChildFile (s->getProject().id).getChildFile ("build.xml");
    s->addTakeFrom (kick, "TAKE");
    // A folder that takes the file's name makes the write fail without depending on file
    // permissions.
    ASSERT_TRUE (build.deleteFile() && build.createDirectory()); // the file cannot be replaced now
    // One tick 900 ms later is enough for the save to be due. The failure must leave the project
    // dirty, or the change would never be written again.
    clock += 900;
    s->timerCallback();
    EXPECT_TRUE (s->isDirty());
    EXPECT_EQ (s->getNotice(), KitBuilderService::kitNotSaved);
    ASSERT_TRUE (build.deleteRecursively());
    // With the folder gone, the retry must come by itself within 60 ticks, 1980 ms of the injected
    // clock; no further edit is made to trigger it.
    ASSERT_TRUE (tickUntil (*s, [&] { return build.existsAsFile(); }, 60));
    EXPECT_FALSE (s->isDirty());
}

// An open workbench with nothing under way costs no ticks: the poll starts with work and
// ends once the save, the prints and the publish are through, or the source has gone.
TEST_F (Service, PollsOnlyWhileThereIsWork)
{
    auto s = make (true);
    s->startNew ({});
    EXPECT_FALSE (s->isPolling());
    const auto dropped = s->dropFiles ({ snare.getFullPathName() }, "snares", {}, 0);
    ASSERT_EQ (dropped.size(), 1);
    s->edit ("TRIM",
             [&] (KitProject& p) {
                 auto* sound = p.findSound (dropped[0]);
                 sound->asIs = false;
                 sound->lane.trimEnd = 0.6f;
             },
             { dropped[0] }, true);
    EXPECT_TRUE (s->isPolling());
    // JUCE timers fire only while the message loop runs, so this test runs the loop rather than
    // sleeping. The results are checked after polling ends, to show that it did not end too early.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! s->isPolling(); }, 8000));
    EXPECT_FALSE (s->isDirty());
    EXPECT_FALSE (s->isPrinting());
    EXPECT_EQ (printed.size(), 1u);
    EXPECT_FALSE (ready.empty());

    auto owned = std::make_unique<HandSource>();
    // The service takes ownership in listen, so this plain pointer is good only as long as the
    // service keeps the source.
    auto* hand = owned.get();
    ASSERT_EQ (s->listen (std::move (owned)), "");
    EXPECT_TRUE (s->isPolling());
    hand->stop(); // the device went away
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! s->isPolling(); }));
    EXPECT_FALSE (s->isListening());
}

TEST_F (Service, TwoInstancesNeverWriteOneKit)
{
    auto first = make();
    first->startNew ({});
    const auto id = first->getProject().id;
    EXPECT_TRUE (first->holdsLockOfOpenKit());

    auto second = make(); // the same "latest.txt": it must start a kit of its own
    // The first service still holds the lock on the kit that "latest.txt" names, so the second
    // must end up with a different id.
    second->openLatest();
    EXPECT_NE (second->getProject().id, id);
    EXPECT_FALSE (second->open (id));
    EXPECT_EQ (second->getNotice(), KitBuilderService::kitOpenElsewhere);
    EXPECT_FALSE (second->deleteKit (id));
    EXPECT_TRUE (root().getChildFile (id).isDirectory());

    // Destroying the first service gives up its lock; the same open that was refused above now
    // succeeds.
    first.reset();
    EXPECT_TRUE (second->open (id));
    EXPECT_TRUE (second->holdsLockOfOpenKit());
}

TEST_F (Service, HostileBlobCountsInABuildFileNeitherThrowNorLoseTheKit)
{
    auto first = make();
    first->startNew ({});
    const auto id = first->getProject().id;
    first->addTakeFrom (kick, "TAKE");
    first->edit ("RENAME", [] (KitProject& p) { p.name = "KEPT"; }, {}, false);
    ASSERT_TRUE (tickUntil (*first, [&] { return ! first->isDirty(); }, 60));
    // The first service has to be gone before the file is altered, as its lock would stop the
    // services below from opening the kit.
    first.reset();
    testsupport::forEachHostileForm (root().getChildFile (id).getChildFile ("build.xml"), [&] {
        // A fresh service for every form: it is destroyed at the end of the lambda, which frees
        // the lock for the next one. A failing ASSERT leaves only this lambda, not the test.
        auto s = make();
        bool opened = false;
        ASSERT_NO_THROW (opened = s->open (id));
        ASSERT_TRUE (opened);
        EXPECT_EQ (s->getProject().name, "KEPT");
        EXPECT_EQ (s->getProject().sounds.size(), 1u);
    });
}

TEST_F (Service, RecordsIntoASoundAndAsksForSilence)
{
    auto s = make();
    s->startNew ({});
    const auto soundId = s->addTakeFrom (kick, "BASE");
    auto owned = std::make_unique<HandSource>();
    auto* hand = owned.get();
    ASSERT_EQ (s->listen (std::move (owned)), "");
    EXPECT_FALSE (s->recordInto ("nope", 0, {}));
    // An index beyond the last layer is clamped, not refused, so the take lands at index 2, as the
    // raw, label and mix checks below show. An unknown sound id, by contrast, is refused.
    ASSERT_TRUE (s->recordInto (soundId, 5, {})); // layer 5 counts as C
    EXPECT_TRUE (s->askForSilence.load());

    // Half a second at the source's 48 kHz: 2000 silent samples, then 4000 of a sine at 0.4, then
    // silence again. The tone is what makes this a take with something in it.
    std::vector<float> audio (24000, 0.0f);
    for (int i = 0; i < 4000; ++i)
        audio[(size_t) i + 2000] = 0.4f * std::sin (i * 0.05f);
    hand->sink->pushSamples (audio.data(), (int) audio.size());
    // Stopping waits until the recorder has counted the pushed samples: 24000 / 48000 = 0.5 s,
    // tested as 0.49 to leave room for rounding.
    ASSERT_TRUE (tickUntil (*s, [&] { return s->getRecorder().seconds() >= 0.49; }));
    s->stopRecording();
    // stopRecording does not deliver the take at once. It reaches the project on a later tick, as
    // an undo step named after the target sound.
    ASSERT_TRUE (tickUntil (*s, [&] { return s->getUndoSteps().back().label == "RECORD INTO BASE"; }));
    const auto* sound = s->getProject().findSound (soundId);
    EXPECT_TRUE (sound->raw[2].startsWith ("take-01-"));
    EXPECT_EQ (sound->label[2], "TAKE 01");
    EXPECT_FLOAT_EQ (sound->lane.layerMix[2], 1.0f);
    EXPECT_FALSE (sound->asIs);
    EXPECT_FALSE (s->askForSilence.load());

    // A take whose sound was deleted meanwhile is reported, not lost in silence.
    ASSERT_TRUE (s->recordInto (soundId, 0, {}));
    s->edit ("REMOVE", [&] (KitProject& p) { p.removeSound (soundId); }, {}, false);
    hand->sink->pushSamples (audio.data(), (int) audio.size());
    ASSERT_TRUE (tickUntil (*s, [&] { return s->getRecorder().seconds() >= 0.49; }));
    s->stopRecording();
    ASSERT_TRUE (tickUntil (*s, [&] { return s->getNotice() == KitBuilderService::targetGone; }));

    // Nothing heard.
    const auto other = s->addTake();
    // No samples are pushed for this take, so the result is a notice and the new sound stays
    // blank.
    ASSERT_TRUE (s->recordInto (other, 0, {}));
    s->stopRecording();
    ASSERT_TRUE (tickUntil (*s, [&] { return s->getNotice() == KitBuilderService::nothingHeard; }));
    EXPECT_TRUE (s->getProject().findSound (other)->isBlank());

    // Without a source, listen returns the message and also ends the listening that was still on
    // from the hand source.
    EXPECT_EQ (s->listen (nullptr), KitBuilderService::noMicHere);
    EXPECT_FALSE (s->isListening());
}

TEST_F (Service, MicSettingsRoundTrip)
{
    {
        // The inner scopes end each service before the next step, so the second one can know the
        // settings only from "mic.json".
        auto s = make();
        s->setMicInput ("Desk Mic", 2);
        s->usePhoneSource (true);
        s->setListening (false);
        EXPECT_TRUE (s->usesPhone());
    }
    const auto file = root().getChildFile ("mic.json");
    const auto json = juce::JSON::parse (file);
    EXPECT_EQ (json["input"].toString(), "Desk Mic");
    EXPECT_EQ ((int) json["channel"], 2);
    EXPECT_EQ (json["source"].toString(), "phone");
    EXPECT_FALSE ((bool) json["listening"]);
    {
        auto s = make();
        EXPECT_EQ (s->getMicInput(), "Desk Mic");
        EXPECT_EQ (s->getMicChannel(), 2);
        EXPECT_TRUE (s->usesPhone());
        EXPECT_FALSE (s->micIsListening());
        s->useDawSource (false); // nothing to change
        EXPECT_TRUE (s->usesPhone());
    }
    // Values the service must not take as they are: channel -3 reads as 0, and "Phone" does not
    // match "phone", since the case counts.
    file.replaceWithText ("{\"listening\": true, \"input\": \"X\", \"channel\": -3, \"source\": \"Phone\"}");
    auto s = make();
    EXPECT_EQ (s->getMicChannel(), 0);
    EXPECT_FALSE (s->usesPhone());
    // Channel 0 is expressed by leaving the property out, so the -3 written above must be gone
    // from the file too.
    s->setMicInput ("Y", 0);
    EXPECT_FALSE (juce::JSON::parse (file).hasProperty ("channel"));
}

TEST_F (Service, ArtworkIsCheckedBeforeItIsDecoded)
{
    auto s = make();
    s->startNew ({});
    // From here on, make builds a test picture and hides the fixture's make, so the service has to
    // be created above it.
    const auto make = [&] (const juce::String& name, int w, int h) {
        const auto file = temp.path().getChildFile (name);
        const auto run = testsupport::runTool ("convert", { "-size", juce::String (w) + "x" + juce::String (h),
                                                            "xc:red", file.getFullPathName() });
        EXPECT_EQ (run.exitCode, 0u) << run.output;
        return file;
    };
    // The stored picture is a square with the side of the shorter edge: 400 by 600 becomes 400 by
    // 400.
    ASSERT_TRUE (s->chooseArtwork (make ("wide.png", 400, 600)).wasOk());
    const auto art = s->artworkFile();
    ASSERT_TRUE (art.existsAsFile());
    const auto info = testsupport::runTool ("identify", { "-format", "%w %h", art.getFullPathName() });
    EXPECT_EQ (info.output.trim(), "400 400");
    EXPECT_EQ (s->getUndoSteps().back().label, "ARTWORK");

    // A real picture that is 9000 wide and a text file get the same message, so callers cannot
    // tell the two refusals apart by it.
    EXPECT_EQ (s->chooseArtwork (make ("huge.png", 9000, 100)).getErrorMessage(), "TOLVA CANNOT READ THAT PICTURE");
    EXPECT_EQ (s->chooseArtwork (notes).getErrorMessage(), "TOLVA CANNOT READ THAT PICTURE");
    s->clearArtwork();
    EXPECT_EQ (s->getUndoSteps().back().label, "REMOVE ARTWORK");
    EXPECT_TRUE (art.existsAsFile()); // removed from the kit, kept on disk
}
} // namespace
} // namespace dusker::kit
