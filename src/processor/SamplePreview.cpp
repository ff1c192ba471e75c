/*
 * Passes a sound request from the message thread to a decoding worker and the clip back to the
 * player. request() raises a counter under the lock and wakes the worker, run() leaves its clip in
 * ready if the counter has not moved, and timerCallback() collects and starts it. The lock guards
 * the request, the counters and ready, while current and the timer belong to the message thread.
 * begin() must have started the worker before a request can be answered.
 */
#include "processor/SamplePreview.h"

#include "library/PackFile.h"

namespace dusker
{
namespace
{
PreviewPlayer::ClipPtr decodeClip (const juce::File& file, const juce::String& id)
{
    PackFile pack;
    // A null clip still counts as an answer in run(), so the timer stops and nothing plays.
    if (! pack.open (file))
        return {};
    const auto sound = pack.loadSample (id);
    if (sound == nullptr)
        return {};
    auto clip = std::make_shared<PreviewPlayer::Clip>();
    clip->audio.makeCopyOf (sound->buffer);
    clip->sampleRate = sound->sampleRate;
    return clip;
}
} // namespace

SamplePreview::SamplePreview()
    : juce::Thread ("Tolva sound preview")
{
}

SamplePreview::~SamplePreview()
{
    stopTimer();
    // The exit flag is set before the wake-up, so a worker leaving its wait finds it and ends the
    // loop.
    signalThreadShouldExit();
    notify();
    stopThread (-1);
}

void SamplePreview::begin()
{
    startThread (juce::Thread::Priority::normal);
}

void SamplePreview::request (const juce::File& file, const juce::String& id)
{
    player.stop();
    const juce::ScopedLock sl (lock);
    packFile = file;
    sampleId = id;
    ++requestCount;
    // Drops a clip that was decoded for the previous request but not yet collected.
    ready = nullptr;
    notify();
    if (! isTimerRunning())
        startTimerHz (30);
}

void SamplePreview::clearCurrent()
{
    player.stop();
    const juce::ScopedLock sl (lock);
    // Raising the counter makes a decode in progress out of date; with the id empty, the worker
    // answers without decoding.
    ++requestCount;
    sampleId = {};
    ready = nullptr;
}

std::optional<double> SamplePreview::progress() const
{
    if (current == nullptr || ! player.isPlaying())
        return std::nullopt;
    const double duration = current->audio.getNumSamples() / current->sampleRate;
    // Half a second into a two-second clip gives 0.25.
    return juce::jlimit (0.0, 1.0, player.position() / duration);
}

void SamplePreview::run()
{
    // Equal to the initial requestCount, so the worker idles until the first request.
    juce::uint64 lastSeen = 0;
    while (! threadShouldExit())
    {
        juce::File file;
        juce::String id;
        juce::uint64 seen = 0;
        {
            const juce::ScopedLock sl (lock);
            file = packFile;
            id = sampleId;
            seen = requestCount;
        }
        if (seen == lastSeen)
        {
            wait (100);
            continue;
        }
        if (id.isNotEmpty())
        {
            // The file is read without the lock held, so requests never wait on a decode.
            auto clip = decodeClip (file, id);
            const juce::ScopedLock sl (lock);
            // A request or a clear during the decode has moved the counter, and the clip is
            // discarded.
            if (requestCount == seen)
                ready = std::move (clip);
        }
        lastSeen = seen;
        const juce::ScopedLock sl (lock);
        // Set after ready is filled; the other way round, the timer could see the answer, stop and
        // never collect the clip. Storing seen, not requestCount, keeps the timer going for a
        // newer request.
        answeredCount = seen;
    }
}

void SamplePreview::timerCallback()
{
    PreviewPlayer::ClipPtr taken;
    bool waiting = false;
    {
        const juce::ScopedLock sl (lock);
        taken = std::move (ready);
        ready = nullptr;
        waiting = answeredCount != requestCount;
    }
    if (taken != nullptr)
    {
        current = taken;
        player.queueClip (taken);
        player.start (0.0, 0.0, taken->audio.getNumSamples() / taken->sampleRate, false, 1.0f);
    }
    player.dropFinished();
    // Once the worker has answered there is nothing to start; the editor's tick drops the
    // clips the audio thread has finished with.
    if (! waiting)
        stopTimer();
}
} // namespace dusker
