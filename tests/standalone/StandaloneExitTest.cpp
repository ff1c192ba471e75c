// The standalone program as a desktop ends it: started on a fresh home under a virtual display
// of its own, changed by keys (G rolls, K keeps the loop as a take), then ended in each way a
// desktop or a terminal can. Every way out must leave the session and the audio settings in the
// program's settings file and the session's closing lines in the diagnostics log.
#include "SmallDisk.h"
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

namespace
{
// The settings file the program had before; its own folder lies on the small disk.
const char* const oldSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n"
                                "  <VALUE name=\"windowX\" val=\"40\"/>\r\n</PROPERTIES>\r\n";

void settingsOnSmallDisk (const dusker::test::SmallDisk& disk, const juce::File& home)
{
    home.createDirectory();
    disk.folder().getChildFile ("Tolva.settings").replaceWithText (oldSettings);
    disk.folder().createSymbolicLink (home.getChildFile (".config"), true);
}

juce::String windowNamed (const char* name)
{
    return run ({ "xdotool", "search", "--sync", "--onlyvisible", "--name", name });
}

bool noWindowNamed (const char* name)
{
    return run ({ "xdotool", "search", "--onlyvisible", "--name", name }).isEmpty();
}

// Presses a key in the newest window of that name until what the answer leads to has happened: on
// a loaded machine a key sent while the dialog is still being mapped is lost, and the dialog asked
// before can still be listed beside the one asked again.
bool answerUntil (const char* name, const char* key, const std::function<bool()>& answered)
{
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        const auto windows = juce::StringArray::fromLines (run ({ "xdotool", "search", "--onlyvisible", "--name", name }));
        if (windows.size() > 0 && windows[windows.size() - 1].isNotEmpty())
            run ({ "xdotool", "key", "--window", windows[windows.size() - 1], key });
        if (waitFor (answered, 3000))
            return true;
    }
    return false;
}

int linesSaying (const juce::StringArray& lines, const char* text)
{
    int n = 0;
    for (const auto& line : lines)
        n += line == text ? 1 : 0;
    return n;
}
} // namespace

// A full disk at quit: the program says so and waits for the answer. TRY AGAIN asks again while
// the disk is full; QUIT WITHOUT SAVING then ends it with the old settings file as it was, and
// TRY AGAIN once there is room saves the session and quits.
TEST (StandaloneExit, ASessionThatCannotBeSavedIsToldAndTheQuitWaits)
{
    if (! canRun())
        GTEST_SKIP() << "needs the built standalone program, Xvfb and xdotool";
    if (! dusker::test::SmallDisk (65536).mounted())
        GTEST_SKIP() << "a full disk of its own needs a tmpfs mount, which needs root";
    for (const bool roomLater : { false, true })
    {
        SCOPED_TRACE (roomLater ? "room later" : "quit without saving");
        dusker::test::SmallDisk disk (4 << 20);
        StandaloneRun program (false, [&] (const juce::File& home) { settingsOnSmallDisk (disk, home); });
        ASSERT_TRUE (program.ready) << program.printed();
        program.changeSession();
        disk.fill();
        program.end (Way::deleteWindow);

        constexpr auto title = "^COULD NOT SAVE THE SESSION$";
        ASSERT_TRUE (windowNamed (title).isNotEmpty()) << program.lines().joinIntoString ("\n");
        EXPECT_FALSE (program.waitForEnd (1000).has_value()) << "the program quit without an answer";
        if (roomLater)
        {
            disk.empty();
            EXPECT_TRUE (answerUntil (title, "Return", [] { return noWindowNamed (title); })); // TRY AGAIN
            program.expectSessionKept();
            continue;
        }
        // TRY AGAIN while the disk is still full asks again.
        ASSERT_TRUE (answerUntil (title, "Return", [&] { return linesSaying (program.lines(), "session not saved at quit") >= 2; }))
            << program.lines().joinIntoString ("\n");
        ASSERT_TRUE (windowNamed (title).isNotEmpty());
        EXPECT_TRUE (answerUntil (title, "Escape", [] { return noWindowNamed (title); })); // QUIT WITHOUT SAVING
        const auto status = program.waitForEnd (60000);
        ASSERT_TRUE (status.has_value()) << "the program did not end";
        EXPECT_TRUE (WIFEXITED (*status));
        disk.empty();
        EXPECT_EQ (disk.folder().getChildFile ("Tolva.settings").loadFileAsString(), oldSettings);
        EXPECT_EQ (disk.folder().getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "a temporary file was left";
    }
}

namespace
{
const char* const unreadableTitle = "^THE LAST SESSION COULD NOT BE READ$";
}

// A settings file cut off by an older version on a full disk: the program starts with a fresh
// session, says where it kept the unreadable file, and saves the new one beside it.
TEST (StandaloneExit, AnUnreadableSettingsFileIsKeptAsideAndNotWrittenOver)
{
    if (! canRun())
        GTEST_SKIP() << "needs the built standalone program, Xvfb and xdotool";
    const juce::String cutOff ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n  <VALUE name=\"filterState\" val=\"VkMyIQ");
    juce::File config;
    StandaloneRun program (false, [&] (const juce::File& home) {
        config = home.getChildFile (".config");
        config.createDirectory();
        config.getChildFile ("Tolva.settings").replaceWithText (cutOff);
    });
    ASSERT_TRUE (program.ready) << program.printed();
    const auto told = windowNamed (unreadableTitle);
    ASSERT_TRUE (told.isNotEmpty()) << program.lines().joinIntoString ("\n");
    run ({ "xdotool", "key", "--window", told, "Return" });
    program.changeSession();
    program.end (Way::deleteWindow);
    program.expectSessionKept();
    const auto aside = config.findChildFiles (juce::File::findFiles, false, "Tolva unreadable *.settings");
    ASSERT_EQ (aside.size(), 1);
    EXPECT_EQ (aside[0].loadFileAsString(), cutOff);
}

