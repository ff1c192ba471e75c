#include <gtest/gtest.h>
#include "core/TreeXml.h"

using namespace dusker;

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
    root.setProperty ("text", juce::String::fromUTF8 ("a&b<c>\"d\" 'e'\n\r\t\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5 /\\|{}~%"), nullptr);
    root.setProperty ("number", 0.1 + 0.2, nullptr);
    root.setProperty ("small", 1.0e-7, nullptr);
    root.setProperty ("whole", 3.0, nullptr);
    root.setProperty ("int", -42, nullptr);
    root.setProperty ("big", (juce::int64) 1 << 40, nullptr);
    root.setProperty ("flag", true, nullptr);
    root.setProperty ("empty", juce::String(), nullptr);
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
    EXPECT_EQ (text, juceText (tree));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    const auto ours = treexml::read (*xml);
    const auto theirs = juce::ValueTree::fromXml (*xml);
    EXPECT_TRUE (ours.isEquivalentTo (theirs));
    EXPECT_EQ (ourText (ours), juceText (theirs));
    ASSERT_NE (ours.getProperty ("blob").getBinaryData(), nullptr);
    EXPECT_EQ (ours.getProperty ("blob").getBinaryData()->getSize(), 5u);
}

TEST (TreeXml, ReadsTextElementsAndBadBase64AsFromXmlDoes)
{
    const auto xml = juce::parseXML ("<A base64:x=\"!!not base64\" y=\"1\">some text<B z=\"&amp;\"/>more</A>");
    ASSERT_NE (xml, nullptr);
    const auto ours = treexml::read (*xml);
    EXPECT_TRUE (ours.isEquivalentTo (juce::ValueTree::fromXml (*xml)));
    EXPECT_EQ (ours.getNumChildren(), 1);
    EXPECT_EQ (ourText (ours), juceText (juce::ValueTree::fromXml (*xml)));
    const std::unique_ptr<juce::XmlElement> text (juce::XmlElement::createTextElement ("t"));
    EXPECT_FALSE (treexml::read (*text).isValid());
    juce::MemoryOutputStream out;
    treexml::write ({}, out);
    EXPECT_EQ (out.getDataSize(), 0u);
}
