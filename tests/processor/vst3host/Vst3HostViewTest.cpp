// The built plug-in's view as a host of our own sees it (vst3host/viewhost, written on the VST3
// interface headers alone): the sizes it answers, the scale a size set by the host keeps, and the
// end of the view as Steinberg's editorhost ends it, after which the host exits cleanly.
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

// The lines of the run that start with the word, split at spaces.
std::vector<juce::StringArray> linesOf (const HostRun& run, const juce::String& word)
{
    std::vector<juce::StringArray> lines;
    for (const auto& line : juce::StringArray::fromLines (run.output))
        if (line.startsWith (word + " "))
            lines.push_back (juce::StringArray::fromTokens (line, " ", ""));
    return lines;
}

std::pair<int, int> sizeOf (const juce::String& text)
{
    return { text.upToFirstOccurrenceOf ("x", false, false).getIntValue(), text.fromFirstOccurrenceOf ("x", false, false).getIntValue() };
}

// The interface scale in a state the component wrote: the session's attribute as written.
double uiScaleIn (const juce::File& state)
{
    juce::MemoryBlock bytes;
    if (! state.loadFileAsData (bytes) || bytes.getSize() <= 8)
        return -1.0;
    const juce::String text (static_cast<const char*> (bytes.getData()) + 8, bytes.getSize() - 8);
    const auto from = text.fromFirstOccurrenceOf ("uiScale=\"", false, false);
    return from.isEmpty() ? -1.0 : from.upToFirstOccurrenceOf ("\"", false, false).getDoubleValue();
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

TEST (Vst3HostView, AnswersSizesWithinTheInterfacesScalesAndHostSetSizesKeepTheirScale)
{
    test::TempDataRoot root;
    const auto prefix = root.root().getChildFile ("state-").getFullPathName();
    const auto run = runViewHost ({ "sizes", prefix });
    ASSERT_EQ (run.status, 0) << run.output;
    ASSERT_EQ (linesOf (run, "canResize").size(), 1u);
    EXPECT_EQ (linesOf (run, "canResize")[0][1], "1");

    // Scales 1 to 2 of 1100 x 668, in the interface's shape, to the two pixels that the limits'
    // rounding to whole pixels of the editor at its scale may add.
    struct Case { const char* asked; int width, height; };
    const Case cases[] = { { "128x128", 1100, 668 }, { "600x400", 1100, 668 }, { "600x365", 1100, 668 },
                           { "5000x5000", 2200, 1336 }, { "1650x1002", 1650, 1002 }, { "1400x1000", 1400, 850 } };
    const auto answers = linesOf (run, "constraint");
    ASSERT_EQ (answers.size(), std::size (cases)) << run.output;
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.asked);
        EXPECT_EQ (answers[i][1], c.asked);
        EXPECT_EQ (answers[i][2], "1");
        const auto [w, h] = sizeOf (answers[i][3]);
        EXPECT_GE (w, 1100);
        EXPECT_GE (h, 668);
        EXPECT_LE (w, 2200);
        EXPECT_LE (h, 1336);
        EXPECT_NEAR (w, c.width, 2);
        EXPECT_NEAR (h, c.height, 2);
    }

    // Each size the host sets is one the plug-in makes at a scale, which the state keeps exactly.
    struct Set { const char* size; float scale; };
    const Set sets[] = { { "1375x835", 1.25f }, { "1650x1002", 1.5f }, { "2200x1336", 2.0f }, { "1100x668", 1.0f },
                         { "1925x1169", 1.75f } };
    const auto done = linesOf (run, "set");
    ASSERT_EQ (done.size(), std::size (sets)) << run.output;
    for (size_t i = 0; i < std::size (sets); ++i)
    {
        SCOPED_TRACE (sets[i].size);
        EXPECT_EQ (done[i][1], sets[i].size);
        EXPECT_EQ (done[i][3], sets[i].size) << "the view keeps the size";
        EXPECT_EQ (uiScaleIn (juce::File (done[i][5])), (double) sets[i].scale);
    }
}
