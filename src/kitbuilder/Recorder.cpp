/*
 * Moves captured samples from a lock-free ring into 5 ms windows and turns them into a meter, a
 * noise floor and takes. pushSamples fills the ring; drain empties it, and under the lock
 * analyseWindow handles each full window, starting an armed take or extending a running one. stop
 * and cancel only leave a request while recording, which drain carries out once it has caught up
 * with the ring. A finished take waits in landed until takeLanded collects it or the next start
 * discards it.
 */
#include "kitbuilder/Recorder.h"
#include <algorithm>
#include <cmath>
#include "core/FileReplace.h"

namespace dusker::kit
{
class Recorder::Worker : public juce::Thread
{
public:
    explicit Worker (Recorder& r) : juce::Thread ("Tolva recorder"), recorder (r) {}

    // A full pass is followed by another at once. Otherwise the thread sleeps 5 ms while a source
    // delivers, or without limit until wakeWorker notifies it.
    void run() override
    {
        // The ring is polled, as its writer may not signal: only while a source delivers.
        while (! threadShouldExit())
            if (! recorder.drain())
                wait (recorder.delivering.load() ? 5 : -1);
        recorder.drain(); // what reached the ring before the stop
    }

private:
    Recorder& recorder;
};

// The 400 levels cover 2 s of 5 ms windows. Without a worker, nothing leaves the ring until
// someone calls drain.
Recorder::Recorder (const juce::File& takeFolder, bool startWorker)
    : ring ((size_t) ringSize, 0.0f), folder (takeFolder), levelRing (400, -120.0f), scratch ((size_t) drainSize)
{
    if (startWorker)
    {
        worker = std::make_unique<Worker> (*this);
        worker->startThread (juce::Thread::Priority::high);
    }
}

Recorder::~Recorder()
{
    if (worker != nullptr)
    {
        // A pass is short and holds no outside call, so the worker always ends; it is waited
        // for rather than killed, since it uses this object.
        worker->signalThreadShouldExit();
        worker->notify();
        if (! worker->waitForThreadToExit (2000))
            worker->waitForThreadToExit (-1);
    }
    const juce::ScopedLock sl (lock);
    // Closing with false completes the file of a take still running and keeps it on disk.
    closeWriter (false);
}

void Recorder::beginCapture (double sampleRate)
{
    captureRate.store (sampleRate > 0.0 ? sampleRate : 48000.0);
    {
        const juce::ScopedLock sl (lock);
        statusText = {};
    }
    // Set after the rate is stored and before the wake, so the woken worker polls instead of going
    // back to an endless wait.
    delivering.store (true);
    wakeWorker();
}

// Takes no lock and allocates nothing, as it runs on the source's thread. written and readCount
// are running totals, and only the remainder picks the slot: with 768100 written and 767900 read,
// 200 samples wait and the next goes to slot 100.
void Recorder::pushSamples (const float* samples, int count)
{
    if (count < 1 || samples == nullptr)
        return;
    const auto w = written.load (std::memory_order_relaxed);
    const auto r = readCount.load (std::memory_order_acquire);
    const auto space = (std::int64_t) ringSize - (w - r);
    // When the ring is nearly full the first samples that fit are kept and the rest of the block
    // is counted as dropped; unread samples are never overwritten.
    const int n = (int) std::min<std::int64_t> (space, count);
    for (int i = 0; i < n; ++i)
        ring[(size_t) ((w + i) % ringSize)] = samples[i];
    // The release store publishes the samples before the new count, pairing with the acquire load
    // in drain.
    written.store (w + n, std::memory_order_release);
    if (n < count)
        dropped.fetch_add (count - n, std::memory_order_relaxed);
}

void Recorder::endCapture (const juce::String& error)
{
    {
        const juce::ScopedLock sl (lock);
        statusText = error;
        // Only a flag: drain ends the take after reading what is still in the ring, and then uses
        // the error text, if there is one, as the take's reason.
        captureEnded = true;
        meter.store (0.0f);
    }
    delivering.store (false);
    wakeWorker(); // the rest of the ring and the end are taken at once
}

void Recorder::wakeWorker()
{
    if (worker != nullptr)
        worker->notify();
}

void Recorder::setFolder (const juce::File& f)
{
    const juce::ScopedLock sl (lock);
    // Ignored while recording, since that take's file is already decided; an armed take still
    // picks up the new folder.
    if (currentState.load() != recording)
        folder = f;
}

void Recorder::start (const Options& o)
{
    const juce::ScopedLock sl (lock);
    if (currentState.load() != idle)
        return;
    options = o;
    stopRequested = cancelRequested = false;
    // A take that was never collected is discarded here.
    landed.reset();
    if (options.waitForHit)
        currentState.store (armed);
    else
        beginTake (false);
}

// request is stopRequested or cancelRequested. An armed recorder has no samples yet and goes
// straight to idle; a running take is ended by drain, so audio still in the ring is not lost to a
// stop.
void Recorder::endTake (bool& request)
{
    {
        const juce::ScopedLock sl (lock);
        if (currentState.load() == armed)
            currentState.store (idle);
        else if (currentState.load() == recording)
            request = true;
    }
    wakeWorker();
}

void Recorder::stop()
{
    endTake (stopRequested);
}

void Recorder::cancel()
{
    endTake (cancelRequested);
}

std::optional<Recorder::Take> Recorder::takeLanded()
{
    const juce::ScopedLock sl (lock);
    auto take = std::move (landed);
    // A moved-from optional still holds a value, so without the reset the same take would appear
    // to land again, emptied.
    landed.reset();
    return take;
}

juce::String Recorder::status() const
{
    const juce::ScopedLock sl (lock);
    return statusText;
}

float Recorder::noiseFloor() const
{
    const juce::ScopedLock sl (lock);
    return floorDb;
}

double Recorder::seconds() const noexcept
{
    return (double) takeLength.load (std::memory_order_relaxed) / std::max (captureRate.load (std::memory_order_relaxed), 1.0);
}

std::vector<std::int64_t> Recorder::hits() const
{
    const juce::ScopedLock sl (lock);
    return takeHits;
}

// Each overview entry is the peak of 64 samples, and b is the number of entries per point. For 100
// points over 2 s at 48000 Hz, b is 15, so point 3 takes the maximum of entries 45 to 59. Values
// are relative to the take's peak, and points past its end stay 0.
std::vector<float> Recorder::levels (int n, double s) const
{
    const juce::ScopedLock sl (lock);
    std::vector<float> points ((size_t) std::max (0, n), 0.0f);
    if (n <= 0 || overview.empty() || takePeak <= 0.0f)
        return points;
    const double b = std::max (0.001, captureRate.load() * s / 64.0 / n);
    const auto size = (std::int64_t) overview.size();
    for (int i = 0; i < n; ++i)
    {
        const auto c = (std::int64_t) (i * b);
        if (c >= size)
            break;
        // At least one entry is read even when b is below 1, so neighbouring points may share an
        // entry.
        const auto last = std::max (c + 1, std::min (size, (std::int64_t) ((i + 1) * b)));
        float top = 0.0f;
        for (auto k = c; k < last; ++k)
            top = std::max (top, overview[(size_t) k]);
        points[(size_t) i] = std::min (1.0f, top / takePeak);
    }
    return points;
}

// Restarts the history and level statistics for a new rate. floorDb keeps its last value until 40
// new levels have been gathered.
void Recorder::sizeFor (double rate)
{
    analysisRate = rate;
    history.assign ((size_t) (rate * 20.0), 0.0f);
    historyCount = 0;
    std::fill (levelRing.begin(), levelRing.end(), -120.0f);
    levelIndex = levelCount = 0;
    window.assign ((size_t) hitWindowLength (rate), 0.0f);
    windowFill = 0;
}

bool Recorder::drain()
{
    const auto r = readCount.load (std::memory_order_relaxed);
    const auto w = written.load (std::memory_order_acquire);
    const int n = (int) std::min<std::int64_t> (w - r, drainSize);
    for (int i = 0; i < n; ++i)
        scratch[(size_t) i] = ring[(size_t) ((r + i) % ringSize)];
    // The slots go back to the source as soon as they are copied, before the lock and the slower
    // analysis; the rest of the pass works on scratch.
    readCount.store (r + n, std::memory_order_release);

    const juce::ScopedLock sl (lock);
    const double rate = captureRate.load();
    if (std::abs (analysisRate - rate) >= 0.5 || history.empty())
        sizeFor (rate);

    const int m = (int) window.size();
    for (int i = 0; i < n; ++i)
    {
        // A partial window carries over to the next pass: at 48000 Hz, 8192 samples fill 34
        // windows of 240 and leave 32.
        window[(size_t) windowFill++] = scratch[(size_t) i];
        if (windowFill == m)
        {
            analyseWindow (window.data(), m);
            windowFill = 0;
        }
    }

    // A short pass means the ring has been caught up, so a stop takes effect only after the audio
    // waiting ahead of it.
    if (n < drainSize)
    {
        if (captureEnded)
        {
            captureEnded = false;
            if (currentState.load() == armed)
                currentState.store (idle);
            else if (currentState.load() == recording)
                stopRequested = true;
        }
        // Tested before the stop, so a cancel wins when both were requested, and the take's file
        // is deleted.
        if (currentState.load() == recording && cancelRequested)
        {
            closeWriter (true);
            takeSamples.clear();
            overview.clear();
            takeLength.store (0);
            currentState.store (idle);
            stopRequested = cancelRequested = false;
        }
        else if (currentState.load() == recording && stopRequested)
        {
            appendToTake (window.data(), windowFill); // the partial last window, not analysed
            windowFill = 0;
            land (statusText.isNotEmpty() ? statusText : juce::String ("stop"));
            stopRequested = cancelRequested = false;
        }
    }
    return n == drainSize;
}

void Recorder::analyseWindow (const float* samples, int m)
{
    const auto size = (std::int64_t) history.size();
    // History is written before the armed check, so the pre-roll copied by beginTake already
    // includes this window.
    for (int i = 0; i < m; ++i)
        history[(size_t) ((historyCount + i) % size)] = samples[i];
    historyCount += m;

    const float L = windowLevelDb (samples, 0, m);
    float P = 0.0f;
    for (int i = 0; i < m; ++i)
        P = std::max (P, std::abs (samples[i]));
    const double rate = analysisRate;
    // The meter jumps up to a new peak and decays with a time constant of 250 ms, a factor of
    // about 0.98 per window.
    meter.store (std::max (meter.load() * (float) std::exp (-m / (rate * 0.25)), P));

    const int state = currentState.load();
    // The floor is learned only outside a take, so recorded sound cannot raise it. Every tenth
    // window, once 40 levels exist, it becomes the level at the lowest tenth: with 400 levels,
    // sorted index 40.
    if (state != recording)
    {
        levelRing[(size_t) levelIndex] = L;
        levelIndex = (levelIndex + 1) % 400;
        levelCount = std::min (400, levelCount + 1);
        if (levelCount >= 40 && levelIndex % 10 == 0)
        {
            std::vector<float> sorted (levelRing.begin(), levelRing.begin() + levelCount);
            const auto nth = sorted.begin() + levelCount / 10;
            std::nth_element (sorted.begin(), nth, sorted.end());
            floorDb = *nth;
        }
    }

    if (state == armed)
    {
        // A hit must be 12 dB above the floor and at least -50 dB: a floor of -70 gives -50, a
        // floor of -40 gives -28.
        if (L >= std::max (-50.0f, floorDb + 12.0f))
        {
            beginTake (true);
            detector.floorDb = floorDb;
            detector.sensitivity = options.sensitivity;
            // beginTake has just reset the detector. It is placed inside a hit at this level, so
            // the next window does not report the same onset again.
            detector.inHit = true;
            detector.quietMs = 0.0;
            detector.peakDb = detector.troughDb = L;
            // The hit is the start of the current window, which ends the pre-roll. With 0.3 s at
            // 48000 Hz the take holds 14640 samples and the hit lies at 14400.
            takeHits.push_back (std::max<std::int64_t> (0, takeLength.load() - m));
            hitHeard = true;
            takeClipped = takeClipped || P >= 0.999f;
        }
        return;
    }
    if (state != recording)
        return;

    appendToTake (samples, m);
    takeClipped = takeClipped || P >= 0.999f;
    detector.floorDb = floorDb;
    if (detector.step (L) == 1)
    {
        takeHits.push_back (takeLength.load() - m);
        hitHeard = true;
    }
    // Only an unbroken quiet stretch counts, as one louder window sets it back to zero.
    if (L < std::max (-60.0f, floorDb + 6.0f))
        silence += m / rate;
    else
        silence = 0.0;
    // Silence cannot end a take before its first hit; the length limit applies either way.
    if (options.stopOnSilence && hitHeard && silence >= options.silenceSeconds)
        land ("silence");
    else if ((double) takeLength.load() / rate >= options.maxSeconds)
        land ("max");
}

// Needs the lock held. start calls it without pre-roll, the armed branch of analyseWindow with it.
void Recorder::beginTake (bool withPreRoll)
{
    takeSamples.clear();
    overview.clear();
    takePeak = 0.0f;
    takeHits.clear();
    takeClipped = hitHeard = false;
    silence = 0.0;
    takeLength.store (0);
    // Lets land report only the samples dropped during this take, not the recorder's whole total.
    droppedAtStart = dropped.load();
    detector = {};
    detector.floorDb = floorDb;
    detector.sensitivity = options.sensitivity;

    // Before the first drain no analysis rate is known, so the capture rate stands in.
    const double rate = analysisRate > 0.0 ? analysisRate : captureRate.load();
    takeSamples.reserve ((size_t) (rate * 8.0));
    openTakeFile();

    const auto size = (std::int64_t) history.size();
    if (withPreRoll && historyCount > 0 && size > 0)
    {
        // One window for the hit itself plus the pre-roll, limited to what has been captured and
        // to the 20 s history.
        const auto k = (std::int64_t) std::min ((double) window.size() + rate * options.preRollSeconds,
                                                (double) std::min (historyCount, size));
        std::vector<float> pre ((size_t) k);
        for (std::int64_t i = 0; i < k; ++i)
            pre[(size_t) i] = history[(size_t) ((historyCount - k + i) % size)];
        appendToTake (pre.data(), (int) k);
    }
    currentState.store (recording);
}

void Recorder::appendToTake (const float* samples, int n)
{
    if (n <= 0)
        return;
    const auto first = takeSamples.size();
    takeSamples.insert (takeSamples.end(), samples, samples + n);
    for (size_t i = first; i < takeSamples.size(); ++i)
    {
        const float a = std::abs (takeSamples[i]);
        // Sample 130, for example, raises the peak of block 2.
        const size_t block = i / 64;
        if (overview.size() <= block)
            overview.resize (block + 1, 0.0f);
        overview[block] = std::max (overview[block], a);
        takePeak = std::max (takePeak, a);
    }
    takeLength.store ((std::int64_t) takeSamples.size());
    if (writer != nullptr)
    {
        const float* channels[] = { samples };
        writer->writeFromFloatArrays (channels, 1, n);
        sinceFlush += n;
        // Flushing after about each second of audio brings the WAV header up to date with the data
        // written so far.
        if (sinceFlush >= (std::int64_t) analysisRate)
        {
            writer->flush();
            sinceFlush = 0;
        }
    }
}

// When no folder is set or the file cannot be opened, writer stays null and the take is kept in
// memory only.
void Recorder::openTakeFile()
{
    closeWriter (false);
    takeFile = juce::File();
    if (folder == juce::File() || ! makeFolder (folder))
        return;
    const auto stem = "Take " + juce::Time::getCurrentTime().formatted ("%Y-%m-%d %H.%M.%S");
    auto file = folder.getChildFile (stem + ".wav");
    // Names are precise to the second, so a second take within it gets "_2", the next "_3".
    for (int n = 2; file.exists(); ++n)
        file = folder.getChildFile (stem + "_" + juce::String (n) + ".wav");

    auto stream = std::make_unique<juce::FileOutputStream> (file, 32768);
    if (! stream->openedOk())
        return;
    const double rate = analysisRate > 0.0 ? analysisRate : captureRate.load();
    juce::WavAudioFormat wav;
    // The writer owns the stream only if creation succeeds, hence the plain pointer here and the
    // release further down. On failure the stream is closed first, so that the empty file can be
    // deleted.
    writer.reset (wav.createWriterFor (stream.get(), rate, 1, 32, {}, 0));
    if (writer == nullptr)
    {
        stream.reset();
        file.deleteFile();
        return;
    }
    stream.release();
    takeFile = file;
    sinceFlush = 0;
}

void Recorder::closeWriter (bool deleteFile)
{
    // Destroying the writer completes and closes the file, which has to happen before it is
    // deleted or handed on.
    writer.reset();
    if (deleteFile && takeFile != juce::File())
        takeFile.deleteFile();
    if (deleteFile)
        takeFile = juce::File();
}

// Called with the lock held. The samples, overview and hits stay in place, so levels, hits and
// seconds go on describing this take until the next one begins.
void Recorder::land (const juce::String& reason)
{
    closeWriter (false);
    Take take;
    take.audio = std::make_shared<juce::AudioBuffer<float>> (1, (int) takeSamples.size());
    if (! takeSamples.empty())
        take.audio->copyFrom (0, 0, takeSamples.data(), (int) takeSamples.size());
    take.sampleRate = analysisRate > 0.0 ? analysisRate : captureRate.load();
    take.hits = takeHits;
    take.clipped = takeClipped;
    take.file = takeFile;
    take.noiseFloorDb = floorDb;
    take.reason = reason;
    take.droppedSamples = dropped.load() - droppedAtStart;
    landed = std::move (take);
    // The landed take now has the path; forgetting it here keeps a later cancel from deleting that
    // file.
    takeFile = juce::File();
    currentState.store (idle);
}
} // namespace dusker::kit
