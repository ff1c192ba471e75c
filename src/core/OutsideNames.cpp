/*
 * Turns outside text into names fit to show or to store as one file. showableText joins surrogate
 * pairs and then blanks the characters isUnsafeCharacter picks out; plainFileName works on that
 * result and cuts it to a byte limit; childFile joins the name to a folder. Joining comes first
 * because the halves of a pair would otherwise each become a space.
 */
#include "core/OutsideNames.h"

namespace dusker::outside
{
namespace
{
bool isSurrogate (juce::juce_wchar c) noexcept { return c >= 0xd800 && c <= 0xdfff; }

int utf8Bytes (juce::juce_wchar c) noexcept { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }
} // namespace

bool isUnsafeCharacter (juce::juce_wchar c) noexcept
{
    return c < 32 || (c >= 127 && c <= 159) || c == 0x061c || c == 0x200e || c == 0x200f
        || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || isSurrogate (c) || c > 0x10ffff;
}

juce::String withPairsJoined (const juce::String& text)
{
    bool any = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty() && ! any;)
        any = isSurrogate (p.getAndAdvance());
    if (! any)
        return text;
    juce::String s;
    s.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        auto c = p.getAndAdvance();
        if (c >= 0xd800 && c <= 0xdbff)
            if (const auto low = *p; low >= 0xdc00 && low <= 0xdfff)
            {
                ++p;
                // The halves 0xd83d and 0xde00 give 0x10000 + (0x3d << 10) + 0x200 = 0x1f600. At
                // the end of the text the peek reads 0, so a lone high half is kept.
                c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
            }
        s << c;
    }
    return s;
}

juce::String showableText (const juce::String& text)
{
    juce::String s;
    const auto joined = withPairsJoined (text);
    s.preallocateBytes (joined.getNumBytesAsUTF8());
    for (auto p = joined.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        s << (isUnsafeCharacter (c) ? juce::juce_wchar (' ') : c);
    }
    // One pass only shortens a run, four spaces becoming two, so it repeats until no double space
    // is left.
    while (s.contains ("  "))
        s = s.replace ("  ", " ");
    return s.trim();
}

juce::String withinBytes (const juce::String& text, int maxBytes)
{
    int bytes = 0;
    auto p = text.getCharPointer();
    const auto start = p;
    while (! p.isEmpty())
    {
        bytes += utf8Bytes (*p);
        // The character that would pass the limit is left out whole: a two-byte one with a limit
        // of 1 gives an empty text.
        if (bytes > maxBytes)
            return juce::String (start, p);
        ++p;
    }
    return text;
}

bool isPlainFileName (const juce::String& name)
{
    // Unsafe characters are left to the writers: names that older versions kept them in still
    // name their files.
    return name.isNotEmpty() && name != "." && name != ".." && ! name.containsAnyOf ("/\\:")
        && (int) name.getNumBytesAsUTF8() <= maxFileNameBytes;
}

juce::String plainFileName (const juce::String& text, int maxBytes)
{
    auto name = juce::File::createLegalFileName (showableText (text));
    name = withinBytes (name, std::min (maxBytes, maxFileNameBytes)).trim();
    // Dropping a full stop can expose a space and another full stop: "a. ." becomes "a." and then
    // "a".
    while (name.endsWithChar ('.'))
        name = name.dropLastCharacters (1).trim();
    return name;
}

juce::File fileInside (const juce::File& folder, const juce::String& relativePath)
{
    // An empty path gives an empty File, not the folder itself.
    return relativePath.isEmpty() ? juce::File() : juce::File (folder.getFullPathName() + "/" + relativePath);
}

juce::File childFile (const juce::File& folder, const juce::String& text, const juce::String& fallback)
{
    const auto name = plainFileName (text);
    return fileInside (folder, name.isNotEmpty() ? name : plainFileName (fallback));
}
} // namespace dusker::outside
