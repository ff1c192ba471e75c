// The scan of the built-kits folder: kits listed oldest first, unchanged files not read again,
// changed ones re-read, unreadable ones left out, and a renamed folder found under its new name.
#include "TempDataRoot.h"
#include "core/platform/FileTimes.h"
#include "kitbuilder/BuiltKitScan.h"
#include <filesystem>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
juce::File writeKit (const juce::File& folder, const juce::String& dir, const juce::String& id, const juce::String& name)
{
    const auto file = folder.getChildFile (dir).getChildFile ("build.xml");
    EXPECT_TRUE (file.getParentDirectory().createDirectory());
    juce::String xml ("<?xml version=\"1.0\"?>\n<BUILT_KIT id=\"" + id + "\"");
    if (name.isNotEmpty())
        xml << " name=\"" << name << "\"";
    xml << "/>\n";
    EXPECT_TRUE (file.replaceWithText (xml));
    return file;
}

juce::StringArray namesOf (const std::vector<kit::BuiltKitPeek>& kits)
{
    juce::StringArray names;
    for (const auto& k : kits)
        names.add (k.name);
    return names;
}

// The names in order of the names, where a rewrite may move a kit (a rewrite counts as a new
// creation on some systems).
juce::StringArray sortedNamesOf (const std::vector<kit::BuiltKitPeek>& kits)
{
    auto names = namesOf (kits);
    names.sort (false);
    return names;
}
} // namespace

TEST (BuiltKitScan, ListsKitsOldestFirstAndFollowsChanges)
{
    test::TempDataRoot root;
    kit::BuiltKitScan scan;
    scan.folder = root.root().getChildFile ("Built Kits");
    EXPECT_TRUE (kit::scanBuiltKits (scan).empty()); // no folder yet
    EXPECT_TRUE (scan.valid);

    writeKit (scan.folder, "b", "user.built.b", "Beta");
    writeKit (scan.folder, "c", "user.built.c", "");
    writeKit (scan.folder, "a", "user.built.a", "Alpha");
    writeKit (scan.folder, "d", "user.other.d", "Not built"); // refused: not a built kit's id
    scan.folder.getChildFile ("e").createDirectory();                // no build.xml
    scan.valid = false; // the folder time may not have moved within a second
    // Oldest first; kits made within the same tick of the file clock keep their folders' order.
    struct Made
    {
        juce::Time created;
        juce::String folder, name;
    };
    std::vector<Made> made { { scan.folder.getChildFile ("a/build.xml").getCreationTime(), "a", "Alpha" },
                             { scan.folder.getChildFile ("b/build.xml").getCreationTime(), "b", "Beta" },
                             { scan.folder.getChildFile ("c/build.xml").getCreationTime(), "c", "UNTITLED KIT" } };
    std::stable_sort (made.begin(), made.end(), [] (const Made& x, const Made& y) { return x.created < y.created; });
    juce::StringArray expected;
    for (const auto& m : made)
        expected.add (m.name);
    EXPECT_EQ (namesOf (kit::scanBuiltKits (scan)), expected);

    // A changed file is read again; one that no longer reads drops out.
    auto beta = scan.folder.getChildFile ("b/build.xml");
    ASSERT_TRUE (beta.replaceWithText ("<?xml version=\"1.0\"?>\n<BUILT_KIT id=\"user.built.b\" name=\"Beta 2\"/>\n"));
    ASSERT_TRUE (beta.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5)));
    scan.folderTime = platform::modificationTimeNanos (scan.folder); // an update, not a full scan
    EXPECT_EQ (sortedNamesOf (kit::scanBuiltKits (scan)), juce::StringArray ("Alpha", "Beta 2", "UNTITLED KIT"));
    ASSERT_TRUE (beta.replaceWithText ("<broken"));
    ASSERT_TRUE (beta.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (9)));
    EXPECT_EQ (sortedNamesOf (kit::scanBuiltKits (scan)), juce::StringArray ("Alpha", "UNTITLED KIT"));

    // A renamed folder changes the folder's time: a full scan finds the kit under its new name.
    ASSERT_TRUE (scan.folder.getChildFile ("a").moveFileTo (scan.folder.getChildFile ("z")));
    ASSERT_TRUE (scan.folder.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (20)));
    EXPECT_EQ (sortedNamesOf (kit::scanBuiltKits (scan)), juce::StringArray ("Alpha", "UNTITLED KIT"));
    EXPECT_EQ (scan.entries.count ("z"), 1u);
    EXPECT_EQ (scan.entries.count ("a"), 0u);
}

TEST (BuiltKitScan, AnUnchangedFolderIsNotReadAgain)
{
    test::TempDataRoot root;
    kit::BuiltKitScan scan;
    scan.folder = root.root().getChildFile ("Built Kits");
    writeKit (scan.folder, "a", "user.built.a", "Alpha");
    EXPECT_EQ (kit::scanBuiltKits (scan).size(), 1u);
    // Cached entries are trusted while the file's time stands: a rewrite that keeps it is not seen.
    const auto file = scan.folder.getChildFile ("a/build.xml");
    const std::filesystem::path path (file.getFullPathName().toStdString());
    const auto time = std::filesystem::last_write_time (path);
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\"?>\n<BUILT_KIT id=\"user.built.a\" name=\"Other\"/>\n"));
    std::filesystem::last_write_time (path, time);
    EXPECT_EQ (namesOf (kit::scanBuiltKits (scan)), juce::StringArray ("Alpha"));
    scan.valid = false; // a full scan reuses entries whose time is unchanged, too
    EXPECT_EQ (namesOf (kit::scanBuiltKits (scan)), juce::StringArray ("Alpha"));
}

TEST (BuiltKitScan, ARewriteWithinTheSameSecondIsReadAgain)
{
    test::TempDataRoot root;
    kit::BuiltKitScan scan;
    scan.folder = root.root().getChildFile ("Built Kits");
    const auto file = writeKit (scan.folder, "a", "user.built.a", "Alpha");
    // Both writes fall in one whole second of the file clock, 500 ms apart.
    const std::filesystem::path path (file.getFullPathName().toStdString());
    const auto second = std::chrono::floor<std::chrono::seconds> (std::filesystem::last_write_time (path));
    std::filesystem::last_write_time (path, second + std::chrono::milliseconds (100));
    EXPECT_EQ (namesOf (kit::scanBuiltKits (scan)), juce::StringArray ("Alpha"));

    writeKit (scan.folder, "a", "user.built.a", "Renamed");
    std::filesystem::last_write_time (path, second + std::chrono::milliseconds (600));
    EXPECT_EQ (namesOf (kit::scanBuiltKits (scan)), juce::StringArray ("Renamed"));
}
