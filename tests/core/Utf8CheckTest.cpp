/*
 * Feeds tables of literal byte strings to the UTF-8 check and to the functions that turn bytes or
 * files into text, and compares each answer with the expected one. The functions that make text
 * return an optional, so a refusal stays distinct from an empty text. Most cases run in memory;
 * the file cases rewrite one file in a temporary data root. Where a text is returned, its content
 * is compared as well, so accepting the input is not enough.
 */
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "core/Utf8Check.h"

using namespace dusker;

TEST (Utf8Check, RefusesEveryIllFormedSequence)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool wellFormed;
    };
    // Some literals are split in two because a hex escape takes every hex digit that follows it:
    // without the split, the digits meant as ASCII would become part of the escape. The long ASCII
    // runs put the bad byte at different distances from the start, after 4, 15 or 16 plain
    // characters.
    const Case cases[] = {
        { "ASCII", "plain text", true },
        { "two, three and four bytes", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true },
        { "highest code point", "\xf4\x8f\xbf\xbf", true },
        { "last before the surrogates", "\xed\x9f\xbf", true },
        { "lone continuation byte", "a\x80", false },
        { "lead byte 0xff", "\xff", false },
        { "lead byte 0xf5", "\xf5\x80\x80\x80", false },
        { "overlong slash in two bytes", "\xc0\xaf", false },
        { "overlong in three bytes", "\xe0\x80\xaf", false },
        { "overlong in four bytes", "\xf0\x80\x80\xaf", false },
        { "surrogate", "\xed\xa0\x80", false },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false },
        { "cut short at the end", "ab\xe2\x82", false },
        { "four-byte lead at the end", "ab\xf0", false },
        { "continuation replaced by ASCII", "\xe2\x28\xa1", false },
        { "long ASCII runs around a character", "0123456789\xc3\xa9" "0123456789abcdef", true },
        { "ill-formed after a long ASCII run", "0123456789abcdef\xff", false },
        { "cut short after a long ASCII run", "0123456789abcde\xe2\x82", false },
        { "ill-formed inside a word of ASCII", "0123\x80" "4567", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (utf8::isWellFormed (c.bytes.data(), c.bytes.size()), c.wellFormed);
        // The check and the conversion must agree on each input, so a text is returned exactly
        // when the bytes are well formed.
        EXPECT_EQ (utf8::toText (c.bytes.data(), c.bytes.size()).has_value(), c.wellFormed);
    }
}

TEST (Utf8Check, TextEndsAtTheFirstZeroByte)
{
    // The 0xff behind the zero would be refused on its own, yet the call succeeds with "ab",
    // although all five bytes are passed.
    const char bytes[] = { 'a', 'b', 0, '\xff', 'c' };
    const auto text = utf8::toText (bytes, sizeof (bytes));
    ASSERT_TRUE (text.has_value());
    EXPECT_EQ (*text, "ab");
    // No bytes at all, even from a null pointer, are an empty text and not a refusal.
    EXPECT_EQ (utf8::toText (nullptr, 0), juce::String());
    EXPECT_EQ (utf8::toText ("\xc3\xa9", 2), juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")));
}

TEST (Utf8Check, TextFilesAreReadWholeOrNotAtAll)
{
    test::TempDataRoot root;
    const auto file = root.root().getChildFile ("t.json");
    struct Case
    {
        const char* name;
        std::string bytes;
        juce::int64 limit;
        std::optional<juce::String> text;
    };
    // The limit counts bytes and is inclusive: with a limit of 5, "12345" is read and "123456" is
    // refused whole, not shortened.
    const Case cases[] = {
        { "plain", "{\"a\":1}", 100, juce::String ("{\"a\":1}") },
        { "byte-order mark dropped", "\xef\xbb\xbf{}", 100, juce::String ("{}") },
        { "empty", "", 100, juce::String() },
        { "at the limit", "12345", 5, juce::String ("12345") },
        { "over the limit", "123456", 5, std::nullopt },
        { "broken UTF-8", "{\"a\":\"\xc0\xaf\"}", 100, std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // JUCE's replaceWithData deletes the file when given no bytes, so the empty case has to
        // create it by hand; otherwise it would test a missing file, which is refused.
        ASSERT_TRUE (c.bytes.empty() ? file.deleteFile() && file.create().wasOk()
                                      : file.replaceWithData (c.bytes.data(), c.bytes.size()));
        EXPECT_EQ (utf8::readTextFile (file, c.limit), c.text);
    }
    EXPECT_FALSE (utf8::readTextFile (root.root().getChildFile ("missing"), 100).has_value());
}

TEST (Utf8Check, TextWithAByteOrderMarkIsDecodedWholeOrNotAtAll)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::optional<juce::String> text;
    };
    const juce::String smile (juce::CharPointer_UTF8 ("a\xf0\x9f\x98\x80z"));
    // The UTF-16 strings contain zero bytes, at which a plain literal would end, so their lengths
    // are given. In the odd case 5 bytes are the mark, one whole unit for "a" and a single byte
    // left over, which is dropped without refusing the text.
    const Case cases[] = {
        { "UTF-8 without a mark", "plain", juce::String ("plain") },
        { "UTF-8 with its mark", "\xef\xbb\xbfmarked", juce::String ("marked") },
        { "UTF-8 ill-formed after its mark", "\xef\xbb\xbf\xff", std::nullopt },
        { "UTF-16 little-endian with a surrogate pair", std::string ("\xff\xfe" "a\0\x3d\xd8\x00\xde" "z\0", 10), smile },
        { "UTF-16 big-endian with a surrogate pair", std::string ("\xfe\xff\0a\xd8\x3d\xde\x00\0z", 10), smile },
        { "UTF-16 ends at a zero unit", std::string ("\xff\xfe" "a\0\0\0b\0", 8), juce::String ("a") },
        { "UTF-16 odd last byte dropped", std::string ("\xff\xfe" "a\0b", 5), juce::String ("a") },
        { "UTF-16 lone high surrogate at the end", std::string ("\xff\xfe" "a\0\x3d\xd8", 6), std::nullopt },
        { "UTF-16 high surrogate before a letter", std::string ("\xff\xfe\x3d\xd8" "a\0", 6), std::nullopt },
        { "UTF-16 lone low surrogate", std::string ("\xff\xfe\x00\xde", 4), std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto text = utf8::decodeText (c.bytes.data(), c.bytes.size());
        // Must stop the test on a mismatch, as c.text is dereferenced below whenever text has a
        // value.
        ASSERT_EQ (text.has_value(), c.text.has_value());
        if (text.has_value())
        {
            EXPECT_EQ (*text, *c.text);
            EXPECT_TRUE (utf8::isWellFormed (*text));
        }
    }
}

TEST (Utf8Check, TextsJuceMadeUncheckedAreCheckedByTheirBytes)
{
    // JUCE keeps the bytes it was given as they are: a zip member's name, for one.
    EXPECT_FALSE (utf8::isWellFormed (juce::String::fromUTF8 ("a\xc3", 2)));
    EXPECT_FALSE (utf8::isWellFormed (juce::String::fromUTF8 ("\xed\xa0\x80", 3)));
    EXPECT_TRUE (utf8::isWellFormed (juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9"))));
    EXPECT_TRUE (utf8::isWellFormed (juce::String()));
}
