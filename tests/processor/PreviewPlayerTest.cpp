/*
 * Checks the preview player by rendering into plain buffers and reading back which clip sample
 * came out, and how loud. A clip is handed over with queueClip, start gives it a seek position,
 * window, loop flag and gain, and render takes over the newest clip and adds it to the bus. The
 * player keeps hold of queued clips until dropFinished, called away from the audio thread, lets go
 * of those that render has moved on from. Most tests do all this on one thread; the last runs
 * render against the other calls on two.
 */
#include "processor/PreviewBudget.h"
#include "processor/PreviewPlayer.h"
#include "AllocationWatch.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace dusker;

namespace
{
using Clip = PreviewPlayer::Clip;

// A mono clip whose sample i holds i / 1000, so an output value tells the read position.
std::shared_ptr<Clip> rampClip (int length, double rate, int channels = 1)
{
    auto c = std::make_shared<Clip>();
    c->audio.setSize (channels, length);
    // Each further channel lies 1 higher, so a value also tells its channel: sample 3 is 0.003 on
    // the first and 1.003 on the second.
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < length; ++i)
            c->audio.setSample (ch, i, (float) i / 1000.0f + (float) ch);
    c->sampleRate = rate;
    return c;
}

std::shared_ptr<Clip> constantClip (float value, int length = 64, double rate = 48000.0)
{
    auto c = std::make_shared<Clip>();
    c->audio.setSize (1, length);
    for (int i = 0; i < length; ++i)
        c->audio.setSample (0, i, value);
    c->sampleRate = rate;
    return c;
}

juce::AudioBuffer<float> silentBus (int samples, int channels = 2)
{
    juce::AudioBuffer<float> b (channels, samples);
    // A new AudioBuffer holds arbitrary values, and render adds to what is there, so it has to be
    // cleared.
    b.clear();
    return b;
}

// The gain at which an output sample equals the clip sample.
constexpr float unity = 1.0f / 0.85f;
} // namespace

TEST (PreviewPlayer, QueuedClipStopsTheOldOneAndSoundsOnlyAfterStart)
{
    PreviewPlayer p;
    p.queueClip (constantClip (0.5f));
    // The player scales by 0.85 on top of the gain, so unity × 0.85 is 1 and the clip's own values
    // come out. The window's end of one second is cut to the 64 samples the clip has.
    p.start (0.0, 0.0, 1.0, true, unity);
    auto bus = silentBus (16);
    p.render (bus, 48000.0);
    EXPECT_NEAR (bus.getSample (0, 3), 0.5f, 1e-6f);

    // Queueing alone silences the old clip; the new one waits for its own start.
    p.queueClip (constantClip (0.25f));
    EXPECT_FALSE (p.isPlaying());
    bus.clear();
    p.render (bus, 48000.0);
    EXPECT_EQ (bus.getMagnitude (0, 16), 0.0f);

    p.start (0.0, 0.0, 1.0, true, unity);
    // The bus was not cleared again, but the render before left it silent, so the sum is just the
    // new clip.
    p.render (bus, 48000.0);
    EXPECT_NEAR (bus.getSample (1, 5), 0.25f, 1e-6f);

    // Nothing to queue: a null or empty clip leaves the player as it is.
    p.queueClip (nullptr);
    // The clip that was playing goes on, whereas a usable clip would have stopped it.
    p.queueClip (std::make_shared<Clip>());
    EXPECT_TRUE (p.isPlaying());
}

