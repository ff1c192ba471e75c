#include <gtest/gtest.h>
#include "core/XmlPrecheck.h"

using namespace dusker;

namespace
{
juce::String nested (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
}
} // namespace

TEST (XmlPrecheck, AcceptsWellFormedElementRuns)
{
    const char* accepted[] = {
        "<USER_KIT/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<USER_KIT id=\"user.1\" name='A &amp; B'/>",
        "  <a x=\"1\" y = '2'><b/><c>text &lt;&gt;&quot;&apos; &#65; &#x1F600;</c></a>  ",
        "<!-- note --><a><!-- inside --></a>",
        "<a/><b/>",
        "<a>\xc3\xa9t\xc3\xa9</a>",
        "<ns:a-b.c_d/>",
        "<a>1 > 0</a>",
    };
    for (const char* text : accepted)
    {
        SCOPED_TRACE (text);
        EXPECT_TRUE (looksLikeXml (juce::String::fromUTF8 (text), 128));
    }
}

TEST (XmlPrecheck, RejectsAnythingElse)
{
    const char* rejected[] = {
        "",
        "   ",
        "not xml",
        "<?xml version=\"1.0\"?>",
        "<?xml version=\"1.0\"",
        "<a>",
        "<a></b>",
        "<a><b></a></b>",
        "<a x=1/>",
        "<a x=\"1/>",
        "<a x=\"<\"/>",
        "<a x=\"1\"y=\"2\"/>",
        "<a>&nbsp;</a>",
        "<a>&#;</a>",
        "<a>&#x;</a>",
        "<a>&#12a;</a>",
        "<a>& b</a>",
        "<!DOCTYPE a><a/>",
        "<a><![CDATA[x]]></a>",
        "<a><?pi x?></a>",
        "<!-- open",
        "<a/>junk",
        "<1a/>",
        "</a>",
    };
    for (const char* text : rejected)
    {
        SCOPED_TRACE (text);
        EXPECT_FALSE (looksLikeXml (juce::String::fromUTF8 (text), 128));
    }
}

TEST (XmlPrecheck, DepthLimit)
{
    EXPECT_TRUE (looksLikeXml (nested (128), 128));
    EXPECT_FALSE (looksLikeXml (nested (129), 128));
    EXPECT_TRUE (looksLikeXml ("<a><b/><b/></a>", 2));
    EXPECT_FALSE (looksLikeXml ("<a><b><c/></b></a>", 2));
    // Far deeper than any parser stack could take: refused without recursion.
    EXPECT_FALSE (looksLikeXml (nested (200000), 128));
}
