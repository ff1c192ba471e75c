// The standalone program started where no display can be opened (DISPLAY names no server, or is
// not set): it says so in one line and ends with an error, and leaves no crash behind.
#include "ScopedEnvironment.h"
#include "StandaloneRun.h"

using namespace dusker::test::standalone;

TEST (StandaloneNoDisplay, SaysSoInOneLineAndEndsWithAnError)
{
    if (! juce::File (TOLVA_STANDALONE_PROGRAM).existsAsFile())
        GTEST_SKIP() << "needs the built standalone program";
    // A display number no server holds: no socket and no lock for it.
    int free = 90;
    while (juce::File ("/tmp/.X11-unix/X" + juce::String (free)).exists() || juce::File ("/tmp/.X" + juce::String (free) + "-lock").exists())
        ++free;
    struct Case
    {
        const char* name;
        std::optional<juce::String> display;
        juce::String said;
    };
    const Case cases[] = { { "a display with no server", ":" + juce::String (free),
                             "Tolva: no display could be opened (DISPLAY is \":" + juce::String (free) + "\")" },
                           { "no DISPLAY", std::nullopt, "Tolva: no display could be opened (DISPLAY is not set)" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        dusker::test::TempDataRoot root;
        const dusker::test::ScopedEnvironment display ("DISPLAY", c.display);
        const auto output = root.root().getChildFile ("printed.txt");
        Process app;
        ASSERT_TRUE (app.start ({ juce::File (TOLVA_STANDALONE_PROGRAM).getFullPathName().toStdString() }, output));
        const auto status = app.waitForEnd (30000);
        ASSERT_TRUE (status.has_value()) << "still running";
        ASSERT_TRUE (WIFEXITED (*status)) << "ended by signal " << WTERMSIG (*status);
        EXPECT_NE (WEXITSTATUS (*status), 0);
        auto lines = juce::StringArray::fromLines (output.loadFileAsString().trim());
        EXPECT_EQ (lines.joinIntoString ("\n"), c.said);
        EXPECT_EQ (root.supportFolder().getChildFile ("Crash notes").getNumberOfChildFiles (juce::File::findFiles), 0);
    }
}
