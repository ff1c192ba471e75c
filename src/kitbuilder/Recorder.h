#pragma once
// The take recorder: the sink every capture source delivers to. The source's thread only
// writes a lock-free ring; the "Tolva recorder" worker drains it every 5 ms while a source
// delivers (and sleeps until one begins, or a take is asked for, otherwise), keeps a 20 s
// history, the level meter and the noise floor, records takes (at once, or armed to start at
// the first hit with pre-roll), writes them to WAV as it goes and lands them for the service.
#include "kitbuilder/CaptureSink.h"
#include "kitbuilder/TakeSplitting.h"
#include <atomic>
#include <juce_audio_formats/juce_audio_formats.h>
#include <memory>
#include <optional>
#include <vector>

namespace dusker::kit
{
class Recorder : public CaptureSink
{
public:
    struct Options
    {
        bool waitForHit = false;
        bool stopOnSilence = false;
        double silenceSeconds = 1.6;
        double maxSeconds = 60.0;
        double preRollSeconds = 0.3;
        float sensitivity = 0.5f;
    };

    struct Take
    {
        std::shared_ptr<juce::AudioBuffer<float>> audio;
        double sampleRate = 48000.0;
        std::vector<std::int64_t> hits;
        bool clipped = false;
        juce::File file;                 // none when the take stayed in memory
        float noiseFloorDb = -120.0f;
        juce::String reason;             // "stop", "silence", "max" or the source's error
        std::int64_t droppedSamples = 0; // lost to a full ring while the take ran
    };

    enum State : int { idle = 0, armed = 1, recording = 2 };

    static constexpr int ringSize = 768000;
    static constexpr int drainSize = 8192;

    Recorder (const juce::File& takeFolder, bool startWorker);
    ~Recorder() override;

    void beginCapture (double sampleRate) override;
    void pushSamples (const float* samples, int count) override;
    void endCapture (const juce::String& error) override;

    void setFolder (const juce::File& folder);
    void start (const Options& options);
    void stop();
    void cancel();
    std::optional<Take> takeLanded();
    juce::String status() const;
    double seconds() const noexcept;
    std::vector<float> levels (int points, double spanSeconds) const;
    std::vector<std::int64_t> hits() const;
    float level() const noexcept { return meter.load (std::memory_order_relaxed); }
    int state() const noexcept { return currentState.load(); }
    float noiseFloor() const;
    std::int64_t droppedSamples() const noexcept { return dropped.load (std::memory_order_relaxed); }
    // Samples in the ring that the worker has not taken yet.
    std::int64_t waitingSamples() const noexcept { return written.load() - readCount.load(); }

    // One drain pass; true when the ring held a full pass, so another should follow at once.
    // The worker calls it; tests without a worker call it by hand.
    bool drain();

private:
    class Worker;

    // Wakes the worker for what was just asked of it; never called on the producing thread.
    void wakeWorker();
    // Disarms, or asks the worker to end the running take that way (stop or cancel).
    void endTake (bool& request);
    void analyseWindow (const float* window, int m);
    void beginTake (bool withPreRoll);
    void appendToTake (const float* samples, int n);
    void openTakeFile();
    void closeWriter (bool deleteFile);
    void land (const juce::String& reason);
    void sizeFor (double rate);

    // The ring: one writer (the source's thread), one reader (the worker).
    std::vector<float> ring;
    std::atomic<std::int64_t> written { 0 }, readCount { 0 };
    std::atomic<std::int64_t> dropped { 0 };
    std::unique_ptr<Worker> worker;

    mutable juce::CriticalSection lock;
    juce::File folder;
    Options options;
    std::vector<float> history;
    std::int64_t historyCount = 0;
    double analysisRate = 0.0;
    std::vector<float> takeSamples, overview;
    float takePeak = 0.0f;
    std::vector<std::int64_t> takeHits;
    bool takeClipped = false, hitHeard = false;
    double silence = 0.0;
    std::int64_t droppedAtStart = 0;
    HitDetector detector;
    std::vector<float> window;
    int windowFill = 0;
    std::vector<float> levelRing;
    int levelIndex = 0, levelCount = 0;
    std::optional<Take> landed;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::File takeFile;
    std::int64_t sinceFlush = 0;
    juce::String statusText;
    bool stopRequested = false, cancelRequested = false, captureEnded = false;
    float floorDb = -120.0f;
    std::vector<float> scratch;

    // Read without the lock by the message thread and the meters.
    std::atomic<int> currentState { idle };
    std::atomic<float> meter { 0.0f };
    std::atomic<double> captureRate { 48000.0 };
    std::atomic<std::int64_t> takeLength { 0 };
    // Between a source's begin and its end: the worker polls the ring only then.
    std::atomic<bool> delivering { false };

    JUCE_DECLARE_NON_COPYABLE (Recorder)
};
} // namespace dusker::kit
