#pragma once
// One automatic mix on a worker thread of its own: progress and cancel from any thread, the
// result taken once it is done. The worker owns everything it touches, so a task destroyed
// while the mix still runs asks it to stop at its next check and parks the thread if it does
// not end within the wait, never killing it.
#include "mix/automix/AutoMixJob.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

namespace dusker::automix
{
class Task
{
public:
    static constexpr int stopWaitMs = 2000;

    explicit Task (Request request);
    ~Task();

    float progress() const noexcept;
    bool done() const noexcept;
    void cancel() noexcept;
    // The result once the run has ended (once only); nothing before. A run that threw hands
    // its exception over here instead, once.
    std::optional<Result> takeResult();

private:
    struct Shared
    {
        std::atomic<float> progress { 0.0f };
        std::atomic<bool> cancelled { false }, finished { false };
        std::mutex lock;
        std::optional<Result> result;
        std::exception_ptr error;
    };
    class Worker;

    std::shared_ptr<Shared> shared;
    std::unique_ptr<juce::Thread> thread;
};
} // namespace dusker::automix
