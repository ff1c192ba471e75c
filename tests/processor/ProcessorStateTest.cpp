/*
 * Saves processor state as a host would, loads it into another processor and compares the two
 * sessions. Comparison goes through the saved form: sessionOf reads back the state tree, and
 * differences lists what does not match. Blocks that hold no readable session must leave the live
 * one as it was.
 */
#include <gtest/gtest.h>
#include "SessionCompare.h"
#include "core/SessionIds.h"
#include "core/SessionReader.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
juce::MemoryBlock stateOf (DuskerProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Packs a hand-made tree in the binary XML form that hosts store, so a test can feed the processor
// states it would not write itself.
juce::MemoryBlock blockOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), block);
    return block;
}

// The live session as the processor saves it.
SessionState sessionOf (DuskerProcessor& p)
{
    SessionState s;
    EXPECT_TRUE (readSession (p.makeStateTree().getChildWithName (ids::sessionType), s));
    return s;
}

// An empty result means the sessions match; otherwise the failure message shows one line for each
// difference.
std::string differences (const SessionState& a, const SessionState& b)
{
    std::string text;
    for (const auto& line : testsupport::sessionDifferences (a, b))
        text += line + "\n";
    return text;
}
} // namespace

TEST (ProcessorState, StartsWithKickSnareAndClosedHat)
{
    DuskerProcessor p;
    const auto& lanes = fieldsOf (p).pattern.lanes;
    ASSERT_EQ (lanes.size(), 3u);
    EXPECT_EQ (lanes[0].role, Role::kick);
    EXPECT_EQ (lanes[1].role, Role::snare);
    EXPECT_EQ (lanes[2].role, Role::closedHat);
}

TEST (ProcessorState, SessionTravelsThroughTheHostState)
{
    DuskerProcessor first;
    fieldsOf (first).pattern.lanes[1].steps[4].push_back (Hit {});
    fieldsOf (first).pattern.lanes[2].customName = "TICKS";
    fieldsOf (first).pattern.bars = 2;
    fieldsOf (first).pattern.retainedBars = 2;
    fieldsOf (first).takeName = "NIGHT";
    fieldsOf (first).favourites.add ("take:NIGHT");
    // The fields above were changed directly, so the processor is told once, before its state is
    // saved.
    first.patternChanged();

    const auto block = stateOf (first);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    // Both tag names belong to the saved format. Renaming them would cut off states already stored
    // in host projects.
    EXPECT_TRUE (xml->hasTagName ("DUSKER_STATE"));
    EXPECT_NE (xml->getChildByName ("DUSKER_SESSION"), nullptr);

    DuskerProcessor second;
    second.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (differences (sessionOf (first), sessionOf (second)), "");
    // Both sides of the comparison pass through the same writer and reader, so a hit lost in
    // saving would be missing from both. This looks at the loaded pattern itself.
    EXPECT_EQ (fieldsOf (second).pattern.lanes[1].steps[4].size(), 1u);
}

TEST (ProcessorState, UnreadableStatesLeaveTheLiveSessionAlone)
{
    juce::ValueTree noSession ("DUSKER_STATE");
    juce::ValueTree badSession ("DUSKER_STATE");
    badSession.appendChild (juce::ValueTree (ids::sessionType), nullptr);
    juce::ValueTree bareParameters (parameterStateType);
    // A parameter tree at the root, without the outer state tree around it.
    bareParameters.setProperty ("density", 0.5, nullptr);

    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };
    const Case cases[] = {
        { "no session", blockOf (noSession) },
        { "session without version", blockOf (badSession) },
        { "bare parameter state", blockOf (bareParameters) },
        { "not a state block", juce::MemoryBlock ("garbage", 7) },
        { "empty", juce::MemoryBlock() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new processor for each case keeps one block's effect from reaching the next.
        DuskerProcessor p;
        // A name set here reveals a reset: if a bad block put the session back to its defaults,
        // KEEP would be lost.
        fieldsOf (p).takeName = "KEEP";
        const auto before = sessionOf (p);
        p.setStateInformation (c.block.getData(), (int) c.block.getSize());
        EXPECT_EQ (differences (before, sessionOf (p)), "");
    }
}
