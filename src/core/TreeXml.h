#pragma once
// State trees to XML text and back without building a juce::XmlElement copy of the whole
// tree: the text is byte for byte what ValueTree::createXml and XmlElement::writeTo give.
#include <juce_data_structures/juce_data_structures.h>

namespace dusker::treexml
{
// Writes the tree as one line of XML with the default header, as XmlElement::writeTo
// does with TextFormat().singleLine().
void write (const juce::ValueTree& tree, juce::OutputStream& out);

// The tree of a parsed element, as ValueTree::fromXml gives it, built from the top down so
// attaching a node never walks a finished subtree.
juce::ValueTree read (const juce::XmlElement& xml);
} // namespace dusker::treexml
