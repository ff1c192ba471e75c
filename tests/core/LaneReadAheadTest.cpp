#include <gtest/gtest.h>
#include "TreeCompare.h"
#include "core/SessionCleaner.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "core/LaneReadAhead.h"

using namespace dusker;

namespace
{
// A saved state around the given lane children: in a lane, in a take's lane, in a stored page's lane
// and in a user kit, which keeps its tree as it came.
juce::String stateWithSteps (const juce::String& steps)
{
    const juce::String lane = "<LANE role=\"kick\" level=\"-3.0\">" + steps + "<MATCH/>" + steps + "</LANE>";
    const juce::String session = "<DUSKER_SESSION version=\"1\" numBars=\"4\" retainedBars=\"4\"><LANES>" + lane
                                 + "<LANE role=\"snare\"/></LANES>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <R>" + session + "<USER_KITS><KIT>" + lane
           + "</KIT></USER_KITS><PATTERNS><PAT slot=\"2\"><LANE index=\"0\">" + steps
           + "</LANE></PAT></PATTERNS><SHELF><REC name=\"A\">" + session
           + "</DUSKER_SESSION></REC></SHELF></DUSKER_SESSION></R>";
}

// The session as the whole tree gives it, cleaned after reading, in its saved form.
std::optional<juce::ValueTree> readThroughTree (const juce::String& text)
{
    auto tree = treexml::readPlain (text.toRawUTF8(), text.getNumBytesAsUTF8(), 128);
    if (! tree.has_value())
        return std::nullopt;
    auto sessionTree = tree->getChildWithName ("DUSKER_SESSION");
    SessionState session;
    if (! readOwnedSession (sessionTree, session))
        return juce::ValueTree();
    return writeSession (session);
}

// The same, cleaned while it is read and with the lanes' steps and modules read from the text.
std::optional<juce::ValueTree> readThroughTaker (const juce::String& text)
{
    const SessionCleaningFilter cleaning ("R");
    LaneTaker laneChildren;
    const auto tree = treexml::readPlain (text.toRawUTF8(), text.getNumBytesAsUTF8(), 128, cleaning, laneChildren);
    if (! tree.has_value())
        return std::nullopt;
    SessionState session;
    if (! readSessionBody (tree->getChildWithName ("DUSKER_SESSION"), session, 0))
        return juce::ValueTree();
    return writeSession (session);
}
} // namespace

