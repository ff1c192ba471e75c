// The effect catalogue's records and every readout rule, with its rounding and edge values.
#include <gtest/gtest.h>
#include "ui/shared/EffectCatalogue.h"

using namespace dusker;

// Checks the static effect records through effectSpec, then the text made from a parameter's value
// by effectValueText, frequencyText and timeText. Each test walks a table of expected results,
// with a trace that names the failing row. The expected texts are exact strings, so a change of
// unit, decimals or rounding shows up here.
TEST (EffectCatalogue, KindsAreClampedAndCarryTheirMasterIds)
{
    EXPECT_STREQ (effectSpec (-3).name, "EQ");
    EXPECT_STREQ (effectSpec (99).name, "SOUND");
    EXPECT_EQ (effectSpec (13).paramCount(), 0);
    EXPECT_EQ (effectSpec (13).masterOnParam, nullptr);
    // Equal addresses show that a kind yields one lasting record, not a fresh copy for each call.
    EXPECT_EQ (&effectSpec (4), &effectSpec (4));
    struct Case
    {
        int kind;
        const char* name;
        const char* shortName;
        int params;
        const char* onParam;
        // Index into the effect's own parameters, so 4 is the last of five and 0 the first of
        // three; -1 stands for none.
        int amountParam;
    };
    const Case cases[] {
        { 0, "EQ", "EQ", 6, nullptr, -1 },       { 1, "SATURATION", "SAT", 6, nullptr, -1 },
        { 5, "EFFECTS", "FX", 6, nullptr, -1 },  { 6, "ROOM", "ROOM", 2, "reverbOn", -1 },
        { 7, "AGE", "AGE", 5, "ageOn", 4 },      { 8, "GLUE", "GLUE", 5, "glueOn", 4 },
        { 9, "TAPE", "TAPE", 5, "tapeOn", 4 },   { 10, "LIMIT", "LIMIT", 3, "limiterOn", 0 },
        { 11, "TONE", "TONE", 5, nullptr, -1 },  { 12, "PUNCH", "PUNCH", 2, nullptr, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& s = effectSpec (c.kind);
        EXPECT_STREQ (s.name, c.name);
        EXPECT_STREQ (s.shortName, c.shortName);
        EXPECT_EQ (s.maskBit, 1 << c.kind);
        EXPECT_EQ (s.paramCount(), c.params);
        // juce::String turns a null pointer into an empty string, so rows without a master switch
        // compare without reading through null.
        EXPECT_EQ (juce::String (s.masterOnParam), juce::String (c.onParam));
        EXPECT_EQ (s.amountParam, c.amountParam);
    }
    // The name holds bytes beyond ASCII, which juce::String takes correctly only when told that
    // they are UTF-8.
    EXPECT_EQ (juce::String (juce::CharPointer_UTF8 (effectSpec (9).modeNames[0])), juce::String (juce::CharPointer_UTF8 ("7\xc2\xbd")));
    EXPECT_EQ (effectSpec (6).params[0].laneField, &Lane::reverb);
    EXPECT_STREQ (effectSpec (6).params[0].masterLabel, "MIX");
    EXPECT_EQ (effectSpec (0).params[5].eqValue, 1);
}

TEST (EffectCatalogue, ReadoutsFollowTheirRules)
{
    struct Case
    {
        int kind, param;
        float v;
        const char* text;
    };
    // The two tie rows for kind 7 pin the rounding between them: half up would turn 8.5 into 9,
    // and half down would turn 11.5 into 11. The bias rows of kind 9 count from the middle: 0.3
    // lies 0.2 below 0.5, which reads as 40 on a side that runs to 100. A value below the range
    // reads as its lower end, while a NaN reads as 0 and not as either end.
    const Case cases[] {
        { 7, 0, 1.0f / 3.0f, "12" },   { 7, 0, 2.0f / 3.0f, "8" },     { 7, 0, 0.0f, "16" },
        { 7, 0, 0.375f, "12" },        // 11.5 rounds to even
        { 7, 0, 0.625f, "8" },         // 8.5 rounds to even
        { 7, 1, 0.7404526f, "26K" },   // 26040 Hz: no decimal from 10 kHz on { 7, 1, 0.0f, "3.0K" },        { 7, 1, 0.95f, "FULL" },
        { 7, 4, 0.35f, "35%" },
        { 8, 0, 0.5f, "-14.0 DB" },    { 8, 0, 1.0f, "0.0 DB" },       { 8, 0, 0.0f, "-40.0 DB" },
        { 8, 0, -0.5f, "-40.0 DB" },   { 8, 1, 0.0f, "0.5 MS" },       { 8, 1, 0.5f, "12 MS" },
        { 8, 1, 1.0f, "100 MS" },      { 8, 2, 1.0f, "AUTO" },         { 8, 2, 0.0f, "20 MS" },
        { 8, 3, 0.5f, "+9.0 DB" },     { 8, 3, 0.0f, "0.0 DB" },
        { 9, 0, 0.35f, "+4 DB" },      { 9, 0, 0.0f, "-6 DB" },        { 9, 0, 0.2f, "0 DB" },
        { 9, 1, 0.5f, "EVEN" },        { 9, 1, 0.3f, "WARM 40" },      { 9, 1, 0.8f, "BRIGHT 60" },
        { 9, 3, 0.0f, "OFF" },         { 9, 3, 1.0f, "-50 DB" },       { 9, 4, 0.35f, "35%" },
        { 10, 0, 1.0f, "+18.0 DB" },   { 10, 0, 0.0f, "0.0 DB" },      { 10, 1, 1.0f, "-0.2 DB" },
        { 10, 1, 0.0f, "-12.2 DB" },   { 10, 2, 1.0f, "AUTO" },        { 10, 2, 0.0f, "10 MS" },
        { 6, 0, 0.25f, "25%" },        { 6, 1, 0.125f, "12%" },        // 12.5 rounds to even
        { 1, 0, 0.5f, "50%" },         { 11, 4, 0.5f, "50%" },         { 3, 9, 0.4f, "40%" },
        { 7, 0, std::numeric_limits<float>::quiet_NaN(), "0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kind) + "/" + juce::String (c.param) + " at " + juce::String (c.v));
        EXPECT_EQ (effectValueText (c.kind, c.param, c.v), juce::String (c.text));
    }
}

TEST (EffectCatalogue, FrequenciesAndTimesShareOneFormat)
{
    struct Case
    {
        double value;
        const char* frequency;
        const char* time;
    };
    // The format is picked from the value before it is rounded. 999.5 stays in plain hertz and
    // reads 1000, while 1000.0 reads 1.0K; 9960 is still under 10K, keeps its decimal and reads
    // 10.0K. Times keep one decimal below 10 ms by the same rule, so 9.96 reads 10.0 MS.
    const Case cases[] {
        { 440.4, "440", "440 MS" }, { 999.5, "1000", "1000 MS" }, { 1000.0, "1.0K", "1000 MS" },
        { 9960.0, "10.0K", "9960 MS" }, { 12400.0, "12K", "12400 MS" }, { 4.5, "4", "4.5 MS" },
        { 9.96, "10", "10.0 MS" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (frequencyText (c.value), juce::String (c.frequency));
        EXPECT_EQ (timeText (c.value), juce::String (c.time));
    }
}
