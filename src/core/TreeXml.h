#pragma once
// State trees to XML text and back without building a juce::XmlElement copy of the whole
// tree: the text is byte for byte what ValueTree::createXml and XmlElement::writeTo give.
#include <juce_data_structures/juce_data_structures.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dusker::treexml
{
// Writes the tree as one line of XML with the default header, as XmlElement::writeTo
// does with TextFormat().singleLine().
void write (const juce::ValueTree& tree, juce::OutputStream& out);
// The same text, added to the end of a string.
void appendText (const juce::ValueTree& tree, std::string& text);
// The same, with elements written before (by appendElement) added after the children of
// holder, a node of the tree, as if they were its last children.
void appendText (const juce::ValueTree& tree, std::string& text, const juce::ValueTree& holder,
                 const std::vector<const std::string*>& elements);
// One element's text, without the header, added to the end of a string.
void appendElement (const juce::ValueTree& tree, std::string& text);

// The tree of a parsed element, as ValueTree::fromXml gives it, built from the top down so
// attaching a node never walks a finished subtree.
juce::ValueTree read (const juce::XmlElement& xml);

// The tree that juce::parseXML and read give for UTF-8 text in the plain form write makes:
// an optional header, elements with quoted attributes, the five named entities and decimal
// character references, blanks between tags, at most depthLimit open elements, attributeLimit
// attributes to an element and xmlNameLimit different names (core/XmlText.h). Nothing
// when the text takes any other form (comments, text, CDATA, other references, non-ASCII
// names, a close tag naming another element, a cut): the caller then takes the full parser,
// which also decides what is refused. The text must be well-formed UTF-8.
std::optional<juce::ValueTree> readPlain (const char* text, size_t length, int depthLimit);

// Decides, while the plain form is read, which attributes the tree leaves out, so that a pass
// over the finished tree is not needed. Each element gets a place from its parent's place
// (the root's parent has outside); attributes of an element whose place is outside are all
// kept, and so are values read from base64.
class AttributeFilter
{
public:
    static constexpr int outside = -1;
    virtual ~AttributeFilter() = default;
    virtual int placeOf (const juce::Identifier& type, int parentPlace, int depth) const = 0;
    virtual bool leavesOut (int place, const juce::Identifier& key, const juce::String& value) const = 0;
};

// Reads chosen elements in place of the tree: such an element and all below it never join it.
// The taker is told each element's open tag (depth 0 for the chosen one), then the attributes
// the tree would hold for it, in order, then its children's, then its end.
class ElementTaker
{
public:
    virtual ~ElementTaker() = default;
    // Asked at each element of the tree with its parent, already in the tree, and its place.
    virtual bool takes (const juce::Identifier& type, juce::ValueTree& parent, int place) = 0;
    virtual void open (const juce::Identifier& type, int depth) = 0;
    virtual void attribute (const juce::Identifier& key, const juce::var& value) = 0;
    virtual void close (int depth) = 0;
};

// An element's attributes as the tree would hold them, in the text's order, each name once.
using Attributes = std::vector<std::pair<juce::Identifier, juce::var>>;

// Finds attributes by name, trying first the one after the last found: readers mostly ask for
// them in the order they were written. Most names a reader asks for are absent, and a mask of
// the names present turns most of those away without a search.
class AttributeLookup
{
public:
    explicit AttributeLookup (const Attributes& attributes);
    const juce::var* operator() (const juce::Identifier& name) const;

private:
    const Attributes& list;
    std::uint64_t present = 0;
    mutable size_t next = 0;
};

// readPlain with the filter's attributes left out. An attribute left out still counts as the
// first of its name, so a repeat of it is not taken instead.
std::optional<juce::ValueTree> readPlain (const char* text, size_t length, int depthLimit, const AttributeFilter& filter);
// The same, with the elements the taker chooses handed to it.
std::optional<juce::ValueTree> readPlain (const char* text, size_t length, int depthLimit, const AttributeFilter& filter,
                                          ElementTaker& taker);

// Passes over elements of one depth whose text is known from a read before. Asked before each
// element of that depth, with its parent in the tree and the text from its start: the length
// of text the element takes, which the reader then passes over (the skipper may add a node of
// its own to the parent), or 0. Told each element of that depth read, with its text.
class ElementSkipper
{
public:
    explicit ElementSkipper (int atDepth) : depth (atDepth) {}
    virtual ~ElementSkipper() = default;
    virtual size_t skips (juce::ValueTree& parent, std::string_view text) = 0;
    virtual void read (const juce::ValueTree& element, std::string_view text) = 0;
    const int depth;
};

// readPlain with the taker, passing over what the skipper knows.
std::optional<juce::ValueTree> readPlain (const char* text, size_t length, int depthLimit, const AttributeFilter& filter,
                                          ElementTaker& taker, ElementSkipper& skipper);
} // namespace dusker::treexml
