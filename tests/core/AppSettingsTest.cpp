/*
 * Checks that the settings file is read leniently, written in a fixed form and replaced whole or
 * not at all, and that program names are recognised as plugin scanners. The settings tests share a
 * fixture whose temporary data root decides where AppSettings looks, so raw text written by a test
 * and the load() and save() calls meet at one path. Most tests write or save a file, load it into
 * a fresh object and compare the fields. The failed-write test also changes limits of the whole
 * process and has to undo them before it checks anything.
 */
#include "TempDataRoot.h"
#include "core/AppSettings.h"
#include "core/PluginScannerHost.h"
#include <gtest/gtest.h>
#if ! JUCE_WINDOWS
 #include <csignal>
 #include <sys/resource.h>
#endif

using namespace dusker;

namespace
{
// GoogleTest builds a new fixture for each test, so each one starts with its own data root and
// without a settings file.
class AppSettingsFile : public ::testing::Test
{
protected:
    juce::File file() const { return temp.supportFolder().getChildFile ("Tolva settings.json"); }
    // ASSERT_TRUE returns only from this helper; after a failed write the calling test records the
    // failure but runs on.
    void writeFile (const juce::String& text) const { ASSERT_TRUE (test::writeTextFile (file(), text)); }

    test::TempDataRoot temp;
};

// Tests that load a few changed values set those fields back first and then call this, which shows
// that none of the other fields compared here moved.
void expectDefaults (const AppSettings& s)
{
    EXPECT_EQ (s.onboarding, "");
    EXPECT_TRUE (s.genres.isEmpty());
    EXPECT_FALSE (s.marketing);
    EXPECT_TRUE (s.hoverHelp);
    EXPECT_EQ (s.crashConsent, "ask");
    EXPECT_EQ (s.skippedUpdate, "");
    EXPECT_EQ (s.lastUpdateCheck, 0);
    EXPECT_EQ (s.artistName, "");
    EXPECT_FALSE (s.openingSeen);
}

// Gives the property names in the order the parser stored them, which is the order in the file, so
// callers can check positions. A value that is not an object gives an empty list.
juce::StringArray keysOf (const juce::var& json)
{
    juce::StringArray keys;
    if (auto* object = json.getDynamicObject())
        for (const auto& property : object->getProperties())
            keys.add (property.name.toString());
    return keys;
}
} // namespace

TEST_F (AppSettingsFile, MissingDamagedOrNonObjectFilesLoadDefaults)
{
    EXPECT_EQ (settingsFile(), file());
    expectDefaults (AppSettings::load());

    // The first and last texts are valid JSON without being objects, so parsing succeeds and the
    // type check has to reject them; the middle two give no usable JSON at all.
    for (const auto* text : { "[1, 2, 3]", "not json {", "", "\"hoverHelp\"" })
    {
        SCOPED_TRACE (text);
        writeFile (text);
        expectDefaults (AppSettings::load());
    }
}

TEST_F (AppSettingsFile, ReadsKnownKeysTrimsTheArtistAndLeavesTheRestAtDefaults)
{
    writeFile (R"({ "hoverHelp": false, "genres": ["lofi", "trap"], "artistName": "  abc  ", "unknown": 5 })");
    auto s = AppSettings::load();
    EXPECT_FALSE (s.hoverHelp);
    EXPECT_EQ (s.genres, juce::StringArray ({ "lofi", "trap" }));
    EXPECT_EQ (s.artistName, "abc");
    // Puts the three loaded values back to their defaults, so that the comparison below covers the
    // fields the file did not name.
    s.hoverHelp = true;
    s.genres.clear();
    s.artistName.clear();
    expectDefaults (s);

    // Values of another type are converted where that is possible: 1 reads as true and 7 as the
    // text "7". The time does not fit in 32 bits, so it comes back intact only through a 64-bit
    // read.
    writeFile (R"({ "genres": "lofi", "lastUpdateCheck": 1734567890123, "marketing": 1, "onboarding": 7 })");
    s = AppSettings::load();
    EXPECT_TRUE (s.genres.isEmpty()) << "a genre list that is not an array is ignored";
    EXPECT_EQ (s.lastUpdateCheck, 1734567890123);
    EXPECT_TRUE (s.marketing);
    EXPECT_EQ (s.onboarding, "7");
}

TEST_F (AppSettingsFile, SavingDefaultsWritesTheAlwaysKeysInOrderAsCrlfUtf8)
{
    ASSERT_TRUE (AppSettings().save());
    ASSERT_TRUE (file().existsAsFile());

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file().loadFileAsData (bytes));
    const auto text = bytes.toString();
    // Guards the read of the first byte below; 0xef would begin the UTF-8 byte-order mark EF BB
    // BF.
    ASSERT_GT (bytes.getSize(), 3u);
    EXPECT_NE (static_cast<uint8_t> (bytes[0]), 0xef) << "no byte-order mark";
    EXPECT_TRUE (text.contains ("\r\n"));
    // With each CRLF pair removed, a line feed that is left over must have stood without its
    // carriage return.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CRLF";

    const auto json = juce::JSON::parse (text);
    // These keys are written even at their defaults. An empty artistName and a false openingSeen
    // are left out, so their absence here is part of the file's form.
    EXPECT_EQ (keysOf (json), juce::StringArray ({ "onboarding", "marketing", "hoverHelp", "crashConsent",
                                                   "skippedUpdate", "lastUpdateCheck", "genres" }));
    EXPECT_TRUE (json["genres"].isArray());
    EXPECT_EQ (json["genres"].size(), 0);
    // The parser may give a small number such as 0 as a 32-bit integer, so both widths pass; a
    // floating-point or text value does not.
    EXPECT_TRUE (json["lastUpdateCheck"].isInt() || json["lastUpdateCheck"].isInt64());
}

