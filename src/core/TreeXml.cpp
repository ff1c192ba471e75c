#include "core/TreeXml.h"
#include "core/BinaryValueText.h"
#include "core/XmlText.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dusker::treexml
{
namespace
{
constexpr const char* base64Prefix = "base64:";
constexpr std::string_view base64Name { "base64:" };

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

void append (std::string& out, const juce::String& text)
{
    out.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void appendInteger (std::string& out, juce::int64 value)
{
    char digits[24];
    const auto end = std::to_chars (digits, digits + sizeof (digits), value).ptr;
    out.append (digits, (size_t) (end - digits));
}

void writeEscaped (std::string& out, const juce::String& text)
{
    for (auto t = text.getCharPointer();;)
    {
        // Runs of plain ASCII go in at once; the rest is decoded as JUCE's writer decodes it.
        const auto* run = t.getAddress();
        auto* plainEnd = run;
        while (isPlainChar ((juce::juce_wchar) (unsigned char) *plainEnd))
            ++plainEnd;
        out.append (run, (size_t) (plainEnd - run));
        t = juce::CharPointer_UTF8 (plainEnd);

        const auto c = t.getAndAdvance();
        switch (c)
        {
            case 0:   return;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '>': out += "&gt;"; break;
            case '<': out += "&lt;"; break;
            default:
                out += "&#";
                appendInteger (out, (int) c);
                out += ';';
                break;
        }
    }
}

// The decimal places JUCE's var gives a double of this size before trimming zeros.
int decimalPlacesFor (double magnitude) noexcept
{
    if (magnitude < 1.0)
    {
        if (magnitude >= 1.0e-1) return 16;
        if (magnitude >= 1.0e-2) return 17;
        if (magnitude >= 1.0e-3) return 18;
        if (magnitude >= 1.0e-4) return 19;
        return 20;
    }
    if (magnitude < 1.0e1) return 15;
    if (magnitude < 1.0e2) return 14;
    if (magnitude < 1.0e3) return 13;
    if (magnitude < 1.0e4) return 12;
    if (magnitude < 1.0e5) return 11;
    return 10;
}

// A double as juce::var writes it: whole numbers with one place, the others with the places
// above and their trailing zeros cut (one digit kept after the point). Both forms are
// exactly rounded, as the stream JUCE prints through is. Zero, the very small, the very
// large and the non-finite take JUCE's own path.
void appendDouble (std::string& out, double value)
{
    const auto magnitude = std::abs (value);
    if (magnitude == 0.0)
    {
        // Zero is common in a state tree; its form is JUCE's, worked out once per sign.
        static const auto positiveZero = juce::var (0.0).toString();
        static const auto negativeZero = juce::var (-0.0).toString();
        append (out, std::signbit (value) ? negativeZero : positiveZero);
        return;
    }
    if (! (magnitude > 1.0e-5 && magnitude < 1.0e6))
    {
        append (out, juce::var (value).toString());
        return;
    }
    char digits[64];
    const bool whole = (double) (int) value == value;
    const auto places = whole ? 1 : decimalPlacesFor (magnitude);
    auto* end = std::to_chars (digits, digits + sizeof (digits), value, std::chars_format::fixed, places).ptr;
    if (! whole)
    {
        while (end[-1] == '0' && end[-2] != '.')
            --end;
    }
    out.append (digits, (size_t) (end - digits));
}

// The texts of the doubles written so far: a state tree repeats its knob values many times,
// and a double's exact form costs far more to work out than to look up.
class DoubleTexts
{
public:
    void append (std::string& out, double value)
    {
        std::uint64_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        if (const auto found = texts.find (bits); found != texts.end())
        {
            out += found->second;
            return;
        }
        const auto start = out.size();
        appendDouble (out, value);
        if (texts.size() < maxKept)
            texts.emplace (bits, out.substr (start));
    }

private:
    static constexpr size_t maxKept = 4096;
    std::unordered_map<std::uint64_t, std::string> texts;
};

void writeValue (std::string& out, const juce::var& value, DoubleTexts& doubles)
{
    if (value.isString())
        writeEscaped (out, value.toString());
    else if (value.isDouble())
        doubles.append (out, (double) value);
    else if (value.isInt() || value.isInt64())
        appendInteger (out, (juce::int64) value);
    else if (value.isBool())
        out += (bool) value ? '1' : '0';
    else
        writeEscaped (out, value.toString());
}

// Elements already written, each added after the children of the node it belongs in.
struct Inserts
{
    const juce::ValueTree* holder = nullptr;
    const std::vector<const std::string*>* texts = nullptr;
};

void writeElement (const juce::ValueTree& tree, std::string& out, DoubleTexts& doubles, const Inserts& inserts = {})
{
    const auto tag = tree.getType().toString();
    out += '<';
    append (out, tag);
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree.getProperty (name);
        out += ' ';
        if (const auto* block = value.getBinaryData())
        {
            out += base64Prefix;
            append (out, name.toString());
            out += "=\"";
            binarytext::append (out, block->getData(), block->getSize()); // needs no escapes
        }
        else
        {
            append (out, name.toString());
            out += "=\"";
            writeValue (out, value, doubles);
        }
        out += '"';
    }
    const bool holds = inserts.holder != nullptr && tree == *inserts.holder;
    const bool inserted = holds && ! inserts.texts->empty();
    if (tree.getNumChildren() == 0 && ! inserted)
    {
        out += "/>";
        return;
    }
    out += '>';
    for (const auto& child : tree)
        writeElement (child, out, doubles, holds ? Inserts {} : inserts);
    if (inserted)
        for (const auto* text : *inserts.texts)
            out += *text;
    out += "</";
    append (out, tag);
    out += '>';
}

// JUCE's form is "<byte count>.<characters of six bits>", and its decoder sizes the block by
// the count before reading a character: a count the characters cannot hold (negative, or
// beyond them) would throw or allocate gigabytes, so such a value fails as bad base64 does.
bool decodeBase64 (const juce::String& text, juce::MemoryBlock& block)
{
    const auto dot = text.indexOfChar ('.');
    if (dot < 0)
        return false;
    const auto count = (juce::int64) text.substring (0, dot).getIntValue();
    const auto characters = (juce::int64) text.length() - dot - 1;
    if (count < 0 || count > (characters * 6 + 7) / 8)
        return false;
    return block.fromBase64Encoding (text);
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
            if (decodeBase64 (value, block))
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

// The characters JUCE's parser reads in a name below 128 (above, it asks the letter tables).
constexpr bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == ':' || c == '_';
}

constexpr bool isBlank (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

// Names and short values are a few bytes: FNV-1a beats the library's general hash on them.
struct ShortTextHash
{
    size_t operator() (std::string_view text) const noexcept
    {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : text)
            hash = (hash ^ (unsigned char) c) * 1099511628211ull;
        return (size_t) hash;
    }
};

// Reads the plain form in one pass. Names and short values repeat through a state tree, so
// each distinct one becomes an Identifier or a String once and is shared after that.
class PlainReader
{
public:
    PlainReader (const char* text, size_t length, int limit, const AttributeFilter* attributeFilter,
                 ElementTaker* elementTaker = nullptr, ElementSkipper* elementSkipper = nullptr)
        : p (text), end (text + length), depthLimit (limit), filter (attributeFilter), taker (elementTaker),
          skipper (elementSkipper)
    {
    }

    std::optional<juce::ValueTree> document()
    {
        skipBlanks();
        if (startsWith ("<?xml"))
        {
            const auto header = std::string_view (p + 2, (size_t) (end - p - 2)).find ("?>");
            if (header == std::string_view::npos)
                return std::nullopt;
            p += 2 + header + 2;
            skipBlanks();
        }
        juce::ValueTree none, root;
        std::string_view tag;
        bool hasChildren = false;
        int place = AttributeFilter::outside;
        if (! startTag (none, root, tag, hasChildren, place, 0))
            return std::nullopt;
        if (hasChildren && ! children (root, tag, place, 1))
            return std::nullopt;
        return root;
    }

private:
    using ShortValue = std::pair<const std::string_view, juce::String>;
    struct Name;

    // The name and short value last read at one place of an element of one type: elements of
    // one type mostly repeat their names and often their values, and a guess that matches
    // saves looking them up.
    struct Guess
    {
        Name* name = nullptr;
        const ShortValue* value = nullptr;
    };

    // A pooled name, with the serial of the last element that had it as an attribute and, as
    // a tag, its guesses place by place.
    struct Name
    {
        std::string_view text;
        juce::Identifier identifier;
        std::uint32_t lastElement = 0;
        std::vector<Guess> guesses;
    };

    const char* p;
    const char* const end;
    const int depthLimit;
    const AttributeFilter* const filter;
    ElementTaker* const taker;
    ElementSkipper* const skipper;
    // Set while the elements read go to the taker, from the depth of the one it took.
    ElementTaker* taking = nullptr;
    int takenDepth = 0;
    std::uint32_t elementSerial = 0;
    std::unordered_map<std::string_view, Name, ShortTextHash> identifiers;
    Name spare;
    bool tooManyNames = false;
    std::unordered_map<std::string_view, juce::String, ShortTextHash> shortValues;
    std::string decoded;
    static constexpr size_t shortValueBytes = 24;

    char peek (size_t ahead = 0) const noexcept { return (size_t) (end - p) > ahead ? p[ahead] : 0; }

    bool startsWith (std::string_view word) const noexcept
    {
        return (size_t) (end - p) >= word.size() && std::string_view (p, word.size()) == word;
    }

    void skipBlanks() noexcept
    {
        while (p < end && isBlank (*p))
            ++p;
    }

    // A name; empty when none starts here or it runs into a character above 127.
    std::string_view name() noexcept
    {
        const auto* start = p;
        while (p < end && isNameChar (*p))
            ++p;
        if (p < end && (unsigned char) *p >= 128)
            return {};
        return { start, (size_t) (p - start) };
    }

    // Each new name joins the process-wide pool of names, so the names of a text are limited:
    // past the limit every new name reads as the spare one, which nothing is set under, and the
    // text is refused.
    Name& nameOf (std::string_view text)
    {
        auto found = identifiers.find (text);
        if (found != identifiers.end())
            return found->second;
        if ((int) identifiers.size() == xmlNameLimit)
        {
            tooManyNames = true;
            return spare;
        }
        return identifiers.emplace (text, Name { text, juce::Identifier (stringOf (text)), 0, {} }).first->second;
    }

    static juce::String stringOf (std::string_view text)
    {
        return juce::String (juce::CharPointer_UTF8 (text.data()), juce::CharPointer_UTF8 (text.data() + text.size()));
    }

    bool appendEntity()
    {
        ++p;
        for (const auto& [word, character] : { std::pair { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' },
                                               { "lt;", '<' }, { "gt;", '>' } })
            if (startsWith (word))
            {
                decoded += character;
                p += std::char_traits<char>::length (word);
                return true;
            }
        if (peek() != '#')
            return false;
        ++p;
        std::uint32_t code = 0;
        int digits = 0;
        for (; peek() >= '0' && peek() <= '9'; ++p)
        {
            if (++digits > 7)
                return false;
            code = code * 10 + (std::uint32_t) (*p - '0');
        }
        if (digits == 0 || peek() != ';' || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        ++p;
        char bytes[4];
        juce::CharPointer_UTF8 writer (bytes);
        writer.write ((juce::juce_wchar) code);
        decoded.append (bytes, (size_t) (writer.getAddress() - bytes));
        return true;
    }

    // The quoted value at p, as JUCE's parser decodes it.
    std::optional<juce::String> quotedValue (Guess& guess)
    {
        const char quote = *p++;
        const auto* start = p;
        while (p < end && *p != quote && *p != '&')
            ++p;
        if (p == end)
            return std::nullopt;
        if (*p == quote)
        {
            const std::string_view raw (start, (size_t) (p++ - start));
            if (raw.size() > shortValueBytes)
                return stringOf (raw);
            if (guess.value != nullptr && guess.value->first == raw)
                return guess.value->second;
            auto found = shortValues.find (raw);
            if (found == shortValues.end())
                found = shortValues.emplace (raw, stringOf (raw)).first;
            guess.value = &*found;
            return found->second;
        }
        decoded.assign (start, (size_t) (p - start));
        while (p < end && *p != quote)
        {
            if (*p == '&')
            {
                if (! appendEntity())
                    return std::nullopt;
                continue;
            }
            decoded += *p++;
        }
        if (p == end)
            return std::nullopt;
        ++p;
        return stringOf (decoded);
    }

    void set (juce::ValueTree& node, const juce::Identifier& key, const juce::var& value)
    {
        if (taking != nullptr)
            taking->attribute (key, value);
        else
            node.setProperty (key, value, nullptr);
    }

    // The pooled name of an attribute, tried first against the guess for its place.
    Name& attributeNameOf (Guess& guess, std::string_view text)
    {
        if (guess.name != nullptr && guess.name->text == text)
            return *guess.name;
        auto& found = nameOf (text);
        guess.name = &found;
        return found;
    }

    // At the opening quote of a base64 value without references: its bytes read straight from
    // the text. False, with nothing read, for any other value.
    bool binaryValue (juce::ValueTree& node, std::string_view attributeName)
    {
        const char quote = *p;
        const auto* start = p + 1;
        const auto* close = start;
        while (close < end && *close != quote && *close != '&')
            ++close;
        if (close == end || *close != quote)
            return false;
        juce::MemoryBlock block;
        if (! binarytext::decode ({ start, (size_t) (close - start) }, block))
            return false;
        p = close + 1;
        auto& key = nameOf (attributeName.substr (base64Name.size()));
        if (isFirst (key))
            set (node, key.identifier, juce::var (block));
        return true;
    }

    bool attribute (juce::ValueTree& node, int place, Name& tag, size_t index)
    {
        const auto attributeName = name();
        if (attributeName.empty())
            return false;
        skipBlanks();
        if (peek() != '=')
            return false;
        ++p;
        skipBlanks();
        if (peek() != '"' && peek() != '\'')
            return false;
        // This element filled the place before this one, so at most one place is added.
        if (index == tag.guesses.size())
            tag.guesses.emplace_back();
        auto& guess = tag.guesses[index];
        const bool binary = attributeName.substr (0, base64Name.size()) == base64Name;
        // A bare prefix names nothing a tree could hold: the full parser decides.
        if (binary && attributeName.size() == base64Name.size())
            return false;
        if (binary && binaryValue (node, attributeName))
            return true;
        auto value = quotedValue (guess);
        if (! value.has_value())
            return false;

        if (binary)
        {
            juce::MemoryBlock block;
            if (decodeBase64 (*value, block))
            {
                auto& key = nameOf (attributeName.substr (base64Name.size()));
                if (isFirst (key))
                    set (node, key.identifier, juce::var (block));
                return true;
            }
        }
        auto& key = attributeNameOf (guess, attributeName);
        if (isFirst (key) && (place == AttributeFilter::outside || ! filter->leavesOut (place, key.identifier, *value)))
            set (node, key.identifier, juce::var (std::move (*value)));
        return true;
    }

    // A repeated attribute keeps its first value, as ValueTree::fromXml reads it.
    bool isFirst (Name& key) noexcept
    {
        if (&key == &spare || key.lastElement == elementSerial)
            return false;
        key.lastElement = elementSerial;
        return true;
    }

    // At '<': a detached node with its attributes, or the element told to the taker that takes
    // it; hasChildren when the tag stays open.
    bool startTag (juce::ValueTree& parent, juce::ValueTree& node, std::string_view& tag, bool& hasChildren, int& place,
                   int depth)
    {
        if (peek() != '<')
            return false;
        ++p;
        tag = name();
        if (tag.empty())
            return false;
        auto& tagName = nameOf (tag);
        if (tooManyNames)
            return false;
        const auto& type = tagName.identifier;
        if (filter != nullptr)
            place = filter->placeOf (type, place, depth);
        if (taking == nullptr && taker != nullptr && depth > 0 && taker->takes (type, parent, place))
        {
            taking = taker;
            takenDepth = depth;
        }
        if (taking != nullptr)
            taking->open (type, depth - takenDepth);
        else
            node = juce::ValueTree (type);
        ++elementSerial;
        size_t index = 0;
        for (;;)
        {
            skipBlanks();
            const auto c = peek();
            if (c == '/' && peek (1) == '>')
            {
                p += 2;
                hasChildren = false;
                return true;
            }
            if (c == '>')
            {
                ++p;
                hasChildren = true;
                return true;
            }
            // Each attribute is set through a search of those before it.
            if (index == (size_t) attributeLimit || ! attribute (node, place, tagName, index++) || tooManyNames)
                return false;
        }
    }

    // After an open tag: the children, each joined to the tree before its own children, up
    // to the close tag naming the same element.
    bool children (juce::ValueTree& node, std::string_view tag, int place, int depth)
    {
        if (depth > depthLimit)
            return false;
        for (;;)
        {
            skipBlanks();
            if (peek() != '<')
                return false;
            if (peek (1) == '/')
            {
                p += 2;
                if (name() != tag || peek() != '>')
                    return false;
                ++p;
                return true;
            }
            const bool skipping = skipper != nullptr && taking == nullptr && depth == skipper->depth;
            if (skipping)
                if (const auto known = skipper->skips (node, { p, (size_t) (end - p) }); known > 0)
                {
                    p += known;
                    continue;
                }
            const char* const from = p;
            juce::ValueTree child;
            std::string_view childTag;
            bool childHasChildren = false;
            int childPlace = place;
            if (! startTag (node, child, childTag, childHasChildren, childPlace, depth))
                return false;
            const bool joined = taking == nullptr;
            if (joined)
                node.appendChild (child, nullptr);
            if (childHasChildren && ! children (child, childTag, childPlace, depth + 1))
                return false;
            if (skipping && joined)
                skipper->read (child, { from, (size_t) (p - from) });
            if (taking != nullptr)
            {
                taking->close (depth - takenDepth);
                if (depth == takenDepth)
                    taking = nullptr;
            }
        }
    }
};
} // namespace

namespace
{
// Identifiers are pooled: one name, one address.
std::uint64_t maskBitOf (const juce::Identifier& name) noexcept
{
    const auto address = (std::uintptr_t) name.getCharPointer().getAddress();
    return std::uint64_t (1) << ((address >> 3 ^ address >> 9) & 63);
}
} // namespace

AttributeLookup::AttributeLookup (const Attributes& attributes) : list (attributes)
{
    for (const auto& attribute : list)
        present |= maskBitOf (attribute.first);
}

const juce::var* AttributeLookup::operator() (const juce::Identifier& name) const
{
    if ((present & maskBitOf (name)) == 0)
        return nullptr;
    const auto size = list.size();
    for (size_t i = 0; i < size; ++i)
    {
        const auto at = next + i < size ? next + i : next + i - size;
        if (list[at].first == name)
        {
            next = at + 1;
            return &list[at].second;
        }
    }
    return nullptr;
}

void appendText (const juce::ValueTree& tree, std::string& text)
{
    appendText (tree, text, {}, {});
}

void appendText (const juce::ValueTree& tree, std::string& text, const juce::ValueTree& holder,
                 const std::vector<const std::string*>& elements)
{
    if (! tree.isValid())
        return;
    size_t inserted = 0;
    for (const auto* element : elements)
        inserted += element->size();
    text.reserve (text.size() + inserted + (1 << 16));
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
    DoubleTexts doubles;
    writeElement (tree, text, doubles, { holder.isValid() ? &holder : nullptr, &elements });
}

void appendElement (const juce::ValueTree& tree, std::string& text)
{
    DoubleTexts doubles;
    writeElement (tree, text, doubles);
}

void write (const juce::ValueTree& tree, juce::OutputStream& out)
{
    std::string text;
    appendText (tree, text);
    out.write (text.data(), text.size());
}

juce::ValueTree read (const juce::XmlElement& xml)
{
    if (xml.isTextElement())
        return {};
    auto root = detachedNode (xml);
    appendChildren (root, xml);
    return root;
}

std::optional<juce::ValueTree> readPlain (const char* text, size_t length, int depthLimit)
{
    if (text == nullptr)
        return std::nullopt;
    return PlainReader (text, length, depthLimit, nullptr).document();
}

std::optional<juce::ValueTree> readPlain (const char* text, size_t length, int depthLimit, const AttributeFilter& filter)
{
    if (text == nullptr)
        return std::nullopt;
    return PlainReader (text, length, depthLimit, &filter).document();
}

std::optional<juce::ValueTree> readPlain (const char* text, size_t length, int depthLimit, const AttributeFilter& filter,
                                          ElementTaker& taker)
{
    if (text == nullptr)
        return std::nullopt;
    return PlainReader (text, length, depthLimit, &filter, &taker).document();
}

std::optional<juce::ValueTree> readPlain (const char* text, size_t length, int depthLimit, const AttributeFilter& filter,
                                          ElementTaker& taker, ElementSkipper& skipper)
{
    if (text == nullptr)
        return std::nullopt;
    return PlainReader (text, length, depthLimit, &filter, &taker, &skipper).document();
}
} // namespace dusker::treexml