TEST (PreviewPlayer, WindowAndSeekRules)
{
    // Clip of 100 samples at the host rate, so the playhead moves one sample per output sample.
    const double rate = 1000.0;
    struct Case
    {
        const char* name;
        double seek, start, end;
        float firstValue; // clip position of the first output sample, / 1000
        int played;       // output samples before the clip ends
    };
    // At 1000 samples a second, the window 0.020 to 0.050 covers samples 20 to 49, which is 30
    // samples. A seek is brought into the window, a start beyond the clip becomes sample 99, and a
    // window is never shorter than one sample.
    const Case cases[] = {
        { "seek before the window plays from its start", 0.010, 0.020, 0.050, 0.020f, 30 },
        { "seek past the end plays its last sample", 0.090, 0.020, 0.050, 0.049f, 1 },
        { "seek inside the window", 0.030, 0.020, 0.050, 0.030f, 20 },
        { "end beyond the clip plays to the clip's end", 0.095, 0.0, 5.0, 0.095f, 5 },
        { "end less than a sample after the start is one sample", 0.040, 0.040, 0.0405, 0.040f, 1 },
        { "start beyond the clip is its last sample", 0.0, 2.0, 3.0, 0.099f, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreviewPlayer p;
        p.queueClip (rampClip (100, rate));
        p.start (c.seek, c.start, c.end, false, unity);
        // Longer than the whole clip, so one render is enough to reach the end and stop.
        auto bus = silentBus (200);
        p.render (bus, rate);
        EXPECT_NEAR (bus.getSample (0, 0), c.firstValue, 1e-5f);
        int played = 0;
        // Counting up to the first zero works because no case plays sample 0, the only silent one
        // in the ramp.
        while (played < 200 && bus.getSample (0, played) != 0.0f)
            ++played;
        EXPECT_EQ (played, c.played);
        EXPECT_FALSE (p.isPlaying());
    }
}

TEST (PreviewPlayer, EmptyOrInvertedWindowIsIgnored)
{
    // An empty window, an inverted one and one with a bound that is not a number all leave the
    // player stopped, even though looping is asked for.
    const double windows[][2] = { { 0.5, 0.5 }, { 0.5, 0.1 }, { std::nan (""), 1.0 }, { 0.0, std::nan ("") } };
    for (const auto& w : windows)
    {
        PreviewPlayer p;
        p.queueClip (constantClip (0.5f));
        p.start (0.0, w[0], w[1], true, 1.0f);
        EXPECT_FALSE (p.isPlaying());
    }
    // A seek that is not a number plays from the window's start.
    PreviewPlayer p;
    p.queueClip (rampClip (100, 1000.0));
    p.start (std::nan (""), 0.010, 0.050, false, unity);
    auto bus = silentBus (4);
    p.render (bus, 1000.0);
    EXPECT_NEAR (bus.getSample (0, 0), 0.010f, 1e-6f);
}

TEST (PreviewPlayer, NonLoopingClipEndingMidBlockLeavesTheRestAlone)
{
    PreviewPlayer p;
    p.queueClip (rampClip (10, 1000.0));
    p.start (0.0, 0.0, 1.0, false, unity);
    auto bus = silentBus (32);
    for (int i = 0; i < 32; ++i)
        bus.setSample (0, i, 7.0f); // what the other sources put there
    p.render (bus, 1000.0);
    // Render adds to the bus: 7 plus sample 9 of the ramp, 0.009.
    EXPECT_NEAR (bus.getSample (0, 9), 7.009f, 1e-5f);
    for (int i = 10; i < 32; ++i)
        ASSERT_EQ (bus.getSample (0, i), 7.0f) << i;
    EXPECT_FALSE (p.isPlaying());
    // The position stays where the clip ran out, at sample 10 of 1000 per second or a little past
    // it, and does not go back to the start.
    EXPECT_GE (p.position(), 0.010);
    EXPECT_LT (p.position(), 0.0111);
}

TEST (PreviewPlayer, LoopWrapsByTheExactOvershoot)
{
    // Clip rate 3072 played at 2048: a step of 1.5 source samples.
    PreviewPlayer p;
    p.queueClip (rampClip (100, 3072.0));
    // The seek is given in seconds, so this puts the playhead at source sample 0.5.
    p.start (0.5 / 3072.0, 0.0, 10.0, true, unity);
    // 0.5 + 66 × 1.5 = 99.5; the next step overshoots f = 100 by 1 and lands on 1.0.
    auto bus = silentBus (67);
    p.render (bus, 2048.0);
    // Position 99.5 lies between the last sample and the loop's end. It gives sample 99 unchanged,
    // not a blend with the first sample of the next pass.
    EXPECT_NEAR (bus.getSample (0, 66), 0.099f, 1e-6f); // past the last sample it holds it
    EXPECT_NEAR (p.position() * 3072.0, 1.0, 1e-6);
    // A separate one-sample block shows that the wrapped position carries over between renders:
    // source sample 1 is 0.001.
    auto next = silentBus (1);
    p.render (next, 2048.0);
    EXPECT_NEAR (next.getSample (0, 0), 0.001f, 1e-6f);
    EXPECT_TRUE (p.isPlaying());
}

TEST (PreviewPlayer, GainRules)
{
    struct Case
    {
        const char* name;
        float gain, expected;
    };
    // The output for a clip of ones is the limited gain × 0.85, so 0.5 gives 0.425. Gains are held
    // between 0 and 100, and one that is not finite counts as 1.
    const Case cases[] = {
        { "gain 150 plays at 100", 150.0f, 100.0f * 0.85f },
        { "negative gain plays silent", -1.0f, 0.0f },
        { "gain that is not a number plays at 1", std::nanf (""), 0.85f },
        { "infinite gain plays at 1", INFINITY, 0.85f },
        { "gain 0.5", 0.5f, 0.425f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreviewPlayer p;
        p.queueClip (constantClip (1.0f));
        p.start (0.0, 0.0, 1.0, true, c.gain);
        auto bus = silentBus (8);
        p.render (bus, 48000.0);
        EXPECT_FLOAT_EQ (bus.getSample (0, 4), c.expected);
        EXPECT_FLOAT_EQ (bus.getSample (1, 4), c.expected);
    }
}

TEST (PreviewPlayer, ChannelsAndResampling)
{
    // Clip channel j (the last one when fewer) goes to bus channel j, for the first two only.
    struct Routing
    {
        const char* name;
        int clipChannels, busChannels;
        std::vector<float> expected; // per bus channel, at clip sample 3
    };
    // On a mono bus a stereo clip gives its first channel alone, not a mix of both. A third bus
    // channel stays silent.
    const Routing routings[] = {
        { "mono clip on both sides", 1, 2, { 0.003f, 0.003f } },
        { "stereo clip on a mono bus", 2, 1, { 0.003f } },
        { "stereo clip on three channels", 2, 3, { 0.003f, 1.003f, 0.0f } },
    };
    for (const auto& r : routings)
    {
        SCOPED_TRACE (r.name);
        PreviewPlayer p;
        p.queueClip (rampClip (100, 1000.0, r.clipChannels));
        p.start (0.0, 0.0, 1.0, false, unity);
        auto bus = silentBus (4, r.busChannels);
        p.render (bus, 1000.0);
        for (int ch = 0; ch < r.busChannels; ++ch)
            EXPECT_NEAR (bus.getSample (ch, 3), r.expected[(size_t) ch], 1e-6f) << ch;
    }
    // Half the host rate: every other output sample lies halfway between two clip samples.
    PreviewPlayer p;
    p.queueClip (rampClip (100, 22050.0));
    p.start (0.0, 0.0, 1.0, false, unity);
    auto bus = silentBus (8);
    p.render (bus, 44100.0);
    // The step is 22050 / 44100 = 0.5 source samples, so output i reads position i / 2, which the
    // ramp holds as i × 0.0005.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR (bus.getSample (1, i), (float) i * 0.0005f, 1e-6f) << i;
    // Eight outputs of half a sample each move the playhead by 4 source samples.
    EXPECT_NEAR (p.position(), 4.0 / 22050.0, 1e-12);

    // A host rate that is not usable renders nothing.
    for (double bad : { 0.0, -44100.0, std::nan ("") })
    {
        bus.clear();
        // Only 4 of the clip's 100 samples have been played, so the silence comes from the bad
        // rate and not from a finished clip.
        p.render (bus, bad);
        EXPECT_EQ (bus.getMagnitude (0, 8), 0.0f);
    }
}

TEST (PreviewPlayer, DropFinishedWaitsForTheTakeOver)
{
    PreviewPlayer p;
    auto first = rampClip (100, 1000.0);
    // The weak pointer shows whether the clip still exists without keeping it alive, and the move
    // below leaves the player as its owner.
    std::weak_ptr<const Clip> firstAlive = first;
    p.queueClip (std::move (first));
    auto bus = silentBus (8);
    // Nothing has been started, but a render is what takes over the queued clip.
    p.render (bus, 1000.0);
    p.queueClip (constantClip (0.5f));
    // Render may still be using the first clip, because it has not run since the second was
    // queued. Dropping the first now would free it too early.
    p.dropFinished();
    EXPECT_EQ (p.heldClips(), 2u); // the newest has not been taken over yet
    EXPECT_FALSE (firstAlive.expired());

    p.render (bus, 1000.0);
    p.dropFinished();
    EXPECT_EQ (p.heldClips(), 1u);
    EXPECT_TRUE (firstAlive.expired());

    // Taken over even while not playing, and a clip never taken over is dropped with the rest.
    p.queueClip (constantClip (0.1f));
    p.queueClip (constantClip (0.2f));
    // Render goes straight to the newest clip. Three are held at this point, and both the old one
    // and the 0.1 clip that was skipped can go.
    p.render (bus, 1000.0);
    p.dropFinished();
    EXPECT_EQ (p.heldClips(), 1u);
    p.start (0.0, 0.0, 1.0, true, unity);
    bus.clear();
    p.render (bus, 1000.0);
    // The clip that was kept is the 0.2 one, and it can still be started after the drop.
    EXPECT_NEAR (bus.getSample (0, 0), 0.2f, 1e-6f);
}

TEST (PreviewPlayer, RealFilesWithinTheBudgetPlayAsWritten)
{
    testsupport::TempFolder temp;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    struct Case
    {
        const char* name;
        const char* file;
        double fileRate, hostRate;
        int channels, bits;
    };
    const Case cases[] = {
        { "stereo WAV at the host rate", "clip.wav", 48000.0, 48000.0, 2, 24 },
        { "mono FLAC at half the host rate", "clip.flac", 44100.0, 88200.0, 1, 16 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int length = 4000;
        juce::AudioBuffer<float> written (c.channels, length);
        // A fixed seed gives the same samples on every run.
        juce::Random random (7);
        const float scale = (float) (1 << (c.bits - 1));
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < length; ++i)
                written.setSample (ch, i, std::round ((random.nextFloat() - 0.5f) * scale) / scale);

        const auto file = temp.path().getChildFile (c.file);
        {
            auto* format = formats.findFormatForFileExtension (file.getFileExtension());
            ASSERT_NE (format, nullptr);
            std::unique_ptr<juce::AudioFormatWriter> writer (
                format->createWriterFor (new juce::FileOutputStream (file), c.fileRate, (unsigned) c.channels, c.bits, {}, 0));
            ASSERT_NE (writer, nullptr);
            ASSERT_TRUE (writer->writeFromAudioSampleBuffer (written, 0, length));
        }

        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        ASSERT_NE (reader, nullptr);
        ASSERT_TRUE (fitsPreviewBudget (reader.get(), reader->lengthInSamples, 230400000));
        // One byte short is enough to refuse: for the stereo file 4000 × 4 × 2 - 1 is 31999, and
        // 31999 / 8 leaves room for 3999 samples.
        EXPECT_FALSE (fitsPreviewBudget (reader.get(), reader->lengthInSamples, reader->lengthInSamples * 4 * c.channels - 1));

        auto clip = std::make_shared<Clip>();
        clip->audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        ASSERT_TRUE (reader->read (&clip->audio, 0, (int) reader->lengthInSamples, 0, true, true));
        clip->sampleRate = reader->sampleRate;

        PreviewPlayer p;
        p.queueClip (clip);
        p.start (0.0, 0.0, length / c.fileRate, false, unity);
        // The number of output samples per source sample, 1 for the WAV and 2 for the FLAC. Only
        // every step-th output falls on a written sample and can be compared.
        const int step = (int) (c.hostRate / c.fileRate);
        // Ten samples beyond the clip, so that it ends within this one render.
        auto bus = silentBus (length * step + 10);
        p.render (bus, c.hostRate);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < length; ++i)
                ASSERT_NEAR (bus.getSample (ch, i * step), written.getSample (juce::jmin (ch, c.channels - 1), i), 1e-6f) << i;
        EXPECT_FALSE (p.isPlaying());
    }
}

TEST (PreviewPlayer, RenderingAllocatesNothing)
{
    PreviewPlayer p;
    auto bus = silentBus (256);
    test::resetWatchedAllocations();
    for (int i = 0; i < 20; ++i)
    {
        p.queueClip (rampClip (1000, 44100.0, 1 + i % 2));
        p.start (0.001, 0.0, 0.02, i % 3 != 0, 0.5f);
        // Counts only while it lives, from here to the end of the turn. Building and queueing the
        // clips may allocate; the render that takes a clip over and the one that continues it may
        // not.
        test::WatchAllocations watch;
        p.render (bus, 48000.0);
        p.render (bus, 48000.0);
    }
    EXPECT_EQ (test::watchedAllocations(), 0);
}

// The audio thread plays while the message thread queues, starts and drops clips as fast as
// it can: a clip the audio thread reads is never freed under it.
TEST (PreviewPlayerThreads, ClipsAreFreedOnlyAfterTheAudioThreadMovedOn)
{
    PreviewPlayer p;
    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> badSample { false };
    std::thread audio ([&] {
        auto bus = silentBus (64);
        while (! done.load())
        {
            bus.clear();
            p.render (bus, 48000.0);
            for (int i = 0; i < 64; ++i)
            {
                // Every clip holds one value from 0.01 to 0.99, played at unity.
                const float v = bus.getSample (0, i);
                // Zero is allowed because a block can fall between queueing and start, or after a
                // clip that does not loop has ended. Any other value outside the range means that
                // the samples read were not those of a clip.
                if (v != 0.0f && (v < 0.0099f || v > 0.991f))
                    badSample.store (true);
            }
            blocks.fetch_add (1);
        }
    });

    for (int i = 0; i < 3000; ++i)
    {
        // The values run from 0.01 to 0.99 and repeat every 99 turns, so no clip is silent.
        p.queueClip (constantClip ((float) (i % 99 + 1) / 100.0f, 256));
        // Every other clip does not loop and ends after 256 samples, four blocks, so clips that
        // run out are covered too.
        p.start (0.0, 0.0, 1.0, i % 2 == 0, unity);
        if (i % 3 == 0)
            std::this_thread::yield();
        p.dropFinished();
    }
    const int seen = blocks.load();
    // The first block counted here may have begun before the last clip was queued. The second
    // began after it and must have taken that clip over, so the drop below can leave just one.
    while (blocks.load() < seen + 2)
        std::this_thread::yield();
    p.dropFinished();
    done.store (true);
    audio.join();

    // The audio thread only sets a flag, which is looked at here after the join.
    EXPECT_FALSE (badSample.load());
    EXPECT_EQ (p.heldClips(), 1u);
}
