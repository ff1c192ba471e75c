// The built plug-in's view as a host of our own sees it (vst3host/viewhost, written on the VST3
// interface headers alone): the end of the view as Steinberg's editorhost ends it, after which
// the host exits cleanly.
#include "HostedPlugin.h"
#include "TempDataRoot.h"

using namespace dusker;

namespace
{
struct HostRun
{
    juce::String output;
    int status = -1;  // the shell's status: 128 + the signal that ended the host
};

// Runs the host on a display of its own, with room for the interface at every scale.
HostRun runViewHost (const juce::StringArray& arguments)
{
    juce::StringArray command { "xvfb-run", "-a", "-s", "-screen 0 2560x1600x24 -nolisten tcp",
                                "sh", "-c", "\"$0\" \"$@\" 2>&1; echo \"status $?\"", TOLVA_VIEW_HOST,
                                hosttest::pluginBundle().getFullPathName() };
    command.addArray (arguments);
    juce::ChildProcess host;
    HostRun run;
    if (! host.start (command))
        return run;
    run.output = host.readAllProcessOutput();
    host.waitForProcessToFinish (60000);
    const auto last = juce::StringArray::fromLines (run.output.trim()).strings.getLast();
    if (last.startsWith ("status "))
        run.status = last.fromFirstOccurrenceOf ("status ", false, false).getIntValue();
    return run;
}
} // namespace

TEST (Vst3HostView, TheHostExitsCleanlyAfterClearingTheFrameBeforeRemoved)
{
    test::TempDataRoot root;
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        const auto run = runViewHost ({ "exit" });
        EXPECT_EQ (run.status, 0) << run.output;
        EXPECT_TRUE (run.output.contains ("left registered: 0 handlers, 0 timers")) << run.output;
        EXPECT_TRUE (run.output.contains ("clean exit")) << run.output;
    }
}
