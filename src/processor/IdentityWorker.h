#pragma once
// Listens to the sounds of the user's own kits on a background thread and works out what they
// are; the results reach the library on the message thread, four times a second.
#include "library/LibraryIndex.h"

#include <deque>
#include <functional>
#include <memory>
#include <set>

namespace dusker
{
struct IdentityJob
{
    juce::String kitId, sampleId;
    juce::File path;
};

class IdentityWorker : private juce::Timer
{
public:
    using ResultsCallback = std::function<void (const juce::String& kitId, const std::vector<LibraryIndex::Heard>& heard)>;

    IdentityWorker();
    ~IdentityWorker() override;

    // Jobs whose kit and sample are queued or being analysed already are dropped.
    void enqueue (const std::vector<IdentityJob>& jobs);
    // Hands the finished results to `onResults`, one call per kit in ascending kit id.
    void deliver();
    // The "kit:sample" ids queued or being analysed, copied under the queue's lock.
    std::set<juce::String> pendingIds() const;

    // The delivery timer runs only while some sound is queued or being analysed.
    bool isDelivering() const noexcept { return isTimerRunning(); }

    ResultsCallback onResults;
    std::atomic<std::uint64_t> changeCount { 0 };

private:
    struct Result
    {
        juce::String kitId;
        LibraryIndex::Heard heard;
    };
    // Shared with the thread, which may outlive the worker when it has to be parked.
    struct Queue
    {
        juce::CriticalSection lock;
        std::deque<IdentityJob> jobs;
        std::set<juce::String> inFlight;
        std::vector<Result> results;
        bool busy = false;
    };
    class Thread;

    void timerCallback() override { deliver(); }
    void restWhenIdle();

    std::shared_ptr<Queue> queue;
    std::unique_ptr<juce::Thread> thread;

    JUCE_DECLARE_NON_COPYABLE (IdentityWorker)
};

// Every sound of the library's user kits not yet heard whose file exists.
std::vector<IdentityJob> pendingIdentityJobs (const LibraryIndex& library);
} // namespace dusker
