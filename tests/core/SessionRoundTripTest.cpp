/*
 * Writes whole sessions with writeSession, reads them back with readSession and compares the two
 * states field by field. One pass goes through XML text and one hands over the tree directly,
 * because the reader has to cope with both.
 */
#include <gtest/gtest.h>
#include "SessionCompare.h"
#include "SessionSamples.h"
#include "TempFolder.h"
#include "core/SessionIds.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"

using namespace dusker;

namespace
{
// Comparing this text with "" makes a failing test print the full list of differences at once.
std::string joined (const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// XML attributes hold text, so after this trip numbers and flags reach the reader as strings.
juce::ValueTree throughXml (const juce::ValueTree& tree)
{
    return juce::ValueTree::fromXml (tree.toXmlString());
}
} // namespace

TEST (SessionRoundTrip, EveryFieldFamilySurvivesXml)
{
    testsupport::TempFolder sounds;
    const auto written = testsupport::richSession (sounds.path());

    const auto tree = writeSession (written);
    SessionState read;
    ASSERT_TRUE (readSession (throughXml (tree), read));

    EXPECT_EQ (joined (testsupport::sessionDifferences (written, read)), "");
    // Two sessions that both lack takes would compare as equal, so a fixed count makes sure there
    // were some to carry.
    EXPECT_EQ (read.takes.size(), 2u);
    EXPECT_TRUE (read.pattern.lanes[1].sample.isExternal);

    // Writing what was read gives the same text again.
    EXPECT_EQ (writeSession (read).toXmlString(), tree.toXmlString());
}

// Here properties keep their int, double and bool types, which the trip through XML would hide.
TEST (SessionRoundTrip, TypedTreeReadsLikeItsXml)
{
    testsupport::TempFolder sounds;
    const auto written = testsupport::richSession (sounds.path());
    SessionState read;
    ASSERT_TRUE (readSession (writeSession (written), read));
    EXPECT_EQ (joined (testsupport::sessionDifferences (written, read)), "");
}

TEST (SessionRoundTrip, DefaultSessionWritesLittleAndReadsBackTheSame)
{
    const SessionState defaults;
    const auto tree = writeSession (defaults);
    // The reader refuses an empty lane list without this key, so a default session could not be
    // loaded again if it were missing.
    EXPECT_TRUE (tree.getProperty (ids::emptyRack));
    EXPECT_EQ (tree.getChildWithName (ids::lanesType).getNumChildren(), 0);
    for (const auto& absent : { ids::busType, ids::feelType, ids::rollType, ids::colourType, ids::patternsType,
                                ids::midiMapType, ids::shelfType, ids::rollWithType, ids::recipeType })
        EXPECT_FALSE (tree.getChildWithName (absent).isValid()) << absent.toString();
    EXPECT_EQ (tree.getProperty (ids::genStyle).toString(), "classic");

    SessionState read;
    ASSERT_TRUE (readSession (throughXml (tree), read));
    auto expected = defaults;
    expected.copyImportedSamples = false; // written as held
    EXPECT_EQ (joined (testsupport::sessionDifferences (expected, read)), "");
}
