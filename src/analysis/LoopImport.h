#pragma once
// The worker that reads a break for the editor: decodes the file (cached while the file is
// unchanged), shows its audio at once, reads the loop (with the onset model's classes when the
// training report chose that path and the model loads) and cuts it into one-shots. Only the
// newest request counts: every request and cancellation moves a generation on, and anything of
// an older one is dropped on the worker and again on the message thread. At teardown the worker gets a bounded wait and is parked if still busy.
#include "analysis/AnalysisResult.h"
#include "analysis/LoopChopper.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

namespace dusker::analysis
{
class LoopImport
{
public:
    // Decoded audio shared read-only: one or two channels and the rate.
    struct Clip
    {
        juce::AudioBuffer<float> audio;
        double sampleRate = 44100.0;
    };

    struct Reading
    {
        AnalysisResult analysis;
        std::shared_ptr<const chop::Result> chops; // null when nothing was cut
    };

    LoopImport();
    ~LoopImport();

    // Message thread; set before the first request. Empty ones drop their results.
    std::function<void (const Reading&)> onReading;
    std::function<void (std::shared_ptr<const Clip>)> onAudio;

    // Message thread. Replaces any pending request; starts the worker on first use.
    void request (const juce::File& file, const AnalyzeOptions& options, const chop::Options& chopOptions);

    // Message thread. Drops the pending request and the shown audio; a running reading
    // finishes but delivers nothing.
    void cancel();

    // The audio last shown for the current request; null after cancel.
    std::shared_ptr<const Clip> shownAudio() const;

    std::uint64_t generation() const noexcept;

    // How many times a file was decoded (a reading of the unchanged file decodes nothing).
    int decodeCount() const noexcept;

    // How long the destructor waits for a busy worker before parking it.
    static constexpr int stopTimeoutMs = 4000;

private:
    class Worker;
    Worker* worker = nullptr;                 // owned by `thread`
    std::unique_ptr<juce::Thread> thread;
    JUCE_DECLARE_WEAK_REFERENCEABLE (LoopImport)
    JUCE_DECLARE_NON_COPYABLE (LoopImport)
};
} // namespace dusker::analysis
