/*
 * Returns a fixed list of labelled names, after putting together those that need single code
 * points appended by number.
 */
#include "HostileNames.h"

namespace dusker::testsupport
{
std::vector<HostileName> hostileNames()
{
    // Repeated 80 times below, this makes 240 bytes but only 80 characters.
    const auto cjk = juce::String::fromUTF8 ("\xe9\x9f\xb3"); // 3 bytes
    juce::String lone ("take ");
    // The high surrogate is followed by a space and the low one ends the text, so neither finds a
    // partner.
    lone << (juce::juce_wchar) 0xd800 << " one " << (juce::juce_wchar) 0xdfff;
    juce::String pair ("smile ");
    pair << (juce::juce_wchar) 0xd83d << (juce::juce_wchar) 0xde00;
    juce::String controls ("a");
    controls << (juce::juce_wchar) 0x85 << "b" << (juce::juce_wchar) 0x9b << "c";
    juce::String bidi ("evil");
    // U+202E makes what follows display right to left, so vaw.exe reads as exe.wav on screen.
    bidi << (juce::juce_wchar) 0x202e << "vaw.exe" << (juce::juce_wchar) 0x2066;
    return {
        { "dots inside", "take 1..2" },
        { "only dots", ".." },
        { "one dot", "." },
        { "home", "~" },
        { "another home", "~root" },
        { "home path", "~/x" },
        { "parent path", "../../escape" },
        { "separators", "a/b\\c" },
        { "drive letter", "C:\\Windows" },
        { "240-byte CJK", juce::String::repeatedString (cjk, 80) },
        { "C1 controls", controls },
        { "bidi override", bidi },
        { "lone surrogates", lone },
        { "surrogate pair", pair },
        { "cleans to nothing", juce::String::charToString (0x85) + juce::String::charToString (0x202e) + "..." },
    };
}
} // namespace dusker::testsupport
