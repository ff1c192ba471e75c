/*
 * Hands one file at a time from the message thread to a worker through two single slots, pending
 * and ready, both guarded by the worker's lock. A request raises the generation counter, fills
 * pending and wakes the worker, which checks, decodes and classifies the file in stages. Between
 * stages it compares its request's generation with the counter and gives up once they differ. An
 * outcome, be it a sample or a refusal with a message, reaches ready only if its generation is
 * still the newest, and takeReady moves it out.
 */
#include "analysis/ExternalAudioProbe.h"
#include "analysis/KindFromAudio.h"
#include "analysis/KindFromNames.h"
#include "analysis/OneShotAnalysis.h"
#include "core/AudioFileOpening.h"
#include "core/WorkerParking.h"
#include "core/UsableAudioReader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace dusker
{
namespace
{
constexpr int probeBlock = 16384;
constexpr double longestProbeSeconds = 20.0;
// For stereo floats this allows 67108864 / 8 = 8388608 frames, so within 20 seconds it only bites
// above about 419 kHz.
constexpr juce::int64 probeBudgetBytes = 67108864;

// Stands for a file's state without reading its content; a change that keeps path, time and size
// goes unnoticed.
struct Stamp
{
    juce::String path;
    juce::int64 modified = 0, size = 0;
    bool operator== (const Stamp& o) const { return path == o.path && modified == o.modified && size == o.size; }
};

Stamp stampOf (const juce::File& f) { return { f.getFullPathName(), f.getLastModificationTime().toMilliseconds(), f.getSize() }; }
} // namespace

class ExternalAudioProbe::Worker : public juce::Thread
{
public:
    Worker() : juce::Thread ("Tolva external audio") {}
    ~Worker() override { stopThread (-1); } // only ever destroyed once ended (or never started)

    juce::CriticalSection lock;
    // Raised only under the lock, but atomic so that prepare can poll it without taking the lock.
    std::atomic<std::int64_t> generation { 0 };
    std::optional<Request> pending;
    std::optional<Prepared> ready;
    juce::File currentFile;
    std::int64_t currentGeneration = 0;
    // busy covers a request the worker has taken; awaiting lasts from the request until its
    // outcome is delivered or cleared.
    bool busy = false, awaiting = false, started = false, held = false;
    std::atomic<int> decodes { 0 };

    void clear()
    {
        {
            const juce::ScopedLock sl (lock);
            generation.fetch_add (1);
            pending.reset();
            ready.reset();
            awaiting = false;
        }
        notify();
    }

private:
    struct Cached
    {
        Prepared outcome;
        Stamp stamp;
    };
    std::optional<Cached> cache; // the worker's alone

    bool isCurrent (const Request& r) const { return ! threadShouldExit() && r.generation == generation.load(); }

    static Prepared failure (const juce::File& file, const char* message)
    {
        Prepared p;
        p.file = file;
        p.message = message;
        return p;
    }

    void run() override
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        while (! threadShouldExit())
        {
            std::optional<Request> r;
            {
                const juce::ScopedLock sl (lock);
                if (! held)
                {
                    r = std::move (pending);
                    // A moved-from optional still holds a value, so without this reset the same
                    // request would be taken again.
                    pending.reset();
                }
                busy = r.has_value();
                if (r)
                {
                    currentFile = r->file;
                    currentGeneration = r->generation;
                }
            }
            if (! r)
            {
                // A notify that arrives between releasing the lock and this wait stays signalled,
                // so the wake-up is not lost.
                wait (-1);
                continue;
            }
            auto outcome = prepare (*r, formats);
            const juce::ScopedLock sl (lock);
            busy = false;
            // Checked again under the lock that request() and clear() hold when they raise the
            // counter, so a stale outcome cannot slip into ready or end the wait for a newer one.
            if (! threadShouldExit() && r->generation == generation.load() && outcome)
            {
                ready = std::move (outcome);
                awaiting = false;
            }
        }
        cache.reset();
    }

    // Returns nullopt when the request went stale or the thread is stopping, and a Prepared with a
    // message when the file is refused. Only a success is cached, so a refused file is examined
    // afresh next time.
    std::optional<Prepared> prepare (const Request& r, juce::AudioFormatManager& formats)
    {
        const auto& file = r.file;
        if (! isCurrent (r))
            return std::nullopt;
        if (! file.existsAsFile())
        {
            cache.reset();
            return failure (file, "THIS AUDIO FILE IS NO LONGER AVAILABLE");
        }
        const auto before = stampOf (file);
        if (! isCurrent (r))
            return std::nullopt;
        // The copy shares its SampleData with the outcome handed out earlier.
        if (cache && cache->stamp == before)
            return cache->outcome;

        // Frees the worker's hold on the old sample before the next is allocated; an abandoned
        // decode therefore leaves the cache empty.
        cache.reset();
        auto reader = openAudioFile (formats, file); // by content: kits often misname their files
        if (! isCurrent (r))
            return std::nullopt;
        if (reader == nullptr)
            return failure (file, "CAN'T READ THIS AUDIO FILE");
        // Must precede the length check below, which divides by the sample rate.
        if (! std::isfinite (reader->sampleRate) || reader->sampleRate <= 0.0 || reader->lengthInSamples <= 0 || reader->numChannels == 0)
            return failure (file, "THIS AUDIO FILE HAS NO PLAYABLE SAMPLES");
        if (! isUsableAudioReader (reader.get()))
            return failure (file, "CAN'T READ THIS AUDIO FILE");
        if ((double) reader->lengthInSamples / reader->sampleRate > longestProbeSeconds)
            return failure (file, "USE AN AUDIO FILE OF 20 SECONDS OR LESS");
        const int channels = (int) std::min<unsigned> (reader->numChannels, 2u);
        const auto length = reader->lengthInSamples;
        // Dividing the budget avoids overflow in the product, and the int limit makes the casts of
        // length and position below valid.
        if (length > std::numeric_limits<int>::max() || length > probeBudgetBytes / (channels * 4))
            return failure (file, "THIS AUDIO FILE IS TOO LARGE TO LOAD");

        auto sample = std::make_shared<SampleData>();
        sample->name = file.getFileNameWithoutExtension().toUpperCase();
        sample->sampleRate = reader->sampleRate;
        sample->buffer.setSize (channels, (int) length);
        // Reading in blocks gives a long decode regular points at which to give up.
        for (juce::int64 at = 0; at < length; at += probeBlock)
        {
            if (! isCurrent (r))
                return std::nullopt;
            const int n = (int) std::min<juce::int64> (probeBlock, length - at);
            if (! reader->read (&sample->buffer, (int) at, n, at, true, channels > 1))
                return failure (file, "CAN'T READ ALL OF THIS AUDIO FILE");
            for (int c = 0; c < channels; ++c)
            {
                const float* x = sample->buffer.getReadPointer (c, (int) at);
                for (int i = 0; i < n; ++i)
                    if (! std::isfinite (x[i]))
                        return failure (file, "THIS AUDIO FILE CONTAINS INVALID SAMPLES");
            }
        }
        ++decodes;

        if (! isCurrent (r))
            return std::nullopt;
        sample->analysis = analysis::analyseOneShot (sample->buffer, sample->sampleRate);
        if (! isCurrent (r))
            return std::nullopt;
        const auto measures = analysis::measureSound (sample->buffer, sample->sampleRate);
        if (! isCurrent (r))
            return std::nullopt;
        auto identity = analysis::decideKind (analysis::kindFromFileName (file), analysis::kindFromMeasures (measures),
                                              std::nullopt, std::nullopt);
        // Written as a negation so that a NaN tempo is replaced too.
        if (identity.loop && ! (identity.bpm > 0.0))
            identity.bpm = measures.tempo;

        const auto after = stampOf (file);
        // A file rewritten during the decode could mix old and new audio, so the result is dropped
        // and not cached.
        if (after.modified != before.modified || after.size != before.size)
            return failure (file, "THIS AUDIO FILE CHANGED / DROP IT AGAIN");
        if (! isCurrent (r))
            return std::nullopt;

        Prepared p;
        p.file = file;
        p.sample = std::move (sample);
        p.identity = identity;
        cache = Cached { p, before };
        return p;
    }
};

