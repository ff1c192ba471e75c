#include <gtest/gtest.h>
#include "diagnostics/CrashReport.h"
#include "diagnostics/Redaction.h"
#include "diagnostics/ReportSending.h"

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

namespace
{
// The body and the review text of a crash report whose crash record and log tail are the log,
// with the note typed under it.
juce::String crashReportSent (const juce::String& log, const juce::String& note = {})
{
    diagnostics::CrashFinding evidence;
    evidence.note.found = true;
    evidence.note.signal = "SIGSEGV";
    evidence.note.detail = log;
    auto report = diagnostics::composeCrashReport (nullptr, &evidence, { "0.0.11 beta 14", "VST3", "Ardour", "Linux", "Ryzen 7" }, log, {});
    report.userNote = note;
    return juce::JSON::toString (diagnostics::crashReportBody (report)) + report.describe();
}
} // namespace

TEST (Redaction, ACrashReportFromALogTailOfLeaksCarriesNone)
{
    juce::String log;
    for (const auto& c : leaks())
        log << "2025-03-04T21:07:09.045+01:00  [pid 7]  " << c.text << "\n";
    const auto sent = crashReportSent (log);
    for (const auto& c : leaks())
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (sent.contains (c.secret));
    }
}

namespace
{
// One spelling of a secret or a name in a log line: what must go, and what around it must stay.
struct Form
{
    const char* family;
    juce::String text;
    juce::StringArray gone;
    juce::StringArray kept;
};

juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

const juce::String fingerprint ("sha256:" + juce::String::repeatedString ("3f", 32));

std::vector<Form> forms()
{
    const juce::StringArray around { "at 21:07", "done" };
    std::vector<Form> list = {
        // Other spellings of the token and key names.
        { "token keys", "at 21:07 device-token: S1tokA done", { "S1tokA" }, around },
        { "token keys", "at 21:07 deviceToken=S1tokB done", { "S1tokB" }, around },
        { "token keys", "at 21:07 {'refreshToken': 'S1tokC'} done", { "S1tokC" }, around },
        { "token keys", "at 21:07 Access Token : S1tokD done", { "S1tokD" }, around },
        { "token keys", "at 21:07 X-Auth-Token: Bearer S1tokE done", { "S1tokE" }, around },
        { "token keys", "at 21:07 apiKey=S1tokF&x-api_key=S1tokG done", { "S1tokF", "S1tokG" }, around },
        { "token keys", "at 21:07 body.device_token => \"S1tokH\" done", { "S1tokH" }, around },
        // Passwords and other secrets.
        { "passwords", "at 21:07 Password: S2pwA done", { "S2pwA" }, around },
        { "passwords", "at 21:07 newPassword = S2pwB done", { "S2pwB" }, around },
        { "passwords", "at 21:07 {\"passwd\":\"correct horse S2pwC staple\"} done", { "S2pwC", "horse", "staple" }, around },
        { "passwords", "at 21:07 run --password S2pwD --quiet done", { "S2pwD" }, { "at 21:07", "--quiet done" } },
        { "passwords", "at 21:07 <password>S2pwE</password> done", { "S2pwE" }, { "at 21:07", "</password> done" } },
        { "passwords", "at 21:07 client_secret=S2pwF PWD=S2pwG done", { "S2pwF", "S2pwG" }, around },
        // One-time sign-in codes.
        { "codes", "at 21:07 {\"email\":\"x\",\"code\":\"482913\"} done", { "482913" }, around },
        { "codes", "at 21:07 one-time-code: 582913 done", { "582913" }, around },
        { "codes", "at 21:07 verificationCode=682913 otp=782913 done", { "682913", "782913" }, around },
        { "codes", "at 21:07 Sign-in code : 882913 done", { "882913" }, around },
        // Separators other than ASCII ":" and "=".
        { "separators", utf8 ("at 21:07 access_token\xc2\xa0:\xc2\xa0S3sepA done"), { "S3sepA" }, around },
        { "separators", utf8 ("at 21:07 device_token\xef\xbc\x9aS3sepB done"), { "S3sepB" }, around },
        { "separators", utf8 ("at 21:07 refresh_token\xef\xbc\x9dS3sepC done"), { "S3sepC" }, around },
        { "separators", utf8 ("at 21:07 pass\xe2\x80\x8bword\xe3\x80\x80\xef\xb9\x95 S3sepD done"), { "S3sepD" }, around },
        { "separators", "at 21:07 token := S3sepE done", { "S3sepE" }, around },
        { "separators", "at 21:07 {\\u0022device_token\\u0022\\u003a\\u0022S3sepF\\u0022} done", { "S3sepF" }, around },
        { "separators", "at 21:07 device%5Ftoken%253DS3sepG done", { "S3sepG" }, around },
        // Secrets inside encoded, scheme-relative and bare addresses.
        { "addresses", "at 21:07 next=https%3A%2F%2Fcdn.example.com%2Fa.pack%3FX-Amz-Signature%3DS4urlA done", { "S4urlA" }, { "at 21:07", "cdn.example.com", "done" } },
        { "addresses", "at 21:07 u=https%253A%252F%252Fcdn.example.com%252Fa%253Fsig%253DS4urlB done", { "S4urlB" }, around },
        { "addresses", "at 21:07 src=\"//cdn.example.com/a.pack?token=S4urlC\" done", { "S4urlC" }, { "at 21:07", "//cdn.example.com/a.pack?", "done" } },
        { "addresses", "at 21:07 GET /files/a.pack?X-Amz-Signature=S4urlD HTTP/1.1 done", { "S4urlD" }, { "at 21:07", "/files/a.pack?", "HTTP/1.1 done" } },
        { "addresses", "at 21:07 https://cdn.example.com/dl/token/S4urlE/a.pack done", { "S4urlE" }, { "at 21:07", "/a.pack done" } },
        { "addresses", "at 21:07 https://anna:S4urlF@cdn.example.com/a done", { "S4urlF", "anna" }, { "at 21:07", "cdn.example.com/a done" } },
        { "addresses", "at 21:07 ftp://cdn.example.com/a;jsessionid=S4urlG done", { "S4urlG" }, around },
        // Home folders in other letter cases, encoded, on other roots and on Windows.
        { "homes", "at 21:07 /HOME/anna/Kits done", { "anna" }, { "at 21:07", "/Kits done" } },
        { "homes", "at 21:07 /users/bo/Music done", { "bo/" }, { "at 21:07", "/Music done" } },
        { "homes", "at 21:07 %2Fhome%2Fcleo%2FKits done", { "cleo" }, { "at 21:07", "Kits done" } },
        { "homes", "at 21:07 file:///home/dana%20lee/Kits done", { "dana", "lee" }, { "at 21:07", "file://", "/Kits done" } },
        { "homes", "at 21:07 /mnt/data/home/eve/Kits /var/home/finn/x done", { "eve", "finn" }, { "at 21:07", "/mnt/data", "/var", "done" } },
        { "homes", "at 21:07 /volume1/homes/gus/x /Volumes/Disk/Users/hal/x done", { "gus", "hal" }, { "at 21:07", "/volume1", "/Volumes/Disk", "done" } },
        { "homes", "at 21:07 D:\\Users\\Ida Moss\\Kits done", { "Ida", "Moss" }, { "at 21:07", "\\Kits done" } },
        { "homes", "at 21:07 C:/Users/Jo Kim/Kits done", { "Jo Kim" }, { "at 21:07", "/Kits done" } },
        { "homes", "at 21:07 C:\\Documents and Settings\\kai\\x done", { "kai" }, { "at 21:07", "done" } },
        { "homes", "at 21:07 \\\\server\\Users\\lou\\x done", { "lou" }, { "at 21:07", "\\\\server", "done" } },
        { "homes", "at 21:07 {\"p\":\"C:\\\\users\\\\tom\\\\x\"} ~mia/Music done", { "tom", "mia" }, { "at 21:07", "/Music done" } },
        // E-mail addresses in their rarer legal forms.
        { "e-mail", "at 21:07 \"nina lee\"@example.com done", { "nina" }, around },
        { "e-mail", "at 21:07 o'brien@example.ie and ola!kits#1@example.com done", { "brien", "ola" }, { "at 21:07", " and ", "done" } },
        { "e-mail", "at 21:07 pia@[192.168.1.20] and pia2@[IPv6:2001:db8::1] done", { "pia" }, { "at 21:07", " and ", "done" } },
        { "e-mail", "at 21:07 quinn@localhost rosa(home)@example.com done", { "quinn", "rosa" }, around },
        { "e-mail", utf8 ("at 21:07 sara\xef\xbc\xa0" "example.com tess\\u0040example.org done"), { "sara", "tess" }, around },
        { "e-mail", utf8 ("at 21:07 ULLA@EXAMPLE.COM v\xc3\xa9ra@\xe4\xbe\x8b\xe3\x81\x88.\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88 done"), { "ULLA", utf8 ("v\xc3\xa9ra") }, around },
        // The program's own device id, bare and under its key.
        { "device id", "at 21:07 id " + fingerprint + " device_id: 9b1c7d2e done", { fingerprint.substring (7, 40), "9b1c7d2e" }, around },
    };
    return list;
}
} // namespace

