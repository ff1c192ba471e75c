#pragma once
// Keeps a WAV of the current take ready in the export folder, so dragging the loop out is
// instant: every edit submits a take render, a background thread renders only the newest one
// (a newer submission cancels a running render at its next block) and publishes the file with
// the tempo and state hash it came from. The render itself is handed in by the caller.
#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>
#include <memory>

namespace dusker
{
// One take render as the service sees it: immutable once submitted.
class TakeRender
{
public:
    virtual ~TakeRender() = default;
    virtual double bpm() const = 0;
    virtual std::uint64_t stateHash() const = 0;
    virtual juce::String takeName() const = 0;
    // False when no lane has a sound to play.
    virtual bool hasSound() const = 0;
    // Renders and writes the loop to the file; false when it failed or cancel answered true.
    virtual bool renderTo (const juce::File& file, const std::function<bool()>& cancel) const = 0;
};

class ExportService : private juce::Thread
{
public:
    static constexpr int stopWaitMs = 4000;

    // folder: where take renders go (the take bounce cache; tests pass their own). The last
    // render is deleted with the service, and other instances' old ones when it starts.
    explicit ExportService (juce::File folder);
    ~ExportService() override;

    // Message thread: replaces the waiting render, clears ready and the message.
    void submit (std::shared_ptr<const TakeRender> job);
    juce::File lastFile() const;
    juce::String message() const;
    // Copies the published file to the target when it is current for the tempo and hash and
    // still on disk. Hosts get the copy: take renders are deleted once superseded.
    bool copyCurrentFile (double bpm, std::uint64_t stateHash, const juce::File& target) const;
    bool isCurrent (double bpm, std::uint64_t stateHash) const noexcept;
    // No render waits or runs, so an offline render of its own can start.
    bool isIdle() const;

    const juce::File folder;
    const juce::String instanceId;
    std::atomic<bool> ready { false };
    std::atomic<double> lastTempo { 0.0 };
    std::atomic<std::uint64_t> lastStateHash { 0 };
    std::atomic<std::int64_t> generation { 0 };

    // Deletes take renders and their temporary files of other instances older than maxAge;
    // files handed out are copies under other names, so they stay.
    static int sweepOldRenders (const juce::File& folder, const juce::String& ownId, juce::RelativeTime maxAge);
    // stem + "_" + bpm3 + "bpm_" + id + "_" + generation + ".wav".
    static juce::String takeRenderName (const juce::String& takeName, double bpm, const juce::String& id,
                                        std::int64_t generation);

private:
    void run() override;
    void setMessage (const juce::String& text);
    void renderOne (std::shared_ptr<const TakeRender> job, std::int64_t g);

    mutable juce::CriticalSection jobLock;
    std::shared_ptr<const TakeRender> slot;
    bool pending = false, rendering = false;
    mutable juce::CriticalSection messageLock;
    juce::String messageText;
    juce::File last;
    juce::WaitableEvent wake;
};
} // namespace dusker