ExternalAudioProbe::ExternalAudioProbe()
{
    auto w = std::make_unique<Worker>();
    // The plain pointer is taken before ownership moves into thread, whose base type hides the
    // Worker members.
    worker = w.get();
    thread = std::move (w);
    worker->started = thread->startThread (juce::Thread::Priority::background);
}

ExternalAudioProbe::~ExternalAudioProbe()
{
    // Raising the generation makes a running prepare give up, and the notify ends an idle worker's
    // endless wait; both must come before the bounded wait.
    worker->clear();
    thread->signalThreadShouldExit();
    thread->notify();
    // A decode stops at its next block; a read that blocks longer is parked, never waited for.
    if (teardownForced() || ! thread->waitForThreadToExit (stopTimeoutMs))
        parkWorker (thread);
}

void ExternalAudioProbe::request (const juce::File& file)
{
    {
        const juce::ScopedLock sl (worker->lock);
        // With no thread to answer, the failure is delivered at once instead of leaving the caller
        // waiting.
        if (! worker->started)
        {
            Prepared p;
            p.file = file;
            p.message = "CAN'T PREPARE THIS AUDIO FILE";
            worker->ready = std::move (p);
            return;
        }
        // The generation test matters when A is asked for, then B, then A again while the first A
        // is still being prepared: that run is already stale, so A needs a new request.
        if ((worker->pending && worker->pending->file == file)
            || (worker->busy && worker->currentFile == file && worker->currentGeneration == worker->generation.load()))
            return;
        const auto g = worker->generation.fetch_add (1) + 1;
        worker->pending = Request { file, g };
        // An untaken outcome of an earlier request must not pass for the answer to this one.
        worker->ready.reset();
        worker->awaiting = true;
    }
    worker->notify();
}

void ExternalAudioProbe::clear() { worker->clear(); }

void ExternalAudioProbe::holdRequests (bool hold)
{
    {
        const juce::ScopedLock sl (worker->lock);
        worker->held = hold;
    }
    // On release this wakes the worker to look at a request left in pending.
    worker->notify();
}

bool ExternalAudioProbe::isAwaiting() const
{
    const juce::ScopedLock sl (worker->lock);
    return worker->awaiting;
}

std::optional<ExternalAudioProbe::Prepared> ExternalAudioProbe::takeReady()
{
    const juce::ScopedLock sl (worker->lock);
    auto out = std::move (worker->ready);
    worker->ready.reset();
    return out;
}

std::int64_t ExternalAudioProbe::generation() const noexcept { return worker->generation.load(); }

int ExternalAudioProbe::decodeCount() const noexcept { return worker->decodes.load(); }
} // namespace dusker
