/*
 * Runs one automatic mix on a background thread and hands its outcome across. Task and Worker
 * share a Shared block: the atomics carry progress, cancel and the finished flag, and the lock
 * covers the result and the exception. Both hold it by shared_ptr, so a worker that outlives its
 * Task still has valid state to write to.
 */
#include "mix/automix/AutoMixTask.h"
#include "core/StoppableWorker.h"

namespace dusker::automix
{
class Task::Worker : public juce::Thread
{
public:
    Worker (Request r, std::shared_ptr<Shared> s) : juce::Thread ("Tolva auto mix"), request (std::move (r)), shared (std::move (s))
    {
        // Moved out first because the new callbacks replace these very members; calling
        // request.cancel from inside its own replacement would recurse without end.
        auto ownCancel = std::move (request.cancel);
        auto ownProgress = std::move (request.progress);
        request.cancel = [this, ownCancel] {
            return threadShouldExit() || shared->cancelled.load() || (ownCancel && ownCancel());
        };
        request.progress = [this, ownProgress] (float p) {
            shared->progress.store (p);
            if (ownProgress)
                ownProgress (p);
        };
    }

    void run() override
    {
        // An exception must not end the program from this thread, nor leave the run unfinished.
        std::optional<Result> result;
        std::exception_ptr error;
        try
        {
            // Qualified, since a plain run would name this member function.
            result = automix::run (request);
        }
        catch (...)
        {
            error = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> hold (shared->lock);
            shared->result = std::move (result);
            shared->error = error;
        }
        // Stored after the outcome is in place, so whoever sees done() return true finds the
        // result or the error ready.
        shared->finished.store (true);
    }

private:
    Request request;
    std::shared_ptr<Shared> shared;
};

Task::Task (Request request) : shared (std::make_shared<Shared>())
{
    thread = std::make_unique<Worker> (std::move (request), shared);
    thread->startThread (juce::Thread::Priority::background);
}

Task::~Task()
{
    cancel();
    stopOrPark (thread, stopWaitMs);
}

float Task::progress() const noexcept
{
    return shared->progress.load();
}

bool Task::done() const noexcept
{
    return shared->finished.load();
}

void Task::cancel() noexcept
{
    shared->cancelled.store (true);
}

std::optional<Result> Task::takeResult()
{
    if (! done())
        return std::nullopt;
    const std::lock_guard<std::mutex> hold (shared->lock);
    // The exchange clears the error, so a second call returns nothing instead of throwing again.
    if (auto error = std::exchange (shared->error, nullptr))
        std::rethrow_exception (error);
    auto out = std::move (shared->result);
    // A moved-from optional still counts as filled; the reset makes later calls return nothing.
    shared->result.reset();
    return out;
}
} // namespace dusker::automix
