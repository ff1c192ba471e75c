/*
 * Puts short texts to looksLikeXml and compares its yes or no with the expected answer, which
 * fixes the form of XML the check lets through. That form is narrower than the standard in some
 * places, as with CDATA and DOCTYPE, and looser in others, as with the names in closing tags. Most
 * tests hand a table of rows to check(); those for depth and for the number of names build larger
 * texts and call looksLikeXml themselves.
 */
#include <gtest/gtest.h>
#include "core/TreeXml.h"
#include "core/XmlPrecheck.h"
#include "core/XmlText.h"

using namespace dusker;

namespace
{
// Elements inside one another: nested (2) gives two opening tags and then two closing ones, so
// both elements are open in the middle and the depth is 2.
juce::String nested (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
}

struct Case
{
    const char* name;
    std::string text; // raw bytes, so that broken UTF-8 reaches the check as it is
    bool accepted;
};

// No table row nests more than two elements, so with the default of 128 the depth never decides a
// row's answer.
void check (const std::vector<Case>& cases, int depth = 128)
{
    for (const auto& c : cases)
    {
        // The size goes along, so the string is built from exactly the row's bytes. A wrong answer
        // is reported under the row's name and the remaining rows still run.
        SCOPED_TRACE (c.name);
        EXPECT_EQ (looksLikeXml (juce::String::fromUTF8 (c.text.data(), (int) c.text.size()), depth), c.accepted);
    }
}
} // namespace

