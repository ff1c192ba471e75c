#include "diagnostics/Redaction.h"
#include <algorithm>
#include <cstring>
#include <string>

namespace dusker::diagnostics
{
namespace
{
// Hand-written scanners rather than regular expressions: the standard library's matcher recurses
// per character and overflows the stack on long texts; these run in linear time.
bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isAlpha (char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit (char c) { return c >= '0' && c <= '9'; }
// Bytes of characters past ASCII count as letters: names and addresses in other scripts.
bool isWide (char c) { return (unsigned char) c >= 0x80; }
bool isLocal (char c) { return isAlpha (c) || isDigit (c) || isWide (c) || std::strchr ("._%+-", c) != nullptr; }
bool isDomain (char c) { return isAlpha (c) || isDigit (c) || isWide (c) || c == '.' || c == '-'; }
bool isTopLetter (char c) { return isAlpha (c) || isWide (c); }
bool isWord (char c) { return isAlpha (c) || isDigit (c) || c == '_' || c == '-'; }
bool isBase64Url (char c) { return isAlpha (c) || isDigit (c) || c == '-' || c == '_'; }
char lower (char c) { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; }

bool startsWithAt (const std::string& s, size_t at, const char* word, bool ignoreCase)
{
    for (size_t k = 0; word[k] != 0; ++k)
        if (at + k >= s.size() || (ignoreCase ? lower (s[at + k]) != lower (word[k]) : s[at + k] != word[k]))
            return false;
    return true;
}

// "/Users/name" and "/home/name", then "C:\Users\name": the name up to the next separator or blank.
std::string homePaths (const std::string& s)
{
    std::string out;
    out.reserve (s.size());
    for (size_t i = 0; i < s.size();)
    {
        size_t prefix = 0;
        char separator = '/';
        if (startsWithAt (s, i, "/Users/", false))
            prefix = 7;
        else if (startsWithAt (s, i, "/home/", false))
            prefix = 6;
        else if (isAlpha (s[i]) && startsWithAt (s, i + 1, ":\\Users\\", true))
            prefix = 9, separator = '\\';
        size_t end = i + prefix;
        // A Windows user name may hold spaces: it runs to the next backslash, quote or line end.
        const auto endsName = [&] (char c)
        {
            return c == separator || (separator == '/' ? isSpace (c) : (c == '\n' || c == '\r' || c == '"' || c == '\''));
        };
        while (prefix > 0 && end < s.size() && ! endsName (s[end]))
            ++end;
        if (prefix > 0 && end > i + prefix)
        {
            out += "[home]";
            i = end;
        }
        else
            out += s[i++];
    }
    return out;
}

std::string emails (const std::string& s)
{
    std::string out;
    out.reserve (s.size());
    size_t copied = 0;
    // The at sign written plainly or URL-encoded as "%40"; each kind's next place is kept, so
    // the text is searched once whatever its length.
    size_t plain = s.find ('@'), encoded = s.find ("%40");
    const auto nextAt = [&] (size_t from)
    {
        if (plain != std::string::npos && plain < from)
            plain = s.find ('@', from);
        if (encoded != std::string::npos && encoded < from)
            encoded = s.find ("%40", from);
        return std::min (plain, encoded);
    };
    for (size_t at = nextAt (0); at != std::string::npos; at = nextAt (at + 1))
    {
        const size_t atLength = s[at] == '@' ? 1 : 3;
        size_t start = at;
        while (start > copied && isLocal (s[start - 1]))
            --start;
        if (start == at)
            continue;
        const size_t domainStart = at + atLength;
        size_t domainEnd = domainStart;
        while (domainEnd < s.size() && isDomain (s[domainEnd]))
            ++domainEnd;
        // The longest domain that is followed by a dot and two letters or more.
        size_t matchEnd = 0;
        for (size_t dot = domainEnd; dot-- > domainStart + 1;)
            if (s[dot] == '.' && dot + 2 < domainEnd && isTopLetter (s[dot + 1]) && isTopLetter (s[dot + 2]))
            {
                matchEnd = dot + 1;
                while (matchEnd < s.size() && isTopLetter (s[matchEnd]))
                    ++matchEnd;
                break;
            }
        if (matchEnd == 0)
            continue;
        out.append (s, copied, start - copied);
        out += "[email]";
        copied = matchEnd;
        at = matchEnd - 1;
    }
    out.append (s, copied, std::string::npos);
    return out;
}

// What may stand around a key's separator: blanks, double quotes, escaped ones (\") and
// URL-encoded ones ("%22", "%20"). Any blank counts, tabs and line ends as much as spaces.
size_t skipQuotesAndBlanks (const std::string& s, size_t p)
{
    for (;;)
    {
        if (p < s.size() && (s[p] == '"' || s[p] == '\\' || isSpace (s[p])))
            ++p;
        else if (startsWithAt (s, p, "%22", false) || startsWithAt (s, p, "%20", false))
            p += 3;
        else
            return p;
    }
}

// The length of the separator at p: ":" or "=", plain or URL-encoded; 0 when there is none.
size_t separatorAt (const std::string& s, size_t p)
{
    if (p < s.size() && (s[p] == ':' || s[p] == '='))
        return 1;
    return startsWithAt (s, p, "%3a", true) || startsWithAt (s, p, "%3d", true) ? 3 : 0;
}

bool endsValue (const std::string& s, size_t p)
{
    const char c = s[p];
    if (isSpace (c) || c == ',' || c == '"' || c == '}' || c == '\\' || c == '&' || c == ';')
        return true;
    for (const char* encoded : { "%22", "%2c", "%7d", "%26", "%20" })
        if (startsWithAt (s, p, encoded, true))
            return true;
    return false;
}

size_t valueEnd (const std::string& s, size_t p)
{
    while (p < s.size() && ! endsValue (s, p))
        ++p;
    return p;
}

// A scheme word ("Bearer", "Basic", …) followed by blanks and a credential: where the
// credential ends, or 0 when there is none.
size_t schemeCredentialEnd (const std::string& s, size_t word, size_t wordEnd)
{
    if (wordEnd - word > 16)
        return 0;
    for (size_t k = word; k < wordEnd; ++k)
        if (! isAlpha (s[k]))
            return 0;
    size_t q = wordEnd;
    while (q < s.size() && isSpace (s[q]))
        ++q;
    const size_t token = q;
    q = valueEnd (s, q);
    return q > token && token > wordEnd ? q : 0;
}

// "eyJ…" then two more dot-separated base64url parts: a JSON web token; its end, or 0.
size_t webTokenEnd (const std::string& s, size_t p)
{
    if (! startsWithAt (s, p, "eyJ", false) || (p > 0 && isBase64Url (s[p - 1])))
        return 0;
    size_t q = p;
    for (int part = 0; part < 3; ++part)
    {
        const size_t start = q;
        while (q < s.size() && isBase64Url (s[q]))
            ++q;
        if (q == start)
            return 0;
        if (part < 2)
        {
            if (q >= s.size() || s[q] != '.')
                return 0;
            ++q;
        }
    }
    return q;
}

std::string credentials (const std::string& s)
{
    // Longest first; "token" only as a word of its own.
    static const char* const keys[] = { "refresh_token", "device_token", "access_token", "authorization", "x-api-key",
                                        "api_key", "apikey", "token" };
    std::string out;
    out.reserve (s.size());
    for (size_t i = 0; i < s.size();)
    {
        size_t matchEnd = 0, keyLength = 0;
        for (const char* key : keys)
        {
            if (! startsWithAt (s, i, key, true))
                continue;
            const size_t length = std::strlen (key);
            if (std::strcmp (key, "token") == 0 && i > 0 && isWord (s[i - 1]))
                continue;
            size_t p = skipQuotesAndBlanks (s, i + length);
            const size_t separator = separatorAt (s, p);
            if (separator == 0)
                continue;
            p = skipQuotesAndBlanks (s, p + separator);
            const size_t value = p;
            p = valueEnd (s, p);
            if (p == value)
                continue;
            // "Authorization: Bearer <token>", "Basic <credentials>": the scheme word and the
            // credential both go.
            if (std::strcmp (key, "authorization") == 0)
                if (const size_t end = schemeCredentialEnd (s, value, p); end > 0)
                    p = end;
            matchEnd = p;
            keyLength = length;
            break;
        }
        if (matchEnd > 0)
        {
            out.append (s, i, keyLength);
            out += ": [redacted]";
            i = matchEnd;
            continue;
        }
        // A bare "Bearer <token>" and a bare web token, wherever they stand.
        if (startsWithAt (s, i, "bearer", true) && (i == 0 || ! isWord (s[i - 1])))
            if (const size_t end = schemeCredentialEnd (s, i, i + 6); end > 0)
            {
                out.append (s, i, 6);
                out += " [redacted]";
                i = end;
                continue;
            }
        if (const size_t end = webTokenEnd (s, i); end > 0)
        {
            out += "[redacted]";
            i = end;
            continue;
        }
        out += s[i++];
    }
    return out;
}

// The query and fragment of a web address are cut: signed download and upload addresses carry
// their signature and expiry there, and sign-in answers their tokens.
std::string addressQueries (const std::string& s)
{
    std::string out;
    out.reserve (s.size());
    for (size_t i = 0; i < s.size();)
    {
        size_t scheme = 0;
        for (const char* start : { "https://", "http://", "wss://", "ws://" })
            if (startsWithAt (s, i, start, true))
            {
                scheme = std::strlen (start);
                break;
            }
        if (scheme == 0)
        {
            out += s[i++];
            continue;
        }
        size_t end = i + scheme;
        while (end < s.size() && ! isSpace (s[end]) && std::strchr ("\"'<>", s[end]) == nullptr)
            ++end;
        size_t question = i + scheme;
        while (question < end && s[question] != '?' && s[question] != '#')
            ++question;
        if (question + 1 < end)
        {
            out.append (s, i, question + 1 - i);
            out += "[redacted]";
        }
        else
            out.append (s, i, end - i);
        i = end;
    }
    return out;
}
} // namespace

juce::String redact (juce::String text)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    if (home.length() > 3)
        text = text.replace (home, "[home]", true);
    std::string s = text.toStdString();
    s = homePaths (s);
    s = emails (s);
    s = credentials (s);
    s = addressQueries (s);
    return juce::String::fromUTF8 (s.data(), (int) s.size());
}
} // namespace dusker::diagnostics
