/*
 * Runs tables of version texts through parseVersion, versionLess and displayVersion, and one
 * string list through toVarArray. Each table row holds an input and its expected outcome, and
 * SCOPED_TRACE puts the row's text into a failure message, so a new case needs only a new row. The
 * cases share no state and can run in any order.
 */
#include "library/VersionStrings.h"

#include <gtest/gtest.h>

using namespace dusker;

TEST (VersionStrings, ParsesHeadAndSuffix)
{
    struct Case { const char* text; std::vector<int> parts; bool suffix; int suffixNumber; };
    // Text without any digits falls back to the single part 1, and an empty part between or after
    // dots counts as 0. Numbers too large for an int stop at 2147483647. The last number in a
    // suffix wins: "build 12 of 345" gives 345.
    const Case cases[] = {
        { "0.0.11 beta 14", { 0, 0, 11 }, true, 14 },
        { "v2.1", { 2, 1 }, false, 0 },
        { "beta", { 1 }, true, 0 },
        { "", { 1 }, false, 0 },
        { "...", { 1 }, false, 0 },
        { "  Vv1..3.  ", { 1, 0, 3, 0 }, false, 0 },
        { "1.0-rc2x", { 1, 0 }, true, 2 },
        { "2 build 12 of 345", { 2 }, true, 345 },
        { "99999999999999.1", { 2147483647, 1 }, false, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto v = parseVersion (c.text);
        EXPECT_EQ (v.parts, c.parts);
        EXPECT_EQ (v.hasSuffix, c.suffix);
        EXPECT_EQ (v.suffixNumber, c.suffixNumber);
    }
}

TEST (VersionStrings, Orders)
{
    struct Case { const char* a; const char* b; bool aOlder; bool bOlder; };
    // Absent parts compare as 0, so 1.2 equals 1.2.0. With equal parts a suffix makes a version
    // older, and two suffixes compare by number alone: beta 3 is older than alpha 5.
    const Case cases[] = {
        { "0.0.11 beta 14", "0.0.11", true, false },
        { "0.0.11 beta 9", "0.0.11 beta 14", true, false },
        { "1.2", "1.2.0", false, false },
        { "1.2", "1.10", true, false },
        { "V1.0", "1.0.1", true, false },
        { "", "1", false, false },
        { "..", "1.0", false, false },
        { "", "1.0.1", true, false },
        { "1.0 beta 3", "1.0 alpha 5", true, false },
        { "1.0 rc", "1.0 beta", false, false },
        { "2.0 beta", "2.0 beta", false, false },
        { "1.9.9", "2", true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.a) + " / " + c.b);
        EXPECT_EQ (versionLess (c.a, c.b), c.aOlder);
        // The swapped call tells equal versions, false both ways, from newer ones.
        EXPECT_EQ (versionLess (c.b, c.a), c.bOlder);
    }
}

TEST (VersionStrings, Displays)
{
    struct Case { const char* text; const char* shown; };
    const Case cases[] = {
        { "", "1.0" }, { "   ", "1.0" }, { "v", "1.0" }, { "v2", "2.0" },
        { "  V1.4.2 ", "1.4.2" }, { "0.0.11 beta 14", "0.0.11 beta 14" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (displayVersion (c.text), juce::String (c.shown));
    }
}

TEST (VersionStrings, StringListBecomesArrayInOrder)
{
    const auto v = toVarArray (juce::StringArray { "b", "a", "" });
    ASSERT_TRUE (v.isArray());
    ASSERT_EQ (v.size(), 3);
    EXPECT_EQ (v[0].toString(), "b");
    EXPECT_EQ (v[1].toString(), "a");
    EXPECT_EQ (v[2].toString(), "");
    // An empty list must still give an array, not a void value.
    EXPECT_EQ (toVarArray ({}).size(), 0);
    EXPECT_TRUE (toVarArray ({}).isArray());
}
