// The file manager and the browser get the path or address as one argument, never a shell line.
#include "RecordingOpener.h"
#include "TempDataRoot.h"
#include "core/platform/DesktopLaunch.h"
#include <gtest/gtest.h>

using namespace dusker;

#if JUCE_LINUX

TEST (DesktopLaunch, PathsAndLinksReachTheOpenerAsOneArgumentEach)
{
    test::TempDataRoot root;
    testsupport::RecordingOpener opener;
    const auto trap = root.root().getChildFile ("PWNED");
    // The embedded path contains slashes, so this is a chain of nested folders rather than one
    // name. If a shell read it, the quotes would end early and touch would create the trap file,
    // whose absence is checked last.
    const auto odd = root.root().getChildFile ("a\"; touch '" + trap.getFullPathName() + "'; $(touch x) \"b");
    ASSERT_TRUE (odd.createDirectory());
    const auto sound = odd.getChildFile ("kick `id`.wav");
    ASSERT_TRUE (sound.replaceWithText ("x"));

    // A file is revealed by opening the folder that holds it, and a folder by opening itself, so
    // both calls record the same argument.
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
    testsupport::RecordingOpener opener;
    EXPECT_FALSE (platform::revealInFileManager (juce::File ("/no/such/folder/here")));
    // Refusal depends on the scheme: the https link above is opened, while these schemes and an
    // empty address are turned down.
    for (const char* address : { "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "" })
    {
        SCOPED_TRACE (address);
        EXPECT_FALSE (platform::openInBrowser (juce::URL (address)));
    }
    // Comes last because it replaces the opener program; a program that cannot be started must be
    // reported as false.
    platform::desktopOpener() = "/no/such/opener";
    EXPECT_FALSE (platform::openInBrowser (juce::URL ("https://example.com")));
}
#endif
