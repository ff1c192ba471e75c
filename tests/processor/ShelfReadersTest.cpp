// The library shelf reads its lists and times from the file as the user's other copies of the
// program may have left it: lists keep their strings once each, time maps keep the positive
// numbers, truncated, and drop the rest.
#include <gtest/gtest.h>
#include "TempFolder.h"
#include "processor/LibraryShelf.h"

using namespace dusker;

TEST (ShelfReaders, ListsKeepEachStringOnceAndTimesKeepPositiveNumbers)
{
    testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("Library shelf.json");
    ASSERT_TRUE (file.replaceWithText (R"({ "saved": ["x", 3, "x", "y", "X"], "recent": "p:1", "recentGrooves": [null, "g:2"],
                                         "kitsUsed": { "a": 42, "b": 0, "c": "x", "d": 7.9, "e": -5, "f": 12345678901234 },
                                         "kitsAdded": [1, 2] })"));
    const LibraryShelf shelf (file);
    struct Case
    {
        const char* name;
        juce::StringArray read, expected;
    };
    for (const auto& c : { Case { "duplicates and non-strings dropped, case kept", shelf.saved, { "x", "y", "X" } },
                           Case { "a string where a list belongs", shelf.recent, {} },
                           Case { "null skipped", shelf.recentGrooves, { "g:2" } } })
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.read, c.expected);
    }
    const std::map<juce::String, juce::int64> used { { "a", 42 }, { "d", 7 }, { "f", 12345678901234 } };
    EXPECT_EQ (shelf.kitsUsed, used);
    EXPECT_TRUE (shelf.kitsAdded.empty()) << "a list where a map belongs";
}
