#include "diagnostics/RedactionView.h"
#include <cstdint>

namespace dusker::diagnostics
{
namespace
{
int hexValue (char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int hexAt (const std::string& s, size_t at, int digits)
{
    if (at + (size_t) digits > s.size())
        return -1;
    int value = 0;
    for (int k = 0; k < digits; ++k)
    {
        const int h = hexValue (s[at + (size_t) k]);
        if (h < 0)
            return -1;
        value = value * 16 + h;
    }
    return value;
}

// The code point of the UTF-8 sequence at i and its length; a stray byte stands for itself.
std::pair<std::uint32_t, size_t> codePointAt (const std::string& s, size_t i)
{
    const auto b = (unsigned char) s[i];
    const size_t length = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1;
    if (length == 1 || i + length > s.size())
        return { b, 1 };
    std::uint32_t cp = b & (0x3f >> (length - 1));
    for (size_t k = 1; k < length; ++k)
    {
        const auto c = (unsigned char) s[i + k];
        if ((c & 0xc0) != 0x80)
            return { b, 1 };
        cp = (cp << 6) | (c & 0x3f);
    }
    return { cp, length };
}

void appendUtf8 (std::string& out, std::uint32_t cp)
{
    if (cp < 0x80)
        out += (char) cp;
    else if (cp < 0x800)
        out += (char) (0xc0 | (cp >> 6)), out += (char) (0x80 | (cp & 0x3f));
    else if (cp < 0x10000)
        out += (char) (0xe0 | (cp >> 12)), out += (char) (0x80 | ((cp >> 6) & 0x3f)), out += (char) (0x80 | (cp & 0x3f));
    else
        out += (char) (0xf0 | (cp >> 18)), out += (char) (0x80 | ((cp >> 12) & 0x3f)),
            out += (char) (0x80 | ((cp >> 6) & 0x3f)), out += (char) (0x80 | (cp & 0x3f));
}

// What a character past ASCII reads as: the ASCII letter it stands in for, 0 when it is to be
// dropped (invisible), or itself.
std::uint32_t folded (std::uint32_t cp)
{
    if (cp >= 0xff01 && cp <= 0xff5e) // full-width forms
        return cp - 0xfee0;
    switch (cp)
    {
        case 0x00a0: case 0x1680: case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005:
        case 0x2006: case 0x2007: case 0x2008: case 0x2009: case 0x200a: case 0x202f: case 0x205f: case 0x3000:
            return ' ';
        case 0x00ad: case 0x200b: case 0x200c: case 0x200d: case 0x2060: case 0xfeff:
            return 0;
        case 0x02d0: case 0x2236: case 0xa789: case 0xfe13: case 0xfe55:
            return ':';
        case 0x207c: case 0x208c: case 0xfe66:
            return '=';
        case 0xfe6b:
            return '@';
        case 0x2044: case 0x2215: case 0x29f8:
            return '/';
        case 0x2216: case 0x29f9: case 0xfe68:
            return '\\';
        case 0x201c: case 0x201d: case 0x201e: case 0x201f:
            return '"';
        case 0x2018: case 0x2019: case 0x201a: case 0x201b: case 0x2032:
            return '\'';
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2212: case 0xfe63:
            return '-';
        case 0xfe4d: case 0xfe4e: case 0xfe4f:
            return '_';
        case 0x2024: case 0x3002: case 0xfe52:
            return '.';
        default:
            return cp;
    }
}

struct Layer
{
    std::string text;
    std::vector<size_t> from;
    std::vector<bool> decoded;
    bool unescaped = false; // a %XX or backslash escape was decoded: another layer may hide below
};

Layer decodeOnce (const std::string& in)
{
    Layer out;
    out.text.reserve (in.size());
    out.from.reserve (in.size() + 1);
    out.decoded.reserve (in.size());
    const auto emit = [&out] (std::uint32_t cp, size_t at, bool decoded)
    {
        const auto before = out.text.size();
        appendUtf8 (out.text, cp);
        for (auto k = before; k < out.text.size(); ++k)
        {
            out.from.push_back (at);
            out.decoded.push_back (decoded);
        }
    };
    for (size_t i = 0; i < in.size();)
    {
        const char c = in[i];
        if (c == '%')
            if (const int byte = hexAt (in, i + 1, 2); byte >= 0)
            {
                out.text += (char) byte;
                out.from.push_back (i);
                out.decoded.push_back (true);
                out.unescaped = true;
                i += 3;
                continue;
            }
        if (c == '\\' && i + 1 < in.size())
        {
            const char e = in[i + 1];
            if (e == 'u')
                if (int cp = hexAt (in, i + 2, 4); cp >= 0)
                {
                    size_t length = 6;
                    // A surrogate pair is one character.
                    if (cp >= 0xd800 && cp < 0xdc00 && in.compare (i + 6, 2, "\\u") == 0)
                        if (const int low = hexAt (in, i + 8, 4); low >= 0xdc00 && low < 0xe000)
                        {
                            cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
                            length = 12;
                        }
                    if (const auto f = folded ((std::uint32_t) cp); f != 0)
                        emit (f, i, true);
                    out.unescaped = true;
                    i += length;
                    continue;
                }
            // "\n", "\t" and the like stay: in a Windows path they are folder names ("C:\Users\tom").
            if (e == '"' || e == '\'' || e == '/' || e == '\\')
            {
                emit ((std::uint32_t) (unsigned char) e, i, true);
                out.unescaped = true;
                i += 2;
                continue;
            }
        }
        const auto [cp, length] = codePointAt (in, i);
        if (length > 1)
        {
            const auto f = folded (cp);
            if (f != cp)
            {
                if (f != 0)
                    emit (f, i, true);
            }
            else
                for (size_t k = 0; k < length; ++k)
                {
                    out.text += in[i + k];
                    out.from.push_back (i);
                    out.decoded.push_back (false);
                }
            i += length;
            continue;
        }
        out.text += c;
        out.from.push_back (i);
        out.decoded.push_back (false);
        ++i;
    }
    out.from.push_back (in.size());
    return out;
}
} // namespace

RedactionView RedactionView::of (const std::string& original)
{
    RedactionView view;
    auto layer = decodeOnce (original);
    view.text = std::move (layer.text);
    view.from = std::move (layer.from);
    view.decoded = std::move (layer.decoded);
    // Twice more at most: a value encoded again ("%253D") is read as what it stands for.
    for (int more = 0; more < 2 && layer.unescaped; ++more)
    {
        layer = decodeOnce (view.text);
        std::vector<size_t> from (layer.from.size());
        std::vector<bool> decoded (layer.decoded.size());
        for (size_t k = 0; k < layer.from.size(); ++k)
            from[k] = view.from[layer.from[k]];
        for (size_t k = 0; k < layer.decoded.size(); ++k)
            decoded[k] = layer.decoded[k] || view.decoded[layer.from[k]];
        view.text = std::move (layer.text);
        view.from = std::move (from);
        view.decoded = std::move (decoded);
    }
    return view;
}

std::pair<size_t, size_t> RedactionView::originalRange (size_t start, size_t end) const
{
    // An end inside the bytes of one escape takes the whole escape in.
    while (end > start && end < text.size() && from[end] == from[end - 1])
        ++end;
    return { from[start], from[end] };
}
} // namespace dusker::diagnostics
