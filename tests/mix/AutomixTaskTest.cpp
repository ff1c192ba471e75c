// The automatic mix on its worker: progress and result from another thread, a cancel that
// the run honours at its next check, and a run that does not stop in time parked, not killed.
#include "AutomixRig.h"
#include "core/WorkerParking.h"
#include "mix/automix/AutoMixTask.h"
#include <gtest/gtest.h>
#include <thread>

using namespace dusker;

namespace
{
// A renderer whose capture keeps going for a while whatever the cancel hook says.
class DeafRenderer : public mixtest::OneShotRenderer
{
public:
    using OneShotRenderer::OneShotRenderer;
    bool captureLanes (const PatternModel& pattern, int passes, double rate, automix::LaneCapture& capture,
                       const std::function<bool()>&) const override
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (automix::Task::stopWaitMs + 700));
        return OneShotRenderer::captureLanes (pattern, passes, rate, capture, nullptr);
    }
};

automix::Request smallLoop()
{
    return mixtest::makeRequest ({ { Role::kick, 0, 4, 0.9f, 0 }, { Role::closedHat, 0, 2, 0.6f, 2 } }, 1, 44100.0, 3);
}

bool waitFor (const std::function<bool()>& condition, int ms)
{
    for (int waited = 0; waited < ms; waited += 5)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    return condition();
}
} // namespace

TEST (AutomixTask, RunsOnItsWorkerAndHandsOverItsResultOnce)
{
    automix::Task task (smallLoop());
    ASSERT_TRUE (waitFor ([&] { return task.done(); }, 30000));
    EXPECT_FLOAT_EQ (task.progress(), 1.0f);
    auto result = task.takeResult();
    ASSERT_TRUE (result.has_value());
    EXPECT_TRUE (result->ok) << result->text;
    EXPECT_FALSE (task.takeResult().has_value());
}

TEST (AutomixTask, ACancelEndsTheRunAtItsNextCheck)
{
    auto request = smallLoop();
    std::atomic<bool> reached { false };
    request.progress = [&reached] (float p) {
        if (p >= 0.15f)
            reached = true;
    };
    automix::Task task (std::move (request));
    ASSERT_TRUE (waitFor ([&] { return reached.load(); }, 30000));
    task.cancel();
    ASSERT_TRUE (waitFor ([&] { return task.done(); }, 2000));
    const auto result = task.takeResult();
    ASSERT_TRUE (result.has_value());
    EXPECT_FALSE (result->ok);
    EXPECT_EQ (result->text, "CANCELLED");
}

TEST (AutomixTask, AWorkerThatDoesNotStopInTimeIsParked)
{
    auto request = smallLoop();
    auto loop = std::static_pointer_cast<const mixtest::OneShotRenderer> (request.renderer)->source;
    request.renderer = std::make_shared<DeafRenderer> (loop);
    const int before = parkedWorkerCount();
    {
        automix::Task task (std::move (request));
    } // waits its time, then parks the worker rather than killing it
    EXPECT_EQ (parkedWorkerCount(), before + 1);
    EXPECT_TRUE (awaitParkedWorkers (10000)); // the parked run still ends by itself, cancelled
    EXPECT_EQ (parkedWorkerCount(), before);
}

// A run that throws (here from its progress hook) still finishes, and hands its failure over
// once where its result would be, instead of ending the program from the worker.
TEST (AutomixTask, ARunThatThrowsFinishesAndHandsOverItsFailureOnce)
{
    auto request = smallLoop();
    request.progress = [] (float) { throw std::runtime_error ("the solver ran out of room"); };
    automix::Task task (std::move (request));
    ASSERT_TRUE (waitFor ([&] { return task.done(); }, 30000));
    EXPECT_THROW (task.takeResult(), std::runtime_error);
    EXPECT_FALSE (task.takeResult().has_value());
}
