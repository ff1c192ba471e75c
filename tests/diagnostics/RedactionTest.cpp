#include <gtest/gtest.h>
#include "diagnostics/Redaction.h"

using namespace dusker;
using diagnostics::redact;

TEST (Redaction, NamesAndSecretsAreReplacedByMarks)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    struct Case
    {
        const char* name;
        juce::String text;
        juce::String expected;
    };
    const Case cases[] = {
        { "own home in other letter case", "kit at " + home.toUpperCase() + "/Kits/a.kit", "kit at [home]/Kits/a.kit" },
        { "other users' homes", "/Users/anna/Music and /home/bo/x", "[home]/Music and [home]/x" },
        { "windows home", "C:\\Users\\Anna Lee\\Music", "[home] Lee\\Music" },
        { "a bare prefix is no path", "/home/ and /Users/", "/home/ and /Users/" },
        { "e-mail", "mail anna.lee+kits@example.co.uk now", "mail [email] now" },
        { "no e-mail without a top-level domain", "a@b.c and @x.org", "a@b.c and @x.org" },
        { "json token", "{\"device_token\":\"abc123\",\"x\":1}", "{\"device_token: [redacted]\",\"x\":1}" },
        { "key in capitals", "REFRESH_TOKEN = zz9 next", "REFRESH_TOKEN: [redacted] next" },
        { "bearer header", "Authorization: Bearer eyJhbGciOi.x.y rest", "Authorization: [redacted] rest" },
        { "api key", "apikey=pk_live_1}", "apikey: [redacted]}" },
        { "tab before the separator", "access_token\t: s3cret next", "access_token: [redacted] next" },
        { "tab after the separator", "access_token:\ts3cret next", "access_token: [redacted] next" },
        { "tab after the scheme word", "Authorization: Bearer\ts3cret rest", "Authorization: [redacted] rest" },
        { "tabs around a json separator", "{\"device_token\"\t:\t\"s3cret\"}", "{\"device_token: [redacted]\"}" },
        { "value on the next line", "\"refresh_token\":\r\n  \"s3cret\"", "\"refresh_token: [redacted]\"" },
        { "form feed and vertical tab", "apikey\f=\vs3cret", "apikey: [redacted]" },
        { "scheme word then a line end", "authorization=bearer\ns3cret", "authorization: [redacted]" },
        { "signed address", "GET https://cdn.example.com/p/a.pack?X-Amz-Signature=f00&exp=1 done",
          "GET https://cdn.example.com/p/a.pack?[redacted] done" },
        { "address without a query", "see https://example.com/help.", "see https://example.com/help." },
        { "nothing to do", juce::String::fromUTF8 ("prepareToPlay a=48000.000 \xc3\xa9"), juce::String::fromUTF8 ("prepareToPlay a=48000.000 \xc3\xa9") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (redact (c.text), c.expected);
    }
}

TEST (Redaction, AHundredThousandTokensAreHandledWhole)
{
    // Long runs of what each rule looks for, where a backtracking matcher recurses per character.
    juce::MemoryOutputStream text;
    for (int i = 0; i < 25000; ++i)
        text << "anna" << i << "@example.org /home/user" << i << "/x access_token=" << i << " https://a.b/c?sig=" << i << " ";
    text << juce::String::repeatedString ("a", 100000) << "@" << juce::String::repeatedString ("b", 100000);
    const auto result = redact (text.toString());
    EXPECT_EQ (result.indexOf ("@example.org"), -1);
    EXPECT_EQ (result.indexOf ("/home/user"), -1);
    EXPECT_EQ (result.indexOf ("sig="), -1);
    EXPECT_TRUE (result.startsWith ("[email] [home]/x access_token: [redacted] https://a.b/c?[redacted] [email]"));
    EXPECT_TRUE (result.endsWith (juce::String::repeatedString ("b", 100)));
}
