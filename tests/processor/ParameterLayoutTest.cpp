/*
 * Compares the processor's parameters, one by one and in order, with the expected rows in
 * parameterRows, then checks which ids have a MIDI learn slot.
 */
#include <gtest/gtest.h>
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ParameterRows.h"

using namespace dusker;
using testsupport::parameterRows;


TEST (Parameters, TableOfIdsRangesDefaultsAndVersions)
{
    DuskerProcessor p;
    const auto& params = p.getParameters();
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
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
        // The host stores defaults as 0 to 1, so the value is converted back to the parameter's
        // own units first.
        EXPECT_NEAR (range.convertFrom0to1 (ranged->getDefaultValue()), row.def, 1e-4);
        EXPECT_TRUE (ranged->getLabel().isEmpty());
    }
    // Indexes 13 and 4 are duckRelease and bpm in the row order; the loop above has already proved
    // both casts.
    auto* duck = dynamic_cast<juce::RangedAudioParameter*> (params[13]);
    EXPECT_FLOAT_EQ (duck->getNormalisableRange().skew, 0.5f);
    auto* bpm = dynamic_cast<juce::RangedAudioParameter*> (params[4]);
    EXPECT_FLOAT_EQ (bpm->getNormalisableRange().interval, 0.01f);
}

TEST (Parameters, LearnSlots)
{
    const char* ids[] = { "density", "ghosts", "swing", "humanize", "bpm", "masterGain", "ageMix", "weird" };
    // A slot's number is its place in this list; tapeMix is a parameter without a slot.
    for (int i = 0; i < learnSlotCount; ++i)
        EXPECT_EQ (midiLearnSlotOf (ids[i]), i);
    EXPECT_EQ (midiLearnSlotOf ("tapeMix"), -1);
}