// Settings files that hung the program at start or were read past their end, and a folder in
// the file's place: the window shows, the user is told where the file was kept, and a quit
// signal ends the program, which saves its new session beside the kept file.
TEST (StandaloneExit, EverySettingsFileThatDoesNotReadIsToldAndKeptAside)
{
    if (! canRun())
        GTEST_SKIP() << "needs the built standalone program, Xvfb and xdotool";
    const auto regressions = juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {})).getChildFile ("tests/fuzz/regressions");
    auto inputs = regressions.findChildFiles (juce::File::findFiles, false, "settingsfile_*");
    ASSERT_GE (inputs.size(), 8) << regressions.getFullPathName();
    inputs.add (juce::File()); // a folder
    for (const auto& input : inputs)
    {
        const bool folder = input == juce::File();
        SCOPED_TRACE (folder ? juce::String ("a folder") : input.getFileName());
        juce::File config;
        StandaloneRun program (false, [&] (const juce::File& home) {
            config = home.getChildFile (".config");
            const auto file = config.getChildFile ("Tolva.settings");
            if (folder)
                file.getChildFile ("inside").createDirectory();
            else
                ASSERT_TRUE (file.getParentDirectory().createDirectory() && input.copyFileTo (file));
        });
        ASSERT_TRUE (program.ready) << program.printed();
        EXPECT_TRUE (windowNamed (unreadableTitle).isNotEmpty()) << program.lines().joinIntoString ("\n");
        program.end (Way::terminate);
        const auto status = program.waitForEnd (60000);
        ASSERT_TRUE (status.has_value()) << "the program did not end";
        EXPECT_TRUE (WIFEXITED (*status));
        EXPECT_TRUE (program.lines().joinIntoString ("\n").contains ("settings file unreadable, kept as Tolva unreadable "));
        const auto aside = config.findChildFiles (juce::File::findFilesAndDirectories, false, "Tolva unreadable *.settings");
        ASSERT_EQ (aside.size(), 1);
        if (folder)
            EXPECT_TRUE (aside[0].getChildFile ("inside").isDirectory());
        else
        {
            juce::MemoryBlock kept, given;
            aside[0].loadFileAsData (kept);
            input.loadFileAsData (given);
            EXPECT_EQ (kept, given);
        }
        EXPECT_NE (program.savedState(), nullptr) << "no new session saved";
    }
}

// The window manager places a new window by its frame: the window opens where it was left,
// start after start, and not one title bar lower each time.
TEST (StandaloneExit, UnderAWindowManagerTheWindowOpensWhereItWasLeft)
{
    if (! canRun() || ! onPath ("openbox"))
        GTEST_SKIP() << "needs the built standalone program, Xvfb, xdotool and the openbox window manager";
    StandaloneRun program (true);
    ASSERT_TRUE (program.ready) << program.printed();
    ASSERT_EQ (program.display.frameExtents (program.window).size(), 4u);
    run ({ "xdotool", "windowmove", program.id(), "200", "45" });
    juce::Thread::sleep (1000);
    const auto left = program.place();
    for (int start = 1; start <= 3; ++start)
    {
        SCOPED_TRACE ("start " + juce::String (start));
        program.end (Way::windowManagerClose);
        ASSERT_TRUE (program.ended()) << program.printed();
        ASSERT_TRUE (program.open()) << program.printed();
        juce::Thread::sleep (500);
        EXPECT_EQ (program.place(), left) << "the window opened at " << program.place().toString() << ", it was left at "
                                          << left.toString();
    }
    program.end (Way::windowManagerClose);
    EXPECT_TRUE (program.ended());
}
