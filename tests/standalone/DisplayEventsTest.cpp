// The standalone window hears the X server while its message loop never runs dry (painting
// slower than a frame keeps it so): a window manager's resize, close request or ping reaches
// the window within a second. The child program runs on a virtual display of its own.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

TEST (DisplayEvents, AResizeFromTheServerReachesTheWindowWhileMessagesNeverStop)
{
    juce::ChildProcess which;
    if (! which.start (juce::StringArray { "which", "xvfb-run" }) || ! which.waitForProcessToFinish (5000)
        || which.getExitCode() != 0)
        GTEST_SKIP() << "needs xvfb-run";
    juce::ChildProcess probe;
    ASSERT_TRUE (probe.start (juce::StringArray { "xvfb-run", "-a", "-s", "-screen 0 1280x800x24 -nolisten tcp",
                                                  TOLVA_DISPLAY_EVENTS_PROBE }));
    const auto output = probe.readAllProcessOutput();
    ASSERT_TRUE (probe.waitForProcessToFinish (60000));
    EXPECT_EQ (probe.getExitCode(), 0u) << output;
}
