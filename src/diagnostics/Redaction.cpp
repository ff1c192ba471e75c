#include "diagnostics/Redaction.h"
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
bool isLocal (char c) { return isAlpha (c) || isDigit (c) || std::strchr ("._%+-", c) != nullptr; }
bool isDomain (char c) { return isAlpha (c) || isDigit (c) || c == '.' || c == '-'; }
bool endsValue (char c) { return isSpace (c) || c == ',' || c == '"' || c == '}'; }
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
        else if (isAlpha (s[i]) && startsWithAt (s, i + 1, ":\\Users\\", false))
            prefix = 9, separator = '\\';
        size_t end = i + prefix;
        while (prefix > 0 && end < s.size() && s[end] != separator && ! isSpace (s[end]))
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
    for (size_t at = s.find ('@'); at != std::string::npos; at = s.find ('@', at + 1))
    {
        size_t start = at;
        while (start > copied && isLocal (s[start - 1]))
            --start;
        if (start == at)
            continue;
        size_t domainEnd = at + 1;
        while (domainEnd < s.size() && isDomain (s[domainEnd]))
            ++domainEnd;
        // The longest domain that is followed by a dot and two letters or more.
        size_t matchEnd = 0;
        for (size_t dot = domainEnd; dot-- > at + 2;)
            if (s[dot] == '.' && dot + 2 < domainEnd && isAlpha (s[dot + 1]) && isAlpha (s[dot + 2]))
            {
                matchEnd = dot + 1;
                while (matchEnd < s.size() && isAlpha (s[matchEnd]))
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

// Any blank counts around the separator, tabs and line ends as much as spaces.
size_t skipQuotesAndBlanks (const std::string& s, size_t p)
{
    while (p < s.size() && (s[p] == '"' || isSpace (s[p])))
        ++p;
    return p;
}

std::string credentials (const std::string& s)
{
    static const char* const keys[] = { "device_token", "refresh_token", "access_token", "authorization", "apikey" };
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
            size_t p = skipQuotesAndBlanks (s, i + length);
            if (p >= s.size() || (s[p] != ':' && s[p] != '='))
                continue;
            p = skipQuotesAndBlanks (s, p + 1);
            size_t value = p;
            while (p < s.size() && ! endsValue (s[p]))
                ++p;
            if (p == value)
                continue;
            // "Authorization: Bearer <token>": the scheme word and the token both go.
            if (std::strcmp (key, "authorization") == 0 && p - value == 6 && startsWithAt (s, value, "bearer", true))
            {
                size_t q = p;
                while (q < s.size() && isSpace (s[q]))
                    ++q;
                size_t token = q;
                while (q < s.size() && ! endsValue (s[q]))
                    ++q;
                if (q > token && token > p)
                    p = q;
            }
            matchEnd = p;
            keyLength = length;
            break;
        }
        if (matchEnd > 0)
        {
            out.append (s, i, keyLength);
            out += ": [redacted]";
            i = matchEnd;
        }
        else
            out += s[i++];
    }
    return out;
}

// The query of a web address is cut: signed download and upload addresses carry their
// signature and expiry there.
std::string addressQueries (const std::string& s)
{
    std::string out;
    out.reserve (s.size());
    for (size_t i = 0; i < s.size();)
    {
        const size_t scheme = startsWithAt (s, i, "https://", true) ? 8 : (startsWithAt (s, i, "http://", true) ? 7 : 0);
        if (scheme == 0)
        {
            out += s[i++];
            continue;
        }
        size_t end = i + scheme;
        while (end < s.size() && ! isSpace (s[end]) && std::strchr ("\"'<>", s[end]) == nullptr)
            ++end;
        size_t question = i + scheme;
        while (question < end && s[question] != '?')
            ++question;
        if (question + 1 < end)
        {
            out.append (s, i, question - i);
            out += "?[redacted]";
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
