/*
 * Holds the treexml writer and its two readers to what JUCE does with the same trees and texts.
 * The writer must give JUCE's text exactly, and read must build from a parsed element the tree
 * that fromXml builds. The direct reader, readPlain, takes raw UTF-8 and may refuse a text by
 * returning no value, but whatever it accepts must match the tree reached through JUCE's parser.
 * Fixed tables cover the known edge cases, and seeded random numbers and edits cover the rest.
 */
#include <gtest/gtest.h>
#include "TreeCompare.h"
#include "core/TreeXml.h"
#include "core/XmlPrecheck.h"
#include <cmath>
#include <cstring>

using namespace dusker;
using testsupport::expectSameTree;

namespace
{
juce::String juceText (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.createXml()->writeTo (out, juce::XmlElement::TextFormat().singleLine());
    return out.toString();
}

juce::String ourText (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    treexml::write (tree, out);
    return out.toString();
}

// Every kind of value a state tree holds, with the characters XML escapes.
juce::ValueTree awkwardTree()
{
    juce::ValueTree root ("ROOT");
    // Besides the escaped characters, this holds UTF-8 sequences of two, three and four bytes, so
    // a writer that handles only short sequences fails.
    root.setProperty ("text", juce::String::fromUTF8 ("a&b<c>\"d\" 'e'\n\r\t\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5 /\\|{}~%"), nullptr);
    root.setProperty ("number", 0.1 + 0.2, nullptr);
    root.setProperty ("small", 1.0e-7, nullptr);
    root.setProperty ("whole", 3.0, nullptr);
    root.setProperty ("int", -42, nullptr);
    // 2^40 does not fit in 32 bits, so a writer that narrows integers to int loses it.
    root.setProperty ("big", (juce::int64) 1 << 40, nullptr);
    root.setProperty ("flag", true, nullptr);
    root.setProperty ("empty", juce::String(), nullptr);
    // The zero byte in front and 0xff at the end show that the blob is carried by its length and
    // not as a terminated string.
    const char bytes[] = { 0, 1, 2, 'x', (char) 0xff };
    root.setProperty ("blob", juce::var (juce::MemoryBlock (bytes, sizeof (bytes))), nullptr);
    juce::ValueTree leaf ("LEAF");
    juce::ValueTree inner ("INNER");
    inner.setProperty ("v", 0.75, nullptr);
    inner.appendChild (juce::ValueTree ("DEEP"), nullptr);
    root.appendChild (leaf, nullptr);
    root.appendChild (inner, nullptr);
    root.appendChild (juce::ValueTree ("LEAF"), nullptr);
    return root;
}
} // namespace

TEST (TreeXml, WritesWhatJuceWritesAndReadsWhatJuceReads)
{
    const auto tree = awkwardTree();
    const auto text = ourText (tree);
    // The text must match to the character, since the rest of the test parses this same text.
    EXPECT_EQ (text, juceText (tree));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // Both readers get the same parsed element, so a difference can only come from how the tree is
    // built. The result is compared with JUCE's tree and not with the one written, because XML
    // attributes come back as strings: 0.75 returns as text.
    const auto ours = treexml::read (*xml);
    const auto theirs = juce::ValueTree::fromXml (*xml);
    EXPECT_TRUE (ours.isEquivalentTo (theirs));
    EXPECT_EQ (ourText (ours), juceText (theirs));
    // JUCE marks binary values with a base64: prefix on the attribute name. The prefix must be
    // gone again and all five bytes back.
    ASSERT_NE (ours.getProperty ("blob").getBinaryData(), nullptr);
    EXPECT_EQ (ours.getProperty ("blob").getBinaryData()->getSize(), 5u);
}

TEST (TreeXml, ReadsTextElementsAndBadBase64AsFromXmlDoes)
{
    // The value of x cannot be decoded, and words stand on both sides of the child B. One child in
    // the result means that both runs of text were dropped.
    const auto xml = juce::parseXML ("<A base64:x=\"!!not base64\" y=\"1\">some text<B z=\"&amp;\"/>more</A>");
    ASSERT_NE (xml, nullptr);
    const auto ours = treexml::read (*xml);
    EXPECT_TRUE (ours.isEquivalentTo (juce::ValueTree::fromXml (*xml)));
    EXPECT_EQ (ours.getNumChildren(), 1);
    EXPECT_EQ (ourText (ours), juceText (juce::ValueTree::fromXml (*xml)));
    // A text element has no tag name to make a tree type from, so reading it gives an invalid
    // tree. In the other direction, an invalid tree writes no bytes at all.
    const std::unique_ptr<juce::XmlElement> text (juce::XmlElement::createTextElement ("t"));
    EXPECT_FALSE (treexml::read (*text).isValid());
    juce::MemoryOutputStream out;
    treexml::write ({}, out);
    EXPECT_EQ (out.getDataSize(), 0u);
}

