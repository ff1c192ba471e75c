#include "core/XmlPrecheck.h"
#include <cstring>
#include <string_view>
#include <vector>

namespace dusker
{
namespace
{
// A hand-written scanner over the UTF-8 bytes; it accepts only what the kit and session
// files use, so anything unusual (DOCTYPE, CDATA, processing instructions) is refused.
class XmlScanner
{
public:
    XmlScanner (std::string_view text, int depthLimit) : s (text), limit (depthLimit) {}

    bool run()
    {
        skipSpace();
        if (startsWith ("<?xml"))
        {
            const auto end = s.find ("?>", pos);
            if (end == std::string_view::npos)
                return false;
            pos = end + 2;
        }

        int elements = 0;
        for (;;)
        {
            skipSpace();
            if (atEnd())
                return elements > 0;
            if (startsWith ("<!--"))
            {
                if (! skipComment())
                    return false;
                continue;
            }
            if (peek() != '<' || ! element (1))
                return false;
            ++elements;
        }
    }

private:
    std::string_view s;
    size_t pos = 0;
    int limit;

    bool atEnd() const noexcept { return pos >= s.size(); }
    char peek() const noexcept { return atEnd() ? '\0' : s[pos]; }
    bool startsWith (const char* t) const noexcept { return s.compare (pos, std::strlen (t), t) == 0; }

    static bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    static bool isNameStart (char c) noexcept
    {
        const auto u = (unsigned char) c;
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
    }

    static bool isNameChar (char c) noexcept
    {
        return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    void skipSpace() noexcept
    {
        while (! atEnd() && isSpace (s[pos]))
            ++pos;
    }

    bool name (std::string_view& out) noexcept
    {
        const auto start = pos;
        if (! isNameStart (peek()))
            return false;
        while (! atEnd() && isNameChar (s[pos]))
            ++pos;
        out = s.substr (start, pos - start);
        return true;
    }

    bool skipComment() noexcept
    {
        const auto end = s.find ("-->", pos + 4);
        if (end == std::string_view::npos)
            return false;
        pos = end + 3;
        return true;
    }

    // At '&': a named entity or a numeric character reference, up to and including ';'.
    bool reference() noexcept
    {
        ++pos;
        for (const char* e : { "amp;", "lt;", "gt;", "quot;", "apos;" })
            if (startsWith (e))
            {
                pos += std::strlen (e);
                return true;
            }
        if (peek() != '#')
            return false;
        ++pos;
        const bool hex = peek() == 'x';
        if (hex)
            ++pos;
        int digits = 0;
        for (; ! atEnd() && s[pos] != ';'; ++pos, ++digits)
        {
            const char c = s[pos];
            const bool ok = (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
            if (! ok || digits >= 8)
                return false;
        }
        if (digits == 0 || atEnd())
            return false;
        ++pos;
        return true;
    }

    bool attributeValue() noexcept
    {
        const char quote = peek();
        if (quote != '"' && quote != '\'')
            return false;
        ++pos;
        while (! atEnd() && s[pos] != quote)
        {
            if (s[pos] == '<')
                return false;
            if (s[pos] == '&')
            {
                if (! reference())
                    return false;
            }
            else
            {
                ++pos;
            }
        }
        if (atEnd())
            return false;
        ++pos;
        return true;
    }

    // At '<' of a start tag; reads the element and its content iteratively (no recursion,
    // so the depth limit is the only bound on nesting).
    bool element (int depth)
    {
        std::vector<std::string_view> open;
        for (;;)
        {
            // Start tag.
            ++pos;
            std::string_view tag;
            if (! name (tag))
                return false;
            if ((int) open.size() + depth > limit)
                return false;
            bool selfClosed = false;
            for (;;)
            {
                const bool spaced = isSpace (peek());
                skipSpace();
                if (startsWith ("/>"))
                {
                    pos += 2;
                    selfClosed = true;
                    break;
                }
                if (peek() == '>')
                {
                    ++pos;
                    break;
                }
                std::string_view attr;
                if (! spaced || ! name (attr))
                    return false;
                skipSpace();
                if (peek() != '=')
                    return false;
                ++pos;
                skipSpace();
                if (! attributeValue())
                    return false;
            }
            if (! selfClosed)
                open.push_back (tag);

            // Content, until the next start tag or until every open element is closed.
            for (;;)
            {
                if (open.empty())
                    return true;
                if (atEnd())
                    return false;
                const char c = s[pos];
                if (c == '&')
                {
                    if (! reference())
                        return false;
                    continue;
                }
                if (c != '<')
                {
                    ++pos;
                    continue;
                }
                if (startsWith ("<!--"))
                {
                    if (! skipComment())
                        return false;
                    continue;
                }
                if (startsWith ("</"))
                {
                    pos += 2;
                    std::string_view closing;
                    if (! name (closing) || closing != open.back())
                        return false;
                    skipSpace();
                    if (peek() != '>')
                        return false;
                    ++pos;
                    open.pop_back();
                    continue;
                }
                break; // a child's start tag
            }
        }
    }
};
} // namespace

bool looksLikeXml (const juce::String& text, int depthLimit)
{
    const auto* utf8 = text.toRawUTF8();
    return XmlScanner (std::string_view (utf8, std::strlen (utf8)), depthLimit).run();
}
} // namespace dusker
