// The microphone permission: this system's constant answers, the stand-in that reaches the
// other answers, and a device capture refusing to open the mic unless access is allowed.
#include "FakeInputDevices.h"
#include "MessageLoop.h"
#include "RecordingSink.h"
#include "kitbuilder/DeviceCapture.h"
#include "kitbuilder/MicAccess.h"
#include <gtest/gtest.h>

namespace dusker::kit
{
namespace
{
TEST (MicAccess, ThisSystemAllowsTheMicAndHasNoPromptToShow)
{
    EXPECT_EQ (mic::status(), mic::allowed);
    EXPECT_FALSE (mic::canAsk());
    EXPECT_TRUE (mic::deniedHint().isEmpty());
    // The answer comes later, on the message thread, never inside the call.
    int answers = 0;
    // Folds two facts into one flag: it becomes true only if access was granted and the answer
    // arrived on the message thread.
    bool granted = false;
    mic::request ([&] (bool g) {
        ++answers;
        granted = g && juce::MessageManager::getInstance()->isThisTheMessageThread();
    });
    // Must be checked before the message loop runs, as an answer given inside the call would
    // already show here.
    EXPECT_EQ (answers, 0);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return answers == 1; }, 2000));
    EXPECT_TRUE (granted);
}

TEST (MicAccess, AStandInAnswersUntilItGoes)
{
    int opened = 0;
    {
        mic::ScopedAnswers answers ({ [] { return (int) mic::denied; }, [] { return true; }, {},
                                      [&] { ++opened; }, [] { return juce::String ("ALLOW THE MIC IN SETTINGS"); } });
        EXPECT_EQ (mic::status(), mic::denied);
        EXPECT_TRUE (mic::canAsk());
        EXPECT_EQ (mic::deniedHint(), "ALLOW THE MIC IN SETTINGS");
        mic::openSettings();
        EXPECT_EQ (opened, 1);
    }
    EXPECT_EQ (mic::status(), mic::allowed);
    EXPECT_FALSE (mic::canAsk());
    EXPECT_TRUE (mic::deniedHint().isEmpty());
    mic::openSettings();
    EXPECT_EQ (opened, 1);
}

TEST (MicAccess, ACaptureOpensTheMicOnlyWhenAccessIsAllowed)
{
    struct Case
    {
        const char* name;
        int status;
        juce::String hint;
        juce::String error;
    };
    // An empty error means that capture may start. Without a hint from the system the capture
    // falls back on its own text; with one, the hint is returned unchanged.
    const Case cases[] {
        { "not decided, no hint", mic::notDecided, {}, DeviceCapture::allowTheMic },
        { "denied with the system's hint", mic::denied, "TURN THE MIC ON IN SETTINGS", "TURN THE MIC ON IN SETTINGS" },
        { "allowed", mic::allowed, {}, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::FakeDeviceWorld world;
        world.add ("Desk Mic");
        mic::ScopedAnswers answers ({ [&] { return c.status; }, {}, {}, {}, [&] { return c.hint; } });
        DeviceCapture capture ("Desk Mic", 0, [&] { return std::make_unique<test::FakeInputDeviceType> (world); });
        test::RecordingSink sink;
        EXPECT_EQ (capture.start (&sink), c.error);
        EXPECT_EQ (capture.isRunning(), c.error.isEmpty());
        // The error alone would not prove that the device was left shut, so the fake world is
        // asked whether one is running.
        EXPECT_EQ (world.running != nullptr, c.error.isEmpty());
        // The sink is declared after the capture and is therefore destroyed first; stopping here
        // ends its use in time. After a refused start this call has nothing to stop and must do no
        // harm.
        capture.stop();
    }
}
} // namespace
} // namespace dusker::kit