namespace
{
// The parsing is JUCE's but the tree is built by treexml::read, which the tests above tie to
// fromXml. A text JUCE cannot parse gives an invalid tree.
juce::ValueTree juceRead (const juce::String& text)
{
    const auto xml = juce::parseXML (text);
    return xml == nullptr ? juce::ValueTree() : treexml::read (*xml);
}

// The length is in bytes, not characters, and does not count the terminator. An empty optional
// means the text was refused, which is different from an invalid tree.
std::optional<juce::ValueTree> plainRead (const juce::String& text, int depthLimit = 128)
{
    return treexml::readPlain (text.toRawUTF8(), text.getNumBytesAsUTF8(), depthLimit);
}
} // namespace

TEST (TreeXml, NumbersAreWrittenAsJuceWritesThem)
{
    // Picked by hand: both zeros, neighbours of powers of ten, values that round up to a whole
    // number, the ends of the double range, NaN, the infinities, and floats widened to double,
    // which carry digits a short decimal does not.
    std::vector<double> values = { 0.0, -0.0, 1.0e-5, -1.0e-5, 1.0000001e-5, 1.0e6, 999999.99999, -999999.5, 3.0,
                                   -7.0, 0.1, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 0.999999999999999999, 9.9999999999999,
                                   99.995, 1.0e-3, 1.0e-4, 0.00999999, 123456.7, 1.0e300, -1.0e-300, 5.0e-324,
                                   std::numeric_limits<double>::max(), std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                   (double) 0.1f, (double) 0.7f, (double) -0.37f, (double) 2147483647.0, -2147483648.5 };
    // Ties at the last printed place (odd multiples of 2^-(places + 1)) in every band of places.
    for (int bits = 17; bits <= 24; ++bits)
        for (int k = 1; k < 4000; k += 2)
            values.push_back (std::ldexp ((double) k * 37.0, -bits));
    // The seed is fixed, so a failing value turns up again on the next run.
    juce::Random random (0x5eed);
    for (int i = 0; i < 60000; ++i)
    {
        // Scaled by 10^-7 to 10^7, as the upper end of the range, 8, is excluded. This line starts
        // from float precision, the next from double.
        values.push_back ((double) (random.nextFloat() * 2.0f - 1.0f) * std::pow (10.0, random.nextInt ({ -7, 8 })));
        values.push_back ((random.nextDouble() - 0.5) * std::pow (10.0, random.nextInt ({ -7, 8 })));
        // Random bits copied into a double reach exponents the scaled values never do, as well as
        // subnormals and NaNs.
        const auto bits = (std::uint64_t) random.nextInt64();
        double any;
        std::memcpy (&any, &bits, sizeof (any));
        values.push_back (any);
    }
    // Writing 500 numbers per tree keeps the number of trees low; the property names start again
    // at v0 in each batch.
    for (size_t start = 0; start < values.size(); start += 500)
    {
        juce::ValueTree tree ("N");
        for (size_t i = start; i < std::min (values.size(), start + 500); ++i)
            tree.setProperty ("v" + juce::String ((int) (i - start)), values[i], nullptr);
        const auto ours = ourText (tree);
        const auto theirs = juceText (tree);
        if (ours != theirs)
        {
            // Only a batch that differs is gone through again one number at a time, to point at
            // the value that failed.
            for (size_t i = start; i < std::min (values.size(), start + 500); ++i)
            {
                juce::ValueTree one ("N");
                one.setProperty ("v", values[i], nullptr);
                ASSERT_EQ (ourText (one), juceText (one)) << juce::String::toHexString ((juce::int64) values[i]);
            }
        }
        // Still needed after the loop above: it fails the batch even if every number matches when
        // written alone.
        ASSERT_EQ (ours, theirs);
    }
}

