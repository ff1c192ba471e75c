/*
 * Compares lookup tables and lenient readers with fixed expectations: groove names and colours,
 * generation keys, tone rows and cover fields. Each test runs a list of cases that mixes ordinary
 * values with ones out of range, because the lookups must answer those with a fallback instead of
 * failing.
 */
#include <gtest/gtest.h>
#include "core/GrooveStyle.h"
#include "core/CoverFields.h"
#include "core/RoleTone.h"
#include "processor/GenerationStyleId.h"

using namespace dusker;

TEST (GrooveStyleNames, FamilyTable)
{
    struct Case { int number; const char* id; const char* label; std::uint32_t colour; const char* genre; };
    // Numbers 0, 2 and 4 share a genre but keep their own id and colour. Unknown numbers such as 9
    // and -1 get an empty id, a "?" and grey, yet still a usable genre.
    const Case cases[] = {
        { 0, "classic", "BOOM BAP", 0xff2a7f76, "dusker" },
        { 2, "laidBack", "BOOM BAP", 0xff6a7434, "dusker" },
        { 4, "jazzy", "JAZZ", 0xff8e4a68, "dusker" },
        { 5, "lofi", "LO-FI", 0xff5f6f7e, "lofi" },
        { 6, "trap", "TRAP", 0xffb64936, "trap" },
        { 7, "house", "HOUSE", 0xff616aa7, "house" },
        { 9, "", "?", 0xff808080, "dusker" },
        { -1, "", "?", 0xff808080, "dusker" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.number);
        EXPECT_EQ (grooveStyleId (c.number), c.id);
        EXPECT_EQ (grooveStyleGenreLabel (c.number), c.label);
        EXPECT_EQ (grooveStyleColour (c.number), c.colour);
        EXPECT_EQ (genreId (c.number), c.genre);
    }
    EXPECT_EQ (genreAccentColour(), 0xffb07a2au);
}

TEST (GrooveStyleNames, ParseIsExact)
{
    struct Case { const char* text; bool found; int number; };
    const Case cases[] = {
        { "laidBack", true, 2 }, { "house", true, 7 }, { "laidback", false, -5 },
        { "LOFI", false, -5 }, { "", false, -5 }, { " trap", false, -5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // Starts from a value that no style has, so a failed parse must be seen to leave the
        // caller's number untouched.
        int number = -5;
        EXPECT_EQ (parseGrooveStyle (c.text, number), c.found);
        EXPECT_EQ (number, c.number);
    }
}

TEST (GenerationStyleIdTest, KeysOfRollSettings)
{
    struct Case { int family; int mode; const char* key; };
    // Families 0 to 3 share one key here, although family 2 has the id "laidBack" in the table
    // above. Mode 1 overrides the family: 6 gives "percussion" instead of "trap". An unknown
    // family gives an empty key.
    const Case cases[] = {
        { 0, 0, "classic" }, { 1, 0, "classic" }, { 2, 0, "classic" }, { 3, 0, "classic" },
        { 4, 0, "jazzy" }, { 5, 0, "lofi" }, { 6, 0, "trap" }, { 7, 0, "house" },
        { 6, 1, "percussion" }, { 12, 0, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.family);
        RollSettings s;
        s.family = c.family;
        s.generationMode = (std::uint8_t) c.mode;
        EXPECT_EQ (generationStyleId (s), c.key);
    }
}

TEST (RoleToneTable, RowsAndOutOfRange)
{
    EXPECT_FLOAT_EQ (moduleSpec (13).satDrive, 2.0f);
    EXPECT_FLOAT_EQ (moduleSpec (13).bodyHz, 4000.0f);
    EXPECT_FLOAT_EQ (moduleSpec (2).airDb, -5.0f);
    EXPECT_FLOAT_EQ (moduleSpec (10).bodyHz, 110.0f);
    // Index 0 and index 14, just past the row checked above, must give the same fallback row as
    // indexes far outside.
    for (int index : { 0, 14, 200, -1 })
    {
        SCOPED_TRACE (index);
        const auto& row = moduleSpec (index);
        EXPECT_FLOAT_EQ (row.satDrive, 2.6f);
        EXPECT_FLOAT_EQ (row.bodyHz, 70.0f);
        EXPECT_FLOAT_EQ (row.dust, 0.002f);
    }
}

TEST (CoverFieldsTest, LenientReading)
{
    struct Case { const char* name; juce::var design, hue, roll; const char* expectDesign; float expectHue; int expectRoll; };
    const juce::var none;
    // A hue keeps only its fraction, so 2.75 becomes 0.75 and the text "1.5" becomes 0.5. A
    // negative or infinite hue is not wrapped but reads as -1, the same as an absent one. A roll
    // of -4 is raised to 0, and 1e30 is held at the largest int instead of overflowing.
    const Case cases[] = {
        { "absent", none, none, none, "", -1.0f, 0 },
        { "trimmed lower case", "  Stripes ", 0.25, 3, "stripes", 0.25f, 3 },
        { "hue wraps", none, 2.75, none, "", 0.75f, 0 },
        { "negative hue", none, -0.5, -4, "", -1.0f, 0 },
        { "hue as text", none, "1.5", "7", "", 0.5f, 7 },
        { "non-finite hue", none, std::numeric_limits<double>::infinity(), 1e30, "", -1.0f, std::numeric_limits<int>::max() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::ValueTree kit ("USER_KIT");
        // A void value means the property is not set at all, which tests a missing property rather
        // than one holding an empty value.
        if (! c.design.isVoid()) kit.setProperty ("coverDesign", c.design, nullptr);
        if (! c.hue.isVoid()) kit.setProperty ("coverHue", c.hue, nullptr);
        if (! c.roll.isVoid()) kit.setProperty ("coverRoll", c.roll, nullptr);
        const auto f = readCoverFields (kit);
        EXPECT_EQ (f.coverDesign, c.expectDesign);
        EXPECT_FLOAT_EQ (f.coverHue, c.expectHue);
        EXPECT_EQ (f.coverRoll, c.expectRoll);
    }
}
