// The settings window's texts: sizes, paths, the device ID, key caps, update texts and the
// forms' limits and result lines.
#include "ui/settings/SettingsTexts.h"
#include "ui/toolkit/PathText.h"
#include "ui/toolkit/Fonts.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// Feeds fixed inputs to the settings window's text functions and compares the strings, counts and
// heights that come back. No window is opened and no test leaves state behind for another. Where a
// test loops over a table, SCOPED_TRACE names the row, since the rows share the same checks and a
// failure would otherwise not say which input caused it. Texts are compared whole, so a change of
// wording, spacing or punctuation has to be made here too.
TEST (SettingsTexts, ByteSizes)
{
    struct Case
    {
        juce::int64 bytes;
        const char* shown;
    };
    // The rows under 1 MB read in whole KB, rounded and no lower than 1: 1536 bytes are 1.5 KB and
    // read "2 KB", and 0 still reads "1 KB". Exactly 1024 * 1024 already counts as MB. The ll
    // suffix matters, because 99 GB computed in int would overflow.
    const Case cases[] = {
        { 1536, "2 KB" },
        { 100, "1 KB" },
        { 0, "1 KB" },
        { (juce::int64) (1.5 * 1024 * 1024 * 1024), "1.5 GB" },
        { 150ll * 1024 * 1024, "150 MB" },
        { (juce::int64) (51.5 * 1024 * 1024), "51.5 MB" },
        { 1024ll * 1024, "1.0 MB" },
        { 99ll * 1024 * 1024 * 1024 + 512ll * 1024 * 1024, "99.5 GB" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bytes);
        EXPECT_EQ (settings::formatBytes (c.bytes), c.shown);
    }
    // One decimal below 100 and none from there on, the same rule that gives "51.5 MB" but "150
    // MB" above.
    EXPECT_EQ (settings::formatCount (100.4), "100");
    EXPECT_EQ (settings::formatCount (99.94), "99.9");
}

TEST (SettingsTexts, PathsLoseTheirMiddleOnlyWhenTooWide)
{
    const juce::String home = "/home/ada";
    EXPECT_EQ (elidePath ("/home/ada/Music/Kits", 13.0f, 1000.0f, home), "~/Music/Kits");
    // The home folder must match as a whole path part: /home/adam begins with the characters of
    // /home/ada but is another folder, so it gets no "~".
    EXPECT_EQ (elidePath ("/home/adam/Kits", 13.0f, 1000.0f, home), "/home/adam/Kits");

    const juce::String deep = "/home/ada/one/two/three/four/five/Library";
    // The first candidate that fits wins: middle parts go one by one from the second on.
    const juce::String fitting (juce::CharPointer_UTF8 ("~/\xe2\x80\xa6/four/five/Library"));
    // The room equals the measured width of the expected text, so a candidate exactly as wide as
    // the room must count as fitting. This has to be the font elidePath measures with, or a
    // different candidate could win.
    const auto room = (float) fonts::textWidth (fonts::untracked (13.0f, 600), fitting);
    EXPECT_EQ (elidePath (deep, 13.0f, room, home), fitting);

    // Three parts are never shortened, however narrow.
    EXPECT_EQ (elidePath ("/home/ada/averyveryverylongfoldername/Library", 13.0f, 10.0f, home),
               "~/averyveryverylongfoldername/Library");
    // Nothing fits: the whole path with "~" is kept for the row's ellipsis.
    EXPECT_EQ (elidePath (deep, 13.0f, 5.0f, home), "~/one/two/three/four/five/Library");
}

