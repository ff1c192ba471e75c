/*
 * Reads breaks on one background thread, with the front object forwarding calls to it. A request
 * goes into a single pending slot under requestLock together with a new generation number; the
 * thread empties the slot, decodes the file or reuses the last one, publishes the audio, analyses
 * it and cuts it, checking between stages that its number is still current. Results go back
 * through message-thread callbacks that reach the front by weak reference. The decoded audio, its
 * stamp and the model belong to the thread alone, while the shown clip is shared under audioLock.
 */
#include "analysis/LoopImport.h"
#include "analysis/LoopPreparation.h"
#include "analysis/LoopReading.h"
#include "analysis/StrikenetModel.h"
#include "core/AudioFileOpening.h"
#include "core/WorkerParking.h"
#include "core/UsableAudioReader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace dusker::analysis
{
namespace
{
// 1 GiB of float samples: in stereo, at 8 bytes a frame, 134217728 frames still pass.
constexpr juce::int64 decodeBudgetBytes = (juce::int64) 1 << 30;
// Frames read between two checks for a newer request, about 1.5 s of audio at 44.1 kHz.
constexpr int decodeBlock = 1 << 16;

AnalysisResult unreadable()
{
    AnalysisResult r;
    r.status = unread;
    r.message = "couldn't read this file";
    return r;
}

// What makes a decoded file the same file again.
struct FileStamp
{
    juce::String path;
    // A fresh stamp has an empty path and size -1, which match no real file, so the first reading
    // decodes.
    juce::int64 modified = 0, size = -1;

    static FileStamp of (const juce::File& f) { return { f.getFullPathName(), f.getLastModificationTime().toMilliseconds(), f.getSize() }; }
    bool operator== (const FileStamp& o) const { return path == o.path && modified == o.modified && size == o.size; }
};
} // namespace

class LoopImport::Worker : public juce::Thread
{
public:
    explicit Worker (juce::WeakReference<LoopImport> front) : juce::Thread ("LoopImport"), owner (std::move (front)) {}

    ~Worker() override { stopThread (-1); } // only ever destroyed once ended (or never started)

    void request (const juce::File& file, const AnalyzeOptions& options, const chop::Options& chopOptions)
    {
        {
            const juce::ScopedLock sl (requestLock);
            pendingFile = file;
            pendingOptions = options;
            pendingChop = true;
            pendingChopOptions = chopOptions;
            // Moved on under the same lock as the slot, so the worker takes a file together with
            // the number that belongs to it.
            generation.fetch_add (1);
        }
        if (! isThreadRunning())
            startThread();
        // A notify that arrives before the worker reaches its wait stays signalled, so the request
        // is not missed.
        notify();
    }

    void cancel()
    {
        {
            const juce::ScopedLock sl (requestLock);
            pendingFile = juce::File();
            generation.fetch_add (1);
        }
        // The generation has moved before this lock is taken: a worker about to publish either
        // sees the new number and leaves, or has already published and is cleared here.
        const juce::ScopedLock sl (audioLock);
        shown.reset();
    }

    std::shared_ptr<const Clip> shownAudio() const
    {
        const juce::ScopedLock sl (audioLock);
        return shown;
    }

    std::atomic<std::uint64_t> generation { 0 };
    std::atomic<int> decodes { 0 };

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            juce::File file;
            AnalyzeOptions options;
            bool chopIt = false;
            chop::Options chopOptions;
            std::uint64_t g = 0;
            {
                const juce::ScopedLock sl (requestLock);
                file = pendingFile;
                options = pendingOptions;
                chopIt = pendingChop;
                chopOptions = pendingChopOptions;
                g = generation.load();
                // Emptied as it is taken, so one request is read once and the next turn sleeps
                // unless another has arrived.
                pendingFile = juce::File();
            }
            if (file == juce::File())
            {
                wait (-1);
                continue;
            }

            Reading reading;
            reading.analysis = analyzeFile (file, options, g);
            // Returns to the slot without waiting: a newer request is picked up at once, and after
            // a cancel the empty slot puts the thread to sleep.
            if (stale (g))
                continue;
            // A refused reading has no grooves, and that test matters because decoded may still
            // hold the previous file.
            if (chopIt && ! reading.analysis.grooves.empty() && decoded.getNumSamples() > 0)
            {
                reading.chops = std::make_shared<const chop::Result> (chopLoop (decoded, decodedRate, reading.analysis, chopOptions));
                if (stale (g))
                    continue;
            }
            // By the time this runs the front may be gone or have moved on, so both are asked on
            // the message thread, where the front lives.
            juce::MessageManager::callAsync ([front = owner, reading = std::move (reading), g] {
                if (auto* f = front.get())
                    if (f->onReading && f->generation() == g)
                        f->onReading (reading);
            });
        }
        onsetModel.reset();
    }

    bool stale (std::uint64_t g) const { return generation.load() != g || threadShouldExit(); }

    AnalysisResult analyzeFile (const juce::File& file, const AnalyzeOptions& options, std::uint64_t g)
    {
        const auto stamp = FileStamp::of (file);
        if (! (stamp == decodedStamp) || decoded.getNumSamples() == 0)
        {
            AnalysisResult refusal;
            if (! decode (file, g, refusal))
                return refusal;
            decodedStamp = stamp;
        }

        std::shared_ptr<const Clip> copy;
        {
            const juce::ScopedLock sl (audioLock);
            if (generation.load() != g)
                return {};
            shown = decodedClip;
            copy = shown;
        }
        juce::MessageManager::callAsync ([front = owner, copy, g] {
            if (auto* f = front.get())
                if (f->onAudio && f->generation() == g)
                    f->onAudio (copy);
        });

        // Loaded on the first read; without the runtime or the model the detector alone reads.
        if (! modelTried && importReadsOnTheModel)
        {
            // Set before the load, so a model that fails to load is not tried again for the next
            // file; readLoop finds it not loaded and goes without.
            modelTried = true;
            onsetModel = std::make_unique<StrikenetModel>();
            loadStrikenet (*onsetModel, strikenetModelFile());
        }
        if (stale (g))
            return {};
        return readLoop (decoded, decodedRate, file.getFileNameWithoutExtension(), options, onsetModel.get());
    }

    // Reads the whole file into `decoded`; false with the refusal when it cannot or should not.
    bool decode (const juce::File& file, std::uint64_t g, AnalysisResult& refusal)
    {
        // The plain false exits below leave with this refusal; the length limit and the stale exit
        // replace it.
        refusal = unreadable();
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        auto reader = openAudioFile (formats, file); // by content: kits often misname their files
        if (reader == nullptr || reader->lengthInSamples <= 0 || ! isUsableAudioReader (reader.get())
            || ! std::isfinite (reader->sampleRate) || reader->sampleRate <= 0.0)
            return false;
        const int channels = (int) std::min<unsigned> (reader->numChannels, 2u);
        const auto length = reader->lengthInSamples;
        // The int limit is tested first, which keeps the byte product well inside 64 bits and the
        // later casts of length exact.
        if (length > std::numeric_limits<int>::max() || length * 4 * channels > decodeBudgetBytes)
            return false;
        // A loop longer than the analysis takes is refused before anything is decoded.
        if ((double) length / reader->sampleRate > longestLoopSeconds + 0.5)
        {
            // The half second of grace leaves the exact limit to prepareLoopAudio: a 65.3 s file
            // is decoded and shown, then refused there with the same words.
            refusal.status = unusable;
            refusal.message = "too long to be a loop";
            return false;
        }

        juce::AudioBuffer<float> audio (channels, (int) length);
        for (juce::int64 at = 0; at < length; at += decodeBlock)
        {
            if (stale (g))
            {
                refusal = {};
                return false;
            }
            const int n = (int) std::min<juce::int64> (decodeBlock, length - at);
            if (! reader->read (&audio, (int) at, n, at, true, channels > 1))
                return false;
        }
        // Samples that are not numbers would poison every later sort and filter.
        for (int c = 0; c < channels; ++c)
        {
            const float* x = audio.getReadPointer (c);
            for (int i = 0; i < audio.getNumSamples(); ++i)
                if (! std::isfinite (x[i]))
                    return false;
        }
        // The cache changes only after the whole file has been read and checked, so a failure
        // leaves the earlier audio and its stamp matching each other.
        decoded = std::move (audio);
        decodedRate = reader->sampleRate;
        auto clip = std::make_shared<Clip>();
        // A separate copy, so whoever holds an older clip keeps its audio when decoded is
        // replaced.
        clip->audio.makeCopyOf (decoded);
        clip->sampleRate = decodedRate;
        decodedClip = std::move (clip);
        ++decodes;
        return true;
    }

    const juce::WeakReference<LoopImport> owner;

    juce::CriticalSection requestLock;
    juce::File pendingFile;
    AnalyzeOptions pendingOptions;
    bool pendingChop = false;
    chop::Options pendingChopOptions;

    juce::CriticalSection audioLock;
    std::shared_ptr<const Clip> shown;

    // The worker thread's own.
    FileStamp decodedStamp;
    std::shared_ptr<Clip> decodedClip;
    juce::AudioBuffer<float> decoded;
    double decodedRate = 44100.0;
    std::unique_ptr<StrikenetModel> onsetModel;
    bool modelTried = false;
};

LoopImport::LoopImport()
{
    auto w = std::make_unique<Worker> (juce::WeakReference<LoopImport> (this));
    worker = w.get();
    thread = std::move (w);
}

LoopImport::~LoopImport()
{
    // Cleared first, so callbacks already queued find no front.
    masterReference.clear();
    thread->signalThreadShouldExit();
    thread->notify();
    // A reading in its analysis stops at its next stage; one that takes longer is parked, never killed.
    if (teardownForced() || ! thread->waitForThreadToExit (stopTimeoutMs))
        parkWorker (thread);
}

void LoopImport::request (const juce::File& file, const AnalyzeOptions& options, const chop::Options& chopOptions)
{
    worker->request (file, options, chopOptions);
}

void LoopImport::cancel() { worker->cancel(); }

std::shared_ptr<const LoopImport::Clip> LoopImport::shownAudio() const { return worker->shownAudio(); }

std::uint64_t LoopImport::generation() const noexcept { return worker->generation.load(); }

int LoopImport::decodeCount() const noexcept { return worker->decodes.load(); }
} // namespace dusker::analysis
