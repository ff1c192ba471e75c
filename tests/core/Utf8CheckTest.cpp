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
        EXPECT_EQ (utf8::toText (c.bytes.data(), c.bytes.size()).has_value(), c.wellFormed);
    }
}

TEST (Utf8Check, TextEndsAtTheFirstZeroByte)
{
    const char bytes[] = { 'a', 'b', 0, '\xff', 'c' };
    const auto text = utf8::toText (bytes, sizeof (bytes));
    ASSERT_TRUE (text.has_value());
    EXPECT_EQ (*text, "ab");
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
        ASSERT_TRUE (c.bytes.empty() ? file.deleteFile() && file.create().wasOk()
                                      : file.replaceWithData (c.bytes.data(), c.bytes.size()));
        EXPECT_EQ (utf8::readTextFile (file, c.limit), c.text);
    }
    EXPECT_FALSE (utf8::readTextFile (root.root().getChildFile ("missing"), 100).has_value());
}