TEST (SettingsTexts, DeviceIdInGroups)
{
    struct Case
    {
        const char* id;
        const char* shown;
    };
    // The text up to the first colon is dropped, then twelve characters are shown in upper case in
    // groups of four. Both dashes stay when the ID is short, so "abcdef" ends in a dash. Only the
    // first colon cuts: "x:y:zz" leaves "y:zz", which fills one group and leaves two empty.
    const Case cases[] = {
        { "sha256:0a1b2c3d4e5f60718293", "0A1B-2C3D-4E5F" },
        { "abcdef", "ABCD-EF-" },
        { "", "Known once Tolva is online" },
        { "x:y:zz", "Y:ZZ--" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        EXPECT_EQ (settings::shownDeviceId (c.id), c.shown);
    }
}

TEST (SettingsTexts, KeyCapsReadCtrlAltShift)
{
    struct Case
    {
        const char* keys;
        const char* caps;
    };
    // Tokens are split at "|". Cmd reads as Ctrl, and the modifiers are put in the order Ctrl,
    // Alt, Shift wherever they stood in the input. Tokens without a modifier keep their order.
    const Case cases[] = {
        { "Shift|+|Cmd|+|Z", "Ctrl,+,Shift,+,Z" },
        { "Cmd|+|C|/|V", "Ctrl,+,C,/,V" },
        { "1|to|4", "1,to,4" },
        { "Shift|+|Alt|+|Cmd|+|X", "Ctrl,+,Alt,+,Shift,+,X" },
        { "Alt|+|Drag", "Alt,+,Drag" },
        { "Z|X|C|V", "Z,X,C,V" },
        { "Space", "Space" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.keys);
        EXPECT_EQ (settings::keyCapTokens (c.keys).joinIntoString (","), c.caps);
    }
    EXPECT_TRUE (settings::isPlainKeyToken ("to"));
    EXPECT_FALSE (settings::isPlainKeyToken ("Ctrl"));
    EXPECT_EQ (settings::shortcutsOf (0).size(), 6u);
    EXPECT_EQ (settings::shortcutsOf (1).size(), 6u);
    EXPECT_EQ (settings::shortcutsOf (2).size(), 5u);
    // Compares the characters, as EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ (settings::shortcutsOf (1)[1].keys, "Shift|+|Cmd|+|Z");
}

TEST (SettingsTexts, LastCheckedText)
{
    const juce::Time now (2026, 2, 4, 10, 30, 0, 0, true); // 4 Mar, local time
    struct Case
    {
        const char* name;
        juce::int64 at;
        const char* shown;
    };
    // The time of day appears only for the same calendar day, not for the last 24 hours: 23:59 on
    // 3 March is under eleven hours before now and still reads as a date. The year takes part in
    // that comparison but is not shown. Months count from 0, so 0 is January.
    const Case cases[] = {
        { "never", 0, "Not checked yet" },
        { "negative", -5, "Not checked yet" },
        { "today", juce::Time (2026, 2, 4, 9, 5, 0, 0, true).toMilliseconds(), "Last checked today at 09:05" },
        { "yesterday 23:59", juce::Time (2026, 2, 3, 23, 59, 0, 0, true).toMilliseconds(), "Last checked 3 Mar" },
        { "same day another year", juce::Time (2025, 2, 4, 9, 0, 0, 0, true).toMilliseconds(), "Last checked 4 Mar" },
        { "january", juce::Time (2026, 0, 12, 9, 0, 0, 0, true).toMilliseconds(), "Last checked 12 Jan" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (settings::lastCheckedText (c.at, now), c.shown);
    }
}

TEST (SettingsTexts, ReleaseNotesAndCardHeight)
{
    const juce::String bullet (juce::CharPointer_UTF8 ("\xe2\x80\xa2"));
    // Bullets separate the notes, each note is trimmed, and the fourth is dropped because three is
    // the limit.
    const auto four = settings::releaseNoteLines (bullet + " one " + bullet + "two" + bullet + "three\n" + bullet + "four");
    EXPECT_EQ (four.joinIntoString ("|"), "one|two|three");
    EXPECT_TRUE (settings::releaseNoteLines ("\n  \n\t\n").isEmpty());
    struct Case
    {
        int lines, height;
    };
    // A third line adds 22 to the height, while zero lines and one line share the minimum of 92.
    for (const auto& c : { Case { 0, 92 }, Case { 1, 92 }, Case { 2, 104 }, Case { 3, 126 } })
    {
        SCOPED_TRACE (c.lines);
        EXPECT_EQ (settings::updateCardHeight (c.lines), c.height);
    }
}

TEST (SettingsTexts, AboutDetails)
{
    struct Case
    {
        const char *host, *platform, *running, *shown;
    };
    // An empty host and JUCE's "Undefined" both read as Standalone. A platform without a display
    // name here, such as "linux", is passed through unchanged.
    const Case cases[] = {
        { "", "windows", "Standalone", "Windows" },
        { "Undefined", "macos", "Standalone", "macOS" },
        { "VST3", "linux", "VST3", "linux" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.host);
        const auto rows = settings::aboutDetails (c.host, c.platform);
        // Stops this test before the indexing below if a row is absent.
        ASSERT_EQ (rows.size(), 2u);
        EXPECT_EQ (rows[0].first, "Running as");
        EXPECT_EQ (rows[0].second, c.running);
        EXPECT_EQ (rows[1].first, "Platform");
        EXPECT_EQ (rows[1].second, c.shown);
    }
}

TEST (SettingsTexts, MessagesStayWithinTheLimit)
{
    const auto longText = juce::String::repeatedString ("a", 9000);
    // The limit of 8000 covers the heading too. "Beta feedback" and two line breaks take 15
    // characters, so 7985 of the 9000 remain.
    const auto feedback = settings::messageToSend ("  " + longText + "  ", true);
    EXPECT_EQ (feedback.length(), 8000);
    EXPECT_TRUE (feedback.startsWith ("Beta feedback\n\n"));
    EXPECT_EQ (settings::messageToSend ("  help me \n", false), "help me");
    // The boundary: 7985 + 15 is exactly 8000, so nothing is cut.
    EXPECT_EQ (settings::messageToSend (juce::String::repeatedString ("b", 7985), true).length(), 8000);

    EXPECT_EQ (settings::messageResultText (true, true, "AB12"), "Thanks. Your feedback reached us.");
    EXPECT_EQ (settings::messageResultText (true, false, "AB12"), "Request received. Reference: AB12");
    EXPECT_EQ (settings::messageResultText (true, false, ""), "Request received. Reference: ");
    EXPECT_EQ (settings::messageResultText (false, false, "AB12"), "Could not send. Your message is still here; please retry.");
    EXPECT_EQ (settings::reportResultText (true, "9F3A01BC"), "Sent. Your reference is 9F3A01BC.");
    // Without a reference the report text changes its wording, unlike the request text above,
    // which keeps "Reference: " with nothing after it.
    EXPECT_EQ (settings::reportResultText (true, ""), "Sent. Thank you.");
    EXPECT_EQ (settings::reportResultText (false, "x"), "Couldn't send it. Try again in a moment.");
}
} // namespace
} // namespace dusker