TEST (XmlPrecheck, ElementsDeclarationsAndComments)
{
    // Processing instructions, CDATA and DOCTYPE are refused although XML allows them. A
    // declaration or comment without its end must fail, not swallow the element behind it.
    // Vertical tab and form feed pass as blanks, which the standard does not count as such.
    check ({
        { "empty element alone", "<USER_KIT/>", true },
        { "declaration, blanks, comment, single quotes",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\t<!-- note -->\v\f <A x='1'/>", true },
        { "attribute values may hold < and >", "<a x=\"<b>\"/>", true },
        { "attributes without a blank between", "<a x=\"1\"y='2'/>", true },
        { "blanks around =", "<a x \n=\t \"1\"/>", true },
        { "empty text", "", false },
        { "only blanks", " \t\r\n", false },
        { "plain words", "not xml", false },
        { "unfinished start tag", "<a", false },
        { "unquoted value", "<a x=1/>", false },
        { "value not closed", "<a x=\"1/>", false },
        { "attribute without value", "<a x/>", false },
        { "declaration alone", "<?xml version=\"1.0\"?>", false },
        { "declaration not closed", "<?xml version=\"1.0\"<a/>", false },
        { "DOCTYPE before the element", "<!DOCTYPE a><a/>", false },
        { "processing instruction after the declaration", "<?xml?><?pi x?><a/>", false },
        { "processing instruction inside", "<a><?pi x?></a>", false },
        { "CDATA inside", "<a><![CDATA[x]]></a>", false },
        { "comment never closed before", "<!-- open <a/>", false },
        { "comment never closed inside", "<a><!-- </a>", false },
        { "closing tag first", "</a>", false },
        { "space after <", "< a/>", false },
    });
}

TEST (XmlPrecheck, NamesUseOneCharacterSet)
{
    // A name's first character has no rule of its own, so digit, minus and dot pass there, unlike
    // in the standard. Letters outside ASCII are refused in names only.
    check ({
        { "digit first", "<1a/>", true },
        { "minus first", "<-a/>", true },
        { "dot first", "<.a/>", true },
        { "colon, minus, dot, underscore", "<ns:a-b.c_d/>", true },
        { "attribute name with digit first", "<a 1x=\"1\"/>", true },
        { "non-ASCII letter", "<\xc3\xa9/>", false },
        { "non-ASCII in content is fine", "<a>\xc3\xa9t\xc3\xa9</a>", true },
    });
}

TEST (XmlPrecheck, EntityReferences)
{
    // Entity names match in any mix of case. For numeric references the digits are counted, not
    // the value weighed: 123456789012 passes though no character has that number, and hexadecimal
    // 10FFFF passes with two zeros in front (8 digits) but not with three (9).
    check ({
        { "five named entities", "<a>&amp;&lt;&gt;&quot;&apos;</a>", true },
        { "five named entities in capitals", "<a>&AMP;&LT;&GT;&QUOT;&APOS;</a>", true },
        { "mixed case", "<a x=\"&Amp;\">&qUoT;</a>", true },
        { "decimal reference", "<a>&#65;</a>", true },
        { "decimal of 12 digits", "<a>&#123456789012;</a>", true },
        { "decimal of 13 digits", "<a>&#1234567890123;</a>", false },
        { "hexadecimal reference", "<a>&#x1F600;&#xabCD;</a>", true },
        { "capital X", "<a>&#X41;</a>", true },
        { "hexadecimal of 8 digits", "<a>&#x0010FFFF;</a>", true },
        { "hexadecimal of 9 digits", "<a>&#x00010FFFF;</a>", false },
        { "unknown named entity", "<a>&nbsp;</a>", false },
        { "no digits", "<a>&#;</a>", false },
        { "no hex digits", "<a>&#x;</a>", false },
        { "letter in decimal", "<a>&#12a;</a>", false },
        { "bare ampersand", "<a>& b</a>", false },
        { "no semicolon", "<a>&amp</a>", false },
        { "unknown entity in a value", "<a x=\"&foo;\"/>", false },
    });
}

TEST (XmlPrecheck, ClosingAndWhatFollows)
{
    // Closing tags are counted, not matched by name, so b closed by c and a closed by d still end
    // the root. Nothing after that end is read, which is why even an unfinished tag there passes.
    check ({
        { "closing tag name differs", "<a><b></c></d>", true },
        { "closing tags out of order", "<a><b></a></b>", true },
        { "never closed", "<a>", false },
        { "child never closed", "<a><b/>", false },
        { "text after the root element", "<a/>junk", true },
        { "a second root element", "<a/><b/>", true },
        { "unfinished text after the root", "<a></a><b", true },
        { "closing tag without >", "<a></a", false },
        { "> inside content", "<a>1 > 0</a>", true },
    });
}

TEST (XmlPrecheck, DepthCountsOpenElementsOnly)
{
    EXPECT_TRUE (looksLikeXml (nested (128), 128));
    EXPECT_FALSE (looksLikeXml (nested (129), 128));
    // An element that closes itself adds no depth: two such children leave it at 1, and c below
    // leaves it at 2. Written as a pair of tags, c makes it 3 and is refused.
    EXPECT_TRUE (looksLikeXml ("<a><b/><b/></a>", 1));
    EXPECT_TRUE (looksLikeXml ("<a><b><c/></b></a>", 2));
    EXPECT_FALSE (looksLikeXml ("<a><b><c></c></b></a>", 2));
    // Far deeper than any parser stack could take: refused without recursion.
    EXPECT_FALSE (looksLikeXml (nested (200000), 128));
}

TEST (XmlPrecheck, BrokenUtf8BeforeTheEndIsRefused)
{
    // F0 announces a sequence of four bytes but a plain character follows. C0 AF is a slash
    // spelled in two bytes, which UTF-8 forbids.
    check ({
        { "lone lead byte in the declaration", "<?xml \xff\xff?><a/>", false },
        { "lead byte cut short in content", "<a>\xf0</a>", false },
        { "overlong form in a value", "<a x=\"\xc0\xaf\"/>", false },
        { "broken bytes after the element are not read", "<a/>\xff", true },
    });
}

// Different tag and attribute names in a whole text are counted, whatever the element holds
// them; names used again count once. The plain reader of the program's own form stops at the
// same number, so the full parser behind it refuses the text.
TEST (XmlPrecheck, DifferentNamesAreCountedOverTheWholeText)
{
    // n - 1 elements under the root, each with an attribute of its own and one they share:
    // n + 2 different names (n + 1 without the shared one).
    const auto textOf = [] (int n, const char* shared) {
        // For n = 4 the elements carry x0, x1 and x2; with r, e and the shared name that makes 6.
        juce::MemoryOutputStream t;
        t << "<r>";
        for (int i = 0; i < n - 1; ++i)
            t << "<e x" << i << "=\"1\" " << shared << "/>";
        t << "</r>";
        return t.toString();
    };
    // fits holds exactly xmlNameLimit different names, over one more.
    const auto fits = textOf (xmlNameLimit - 2, "same=\"2\""), over = textOf (xmlNameLimit - 1, "same=\"2\"");
    EXPECT_TRUE (looksLikeXml (fits, 8));
    EXPECT_FALSE (looksLikeXml (over, 8));
    // Without the shared name a text has one name fewer, so n is one higher for the same two
    // totals.
    EXPECT_TRUE (looksLikeXml (textOf (xmlNameLimit - 1, ""), 8));
    EXPECT_FALSE (looksLikeXml (textOf (xmlNameLimit, ""), 8));

    const auto tree = treexml::readPlain (fits.toRawUTF8(), fits.getNumBytesAsUTF8(), 8);
    ASSERT_TRUE (tree.has_value());
    // The children are the n - 1 elements, and n was xmlNameLimit - 2.
    EXPECT_EQ (tree->getNumChildren(), xmlNameLimit - 3);
    EXPECT_FALSE (treexml::readPlain (over.toRawUTF8(), over.getNumBytesAsUTF8(), 8).has_value());
}
