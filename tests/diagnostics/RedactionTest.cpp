#include <gtest/gtest.h>
#include "diagnostics/CrashReport.h"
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
        { "windows home with a space", "C:\\Users\\Anna Lee\\Music", "[home]\\Music" },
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

namespace
{
// Secrets and names in the forms logs and replies carry them, each with the part that must go.
struct Leak
{
    const char* name;
    juce::String text;
    juce::String secret;
    juce::String expected;
};

const juce::String jwt ("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjMifQ.c2lnbmF0dXJlX3g");

std::vector<Leak> leaks()
{
    return {
        { "json-escaped key", "body {\\\"device_token\\\":\\\"s3cretA\\\"}", "s3cretA", "body {\\\"device_token: [redacted]\\\"}" },
        { "url-encoded key", "body=%7B%22refresh_token%22%3A%22s3cretB%22%7D", "s3cretB", "body=%7B%22refresh_token: [redacted]%22%7D" },
        { "url-encoded equals", "device_token%3Ds3cretC&x=1", "s3cretC", "device_token: [redacted]&x=1" },
        { "basic credentials", "Authorization: Basic dXNlcjpzM2NyZXRE next", "dXNlcjpzM2NyZXRE", "Authorization: [redacted] next" },
        { "bare bearer", "sent Bearer " + jwt + " ok", jwt, "sent Bearer [redacted] ok" },
        { "bare web token", "reply " + jwt, jwt, "reply [redacted]" },
        { "api_key", "api_key=s3cretE;", "s3cretE", "api_key: [redacted];" },
        { "x-api-key header", "x-api-key: s3cretF", "s3cretF", "x-api-key: [redacted]" },
        { "token", "token=s3cretG rest", "s3cretG", "token: [redacted] rest" },
        { "json token", "{\"token\":\"s3cretH\"}", "s3cretH", "{\"token: [redacted]\"}" },
        { "e-mail in another script", juce::String::fromUTF8 ("mail j\xc3\xbcrgen@m\xc3\xbcller.de now"), juce::String::fromUTF8 ("j\xc3\xbcrgen"), "mail [email] now" },
        { "e-mail with an encoded at", "to=anna.lee%40example.org&x", "anna.lee", "to=[email]&x" },
        { "windows home in lower case", "c:\\users\\anna\\kits", "anna", "[home]\\kits" },
        { "windows home with a space at the end", "at C:\\Users\\John Smith", "Smith", "at [home]" },
        { "address fragment", "open https://a.example/cb#access=s3cretI done", "s3cretI", "open https://a.example/cb#[redacted] done" },
        { "websocket address", "wss://rt.example/socket?sig=s3cretJ", "s3cretJ", "wss://rt.example/socket?[redacted]" },
    };
}
} // namespace

TEST (Redaction, SecretsInEscapedEncodedAndBareFormsAreReplaced)
{
    for (const auto& c : leaks())
    {
        SCOPED_TRACE (c.name);
        const auto r = redact (c.text);
        EXPECT_EQ (r, c.expected);
        EXPECT_FALSE (r.contains (c.secret));
    }
    // Words that only look like keys stay.
    for (const auto* kept : { "tokens: 5", "mytoken_count=2", "Bearer", "eyJ only.one" })
        EXPECT_EQ (redact (kept), kept);
}

TEST (Redaction, ACrashReportFromALogTailOfLeaksCarriesNone)
{
    juce::String log;
    for (const auto& c : leaks())
        log << "2025-03-04T21:07:09.045+01:00  [pid 7]  " << c.text << "\n";
    diagnostics::CrashFinding evidence;
    evidence.note.found = true;
    evidence.note.signal = "SIGSEGV";
    evidence.note.detail = log;
    auto report = diagnostics::composeCrashReport (nullptr, &evidence, { "0.0.11 beta 14", "VST3", "Ardour", "Linux", "Ryzen 7" }, log, {});
    const auto sent = juce::JSON::toString (report.toJson()) + report.describe();
    for (const auto& c : leaks())
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (sent.contains (c.secret));
    }
}