TEST (TreeXml, PlainFormReadsAsJuceReadsAndAnythingElseIsLeftToIt)
{
    struct Case
    {
        const char* name;
        juce::String text;
        // Whether readPlain must accept the text. False does not mean the XML is bad: a comment is
        // well formed, yet it is left to JUCE's parser.
        bool plain;
    };
    const auto header = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ");
    const Case cases[] = {
        { "what the writer writes", ourText (awkwardTree()), true },
        { "no header, blanks and line breaks between tags", "\n <A x = 'one' y=\"two\">\r\n\t<B/>\n <C z='3'></C> </A>", true },
        { "single quotes holding double ones", header + "<A x='say \"hi\"' y=\"it's\"/>", true },
        { "raw markup characters, tabs and breaks inside a value", header + "<A x=\"a>b<c\td\ne\"/>", true },
        { "every named entity and decimal references", header + "<A x=\"&amp;&quot;&apos;&lt;&gt;&#65;&#233;&#8364;&#127925;\"/>", true },
        { "a repeated attribute keeps its first value", header + "<A x=\"1\" y=\"2\" x=\"3\"/>", true },
        { "a base64 name whose value is not base64 stays text", header + "<A base64:x=\"!!\" base64:y=\"3.AAAA\"/>", true },
        { "base64 counts the characters cannot hold stay text",
          header + "<A base64:n=\"-5.AAAA\" base64:h=\"999999999.AAAA\" base64:w=\"2147483647.A\" base64:ok=\"3.AAAA\"/>", true },
        { "long and short values repeating", header + "<A><B v=\"0.5\" w=\"a long value that is not kept in the short table\"/><B v=\"0.5\" w=\"a long value that is not kept in the short table\"/></A>", true },
        { "text after the root is not read", header + "<A x=\"1\"/> trailing <B>", true },
        { "empty", "", false },
        { "blanks only", "   ", false },
        { "hex reference", header + "<A x=\"&#x41;\"/>", false },
        { "upper-case entity", header + "<A x=\"&AMP;\"/>", false },
        { "unknown entity", header + "<A x=\"&nbsp;\"/>", false },
        { "zero reference", header + "<A x=\"&#0;\"/>", false },
        { "surrogate reference", header + "<A x=\"&#55296;\"/>", false },
        { "reference past the last code point", header + "<A x=\"&#1114112;\"/>", false },
        { "comment", header + "<!-- c --><A/>", false },
        { "comment inside", header + "<A><!-- c --><B/></A>", false },
        { "text inside", header + "<A>words<B/></A>", false },
        { "CDATA", header + "<A><![CDATA[x]]></A>", false },
        { "processing instruction inside", header + "<A><?pi x?></A>", false },
        { "close tag naming another element", header + "<A><B></C></A>", false },
        { "cut inside a value", header + "<A x=\"1", false },
        { "cut before the close tag", header + "<A><B/>", false },
        { "unquoted value", header + "<A x=1/>", false },
        { "attribute without a value", header + "<A x/>", false },
        { "non-ASCII tag name", header + juce::String::fromUTF8 ("<\xc3\xa9/>"), false },
        { "non-ASCII attribute name", header + juce::String::fromUTF8 ("<A \xc3\xa9=\"1\"/>"), false },
        { "blank after the opening bracket", header + "< A/>", false },
        { "bare base64 prefix", header + "<A base64:=\"3.AAAA\"/>", false },
        { "header never closed", "<?xml version=\"1.0\" <A/>", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto plain = plainRead (c.text);
        EXPECT_EQ (plain.has_value(), c.plain);
        // A refused text is not compared, because JUCE may well read it.
        if (plain.has_value())
            expectSameTree (*plain, juceRead (c.text));
    }
    // Expected values are spelled out here, since the comparison above would also pass if both
    // paths made the same mistake.
    EXPECT_EQ (plainRead (header + "<A x=\"1\" y=\"2\" x=\"3\"/>")->getProperty ("x"), juce::var ("1"));
    EXPECT_NE (plainRead (ourText (awkwardTree()))->getProperty ("blob").getBinaryData(), nullptr);
    // JUCE's base64 text is a byte count, a dot and the characters, six bits each. AAAA holds 24
    // bits, so 3.AAAA decodes to three bytes and loses its prefix, while a count of -5 cannot be
    // met and the attribute stays text under its full name.
    const auto counts = plainRead (header + "<A base64:n=\"-5.AAAA\" base64:ok=\"3.AAAA\"/>");
    EXPECT_EQ (counts->getProperty ("base64:n"), juce::var ("-5.AAAA"));
    EXPECT_EQ (counts->getProperty ("ok").getBinaryData()->getSize(), 3u);
}

TEST (TreeXml, PlainReadRefusesNestingBeyondTheLimit)
{
    juce::String text;
    for (int depth = 0; depth < 6; ++depth)
        text << "<N" << depth << ">";
    // LEAF sits inside N0 to N5, six levels below the root. A limit of 5 therefore refuses the
    // text and 6 accepts it: the root itself is not counted.
    text << "<LEAF/>";
    for (int depth = 6; --depth >= 0;)
        text << "</N" << depth << ">";
    EXPECT_FALSE (plainRead (text, 5).has_value());
    const auto tree = plainRead (text, 6);
    ASSERT_TRUE (tree.has_value());
    expectSameTree (*tree, juceRead (text));
    EXPECT_FALSE (treexml::readPlain (nullptr, 0, 6).has_value());
}

// Random edits of plain texts: whatever the direct reader accepts, the checked parser accepts
// too and reads to the same tree; whatever that parser refuses, the direct reader refuses.
TEST (TreeXml, PlainReadAgreesWithTheCheckedParserOnEditedTexts)
{
    // Rounds alternate between the two texts, 10000 each. The second adds what the writer's own
    // output lacks, such as single quotes and blanks between tags.
    const juce::String starts[] = { ourText (awkwardTree()),
                                    "<A x='1' y=\"&amp;&#233;\">\n <B z=\"2\"/><C><D/></C></A>" };
    // Mostly characters that mean something in markup, references or base64 names, so that an edit
    // often lands near the border between accepted and refused.
    const juce::String alphabet ("<>/=\"'&#;:x019aAZ \n!?-");
    juce::Random random (0xed17);
    int accepted = 0;
    for (int round = 0; round < 20000; ++round)
    {
        auto text = starts[round % 2];
        for (int edits = 1 + random.nextInt (3); --edits >= 0;)
        {
            // The position may equal the length. Inserting and replacing then both append, and
            // deleting changes nothing.
            const int at = random.nextInt (text.length() + 1);
            const auto piece = juce::String::charToString (alphabet[random.nextInt (alphabet.length())]);
            switch (random.nextInt (3))
            {
                case 0:  text = text.substring (0, at) + piece + text.substring (at); break;
                case 1:  text = text.substring (0, at) + text.substring (at + 1); break;
                default: text = text.substring (0, at) + piece + text.substring (at + 1); break;
            }
        }
        const auto plain = plainRead (text, 128);
        // A text that fails the precheck counts as refused without being parsed, so the direct
        // reader has to refuse it as well. Both use the same depth limit.
        const auto checked = looksLikeXml (text, 128) ? juce::parseXML (text) : nullptr;
        if (checked == nullptr)
        {
            ASSERT_FALSE (plain.has_value()) << text;
            continue;
        }
        // The rule runs one way only: the direct reader may refuse a text the checked parser
        // accepts, and such a round passes.
        if (plain.has_value())
        {
            ++accepted;
            SCOPED_TRACE (text);
            expectSameTree (*plain, treexml::read (*checked));
            // A failure inside expectSameTree does not end this test by itself. Returning here
            // stops at the first bad text instead of reporting thousands.
            if (HasFatalFailure() || HasNonfatalFailure())
                return;
        }
    }
    // Without this, a reader that refused everything would pass the loop.
    EXPECT_GT (accepted, 1000);
}

// Elements of one type mostly repeat their attribute names in order, and the reader guesses
// from the last one; every way of breaking the pattern must still read as JUCE reads it.
TEST (TreeXml, PlainReadOfRepeatedElementsWithShiftingAttributes)
{
    // The element with base64:a and a has two attributes whose names become the same once the
    // prefix is off, and its ab shows that matching only the start of a guessed name is not
    // enough.
    const char* text = "<R>"
                       "<N a=\"1\" b=\"2\" c=\"3\"/>"
                       "<N a=\"4\" b=\"5\" c=\"6\"/>"   // the same order
                       "<N b=\"7\" a=\"8\" c=\"9\"/>"   // swapped
                       "<N a=\"1\" c=\"3\"/>"           // one missing
                       "<N a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\"/>" // more than before
                       "<N a=\"1\" a=\"2\" b=\"3\" b=\"4\"/>"         // repeats keep the first
                       "<N/>"
                       "<N c=\"x\" base64:a=\"3.AAAA\" a=\"y\" ab=\"z\"/>"
                       "<M a=\"1\" b=\"2\"/>"           // another type with the same names
                       "<N e=\"1\" d=\"2\" c=\"3\" b=\"4\" a=\"5\"/>"
                       "</R>";
    const auto plain = plainRead (text);
    ASSERT_TRUE (plain.has_value());
    const auto expected = juceRead (text);
    expectSameTree (*plain, expected);
    // In the swapped element a stands second. A reader that trusted the order of the element
    // before would give it 7, the value of b.
    EXPECT_EQ (expected.getChild (2)["a"], juce::var ("8"));
    EXPECT_EQ (expected.getChild (5)["a"], juce::var ("1"));
    // Four attributes but two names, a and b, so two properties remain.
    EXPECT_EQ (expected.getChild (5).getNumProperties(), 2);
}