// Steps and modules read straight from the text give the session the tree gives: poisoned, repeated,
// binary and escaped values, odd indices, stray children, nesting and order, wherever they sit.
TEST (LaneReadAhead, LaneChildrenReadFromTheTextGiveTheSessionTheTreeGives)
{
    struct Case
    {
        const char* name;
        juce::String steps;
    };
    const Case cases[] = {
        { "plain", "<STEP index=\"3\"><NOTE t=\"0.25\" d=\"1.0\" v=\"0.5\"/><NOTE t=\"0.5\" v=\"0.9\"/></STEP>"
                   "<STEP index=\"7\"><NOTE/></STEP>" },
        { "poisoned", "<STEP index=\"1\"><NOTE t=\"nan\" v=\"inf\" g=\"1e999\" p=\"-inf\" pinnedOffset=\"NaN\"/></STEP>" },
        { "repeats keep the first", "<STEP index=\"5\" index=\"6\"><NOTE v=\"0.2\" v=\"0.9\" t=\"nan\" t=\"0.1\"/></STEP>" },
        { "binary and escaped", "<STEP index=\"2\"><NOTE base64:g=\"3.AAAA\" v=\"0&#46;5\" base64:t=\"x\"/></STEP>"
                                "<STEP index=\"&#52;\"><NOTE cond=\"3\" ly=\"2\" followsFeel=\"0\" feelIndex=\"4\"/></STEP>" },
        { "odd indices", "<STEP index=\"200\"><NOTE/></STEP><STEP index=\"-1\"><NOTE/></STEP><STEP index=\"x\"><NOTE/>"
                         "</STEP><STEP><NOTE/></STEP><STEP index=\"  9abc\"><NOTE v=\"0.1\"/></STEP>"
                         "<STEP index=\"127\"><NOTE/></STEP><STEP index=\"128\"><NOTE/></STEP>" },
        { "stray children", "<STEP index=\"4\"><X v=\"0.3\"><NOTE v=\"0.6\"/></X><NOTE v=\"0.7\"><NOTE v=\"0.1\"/>"
                            "<Y/></NOTE><STEP index=\"5\"><NOTE/></STEP></STEP>" },
        { "modules", "<SoundModules insertedMask=\"5\" insertedHi=\"3\" eqOn=\"0\" boomOn=\"1\" satTone=\"0.25\" "
                     "tapeAmount=\"nan\" glueAmount=\"7\" limitCeiling=\"0.3\" effectMode=\"9\" fxs=\"-3-1\" "
                     "chorusMix=\"0.1\" chorusMix=\"0.9\"><SoundModules satTone=\"0.75\"/></SoundModules>"
                     "<SoundModules satTone=\"0.5\" boomMix=\"0.2\"/>" },
        { "modules in another order", "<SoundModules fxs=\"12\" pitchMix=\"0.3\" eqOn=\"true\" base64:satMix=\"4.AAAAAA\" "
                                      "insertedMask=\"-1\" satMix=\"0.6\" soundOn=\" 1\"/>" },
        { "legacy lengths and pins", "<STEP index=\"8\"><NOTE d=\"0.5\"/><NOTE d=\"0.01\"/><NOTE pinnedOffset=\"-3\" g=\"0\"/>"
                                     "<NOTE d=\"2\" p=\"0.25\"/></STEP>" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto text = stateWithSteps (c.steps);
        const auto expected = readThroughTree (text);
        const auto taken = readThroughTaker (text);
        ASSERT_TRUE (expected.has_value());
        ASSERT_TRUE (taken.has_value());
        ASSERT_TRUE (expected->isValid());
        testsupport::expectSameTree (*taken, *expected);
    }
}

// Text the plain form does not cover inside a step leaves the whole reading to the full
// parser, as it did when the step was a node.
TEST (LaneReadAhead, AStepOutsideThePlainFormLeavesTheTextToTheFullParser)
{
    for (const juce::String steps : { "<STEP index=\"1\"><!-- c --><NOTE/></STEP>", "<STEP index=\"1\"><NOTE/></STEPS>",
                                      "<STEP index=\"1\">text<NOTE/></STEP>", "<STEP index=\"1\"><NOTE v=\"0.5/></STEP>" })
    {
        SCOPED_TRACE (steps);
        const auto text = stateWithSteps (steps);
        EXPECT_FALSE (readThroughTree (text).has_value());
        EXPECT_FALSE (readThroughTaker (text).has_value());
    }
}

// A user kit's tree is kept and saved again: its steps stay nodes, and no lane outside a
// session gets read-ahead steps.
TEST (LaneReadAhead, UserKitsAndTreesOutsideASessionKeepTheirSteps)
{
    const auto text = stateWithSteps ("<STEP index=\"3\"><NOTE v=\"0.5\"/></STEP>")
                          .replace ("<R>", "<R><STATE><LANE><STEP index=\"1\"/></LANE></STATE>");
    const SessionCleaningFilter cleaning ("R");
    LaneTaker laneChildren;
    const auto tree = treexml::readPlain (text.toRawUTF8(), text.getNumBytesAsUTF8(), 128, cleaning, laneChildren);
    ASSERT_TRUE (tree.has_value());
    const auto outside = tree->getChildWithName ("STATE").getChild (0);
    EXPECT_EQ (outside.getNumChildren(), 1);
    EXPECT_EQ (LaneReadAhead::of (outside), nullptr);
    const auto kitLane = tree->getChildWithName ("DUSKER_SESSION").getChildWithName ("USER_KITS").getChild (0).getChild (0);
    EXPECT_EQ (kitLane.getChildWithName ("STEP").getChildWithName ("NOTE").getProperty ("v"), juce::var ("0.5"));
    EXPECT_EQ (LaneReadAhead::of (kitLane), nullptr);
    const auto lane = tree->getChildWithName ("DUSKER_SESSION").getChildWithName ("LANES").getChild (0);
    EXPECT_FALSE (lane.getChildWithName ("STEP").isValid());
    EXPECT_NE (LaneReadAhead::of (lane), nullptr);
}
