// The file manager and the browser get the path or address as one argument, never a shell line.
#include "TempDataRoot.h"
#include "core/platform/DesktopLaunch.h"
#include <gtest/gtest.h>

using namespace dusker;

#if JUCE_LINUX
namespace
{
// An opener that writes the arguments it got, one a line, into a file beside itself.
struct RecordingOpener
{
    RecordingOpener()
    {
        folder = juce::File::createTempFile ("opener");
        folder.createDirectory();
        record = folder.getChildFile ("args.txt");
        auto script = folder.getChildFile ("opener");
        script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record.getFullPathName()
                                + "'; done\nprintf 'end\\n' >> '" + record.getFullPathName() + "'\n", false, false, "\n");
        script.setExecutePermission (true);
        previous = platform::desktopOpener();
        platform::desktopOpener() = script.getFullPathName();
    }
    ~RecordingOpener()
    {
        platform::desktopOpener() = previous;
        folder.deleteRecursively();
    }
    juce::StringArray arguments()
    {
        for (int i = 0; i < 500 && ! record.loadFileAsString().endsWith ("end\n"); ++i)
            juce::Thread::sleep (10);
        auto lines = juce::StringArray::fromLines (record.loadFileAsString().trimEnd());
        lines.removeString ("end");
        record.deleteFile();
        return lines;
    }
    juce::File folder, record;
    juce::String previous;
};
} // namespace

TEST (DesktopLaunch, PathsAndLinksReachTheOpenerAsOneArgumentEach)
{
    test::TempDataRoot root;
    RecordingOpener opener;
    const auto trap = root.root().getChildFile ("PWNED");
    const auto odd = root.root().getChildFile ("a\"; touch '" + trap.getFullPathName() + "'; $(touch x) \"b");
    ASSERT_TRUE (odd.createDirectory());
    const auto sound = odd.getChildFile ("kick `id`.wav");
    ASSERT_TRUE (sound.replaceWithText ("x"));

    ASSERT_TRUE (platform::revealInFileManager (sound));
    EXPECT_EQ (opener.arguments(), juce::StringArray (odd.getFullPathName()));
    ASSERT_TRUE (platform::revealInFileManager (odd));
    EXPECT_EQ (opener.arguments(), juce::StringArray (odd.getFullPathName()));

    const juce::URL link ("https://example.com/a?b=c&d='e';rm");
    ASSERT_TRUE (platform::openInBrowser (link));
    EXPECT_EQ (opener.arguments(), juce::StringArray (link.toString (true)));
    EXPECT_FALSE (trap.exists());
}

TEST (DesktopLaunch, RefusesWhatItShouldNotOpen)
{
    RecordingOpener opener;
    EXPECT_FALSE (platform::revealInFileManager (juce::File ("/no/such/folder/here")));
    for (const char* address : { "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "" })
    {
        SCOPED_TRACE (address);
        EXPECT_FALSE (platform::openInBrowser (juce::URL (address)));
    }
    platform::desktopOpener() = "/no/such/opener";
    EXPECT_FALSE (platform::openInBrowser (juce::URL ("https://example.com")));
}
#endif