TEST (Redaction, EveryFormOfASecretOrANameGoesAndTheRestOfTheLineStays)
{
    int passed = 0;
    for (const auto& f : forms())
    {
        SCOPED_TRACE (f.family + juce::String (": ") + f.text);
        const auto r = redact (f.text);
        bool leaked = false;
        for (const auto& secret : f.gone)
            if (r.contains (secret))
            {
                ADD_FAILURE() << "kept " << secret << " in " << r;
                leaked = true;
            }
        for (const auto& part : f.kept)
            EXPECT_TRUE (r.contains (part)) << "lost " << part << " from " << r;
        passed += leaked ? 1 : 0;
    }
    EXPECT_EQ (passed, 0);
}

TEST (Redaction, WhatOnlyLooksLikeASecretStays)
{
    for (const char* kept : { "Exception Code: 0xc0000005", "exit code: 139", "token_count=4 tokens: 5", "kit key: Am",
                              "pack sha256: " "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
                              "C:\\Program Files\\Tolva\\x.dll", "2025-03-04T21:07:09.045+01:00  [pid 7]  SESSION OPEN",
                              "see https://example.com/help/home/page.", "and/or? 50% of /tmp/a b" })
        EXPECT_EQ (redact (kept), kept);
}

TEST (Redaction, CrashAndSupportBodiesCarryNoFormOfASecretOrAName)
{
    juce::String log;
    for (const auto& f : forms())
        log << "2025-03-04T21:07:09.045+01:00  [pid 7]  " << f.text << "\n";
    const auto crash = crashReportSent (log, log.fromLastOccurrenceOf ("[pid 7]", false, false));
    const auto support = juce::JSON::toString (diagnostics::supportRequestBody ({}, 1, log, true));
    for (const auto& f : forms())
        for (const auto& secret : f.gone)
        {
            SCOPED_TRACE (f.text);
            EXPECT_FALSE (crash.contains (secret));
            EXPECT_FALSE (support.contains (secret));
        }
    EXPECT_TRUE (support.contains ("done")) << "the message itself still goes";
}
