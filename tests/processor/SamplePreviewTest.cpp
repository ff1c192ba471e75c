/*
 * Writes small packs of generated noise to a temporary folder, asks a preview to play sounds from
 * them, and checks what its player then renders. A request goes to a worker thread for decoding,
 * and the result starts playing in a later timer tick, so the tests call timerCallback by hand and
 * poll instead of expecting sound at once. Rendering is also done by hand, which keeps playback
 * positions exact. The remaining tests overlap requests, stops, destruction and an audio thread to
 * check that an outdated decode never starts.
 */
#include "library/PackFile.h"
#include "library/PackWriter.h"
#include "processor/PreviewLevel.h"
#include "processor/SamplePreview.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace dusker;

namespace
{
// A decaying noise burst whose samples are exact at 16 bits.
juce::AudioBuffer<float> sound (int channels, int length, int seed)
{
    // The fixed seed makes the samples repeat from run to run. Channels are filled one after the
    // other from the same generator, so the two sides of a stereo sound differ.
    juce::Random random (seed);
    juce::AudioBuffer<float> b (channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            b.setSample (c, i, std::round ((random.nextFloat() - 0.5f) * (1.0f - (float) i / (float) length) * 32768.0f) / 32768.0f);
    return b;
}

class SamplePreviewPack : public ::testing::Test
{
protected:
    // Runs once per suite, because encoding the 40 second sound for each test would be slow. The
    // folder has to exist before packFile() is called, since that dereferences it.
    static void SetUpTestSuite()
    {
        folder = std::make_unique<testsupport::TempFolder>();
        PackWriter w ("pack.preview", "Preview");
        ASSERT_TRUE (w.addSample ("short", "kick", "Short", sound (2, 3000, 1), 44100.0, 16));
        ASSERT_TRUE (w.addSample ("other", "snare", "Other", sound (1, 2000, 2), 22050.0, 16));
        // Long enough that decoding it takes a while.
        ASSERT_TRUE (w.addSample ("long", "loop", "Long", sound (2, 44100 * 40, 3), 44100.0, 16));
        ASSERT_TRUE (w.writeTo (packFile()));
    }
    static void TearDownTestSuite() { folder.reset(); }
    static juce::File packFile() { return folder->path().getChildFile ("preview.pack"); }

    // Starts the worker only; ticks come from the tests' own calls to timerCallback.
    void SetUp() override { preview.startThread(); }

    // Runs the preview's timer ticks until the condition holds or the time is up.
    bool tickUntil (const std::function<bool()>& condition, int milliseconds = 5000)
    {
        // The condition is checked after each tick, so a true result returns early while a false
        // one costs the full time. Tests that expect silence therefore pass a shorter limit, such
        // as 300 ms.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (juce::Time::getMillisecondCounter() < end)
        {
            preview.timerCallback();
            if (condition())
                return true;
            juce::Thread::sleep (1);
        }
        return false;
    }

    // Decodes the sound directly through PackFile, giving a reference that does not pass through
    // the preview.
    std::shared_ptr<SampleData> expected (const juce::String& id)
    {
        PackFile pack;
        EXPECT_TRUE (pack.open (packFile()));
        return pack.loadSample (id);
    }

    static inline std::unique_ptr<testsupport::TempFolder> folder;
    // GoogleTest builds a new fixture object for each test, so each starts with its own preview
    // and worker, while the static folder is shared.
    SamplePreview preview;
};
} // namespace

TEST_F (SamplePreviewPack, ARequestPlaysTheDecodedSoundOnce)
{
    preview.request (packFile(), "other");
    ASSERT_TRUE (tickUntil ([&] { return preview.player.isPlaying(); }));
    const auto want = expected ("other");
    ASSERT_NE (want, nullptr);
    ASSERT_NE (preview.currentClip(), nullptr);
    EXPECT_EQ (preview.currentClip()->sampleRate, 22050.0);
    EXPECT_EQ (preview.currentClip()->audio.getNumSamples(), 2000);

    // Played at twice its rate: every other output sample is a sample of the sound, on both sides.
    juce::AudioBuffer<float> bus (2, 4096);
    bus.clear();
    preview.player.render (bus, 44100.0);
    for (int i = 0; i < 2000; ++i)
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_NEAR (bus.getSample (ch, 2 * i), want->buffer.getSample (0, i) * 0.85f, 1e-6f) << i;
    EXPECT_FALSE (preview.player.isPlaying());
    EXPECT_FALSE (preview.progress().has_value());

    // The same sound again, and the progress while it plays.
    preview.request (packFile(), "short");
    ASSERT_TRUE (tickUntil ([&] { return preview.player.isPlaying(); }));
    // 1500 of the 3000 samples, at the sound's own rate, is a progress of exactly one half. The
    // buffer is not cleared because its contents are never read.
    juce::AudioBuffer<float> half (2, 1500);
    preview.player.render (half, 44100.0);
    ASSERT_TRUE (preview.progress().has_value());
    EXPECT_NEAR (*preview.progress(), 0.5, 1e-9);
    // After this tick the player holds just the clip now playing; the finished "other" clip has
    // been let go.
    preview.timerCallback();
    EXPECT_EQ (preview.player.heldClips(), 1u);
}

TEST_F (SamplePreviewPack, FaultyRequestsPlayNothing)
{
    const auto garbage = folder->path().getChildFile ("garbage.pack");
    garbage.replaceWithText ("not a pack at all");
    struct Case
    {
        const char* name;
        juce::File file;
        juce::String id;
    };
    const Case cases[] = {
        { "missing pack", folder->path().getChildFile ("missing.pack"), "short" },
        { "not a pack", garbage, "short" },
        { "id the pack does not hold", packFile(), "nothing" },
        { "no id", packFile(), "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        preview.request (c.file, c.id);
        EXPECT_FALSE (tickUntil ([&] { return preview.player.isPlaying() || preview.currentClip() != nullptr; }, 300));
    }
}

TEST_F (SamplePreviewPack, ANewerRequestDropsTheOlderDecode)
{
    // Right after the first, and once the worker is busy decoding the first.
    for (int pause : { 0, 20 })
    {
        SCOPED_TRACE (pause);
        // Removes the clip left by the previous pass, which has the same length as the one
        // expected and could be mistaken for a new start.
        preview.clearCurrent();
        preview.request (packFile(), "long");
        juce::Thread::sleep (pause);
        preview.request (packFile(), "short");
        std::vector<int> startedLengths;
        // Returning false keeps the ticks going for the whole 700 ms, so a late result of the long
        // decode would have time to appear as a second length, 1764000.
        tickUntil ([&] {
            const auto& c = preview.currentClip();
            if (c != nullptr && (startedLengths.empty() || startedLengths.back() != c->audio.getNumSamples()))
                startedLengths.push_back (c->audio.getNumSamples());
            return false;
        }, 700);
        // The long sound, finishing later, is never started.
        EXPECT_EQ (startedLengths, std::vector<int> { 3000 });
    }
}

TEST_F (SamplePreviewPack, AStopDropsWhatIsBeingDecoded)
{
    preview.request (packFile(), "short");
    ASSERT_TRUE (tickUntil ([&] { return preview.player.isPlaying(); }));
    // A new request stops the playing sound at once.
    preview.request (packFile(), "long");
    EXPECT_FALSE (preview.player.isPlaying());
    juce::Thread::sleep (20);
    preview.stop();
    // The stop leaves the earlier "short" clip as the current one, so its length staying at 3000
    // shows that the long sound never replaced it. The pointer is read without a null check on
    // that basis.
    EXPECT_FALSE (tickUntil ([&] { return preview.player.isPlaying() || preview.currentClip()->audio.getNumSamples() != 3000; }, 1000));

    // The preview still answers later requests.
    preview.request (packFile(), "other");
    EXPECT_TRUE (tickUntil ([&] { return preview.player.isPlaying() && preview.currentClip()->audio.getNumSamples() == 2000; }));
}

TEST (SamplePreview, DestructionWaitsForADecodeInProgress)
{
    testsupport::TempFolder temp;
    PackWriter w ("pack.x", "X");
    ASSERT_TRUE (w.addSample ("long", "loop", "Long", sound (2, 44100 * 20, 4), 44100.0, 16));
    ASSERT_TRUE (w.writeTo (temp.path().getChildFile ("x.pack")));
    // Each pass destroys the preview at the end of the loop body, after a different head start for
    // the worker. Reaching the end without a crash or hang is the whole check. The folder is
    // declared first, so it outlives the previews reading from it.
    for (int pause : { 0, 5, 30 })
    {
        SamplePreview preview;
        preview.begin();
        preview.request (temp.path().getChildFile ("x.pack"), "long");
        juce::Thread::sleep (pause);
    }
    SUCCEED();
}

// The separate name makes this a suite of its own that can be filtered by itself; the inherited
// suite setup builds the pack again for it.
class SamplePreviewThreads : public SamplePreviewPack
{
};

// Requests, stops and timer ticks on the message thread while the audio thread plays the
// preview's player and the worker decodes.
TEST_F (SamplePreviewThreads, RequestsStopsAndPlaybackRunTogether)
{
    std::atomic<bool> done { false };
    std::thread audio ([&] {
        juce::AudioBuffer<float> bus (2, 128);
        while (! done.load())
        {
            bus.clear();
            preview.player.render (bus, 48000.0);
            std::this_thread::yield();
        }
    });
    const char* ids[] = { "short", "other", "nothing" };
    for (int i = 0; i < 300; ++i)
    {
        // Every seventh round clears instead of requesting: round 6 clears, round 7 asks for
        // "other" and round 8 for the missing id.
        if (i % 7 == 6)
            preview.clearCurrent();
        else
            preview.request (packFile(), ids[i % 3]);
        for (int t = 0; t < 3; ++t)
        {
            preview.timerCallback();
            juce::Thread::sleep (1);
        }
    }
    // After the storm a request still plays, however slow the decode (sanitizer builds).
    preview.request (packFile(), "short");
    bool started = false;
    for (int t = 0; t < 5000 && ! started; ++t)
    {
        preview.timerCallback();
        // Read straight after the tick, because the audio loop renders without pacing and gets
        // through the short sound in about 26 blocks of 128.
        started = preview.player.isPlaying();
        juce::Thread::sleep (1);
    }
    done.store (true);
    audio.join();
    // Checked after the join, since leaving the test with the thread still joinable would
    // terminate the program.
    EXPECT_TRUE (started);
}

// The level the interface draws is the loudness of the next 20 ms the player sends out (before
// the player's fixed headroom), falling with the decaying sound and gone once it has played.
TEST_F (SamplePreviewPack, TheLevelIsThePeakAboutToPlay)
{
    EXPECT_EQ (previewLevelNow (preview), 0.0f) << "nothing plays";
    preview.request (packFile(), "short");
    ASSERT_TRUE (tickUntil ([&] { return preview.player.isPlaying(); }));
    // Moves the position 10 ms into the sound, so the level is also tested away from the start.
    juce::AudioBuffer<float> lead (2, 441);
    lead.clear();
    preview.player.render (lead, 44100.0);
    std::vector<float> levels, heard;
    for (int block = 0; block < 2; ++block)
    {
        SCOPED_TRACE (block);
        // The level looks ahead from the current position, so it must be read before rendering the
        // 882 samples (20 ms at 44100 Hz) it describes.
        levels.push_back (previewLevelNow (preview));
        juce::AudioBuffer<float> bus (2, 882);
        bus.clear();
        preview.player.render (bus, 44100.0);
        heard.push_back (juce::jmax (bus.getMagnitude (0, 0, 882), bus.getMagnitude (1, 0, 882)));
        EXPECT_GT (levels.back(), 0.05f);
    }
    EXPECT_LT (levels[1], levels[0]) << "the burst decays";
    // The player's gain is constant, so the ratio of heard peak to level must be equal in both
    // blocks; comparing ratios avoids repeating the gain here.
    EXPECT_NEAR (heard[0] / levels[0], heard[1] / levels[1], 1.0e-4f) << "the level follows what the player sends out";
    EXPECT_GT (heard[0] / levels[0], 0.5f);
    // 441 + 2 * 882 = 2205 samples have been played, so the remaining 795 end within this buffer.
    juce::AudioBuffer<float> rest (2, 2000);
    preview.player.render (rest, 44100.0);
    EXPECT_FALSE (preview.player.isPlaying());
    EXPECT_EQ (previewLevelNow (preview), 0.0f);
}

TEST_F (SamplePreviewPack, TheTimerRunsOnlyUntilTheWorkerHasAnswered)
{
    struct Case
    {
        const char* name;
        juce::String id;
        bool stopAtOnce, plays;
    };
    const Case cases[] = {
        { "a sound", "other", false, true },
        { "an id the pack does not hold", "nothing", false, false },
        { "a stop while it decodes", "long", true, false },
    };
    EXPECT_FALSE (preview.isTimerRunning()) << "nothing asked yet";
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        preview.request (packFile(), c.id);
        EXPECT_TRUE (preview.isTimerRunning());
        if (c.stopAtOnce)
            preview.stop();
        ASSERT_TRUE (tickUntil ([&] { return ! preview.isTimerRunning(); }));
        // Nothing renders in this test, so a sound that has started keeps playing until the stop
        // below, which also resets the preview for the next case.
        EXPECT_EQ (preview.player.isPlaying(), c.plays);
        preview.stop();
    }
}
