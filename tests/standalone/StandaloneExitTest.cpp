// The standalone program as a desktop ends it: started on a fresh home under a virtual display
// of its own, changed by keys (G rolls, K keeps the loop as a take), then ended in each way a
// desktop or a terminal can. Every way out must leave the session and the audio settings in the
// program's settings file and the session's closing lines in the diagnostics log.
#include "StandaloneRun.h"

using namespace dusker::test::standalone;

TEST (StandaloneExit, EveryWayOutSavesTheSessionAndClosesTheLog)
{
    if (! canRun())
        GTEST_SKIP() << "needs the built standalone program, Xvfb and xdotool";
    struct Case
    {
        const char* name;
        Way way;
    };
    for (const auto& c : { Case { "WM_DELETE_WINDOW", Way::deleteWindow }, Case { "close button", Way::closeButton },
                           Case { "connection killed (xkill)", Way::killConnection },
                           Case { "SIGTERM", Way::terminate }, Case { "SIGINT", Way::interrupt },
                           Case { "SIGHUP", Way::hangUp } })
    {
        SCOPED_TRACE (c.name);
        StandaloneRun program (false);
        ASSERT_TRUE (program.ready) << program.printed();
        program.changeSession();
        program.end (c.way);
        program.expectSessionKept();
    }
}

// Under a window manager the program has the manager's title bar; the manager resizes the
// window and then closes it.
TEST (StandaloneExit, AWindowManagersResizeAndCloseKeepTheSession)
{
    if (! canRun() || ! onPath ("openbox"))
        GTEST_SKIP() << "needs the built standalone program, Xvfb, xdotool and the openbox window manager";
    StandaloneRun program (true);
    ASSERT_TRUE (program.ready) << program.printed();
    const auto frame = program.display.frameExtents (program.window);
    ASSERT_EQ (frame.size(), 4u);
    EXPECT_GT (frame[2], 0) << "the window manager drew no title bar";
    program.changeSession();

    // Sizes in quick succession, as a frame dragged by its corner sets them, then one that is
    // wider than the editor's shape: the last one lands and stays. The editor keeps its aspect,
    // centred, with the window's frame colour at its sides, instead of being cut off at the bottom.
    for (const auto* size : { "1200 900", "1500 800", "1000 700", "1700 1100", "1300 760" })
        run ({ "xdotool", "windowsize", program.id(), juce::String (size).upToFirstOccurrenceOf (" ", false, false),
               juce::String (size).fromFirstOccurrenceOf (" ", false, false) });
    run ({ "xdotool", "windowsize", program.id(), "1400", "700" });
    const auto landed = [&] { return std::abs (program.size().x - 1400) <= 2 && std::abs (program.size().y - 700) <= 2; };
    ASSERT_TRUE (waitFor (landed, 10000)) << "the window is " << program.size().x << " x " << program.size().y;
    juce::Thread::sleep (1000);
    ASSERT_TRUE (landed()) << "the window moved on to " << program.size().x << " x " << program.size().y;
    const int top = 24 + 20; // below the Options menu, in the editor's top bar
    const auto framed = [&] {
        return program.display.brightness (program.window, 20, top) < 0.2f
            && program.display.brightness (program.window, 164, top) > 0.6f;
    };
    EXPECT_TRUE (waitFor (framed, 10000)) << "frame beside the editor: " << program.display.brightness (program.window, 20, top)
                                          << ", the editor's top bar: " << program.display.brightness (program.window, 164, top);

    program.end (Way::windowManagerClose);
    program.expectSessionKept();
}
