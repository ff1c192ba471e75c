/*
 * Checks that session trees lose the texts that spell non-finite numbers, both in the pass over a
 * finished tree and in the filter that works while XML is read. The first test settles which keys
 * and texts are affected, one property at a time. The second reads each text with and without the
 * filter, runs the pass over the unfiltered tree and needs both trees to be equal. A change to the
 * rules therefore has to reach both ways of cleaning.
 */
#include <gtest/gtest.h>
#include "TreeCompare.h"
#include "core/SessionCleaner.h"

using namespace dusker;

// Name keys keep any text; other keys lose texts that spell a non-finite number, in any case
// and with any signs in front.
TEST (SessionCleaner, NameKeysKeepTextsThatSpellNonFiniteNumbers)
{
    struct Case
    {
        const char* key;
        const char* text;
        bool kept;
    };
    // The keys that keep such a text end in "name" in any mix of case; a different letter inside
    // the word, or a missing last one, loses that exemption. For the other keys the word must
    // match as a whole, so "infinitx", "nana" and "+in" stay.
    const Case cases[] = {
        { "grooveName", "nan", true },        { "KitNAME", "inf", true },          { "nAmE", "-Infinity", true },
        { "\xc3\xa9name", "inf", true },      { "n\xc3\xa4me", "inf", false },     { "nam", "nan", false },
        { "packId", "+-Infinity", false },    { "packId", "INF", false },          { "packId", "infinitx", true },
        { "packId", "-nAn", false },          { "packId", "nana", true },          { "packId", "+in", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.key) + " = " + c.text);
        juce::ValueTree root ("DUSKER_SESSION");
        // Two keys hold a two-byte UTF-8 letter. fromUTF8 joins those bytes into one character;
        // taken byte by byte they would form another key.
        const auto key = juce::Identifier (juce::String::fromUTF8 (c.key));
        root.setProperty (key, juce::String (c.text), nullptr);
        cleanSessionTree (root);
        EXPECT_EQ (root.hasProperty (key), c.kept);
    }
}

namespace
{
// Counts the properties of a node and of everything below it, so the difference before and after a
// pass is the number it removed.
int propertiesIn (const juce::ValueTree& tree)
{
    int count = tree.getNumProperties();
    for (const auto& child : tree)
        count += propertiesIn (child);
    return count;
}

// Builds elements inside one another, not side by side: two levels give two opening tags followed
// by two closing ones.
juce::String nested (int levels, const juce::String& attributes)
{
    juce::String text;
    for (int i = 0; i < levels; ++i)
        text << "<N " << attributes << ">";
    for (int i = 0; i < levels; ++i)
        text << "</N>";
    return text;
}
} // namespace

// Cleaning while the text is read leaves out exactly what the pass over the finished tree
// removes from each session below the root: repeats, user kits, depth and places outside.
TEST (SessionCleaner, CleaningWhileReadingLeavesOutWhatThePassRemoves)
{
    struct Case
    {
        const char* name;
        juce::String text;
        int removed;
    };
    // In "flat" level, pan and hand go, while the "nan" on R lies outside the session and stays.
    // In "user kits" the same pair of values stands in two places, yet three of four go, so the
    // place matters. Of 70 nested levels 64 are cleaned. In "takes and siblings" the session
    // inside STATE is not directly below the root and keeps its value.
    const Case cases[] = {
        { "flat", "<R a=\"nan\"><DUSKER_SESSION level=\"nan\" pan=\"-1e999\" grooveName=\"inf\" x=\"1.5\" hand=\"1 nan 2\"/></R>", 3 },
        { "repeats keep the first, even when it goes",
          "<R><DUSKER_SESSION level=\"nan\" level=\"0.5\" pan=\"0.5\" pan=\"inf\" base64:level=\"3.AAAA\"/></R>", 1 },
        { "user kits", "<R><DUSKER_SESSION><USER_KITS><KIT gain=\"1e999x\" v=\"inf\"/></USER_KITS>"
                       "<LANES><LANE gain=\"1e999x\" v=\"inf\"/></LANES></DUSKER_SESSION></R>", 3 },
        { "deeper than the cleaner goes", "<R><DUSKER_SESSION>" + nested (70, "v=\"nan\" w=\"2\"") + "</DUSKER_SESSION></R>", 64 },
        { "takes and siblings", "<R><STATE><DUSKER_SESSION v=\"nan\"/></STATE><DUSKER_SESSION v=\"inf\"><SHELF><REC>"
                                "<DUSKER_SESSION v=\"nan\" base64:b=\"nan\"/></REC></SHELF></DUSKER_SESSION>"
                                "<DUSKER_SESSION v=\"nan\"/></R>", 4 },
        { "another root", "<OTHER><DUSKER_SESSION v=\"nan\"/></OTHER>", 0 },
        { "a session at the root", "<DUSKER_SESSION v=\"nan\"/>", 0 },
    };
    const SessionCleaningFilter filter ("R");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto* bytes = c.text.toRawUTF8();
        const auto size = c.text.getNumBytesAsUTF8();
        auto expected = treexml::readPlain (bytes, size, 128);
        const auto filtered = treexml::readPlain (bytes, size, 128, filter);
        // Both results are dereferenced below, which is undefined for an empty optional, so a
        // failed read has to end the test here.
        ASSERT_TRUE (expected.has_value());
        ASSERT_TRUE (filtered.has_value());
        const auto before = propertiesIn (*expected);
        // Repeats the filter's scope by hand: only sessions directly below an R root. Each child
        // is a handle on the shared node, so cleaning it changes the expected tree itself.
        if (expected->hasType ("R"))
            for (auto child : *expected)
                if (child.hasType ("DUSKER_SESSION"))
                    cleanSessionTree (child);
        // The count keeps the comparison below from passing just because neither way removed
        // anything.
        EXPECT_EQ (before - propertiesIn (*expected), c.removed);
        testsupport::expectSameTree (*filtered, *expected);
    }
}
