#include "core/TreeXml.h"

namespace dusker::treexml
{
namespace
{
constexpr const char* base64Prefix = "base64:";

// The characters XmlElement writes as they are; everything else is escaped.
constexpr bool isPlainChar (juce::juce_wchar c) noexcept
{
    return c < 128
           && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.'
               || c == ',' || c == ';' || c == ':' || c == '-' || c == '(' || c == ')' || c == '_' || c == '+'
               || c == '=' || c == '?' || c == '!' || c == '$' || c == '#' || c == '@' || c == '[' || c == ']'
               || c == '/' || c == '|' || c == '*' || c == '%' || c == '~' || c == '{' || c == '}' || c == '\''
               || c == '\\');
}

void writeEscaped (juce::OutputStream& out, const juce::String& text)
{
    for (auto t = text.getCharPointer();;)
    {
        const auto c = t.getAndAdvance();
        if (c == 0)
            return;
        if (isPlainChar (c))
        {
            out.writeByte ((char) c);
            continue;
        }
        switch (c)
        {
            case '&': out << "&amp;"; break;
            case '"': out << "&quot;"; break;
            case '>': out << "&gt;"; break;
            case '<': out << "&lt;"; break;
            default:  out << "&#" << (int) c << ';'; break;
        }
    }
}

void writeElement (const juce::ValueTree& tree, juce::OutputStream& out)
{
    const auto tag = tree.getType().toString();
    out.writeByte ('<');
    out << tag;
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree.getProperty (name);
        out.writeByte (' ');
        if (const auto* block = value.getBinaryData())
        {
            out << base64Prefix << name.toString();
            out.write ("=\"", 2);
            writeEscaped (out, block->toBase64Encoding());
        }
        else
        {
            out << name.toString();
            out.write ("=\"", 2);
            writeEscaped (out, value.toString());
        }
        out.writeByte ('"');
    }
    if (tree.getNumChildren() == 0)
    {
        out.write ("/>", 2);
        return;
    }
    out.writeByte ('>');
    for (const auto& child : tree)
        writeElement (child, out);
    out.write ("</", 2);
    out << tag;
    out.writeByte ('>');
}

// A node with the element's attributes, not yet in any tree: setting properties on it
// tells no parent.
juce::ValueTree detachedNode (const juce::XmlElement& xml)
{
    juce::ValueTree node (xml.getTagName());
    for (int i = 0; i < xml.getNumAttributes(); ++i)
    {
        const auto& name = xml.getAttributeName (i);
        const auto& value = xml.getAttributeValue (i);
        juce::Identifier key (name);
        juce::var v (value);
        if (name.startsWith (base64Prefix))
        {
            juce::MemoryBlock block;
            if (block.fromBase64Encoding (value))
            {
                key = name.substring (7);
                v = juce::var (block);
            }
        }
        // A repeated attribute keeps its first value, as ValueTree::fromXml reads it.
        if (! node.hasProperty (key))
            node.setProperty (key, v, nullptr);
    }
    return node;
}

void appendChildren (juce::ValueTree& node, const juce::XmlElement& xml)
{
    for (const auto* element : xml.getChildIterator())
    {
        if (element->isTextElement())
            continue;
        auto child = detachedNode (*element);
        node.appendChild (child, nullptr);
        appendChildren (child, *element);
    }
}
} // namespace

void write (const juce::ValueTree& tree, juce::OutputStream& out)
{
    if (! tree.isValid())
        return;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out.writeByte (' ');
    writeElement (tree, out);
}

juce::ValueTree read (const juce::XmlElement& xml)
{
    if (xml.isTextElement())
        return {};
    auto root = detachedNode (xml);
    appendChildren (root, xml);
    return root;
}
} // namespace dusker::treexml
