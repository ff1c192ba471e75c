/*
 * Runs parseXmlText over a table of short texts and checks only whether each gives a non-null
 * result, not what was parsed.
 */
#include <gtest/gtest.h>
#include "core/XmlText.h"

using namespace dusker;

TEST (XmlText, ParsesOnlyWhatPassesThePrecheck)
{
    struct Case
    {
        const char* name;
        juce::String text;
        bool parsed;
    };
    // Depth 2 gives two opening tags, then two closing ones. The rows at 128 and 129 sit on either
    // side of the deepest nesting that still parses, so a limit moved either way fails one of
    // them.
    const auto nested = [] (int depth)
    { return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth); };
    const Case cases[] = {
        { "empty element", "<STATE/>", true },
        { "declaration, comment, single quotes",
          "<?xml version=\"1.0\"?> <!-- c --> <A x='1'/>", true },
        { "entities", "<a>&amp;&lt;&gt;&quot;&apos;&#65;&#x41;</a>", true },
        { "128 deep", nested (128), true },
        { "129 deep", nested (129), false },
        { "empty", "", false },
        { "words", "hello", false },
        { "unfinished tag", "<a", false },
        { "unquoted value", "<a x=1/>", false },
        { "unknown entity", "<a>&nbsp;</a>", false },
        { "never closed", "<a><b/>", false },
        { "doctype", "<!DOCTYPE a><a/>", false },
        { "open comment", "<a><!-- </a>", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (parseXmlText (c.text) != nullptr, c.parsed);
    }
}
