#include <gtest/gtest.h>
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"

using namespace dusker;

namespace
{
struct Row
{
    const char* id;
    const char* name;
    float min, max, def;
    int version;
};

// id, name, range, default and version hint of every host parameter in layout order
// (switches as 0..1).
const Row parameterRows[] = {
    { "density", "Density", 0, 1, 1.0f, 1 },        { "ghosts", "Ghosts", 0, 1, 1.0f, 1 },
    { "swing", "Swing", 0, 1, 0.0f, 1 },            { "humanize", "Humanize", 0, 1, 0.0f, 1 },
    { "bpm", "BPM", 40, 240, 92.0f, 1 },            { "glueOn", "Glue Comp", 0, 1, 1.0f, 1 },
    { "glueMix", "Glue Comp Mix", 0, 1, 0.5f, 1 },  { "tapeOn", "Tape", 0, 1, 1.0f, 1 },
    { "tapeMix", "Tape Mix", 0, 1, 0.35f, 1 },      { "reverbOn", "Reverb", 0, 1, 0.0f, 1 },
    { "reverbMix", "Reverb Mix", 0, 1, 0.18f, 1 },  { "limiterOn", "Limiter", 0, 1, 1.0f, 1 },
    { "limiterMix", "Limiter Mix", 0, 1, 1.0f, 1 }, { "duckRelease", "Duck Release", 0.02f, 0.6f, 0.12f, 1 },
    { "duckTrigger", "Duck Trigger Lane", 0, 7, 0.0f, 1 }, { "masterGain", "Master", -24, 6, 0.0f, 2 },
    { "ageOn", "Age", 0, 1, 1.0f, 2 },              { "ageMix", "Age Amount", 0, 1, 0.0f, 2 },
    { "weird", "Weird", 0, 1, 0.0f, 2 },            { "masterPan", "Master Balance", 0, 1, 0.5f, 2 },
    { "masterMute", "Master Mute", 0, 1, 0.0f, 2 }, { "fxBypass", "FX Bypass", 0, 1, 0.0f, 3 },
};
} // namespace

TEST (Parameters, TableOfIdsRangesDefaultsAndVersions)
{
    DuskerProcessor p;
    const auto& params = p.getParameters();
    ASSERT_EQ (params.size(), parameterCount);
    for (int i = 0; i < parameterCount; ++i)
    {
        const auto& row = parameterRows[i];
        SCOPED_TRACE (row.id);
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), row.id);
        EXPECT_EQ (ranged->getName (64), row.name);
        EXPECT_EQ (ranged->getVersionHint(), row.version);
        const auto& range = ranged->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.min);
        EXPECT_FLOAT_EQ (range.end, row.max);
        EXPECT_NEAR (range.convertFrom0to1 (ranged->getDefaultValue()), row.def, 1e-4);
        EXPECT_TRUE (ranged->getLabel().isEmpty());
    }
    auto* duck = dynamic_cast<juce::RangedAudioParameter*> (params[13]);
    EXPECT_FLOAT_EQ (duck->getNormalisableRange().skew, 0.5f);
    auto* bpm = dynamic_cast<juce::RangedAudioParameter*> (params[4]);
    EXPECT_FLOAT_EQ (bpm->getNormalisableRange().interval, 0.01f);
}

TEST (Parameters, LearnSlots)
{
    const char* ids[] = { "density", "ghosts", "swing", "humanize", "bpm", "masterGain", "ageMix", "weird" };
    for (int i = 0; i < learnSlotCount; ++i)
        EXPECT_EQ (learnSlotOf (ids[i]), i);
    EXPECT_EQ (learnSlotOf ("tapeMix"), -1);
}
