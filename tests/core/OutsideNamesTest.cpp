/*
 * Runs hostile texts through the functions that turn outside text into file names and display
 * text. plainFileName reduces a text to a usable name or to nothing, and childFile places that
 * name, or the fallback, directly in the given folder. The tests create real files in a temporary
 * folder and then count them, so a name that leads elsewhere shows up.
 */
#include "HostileNames.h"
#include "TempFolder.h"
#include "core/OutsideNames.h"
#include "core/Utf8Check.h"
#include <gtest/gtest.h>

namespace dusker::outside
{
namespace
{
TEST (OutsideNames, EveryPlainNameIsReadBackAndStaysInItsFolder)
{
    testsupport::TempFolder temp;
    const auto folder = temp.path().getChildFile ("in");
    ASSERT_TRUE (folder.createDirectory());
    for (const auto& c : testsupport::hostileNames())
    {
        SCOPED_TRACE (c.label);
        const auto name = plainFileName (c.text);
        const auto file = childFile (folder, c.text, "fallback");
        EXPECT_TRUE (isPlainFileName (file.getFileName())) << file.getFullPathName();
        EXPECT_EQ (file.getParentDirectory(), folder);
        EXPECT_TRUE (utf8::isWellFormed (name));
        if (name.isNotEmpty())
        {
            EXPECT_EQ (file.getFileName(), name);
            ASSERT_TRUE (file.create().wasOk());
            EXPECT_TRUE (file.existsAsFile());
        }
        else
        {
            EXPECT_EQ (file.getFileName(), "fallback");
        }
    }
    // Three of the hostile texts add no entry of their own, so the count depends on that list and
    // must follow when it changes.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), (int) testsupport::hostileNames().size() - 3);
    // The parent must still hold just the folder named in; a file that climbed one level up would
    // make this 2.
    EXPECT_EQ (temp.path().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST (OutsideNames, ShowableTextLeavesNoControlOverrideOrSurrogate)
{
    struct Case
    {
        const char* name;
        juce::String text, expected;
    };
    juce::String pair;
    // The two halves go in as separate characters; together 0xd83d and 0xde00 stand for 0x1f600.
    pair << (juce::juce_wchar) 0xd83d << (juce::juce_wchar) 0xde00;
    // The first literal is split because \x7f followed directly by c would be read as one longer
    // hex escape.
    const Case cases[] = {
        { "C0 and DEL", "a\tb\x7f" "c", "a b c" },
        { "C1", juce::String ("a") + juce::String::charToString (0x85) + "b", "a b" },
        { "bidi", juce::String::charToString (0x202e) + "abc" + juce::String::charToString (0x2069), "abc" },
        { "lone surrogate", juce::String ("x") + juce::String::charToString (0xdc00), "x" },
        { "pair joined", pair, juce::String::charToString (0x1f600) },
        { "spaces", "  a   b  ", "a b" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (showableText (c.text), c.expected);
    }
}

TEST (OutsideNames, BytesAreCutBetweenCharacters)
{
    // One character of three UTF-8 bytes, so a limit of 4 leaves one character, 254 leaves 84 and
    // 255 leaves 85.
    const auto cjk = juce::String::fromUTF8 ("\xe9\x9f\xb3");
    const auto text = juce::String::repeatedString (cjk, 100);
    for (const int bytes : { 0, 1, 2, 3, 4, 254, 255 })
    {
        SCOPED_TRACE (bytes);
        const auto cut = withinBytes (text, bytes);
        EXPECT_EQ (cut.length(), bytes / 3);
        EXPECT_TRUE (utf8::isWellFormed (cut));
    }
    EXPECT_EQ (withinBytes ("abc", 3), "abc");
    const auto long_ = plainFileName (text);
    EXPECT_LE ((int) long_.getNumBytesAsUTF8(), maxFileNameBytes);
    EXPECT_FALSE (isPlainFileName (juce::String::repeatedString ("a", 256)));
}
} // namespace
} // namespace dusker::outside
