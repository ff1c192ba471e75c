#include <gtest/gtest.h>
#include "SessionCompare.h"
#include "core/SessionIds.h"
#include "processor/DuskerProcessor.h"

using namespace dusker;

namespace
{
juce::MemoryBlock stateOf (DuskerProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

juce::MemoryBlock blockOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), block);
    return block;
}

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
    const auto& lanes = p.session().pattern.lanes;
    ASSERT_EQ (lanes.size(), 3u);
    EXPECT_EQ (lanes[0].role, Role::kick);
    EXPECT_EQ (lanes[1].role, Role::snare);
    EXPECT_EQ (lanes[2].role, Role::closedHat);
}

TEST (ProcessorState, SessionTravelsThroughTheHostState)
{
    DuskerProcessor first;
    auto& edited = first.session();
    edited.pattern.lanes[1].steps[4].push_back (Hit {});
    edited.pattern.lanes[2].customName = "TICKS";
    edited.pattern.bars = 2;
    edited.pattern.retainedBars = 2;
    edited.grooveName = "NIGHT";
    edited.favourites.add ("take:NIGHT");

    const auto block = stateOf (first);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("DUSKER_STATE"));
    EXPECT_NE (xml->getChildByName ("DUSKER_SESSION"), nullptr);

    DuskerProcessor second;
    second.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (differences (first.session(), second.session()), "");
    EXPECT_EQ (second.session().pattern.lanes[1].steps[4].size(), 1u);
}

TEST (ProcessorState, UnreadableStatesLeaveTheLiveSessionAlone)
{
    juce::ValueTree noSession (ids::stateType);
    juce::ValueTree badSession (ids::stateType);
    badSession.appendChild (juce::ValueTree (ids::sessionType), nullptr);
    juce::ValueTree bareParameters (ids::parameterStateType);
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
        DuskerProcessor p;
        p.session().grooveName = "KEEP";
        const auto before = p.session();
        p.setStateInformation (c.block.getData(), (int) c.block.getSize());
        EXPECT_EQ (differences (before, p.session()), "");
    }
}
