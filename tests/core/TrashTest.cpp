// The trash file managers can restore from: each trashed item has an info record naming where
// it came from, and items of the same name never overwrite each other.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "core/platform/Trash.h"

using namespace dusker;

#if JUCE_LINUX
namespace
{
// The Path= value of an info record, unescaped as a file manager reads it.
juce::String recordedPath (const juce::File& info)
{
    juce::StringArray lines;
    lines.addLines (info.loadFileAsString());
    EXPECT_EQ (lines[0], "[Trash Info]");
    EXPECT_TRUE (lines[2].startsWith ("DeletionDate="));
    EXPECT_EQ (lines[2].length(), juce::String ("DeletionDate=2026-01-01T00:00:00").length());
    // Escaped: no space, and nothing but ASCII.
    EXPECT_FALSE (lines[1].containsChar (' '));
    EXPECT_EQ (lines[1], juce::String (lines[1].toRawUTF8()));
    return juce::URL::removeEscapeChars (lines[1].fromFirstOccurrenceOf ("Path=", false, false));
}
} // namespace

TEST (Trash, ItemsGoToTheFreedesktopTrashWithARecordEach)
{
    test::TempDataRoot root;
    const auto trash = root.dataHome().getChildFile ("Trash");
    ASSERT_EQ (platform::trashFolder(), trash);

    const auto a = root.root().getChildFile ("one").getChildFile ("MY KIT%1 ü.pack");
    const auto b = root.root().getChildFile ("two").getChildFile ("MY KIT%1 ü.pack");
    const auto folder = root.root().getChildFile ("Built Kits").getChildFile ("kit a");
    for (const auto& f : { a, b, folder.getChildFile ("build.xml") })
        ASSERT_TRUE (test::writeTextFile (f, f.getFullPathName()));

    struct Case { const char* name; juce::File item; juce::String trashedAs; };
    const Case cases[] = {
        { "file", a, juce::CharPointer_UTF8 ("MY KIT%1 ü.pack") },
        { "same name again", b, juce::CharPointer_UTF8 ("MY KIT%1 ü.2.pack") },
        { "folder", folder, "kit a" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto original = c.item.getFullPathName();
        ASSERT_TRUE (platform::moveToTrash (c.item));
        EXPECT_FALSE (c.item.exists());
        const auto moved = trash.getChildFile ("files").getChildFile (c.trashedAs);
        EXPECT_TRUE (moved.exists());
        const auto info = trash.getChildFile ("info").getChildFile (c.trashedAs + ".trashinfo");
        ASSERT_TRUE (info.existsAsFile());
        EXPECT_EQ (recordedPath (info), original);
    }
    EXPECT_EQ (trash.getChildFile ("files").getChildFile ("kit a").getChildFile ("build.xml").loadFileAsString(),
               folder.getChildFile ("build.xml").getFullPathName());

    EXPECT_FALSE (platform::moveToTrash (root.root().getChildFile ("never there")));
    EXPECT_EQ (trash.getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles), 3);
}
#endif
