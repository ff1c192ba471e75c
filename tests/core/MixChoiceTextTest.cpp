/*
 * Checks the text form of a mix choice in both directions: choiceText writes ten fields split by
 * semicolons, and parseMixChoice reads them back. Reading does not report errors; a wrong field
 * count gives a default Choice, and a bad value inside a field is clamped or filtered.
 */
#include <gtest/gtest.h>
#include "core/MixChoice.h"

using namespace dusker::mixpreset;

TEST (MixChoiceText, WritesTenFieldsAndReadsThemBack)
{
    Choice c;
    // Bit 13 is the highest the mask may hold: 8192 + 5 is written as 8197.
    c.modulesOn = (1 << 13) | 5;
    c.flagB = true;
    // The top bit is set, so the signed value is negative; it must still be written as eight plain
    // hex digits and read back to the same bits.
    c.dressHash = (std::int32_t) 0xdeadbeefu;
    c.id = "user:0a1b-2c";
    c.amount = 0.25f;
    c.masterHash = 0x1f;
    // These values fit exactly in four decimals, so the array can be compared for equality after
    // the round trip.
    c.previousMix = { 0.5f, -1.0f, 0.125f };
    c.name = "MY MIX";
    c.index = 3;

    const auto text = choiceText (c);
    EXPECT_EQ (text, "8197;0;1;deadbeef;user:0a1b-2c;0.250;1f;0.5000;-1.0000;0.1250");

    const auto back = parseMixChoice (text);
    EXPECT_EQ (back.modulesOn, c.modulesOn);
    EXPECT_FALSE (back.flagA);
    EXPECT_TRUE (back.flagB);
    EXPECT_EQ (back.dressHash, c.dressHash);
    EXPECT_EQ (back.id, c.id);
    EXPECT_FLOAT_EQ (back.amount, 0.25f);
    EXPECT_EQ (back.masterHash, 0x1f);
    EXPECT_EQ (back.previousMix, c.previousMix);
    // Name and colour are not part of the text.
    EXPECT_TRUE (back.name.isEmpty());
    EXPECT_EQ (back.index, -1);

    EXPECT_EQ (choiceText (Choice {}), "0;0;0;0;;0.000;0;-1.0000;-1.0000;-1.0000");
}

TEST (MixChoiceText, ReadingRules)
{
    struct Case { const char* name; const char* text; std::int32_t modulesOn; bool flagA; std::int32_t dressHash;
                  const char* id; float amount; float firstMix; };
    // The first mix tells a default from a parsed text: a default Choice holds -1, while nine
    // semicolons make ten empty fields and read as 0. Masks are clamped to 0..16383, the low 14
    // bits. The hash drops characters that are not hex digits, so zz1-2g3 becomes 0x123, and keeps
    // the last eight digits of a longer one. Ids starting with user: keep digits and hyphens that
    // other ids lose.
    const Case cases[] = {
        { "nine fields give the default", "1;1;1;ff;dusty;0.5;0;0;0", 0, false, 0, "", 0.0f, -1.0f },
        { "eleven fields give the default", "1;1;1;ff;dusty;0.5;0;0;0;0;0", 0, false, 0, "", 0.0f, -1.0f },
        { "empty text gives the default", "", 0, false, 0, "", 0.0f, -1.0f },
        { "empty fields count", ";;;;;;;;;", 0, false, 0, "", 0.0f, 0.0f },
        { "mask clamps high", "99999;1;0;0;x;0;0;0;0;0", 16383, true, 0, "x", 0.0f, 0.0f },
        { "mask clamps low", "-5;0;0;0;x;0;0;0;0;0", 0, false, 0, "x", 0.0f, 0.0f },
        { "huge mask does not overflow", "99999999999999999999999;0;0;0;x;0;0;0;0;0", 16383, false, 0, "x", 0.0f, 0.0f },
        { "flags are exactly 1", "0;true;0;0;x;0;0;0;0;0", 0, false, 0, "x", 0.0f, 0.0f },
        { "hash skips non-hex and keeps 32 bits", "0;0;0;zz1-2g3;x;0;0;0;0;0", 0, false, 0x123, "x", 0.0f, 0.0f },
        { "hash keeps the low 32 bits", "0;0;0;123456789;x;0;0;0;0;0", 0, false, 0x23456789, "x", 0.0f, 0.0f },
        { "character id keeps letters only", "0;0;0;0;lo-fi Tape2!;0;0;0;0;0", 0, false, 0, "lofiTape", 0.0f, 0.0f },
        { "user id keeps its own characters", "0;0;0;0;user:AB12-z9;0;0;0;0;0", 0, false, 0, "user:12-9", 0.0f, 0.0f },
        { "amount and mixes clamp", "0;0;0;0;x;1.7;0;-4;0;0", 0, false, 0, "x", 1.0f, -1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto choice = parseMixChoice (c.text);
        EXPECT_EQ (choice.modulesOn, c.modulesOn);
        EXPECT_EQ (choice.flagA, c.flagA);
        EXPECT_EQ (choice.dressHash, c.dressHash);
        EXPECT_EQ (choice.id, c.id);
        EXPECT_FLOAT_EQ (choice.amount, c.amount);
        EXPECT_FLOAT_EQ (choice.previousMix[0], c.firstMix);
    }
}