TEST_F (AppSettingsFile, RoundTripsEveryFieldAndDropsKeysNoLongerSet)
{
    // Leaves two keys on disk that the save below must not carry over: the file is written from
    // the object's fields, not merged with its old content.
    writeFile (R"({ "openingSeen": true, "extra": "dropped" })");
    EXPECT_TRUE (AppSettings::load().openingSeen);

    AppSettings s;
    s.onboarding = "done";
    // The empty entry in the middle must come back at its place, since the arrays are compared
    // entry by entry and in order.
    s.genres = { "house", "", "jazzy \xc3\xbc" };
    s.marketing = true;
    s.hoverHelp = false;
    s.crashConsent = "always";
    s.skippedUpdate = "0.0.12";
    // The cast binds before the shift, so the shift is done in 64 bits; a 32-bit int cannot be
    // shifted by 53. The result is 9007199254740992.
    s.lastUpdateCheck = (juce::int64) 1 << 53;
    s.artistName = "MC Test";
    s.openingSeen = false;
    ASSERT_TRUE (s.save());

    const auto json = juce::JSON::parse (file());
    EXPECT_FALSE (json.hasProperty ("openingSeen"));
    EXPECT_FALSE (json.hasProperty ("extra"));
    // Counting from onboarding at 0, lastUpdateCheck has index 5. artistName takes index 6, which
    // genres holds when no artist is set.
    EXPECT_EQ (keysOf (json).indexOf ("artistName"), 6) << "artistName comes after lastUpdateCheck";

    const auto back = AppSettings::load();
    EXPECT_EQ (back.onboarding, s.onboarding);
    EXPECT_EQ (back.genres, s.genres);
    EXPECT_EQ (back.marketing, s.marketing);
    EXPECT_EQ (back.hoverHelp, s.hoverHelp);
    EXPECT_EQ (back.crashConsent, s.crashConsent);
    EXPECT_EQ (back.skippedUpdate, s.skippedUpdate);
    EXPECT_EQ (back.lastUpdateCheck, s.lastUpdateCheck);
    EXPECT_EQ (back.artistName, s.artistName);
    EXPECT_FALSE (back.openingSeen);

    s.openingSeen = true;
    s.feedbackNoticeClosed = "0.0.11 beta 14";
    ASSERT_TRUE (s.save());
    EXPECT_TRUE (AppSettings::load().openingSeen);
    EXPECT_EQ (AppSettings::load().feedbackNoticeClosed, "0.0.11 beta 14");
}

TEST_F (AppSettingsFile, SaveFailsWhenTheFolderCannotBeMade)
{
    // No folder can be made below a regular file, so pointing the data home there makes save()
    // fail whatever the user's rights are.
    const auto blocker = temp.root().getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("a file, not a folder"));
    test::ScopedEnvironment xdg ("XDG_DATA_HOME", blocker.getChildFile ("data").getFullPathName());
    EXPECT_FALSE (AppSettings().save());
    expectDefaults (AppSettings::load());
}

#if ! JUCE_WINDOWS
// A file size limit makes the write of the new content fail part-way, as a full disk would.
TEST_F (AppSettingsFile, FailedWriteLeavesTheOldFileByteIdentical)
{
    AppSettings old;
    old.artistName = "old";
    ASSERT_TRUE (old.save());
    juce::MemoryBlock before;
    ASSERT_TRUE (file().loadFileAsData (before));

    AppSettings fresh;
    fresh.genres = { "a long genre list that makes the new file longer than the limit" };
    fresh.artistName = "new";

    rlimit previous {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &previous), 0);
    // The default action of SIGXFSZ ends the process. Ignoring it before the limit drops turns an
    // oversized write into an ordinary error that save() can report.
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit is lowered, so it can be raised again without privileges. The genre text
    // with its quotes already takes 65 bytes, one more than allowed.
    limited.rlim_cur = 64;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked only after the limit and handler are restored: both apply to
    // the whole process, and a failed ASSERT would return before restoring them.
    const auto saved = fresh.save();
    setrlimit (RLIMIT_FSIZE, &previous);
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_FALSE (saved);
    juce::MemoryBlock after;
    ASSERT_TRUE (file().loadFileAsData (after));
    EXPECT_EQ (after, before);
    EXPECT_EQ (file().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
        << "no temporary file is left behind";
    EXPECT_EQ (AppSettings::load().artistName, "old");
}
#endif

TEST (PluginScannerHost, KnowsTheScannersByTheirExecutableNames)
{
    struct Case
    {
        const char* fileName;
        bool scanner;
    };
    // Letter case does not matter, as "VSTScanner.exe" and "vstscannermaster.exe" show. The near
    // misses do: a hyphen or space between the words matches, an underscore does not, and neither
    // does "scan.exe".
    const Case cases[] = {
        { "pluginval.exe", true },       { "VSTScanner.exe", true },        { "vstscannermaster.exe", true },
        { "auvaltool", true },           { "Plugin Scanner.exe", true },    { "plugin-scanner", true },
        { "ScanApp64.exe", true },       { "PanelShot", true },             { "pluginval", true },
        { "Host.exe", false },           { "plugin_scanner.exe", false },   { "scan.exe", false },
        { "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        EXPECT_EQ (isPluginScannerName (c.fileName), c.scanner);
    }
}

TEST (PluginScannerHost, TheTestProgramIsNoScanner)
{
    // Not the standalone program, so the host executable (this test program) decides.
    EXPECT_FALSE (isPluginScannerHost());
}
