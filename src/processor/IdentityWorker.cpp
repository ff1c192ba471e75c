/*
 * Moves sounds from the message thread to a background thread and their readings back, through one
 * locked Queue. enqueue adds a key to inFlight and a job to the list; the thread takes jobs from
 * the front, analyses them without the lock and appends results. A timer calls deliver, which
 * hands the results out by kit and only then removes their keys. A key therefore covers a sound
 * from queueing to the end of delivery, and the timer rests once no keys are left.
 */
#include "processor/IdentityWorker.h"
#include "core/FiniteSamples.h"

#include "core/AudioFileOpening.h"
#include "core/StoppableWorker.h"
#include "core/UsableAudioReader.h"

#include <cmath>

namespace dusker
{
namespace
{
constexpr double maxSeconds = 12.0;
// 256 MiB of 4-byte samples, which is 33,554,432 stereo frames; twelve seconds reach that only at
// sample rates near 2.8 MHz.
constexpr juce::int64 maxDecodedBytes = 0x10000000;
constexpr int idleWaitMs = 500;
constexpr int stopWaitMs = 2000;

juce::String keyOf (const juce::String& kitId, const juce::String& sampleId) { return kitId + ":" + sampleId; }

// The first 12 s of at most two channels, measured and classified; a zero reading for a
// file that cannot be read within the limits, not marked opened when it could not be read at all.
LibraryIndex::Heard listenTo (juce::AudioFormatManager& formats, const IdentityJob& job, const juce::Thread& thread)
{
    LibraryIndex::Heard heard;
    heard.sampleId = job.sampleId;
    auto reader = openAudioFile (formats, job.path);
    if (reader == nullptr)
    {
        heard.opened = false;
        return heard;
    }
    const double rate = reader->sampleRate;
    if (! std::isfinite (rate) || ! (rate > 0.0) || reader->lengthInSamples <= 0)
        return heard;
    const int channels = (int) std::min (reader->numChannels, 2u);
    // At 44100 Hz this is at most 529200 frames; a shorter file is taken whole.
    auto count = std::min (reader->lengthInSamples, (juce::int64) (rate * maxSeconds));
    // A count of zero joins the exit below, which returns the zero reading without allocating a
    // buffer.
    if (! isUsableAudioReader (reader.get()) || count > std::numeric_limits<int>::max()
        || count * channels * 4 > maxDecodedBytes)
        count = 0;
    if (count <= 0 || thread.threadShouldExit())
        return heard;
    juce::AudioBuffer<float> audio (channels, (int) count);
    if (! reader->read (&audio, 0, (int) count, 0, true, channels > 1))
    {
        heard.opened = false;
        return heard;
    }
    if (! allFinite (audio, channels, (int) count))
        return heard;
    const auto measures = analysis::measureSound (audio, rate);
    heard.reading = analysis::kindFromMeasures (measures);
    heard.decayMs = measures.decayMs;
    heard.pitchHz = measures.pitchHz;
    return heard;
}
} // namespace

class IdentityWorker::Thread : public juce::Thread
{
public:
    explicit Thread (std::shared_ptr<Queue> q) : juce::Thread ("Tolva sound identity"), queue (std::move (q))
    {
        formats.registerBasicFormats();
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            IdentityJob job;
            {
                const juce::ScopedLock lock (queue->lock);
                queue->busy = ! queue->jobs.empty();
                if (queue->busy)
                {
                    job = std::move (queue->jobs.front());
                    queue->jobs.pop_front();
                }
            }
            // The job keeps its empty kit id when the queue had nothing, so the thread sleeps
            // until enqueue notifies it or the wait runs out.
            if (job.kitId.isEmpty())
            {
                wait (idleWaitMs);
                continue;
            }
            // Decoding and measuring happen outside the lock, so the message thread can queue and
            // collect meanwhile.
            Result result { job.kitId, listenTo (formats, job, *this) };
            const juce::ScopedLock lock (queue->lock);
            queue->results.push_back (std::move (result));
        }
    }

private:
    std::shared_ptr<Queue> queue;
    juce::AudioFormatManager formats;
};

// The thread's initialiser reads queue, so queue must stay declared before thread in the class.
IdentityWorker::IdentityWorker() : queue (std::make_shared<Queue>()), thread (std::make_unique<Thread> (queue))
{
    thread->startThread (juce::Thread::Priority::background);
    startTimerHz (4);
}

IdentityWorker::~IdentityWorker()
{
    stopTimer();
    // A thread that is still decoding may be parked and run on; it holds its own share of the
    // queue and never touches the worker.
    stopOrPark (thread, stopWaitMs);
}

void IdentityWorker::enqueue (const std::vector<IdentityJob>& jobs)
{
    bool queued = false;
    {
        const juce::ScopedLock lock (queue->lock);
        for (const auto& job : jobs)
            if (queue->inFlight.insert (keyOf (job.kitId, job.sampleId)).second)
            {
                // Reached only when the key was new to the set, so a repeat within the same call
                // is dropped too.
                queue->jobs.push_back (job);
                queued = true;
            }
    }
    ++changeCount;
    if (queued && ! isTimerRunning())
        startTimerHz (4);
    thread->notify();
}

void IdentityWorker::deliver()
{
    std::vector<Result> results;
    {
        const juce::ScopedLock lock (queue->lock);
        // Swapping keeps the lock short, and the callbacks below run without it, so the thread can
        // go on adding results.
        results.swap (queue->results);
    }
    if (results.empty())
    {
        restWhenIdle();
        return;
    }
    // Sorting brings each kit's results together, and stability keeps their finishing order: b:1,
    // a:1, b:2 becomes one call for a with 1 and one for b with 1, 2.
    std::stable_sort (results.begin(), results.end(), [] (const Result& a, const Result& b) { return a.kitId < b.kitId; });
    for (auto first = results.begin(); first != results.end();)
    {
        const auto last = std::find_if (first, results.end(), [&] (const Result& r) { return r.kitId != first->kitId; });
        std::vector<LibraryIndex::Heard> heard;
        for (auto r = first; r != last; ++r)
            heard.push_back (r->heard);
        if (onResults)
            onResults (first->kitId, heard);
        first = last;
    }
    {
        const juce::ScopedLock lock (queue->lock);
        // Keys go after the callbacks, so a callback that queues the same sound again has that job
        // dropped.
        for (const auto& r : results)
            queue->inFlight.erase (keyOf (r.kitId, r.heard.sampleId));
    }
    ++changeCount;
    restWhenIdle();
}

void IdentityWorker::restWhenIdle()
{
    // Only the message thread adds to the set, so an empty one stays empty until enqueue runs.
    const juce::ScopedLock lock (queue->lock);
    if (queue->inFlight.empty())
        stopTimer();
}

std::set<juce::String> IdentityWorker::pendingIds() const
{
    const juce::ScopedLock sl (queue->lock);
    return queue->inFlight;
}

std::vector<IdentityJob> pendingIdentityJobs (const LibraryIndex& library)
{
    std::vector<IdentityJob> jobs;
    // The absolute path test comes first because juce::File asserts on relative paths in debug
    // builds.
    for (const auto& kit : library.getUserKits())
        for (const auto& s : kit.samples)
            if (s.heard < 2 && juce::File::isAbsolutePath (s.path) && juce::File (s.path).existsAsFile())
                jobs.push_back ({ kit.id, s.id, juce::File (s.path) });
    return jobs;
}
} // namespace dusker
