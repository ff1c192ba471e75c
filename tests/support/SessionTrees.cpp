/*
 * Builds session trees from the leaves up and passes them through readSession, so a table test
 * states only the properties it cares about.
 */
#include "SessionTrees.h"
#include "core/SessionReader.h"
#include <gtest/gtest.h>

namespace dusker::testsupport
{
juce::ValueTree node (const char* type, Properties properties)
{
    juce::ValueTree tree (type);
    for (const auto& [key, value] : properties)
        tree.setProperty (key, value, nullptr);
    return tree;
}

// The role is written last and so replaces any role among the properties.
juce::ValueTree laneNode (const char* role, Properties properties)
{
    auto lane = node ("LANE", properties);
    lane.setProperty ("role", role, nullptr);
    return lane;
}

juce::ValueTree sessionTree (std::initializer_list<juce::ValueTree> lanes, Properties rootProperties)
{
    auto root = node ("DUSKER_SESSION", rootProperties);
    // Defaults go in only where the caller gave nothing, so passing version 2 or a marker of 0
    // keeps that value.
    if (! root.hasProperty ("version"))
        root.setProperty ("version", 1, nullptr);
    for (const char* marker : { "handFeel", "flatHats", "seatsOnly" })
        if (! root.hasProperty (marker))
            root.setProperty (marker, 1, nullptr);
    juce::ValueTree laneList ("LANES");
    // A ValueTree handle shares its node, and a node has one parent, so a lane must not still
    // belong to another tree.
    for (const auto& lane : lanes)
        laneList.appendChild (lane, nullptr);
    root.appendChild (laneList, nullptr);
    return root;
}

SessionState readAccepted (const juce::ValueTree& tree)
{
    SessionState session;
    EXPECT_TRUE (readSession (tree, session)) << tree.toXmlString();
    return session;
}

Lane readLaneOf (const juce::ValueTree& lane, Properties rootProperties)
{
    auto session = readAccepted (sessionTree ({ lane }, rootProperties));
    // An accepted session may still have no lanes, and front() on an empty vector is undefined.
    if (session.pattern.lanes.empty())
    {
        ADD_FAILURE() << "no lane read";
        return {};
    }
    return session.pattern.lanes.front();
}
} // namespace dusker::testsupport
