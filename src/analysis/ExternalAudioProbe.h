#pragma once
// Decodes and classifies an audio file while it is dragged over the editor from outside, so a
// drop is instant. Only the newest request counts; the last good outcome is cached while the
// file is unchanged. The worker runs at background priority, and at teardown gets a bounded
// wait and is parked if still busy.
#include "analysis/KindDecision.h"
#include "core/SampleData.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <optional>

namespace juce
{
class AudioFormatManager;
}

namespace dusker
{
class ExternalAudioProbe
{
public:
    struct Request
    {
        juce::File file;
        std::int64_t generation = 0;
    };

    struct Prepared
    {
        juce::File file;
        std::shared_ptr<SampleData> sample;  // empty when the probe failed
        analysis::KindDecision identity;
        juce::String message;                // empty on success
    };

    ExternalAudioProbe();
    ~ExternalAudioProbe();

    // Message thread. Asks for the file unless it is already pending or being prepared now.
    void request (const juce::File& file);

    // Message thread. Makes every earlier request stale and drops what waits.
    void clear();

    // Message thread. While held, requests wait untaken, so a test can drop a file before its
    // answer whatever the machine's load.
    void holdRequests (bool hold);

    // A request was made and no outcome was delivered for it yet.
    bool isAwaiting() const;

    // Takes the delivered outcome out, leaving none.
    std::optional<Prepared> takeReady();

    std::int64_t generation() const noexcept;

    // How many files were decoded (a repeated drag of an unchanged file decodes nothing).
    int decodeCount() const noexcept;

    static constexpr int stopTimeoutMs = 500;

private:
    class Worker;
    Worker* worker = nullptr;  // owned by `thread`
    std::unique_ptr<juce::Thread> thread;
    JUCE_DECLARE_NON_COPYABLE (ExternalAudioProbe)
};
} // namespace dusker
