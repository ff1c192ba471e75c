#include "core/XmlPrecheck.h"
#include "core/Utf8Check.h"
#include "core/XmlText.h"
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace dusker
{
namespace
{
bool isBlank (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == ':' || c == '_';
}

bool isHexDigit (char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A name in the text matches case-insensitively, as JUCE's parser reads entities.
const char* afterWord (const char* p, const char* word) noexcept
{
    for (; *word != 0; ++p, ++word)
        if (*p == 0 || juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) (unsigned char) *p) != *word)
            return nullptr;
    return p;
}

const char* skipName (const char* p) noexcept
{
    while (isNameChar (*p))
        ++p;
    return p;
}

const char* after (const char* p, const char* what) noexcept
{
    const auto* found = std::strstr (p, what);
    return found == nullptr ? nullptr : found + std::strlen (what);
}

// The tag and attribute names of one text, each counted once.
class Names
{
public:
    // False once the text has more different names than the limit.
    bool add (const char* start, const char* end)
    {
        return ! seen.emplace (start, (size_t) (end - start)).second || (int) seen.size() <= xmlNameLimit;
    }

private:
    std::unordered_set<std::string_view> seen;
};

// At the '<' of a start tag: reads the elements iteratively, so nesting costs no stack. Gives
// the character after the outermost element, or null for a refusal.
const char* elementEnd (const char* p, int depthLimit)
{
    int open = 0;
    Names names;
    for (;;)
    {
        // Start tag.
        if (*p != '<' || ! isNameChar (p[1]))
            return nullptr;
        const auto* tag = p + 1;
        p = skipName (tag);
        if (! names.add (tag, p))
            return nullptr;
        for (int attributes = 0;; ++attributes)
        {
            while (isBlank (*p))
                ++p;
            if (*p == '/')
            {
                if (p[1] != '>')
                    return nullptr;
                p += 2;
                if (open == 0)
                    return p;
                break;
            }
            if (*p == '>')
            {
                ++p;
                if (++open > depthLimit)
                    return nullptr;
                break;
            }
            if (! isNameChar (*p) || attributes == attributeLimit)
                return nullptr;
            const auto* attribute = p;
            p = skipName (p);
            if (! names.add (attribute, p))
                return nullptr;
            while (isBlank (*p))
                ++p;
            if (*p++ != '=')
                return nullptr;
            while (isBlank (*p))
                ++p;
            const char quote = *p;
            if (quote != '"' && quote != '\'')
                return nullptr;
            for (++p; *p != quote; )
            {
                if (*p == 0)
                    return nullptr;
                if (*p == '&')
                {
                    if ((p = entityEnd (p)) == nullptr)
                        return nullptr;
                }
                else
                    ++p;
            }
            ++p;
        }

        // Content, until a nested start tag or the close of the outermost element.
        for (;;)
        {
            if (*p == 0)
                return nullptr;
            if (*p == '&')
            {
                if ((p = entityEnd (p)) == nullptr)
                    return nullptr;
                continue;
            }
            if (*p != '<')
            {
                ++p;
                continue;
            }
            if (p[1] == '/')
            {
                if ((p = after (p + 2, ">")) == nullptr)
                    return nullptr;
                if (open == 1)
                    return p;
                --open;
                continue;
            }
            if (std::strncmp (p, "<!--", 4) == 0)
            {
                if ((p = after (p + 4, "-->")) == nullptr)
                    return nullptr;
                continue;
            }
            break; // a nested start tag
        }
    }
}
} // namespace

const char* skipSpaceAndComments (const char* p) noexcept
{
    for (;;)
    {
        while (isBlank (*p))
            ++p;
        if (std::strncmp (p, "<!--", 4) != 0)
            return p;
        if ((p = after (p + 4, "-->")) == nullptr)
            return nullptr;
    }
}

const char* entityEnd (const char* p) noexcept
{
    ++p;
    for (const char* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        if (const auto* end = afterWord (p, name))
            return end;
    if (*p++ != '#')
        return nullptr;
    const bool hex = *p == 'x' || *p == 'X';
    if (hex)
        ++p;
    const int maxDigits = hex ? 8 : 12;
    int digits = 0;
    for (; hex ? isHexDigit (*p) : (*p >= '0' && *p <= '9'); ++p)
        if (++digits > maxDigits)
            return nullptr;
    return digits > 0 && *p == ';' ? p + 1 : nullptr;
}

bool looksLikeXml (const juce::String& text, int depthLimit)
{
    const char* const start = text.toRawUTF8();
    const char* p = skipSpaceAndComments (start);
    if (p == nullptr)
        return false;
    if (std::strncmp (p, "<?xml", 5) == 0)
    {
        p = after (p + 5, "?>");
        if (p == nullptr || (p = skipSpaceAndComments (p)) == nullptr)
            return false;
    }
    const char* const end = elementEnd (p, depthLimit);
    // JUCE's parser reads no further than the end of the element; broken UTF-8 before it
    // would make its character reader step over the text's end.
    return end != nullptr && utf8::isWellFormed (start, (size_t) (end - start));
}
} // namespace dusker
