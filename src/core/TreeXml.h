#pragma once
// State trees to XML text and back without building a juce::XmlElement copy of the whole
// tree: the text is byte for byte what ValueTree::createXml and XmlElement::writeTo give.
#include <juce_data_structures/juce_data_structures.h>
#include <optional>

namespace dusker::treexml
{
// Writes the tree as one line of XML with the default header, as XmlElement::writeTo
// does with TextFormat().singleLine().
void write (const juce::ValueTree& tree, juce::OutputStream& out);

// The tree of a parsed element, as ValueTree::fromXml gives it, built from the top down so
// attaching a node never walks a finished subtree.
juce::ValueTree read (const juce::XmlElement& xml);

// The tree that juce::parseXML and read give for UTF-8 text in the plain form write makes:
// an optional header, elements with quoted attributes, the five named entities and decimal
// character references, blanks between tags, at most depthLimit open elements. Nothing
// when the text takes any other form (comments, text, CDATA, other references, non-ASCII
// names, a close tag naming another element, a cut): the caller then takes the full parser,
// which also decides what is refused. The text must be well-formed UTF-8.
std::optional<juce::ValueTree> readPlain (const char* text, size_t length, int depthLimit);
} // namespace dusker::treexml
