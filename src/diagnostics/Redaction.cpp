#include "diagnostics/Redaction.h"
#include "diagnostics/RedactionView.h"
#include <algorithm>
#include <cstring>
#include <string>

namespace dusker::diagnostics
{
namespace
{
// Hand-written scanners rather than regular expressions: the standard library's matcher recurses
// per character and overflows the stack on long texts; these run in linear time. They read the
// decoded view of the text, so that an escaped, encoded or look-alike spelling is found as the
// plain one is, and cut what they find from the original.
bool isBlank (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isInlineBlank (char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
bool isAlpha (char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit (char c) { return c >= '0' && c <= '9'; }
bool isAlnum (char c) { return isAlpha (c) || isDigit (c); }
bool isHex (char c) { return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Bytes of characters past ASCII count as letters: names and addresses in other scripts.
bool isWide (char c) { return (unsigned char) c >= 0x80; }
bool isDomain (char c) { return isAlnum (c) || isWide (c) || c == '.' || c == '-'; }
bool isTopLetter (char c) { return isAlpha (c) || isWide (c); }
bool isWord (char c) { return isAlnum (c) || c == '_' || c == '-'; }
bool isKeyChar (char c) { return isWord (c) || c == '.'; }
bool isBase64Url (char c) { return isWord (c); }
bool isQuote (char c) { return c == '"' || c == '\'' || c == '`'; }
char lower (char c) { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; }

// A found piece of the view, [start, end), and the mark that stands in its place.
struct Cut
{
    size_t start, end;
    const char* mark;
};

class Finder
{
public:
    explicit Finder (const RedactionView& v) : view (v), s (v.text), n (v.text.size())
    {
        low.resize (n);
        std::transform (s.begin(), s.end(), low.begin(), lower);
    }

    std::vector<Cut> cuts;

    void ownHome (const std::string& home);
    void homePaths();
    void emails();
    void credentials();
    void bareSecrets();
    void addresses();

private:
    const RedactionView& view;
    const std::string& s;
    const size_t n;
    std::string low;
    std::vector<std::pair<size_t, size_t>> ownHomes; // in order

    char at (size_t p) const { return p < n ? s[p] : '\0'; }
    bool lowAt (size_t p, const char* word) const { return low.compare (p, std::strlen (word), word) == 0; }
    bool boundaryBefore (size_t p) const { return p == 0 || ! isWord (s[p - 1]); }

    bool endsValue (size_t p) const
    {
        const char c = s[p];
        return isBlank (c) || isQuote (c) || std::strchr (",;&}])<>", c) != nullptr;
    }

    size_t valueEnd (size_t p) const
    {
        while (p < n && ! endsValue (p))
            ++p;
        return p;
    }

    // Where a user name in a home path ends: names on Windows may hold spaces; elsewhere a blank
    // ends one unless it was encoded ("%20"), as it is inside an address.
    bool endsName (size_t p, bool windows) const
    {
        const char c = s[p];
        if (c == '/' || c == '\\' || c == '\n' || c == '\r' || isQuote (c) || std::strchr ("<>|:*?", c) != nullptr)
            return true;
        return ! windows && ((isBlank (c) && ! view.decoded[p]) || std::strchr (",;)]}", c) != nullptr);
    }

    // Where the address starting at p ends: only a blank written as such ends it, an encoded one
    // is part of it.
    size_t addressEnd (size_t p) const
    {
        while (p < n && ! (isBlank (s[p]) && ! view.decoded[p]) && std::strchr ("\"'<>`", s[p]) == nullptr)
            ++p;
        return p;
    }

    // Whether p stands in the user-info of an address ("https://name:secret@host"), which the
    // address rule cuts as a whole.
    bool inUserInfo (size_t p) const
    {
        size_t q = p;
        while (q > 0 && p - q < 256 && ! isBlank (s[q - 1]) && s[q - 1] != '/')
            --q;
        return q >= 2 && s[q - 1] == '/' && s[q - 2] == '/';
    }

    void credentialAt (size_t separator);
    void tagAt (size_t close);
    void pathSegmentAt (size_t slash);
    void flagAt (size_t dashes);
    size_t schemeCredentialEnd (size_t word, size_t wordEnd, bool anyScheme) const;
    size_t webTokenEnd (size_t p) const;
};

// Key names are compared as lower-case letters and digits only: "refresh_token", "refresh-token",
// "refreshToken" and "Refresh Token" are one key.
std::string normalisedKey (const std::string& text, size_t start, size_t end)
{
    std::string key;
    for (size_t k = start; k < end; ++k)
        if (isAlnum (text[k]))
            key += lower (text[k]);
    return key;
}

bool endsWith (const std::string& text, const char* tail)
{
    const auto length = std::strlen (tail);
    return text.size() >= length && text.compare (text.size() - length, length, tail) == 0;
}

enum class KeyKind
{
    none,
    secret,
    authorization, // its value may be a scheme word and a credential
    wholeLine,     // cookies: every pair to the line's end
    code           // a bare "code": only a value that looks like a one-time code
};

KeyKind keyKind (const std::string& whole, const std::string& lastWord)
{
    static const char* const secretEndings[] = {
        "token", "secret", "password", "passwd", "passphrase", "apikey", "accesskey", "secretkey", "privatekey",
        "signature", "credential", "credentials", "sessionid", "deviceid", "devid", "fingerprint", "machineid",
        "hardwareid", "onetimecode", "verificationcode", "signincode", "logincode", "authcode", "authorizationcode",
        "authenticationcode", "confirmationcode", "securitycode", "otpcode", "emailcode", "passcode", "accesscode",
        "mfacode", "smscode", "2facode", "twofactorcode"
    };
    if (endsWith (whole, "authorization"))
        return KeyKind::authorization;
    if (endsWith (whole, "cookie"))
        return KeyKind::wholeLine;
    for (const char* ending : secretEndings)
        if (endsWith (whole, ending))
            return KeyKind::secret;
    for (const char* name : { "pwd", "otp", "totp", "auth", "sig" })
        if (lastWord == name)
            return KeyKind::secret;
    return lastWord == "code" && whole == lastWord ? KeyKind::code : KeyKind::none;
}

bool looksLikeCode (const std::string& s, size_t start, size_t end)
{
    if (end - start < 4 || end - start > 64 || (s[start] == '0' && (s[start + 1] == 'x' || s[start + 1] == 'X')))
        return false;
    for (size_t k = start; k < end; ++k)
        if (! isAlnum (s[k]) && s[k] != '-')
            return false;
    return true;
}

// The user's own home folder wherever it stands, in any letter case.
void Finder::ownHome (const std::string& home)
{
    if (home.size() <= 3)
        return;
    std::string wanted (home.size(), ' ');
    std::transform (home.begin(), home.end(), wanted.begin(), lower);
    for (size_t p = low.find (wanted); p != std::string::npos; p = low.find (wanted, p + 1))
        if (! isWord (at (p + wanted.size())))
        {
            cuts.push_back ({ p, p + wanted.size(), "[home]" });
            ownHomes.push_back ({ p, p + wanted.size() });
        }
}

// A folder of homes ("home", "Users", "homes", "Documents and Settings") on any root, and the
// name after it; a drive letter before it goes too. "~name/" names a home as well.
void Finder::homePaths()
{
    static const char* const folders[] = { "home", "users", "homes", "documents and settings" };
    size_t webUntil = 0; // a web address's path names pages, not folders
    size_t nextOwn = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const char c = s[i];
        if (i >= webUntil && boundaryBefore (i) && (lowAt (i, "http://") || lowAt (i, "https://") || lowAt (i, "ws://") || lowAt (i, "wss://")))
            webUntil = addressEnd (i);
        // The own home's folders are its own: "/tmp/x/home" is not the home of "x".
        while (nextOwn < ownHomes.size() && ownHomes[nextOwn].second <= i)
            ++nextOwn;
        if (i < webUntil || (nextOwn < ownHomes.size() && ownHomes[nextOwn].first <= i))
            continue;
        if (c == '~' && (i == 0 || ! (isKeyChar (s[i - 1]) || s[i - 1] == '/')))
        {
            size_t end = i + 1;
            while (end < n && end - i < 64 && isKeyChar (s[end]))
                ++end;
            if (end > i + 1 && (at (end) == '/' || at (end) == '\\'))
                cuts.push_back ({ i, end, "[home]" });
            continue;
        }
        if (c != '/' && c != '\\')
            continue;
        for (const char* folder : folders)
        {
            const auto length = std::strlen (folder);
            const size_t after = i + 1 + length;
            if (! lowAt (i + 1, folder) || (at (after) != '/' && at (after) != '\\'))
                continue;
            const bool drive = i >= 2 && s[i - 1] == ':' && isAlpha (s[i - 2]) && (i == 2 || ! isAlnum (s[i - 3]));
            const bool windows = drive || c == '\\' || s[after] == '\\';
            size_t end = after + 1;
            while (end < n && end - after < 256 && ! endsName (end, windows))
                ++end;
            if (end > after + 1)
            {
                cuts.push_back ({ drive ? i - 2 : i, end, "[home]" });
                i = end - 1;
            }
            break;
        }
    }
}

// Addresses in their common and rarer legal forms: a quoted local part, a comment before the at
// sign, the less common characters of a local part, an address-literal domain and "localhost".
void Finder::emails()
{
    const auto isLocal = [this] (size_t k)
    {
        const char c = s[k];
        if (isAlnum (c) || isWide (c) || std::strchr ("._%+-!#$*^~", c) != nullptr)
            return true;
        return c == '\'' && k > 0 && isAlnum (s[k - 1]) && isAlnum (at (k + 1)); // o'brien
    };
    for (size_t a = s.find ('@'); a != std::string::npos; a = s.find ('@', a + 1))
    {
        size_t start = a;
        if (a > 0 && s[a - 1] == '"')
        {
            size_t q = a - 1;
            while (q > 0 && a - q < 66 && s[q - 1] != '"' && s[q - 1] != '\n')
                --q;
            if (q == 0 || s[q - 1] != '"' || q == a - 1)
                continue;
            start = q - 1;
        }
        else
        {
            size_t p = a;
            if (p > 0 && s[p - 1] == ')')
            {
                const auto open = s.rfind ('(', p - 1);
                if (open != std::string::npos && p - open < 66)
                    p = open;
            }
            while (p > 0 && a - p < 128 && isLocal (p - 1))
                --p;
            start = p;
        }
        if (start == a || inUserInfo (start))
            continue;
        size_t d = a + 1;
        if (at (d) == '(')
            if (const auto close = s.find (')', d); close != std::string::npos && close - d < 66)
                d = close + 1;
        size_t end = 0;
        if (at (d) == '[')
        {
            size_t e = d + 1;
            while (e < n && e - d < 64 && (isHex (s[e]) || s[e] == '.' || s[e] == ':' || isAlpha (s[e])))
                ++e;
            if (at (e) == ']' && e > d + 1)
                end = e + 1;
        }
        else
        {
            size_t domainEnd = d;
            while (domainEnd < n && domainEnd - d < 255 && isDomain (s[domainEnd]))
                ++domainEnd;
            // The longest domain that is followed by a dot and two letters or more.
            for (size_t dot = domainEnd; dot-- > d + 1;)
                if (s[dot] == '.' && dot + 2 < domainEnd && isTopLetter (s[dot + 1]) && isTopLetter (s[dot + 2]))
                {
                    end = dot + 1;
                    while (end < n && isTopLetter (s[end]))
                        ++end;
                    break;
                }
            if (end == 0 && lowAt (d, "localhost") && ! isDomain (at (d + 9)))
                end = d + 9;
        }
        if (end > 0)
        {
            cuts.push_back ({ start, end, "[email]" });
            a = end - 1;
        }
    }
}

// A scheme word ("Bearer", "Basic", …) followed by blanks and a credential: where the
// credential ends, or 0 when there is none.
size_t Finder::schemeCredentialEnd (size_t word, size_t wordEnd, bool anyScheme) const
{
    if (wordEnd - word > 16 || wordEnd == word)
        return 0;
    for (size_t k = word; k < wordEnd; ++k)
        if (! isAlpha (s[k]))
            return 0;
    if (! anyScheme)
    {
        const auto name = low.substr (word, wordEnd - word);
        if (name != "bearer" && name != "basic" && name != "token" && name != "digest" && name != "negotiate")
            return 0;
    }
    size_t q = wordEnd;
    while (q < n && isBlank (s[q]))
        ++q;
    const size_t token = q;
    q = valueEnd (q);
    return q > token && token > wordEnd ? q : 0;
}

// "key: value", "key = value", "key => value", "key := value": the key's spelling, the blanks
// and quotes around the separator and the quoting of the value may be any.
void Finder::credentialAt (size_t p)
{
    size_t length = 1;
    if ((s[p] == ':' && at (p + 1) == '=') || (s[p] == '=' && at (p + 1) == '>'))
        length = 2;
    else if (s[p] == ':' && at (p + 1) == '/' && at (p + 2) == '/')
        return;
    size_t q = p;
    while (q > 0 && p - q < 8 && (isInlineBlank (s[q - 1]) || isQuote (s[q - 1])))
        --q;
    const size_t keyEnd = q;
    size_t lastWordStart = q;
    while (q > 0 && keyEnd - q < 48)
    {
        if (isKeyChar (s[q - 1]))
            --q;
        else if (s[q - 1] == ' ' && q > 1 && q < keyEnd && isKeyChar (s[q - 2]))
            lastWordStart = lastWordStart == keyEnd ? q : lastWordStart, --q;
        else
            break;
    }
    if (q == keyEnd)
        return;
    if (lastWordStart == keyEnd)
        lastWordStart = q;
    const auto kind = keyKind (normalisedKey (s, q, keyEnd), normalisedKey (s, lastWordStart, keyEnd));
    if (kind == KeyKind::none)
        return;

    size_t v = p + length;
    while (v < n && v - p < 24 && isBlank (s[v]))
        ++v;
    size_t end = v;
    if (v < n && isQuote (s[v]))
    {
        const char quote = s[v];
        for (end = v + 1; end < n && s[end] != quote && s[end] != '\n' && end - v < 4096;)
            ++end;
        ++v;
    }
    else
    {
        // An object, a list, or a mark left by an earlier redaction.
        if (v < n && (s[v] == '{' || s[v] == '['))
            return;
        end = valueEnd (v);
        if (kind == KeyKind::wholeLine)
            while (end < n && s[end] != '\n' && s[end] != '\r')
                ++end;
        else if (const size_t credential = schemeCredentialEnd (v, end, kind == KeyKind::authorization); credential > 0)
            end = credential;
    }
    if (end == v || (kind == KeyKind::code && ! looksLikeCode (s, v, end)))
        return;
    cuts.push_back ({ keyEnd, end, ": [redacted]" });
}

// "<password>…</password>": the element's text.
void Finder::tagAt (size_t close)
{
    size_t q = close;
    while (q > 0 && close - q < 48 && isKeyChar (s[q - 1]))
        --q;
    if (q == close || q == 0 || s[q - 1] != '<' || keyKind (normalisedKey (s, q, close), {}) == KeyKind::none)
        return;
    size_t end = close + 1;
    while (end < n && s[end] != '<' && s[end] != '\n' && end - close < 4096)
        ++end;
    if (end > close + 1)
        cuts.push_back ({ close + 1, end, "[redacted]" });
}

// "/token/<value>" in a path: the segment after a secret's name.
void Finder::pathSegmentAt (size_t slash)
{
    size_t q = slash;
    while (q > 0 && slash - q < 48 && isKeyChar (s[q - 1]))
        --q;
    if (q == slash || q == 0 || s[q - 1] != '/')
        return;
    const auto kind = keyKind (normalisedKey (s, q, slash), {});
    if (kind == KeyKind::none || kind == KeyKind::code)
        return;
    size_t end = slash + 1;
    while (end < n && ! endsValue (end) && s[end] != '/' && s[end] != '?' && s[end] != '#')
        ++end;
    if (end > slash + 1)
        cuts.push_back ({ slash + 1, end, "[redacted]" });
}

// "--password hunter2" on a command line.
void Finder::flagAt (size_t dashes)
{
    size_t keyEnd = dashes + 2;
    while (keyEnd < n && keyEnd - dashes < 48 && isKeyChar (s[keyEnd]))
        ++keyEnd;
    const auto kind = keyKind (normalisedKey (s, dashes + 2, keyEnd), {});
    if (kind == KeyKind::none || kind == KeyKind::code || ! isInlineBlank (at (keyEnd)))
        return;
    size_t v = keyEnd;
    while (v < n && isInlineBlank (s[v]))
        ++v;
    if (v >= n || s[v] == '-')
        return;
    size_t end = v;
    if (isQuote (s[v]))
    {
        while (++end < n && s[end] != s[v] && s[end] != '\n')
        {
        }
        end = std::min (end + 1, n);
    }
    else
        end = valueEnd (v);
    if (end > v)
        cuts.push_back ({ keyEnd, end, " [redacted]" });
}

void Finder::credentials()
{
    for (size_t p = 0; p < n; ++p)
    {
        const char c = s[p];
        if (c == ':' || c == '=')
            credentialAt (p);
        else if (c == '>')
            tagAt (p);
        else if (c == '/')
            pathSegmentAt (p);
        else if (c == '-' && at (p + 1) == '-' && (p == 0 || isBlank (s[p - 1])))
            flagAt (p);
    }
}

// "eyJ…" then two more dot-separated base64url parts: a JSON web token; its end, or 0.
size_t Finder::webTokenEnd (size_t p) const
{
    if (s.compare (p, 3, "eyJ") != 0 || (p > 0 && isBase64Url (s[p - 1])))
        return 0;
    size_t q = p;
    for (int part = 0; part < 3; ++part)
    {
        const size_t start = q;
        while (q < n && isBase64Url (s[q]))
            ++q;
        if (q == start)
            return 0;
        if (part < 2)
        {
            if (q >= n || s[q] != '.')
                return 0;
            ++q;
        }
    }
    return q;
}

// Secrets that need no key before them: a "Bearer" credential, a web token, the device
// fingerprint ("sha256:" and 64 hexadecimal digits) and keys whose makers give them a prefix.
void Finder::bareSecrets()
{
    static const char* const prefixes[] = { "sk_live_", "sk_test_", "rk_live_", "ghp_", "gho_", "ghu_", "ghs_", "github_pat_",
                                            "xoxb-", "xoxp-", "xoxa-", "glpat-", "sbp_", "sb_secret_", "AKIA", "AIza" };
    for (size_t i = 0; i < n; ++i)
    {
        if (! boundaryBefore (i))
            continue;
        if (lowAt (i, "bearer"))
            if (const size_t end = schemeCredentialEnd (i, i + 6, false); end > 0 && ! isWord (at (i + 6)))
            {
                cuts.push_back ({ i + 6, end, " [redacted]" });
                i = end - 1;
                continue;
            }
        if (const size_t end = webTokenEnd (i); end > 0)
        {
            cuts.push_back ({ i, end, "[redacted]" });
            i = end - 1;
            continue;
        }
        if (lowAt (i, "sha256:"))
        {
            size_t end = i + 7;
            while (end < n && isHex (s[end]))
                ++end;
            if (end - i - 7 == 64)
                cuts.push_back ({ i, end, "[redacted]" });
            continue;
        }
        for (const char* prefix : prefixes)
            if (s.compare (i, std::strlen (prefix), prefix) == 0)
            {
                size_t end = i + std::strlen (prefix);
                while (end < n && isBase64Url (s[end]))
                    ++end;
                if (end - i - std::strlen (prefix) >= 12)
                {
                    cuts.push_back ({ i, end, "[redacted]" });
                    i = end - 1;
                }
                break;
            }
    }
}

// Web addresses with a scheme or without one ("//host/…") and bare paths: the user-info before
// the host, and the query and fragment (signed addresses carry their signature and expiry there,
// sign-in answers their tokens).
void Finder::addresses()
{
    const auto opensToken = [this] (size_t p) { return p == 0 || isBlank (s[p - 1]) || std::strchr ("\"'(=,<[`", s[p - 1]) != nullptr; };
    for (size_t i = 0; i < n; ++i)
    {
        size_t host = std::string::npos;
        if (s[i] == ':' && s.compare (i + 1, 2, "//") == 0)
        {
            size_t scheme = i;
            while (scheme > 0 && i - scheme < 16 && (isAlnum (s[scheme - 1]) || std::strchr ("+.-", s[scheme - 1]) != nullptr))
                --scheme;
            if (scheme == i || ! isAlpha (s[scheme]))
                continue;
            host = i + 3;
        }
        else if (s[i] == '/' && at (i + 1) == '/' && opensToken (i) && (isAlnum (at (i + 2)) || isWide (at (i + 2))))
            host = i + 2;
        else if (! (s[i] == '/' && opensToken (i)))
            continue;
        const size_t end = addressEnd (host == std::string::npos ? i : host);
        size_t path = host == std::string::npos ? i + 1 : host;
        if (host != std::string::npos)
        {
            while (path < end && std::strchr ("/?#\\", s[path]) == nullptr)
                ++path;
            const auto userEnd = s.rfind ('@', path == 0 ? 0 : path - 1);
            if (userEnd != std::string::npos && userEnd >= host && userEnd < path)
                cuts.push_back ({ host, userEnd, "[redacted]" });
        }
        size_t question = path;
        while (question < end && s[question] != '?' && s[question] != '#')
            ++question;
        const bool bare = host == std::string::npos;
        if (question + 1 < end && (! bare || question > i + 1))
            cuts.push_back ({ question + 1, end, "[redacted]" });
        i = std::max (i, end == 0 ? 0 : end - 1);
    }
}

std::string assemble (const std::string& original, const RedactionView& view, std::vector<Cut> cuts)
{
    std::sort (cuts.begin(), cuts.end(), [] (const Cut& a, const Cut& b) { return a.start != b.start ? a.start < b.start : a.end > b.end; });
    // Overlapping finds join: the earlier one's mark stands for both.
    std::vector<Cut> joined;
    for (const auto& c : cuts)
    {
        if (c.end <= c.start)
            continue;
        if (! joined.empty() && c.start < joined.back().end)
            joined.back().end = std::max (joined.back().end, c.end);
        else
            joined.push_back (c);
    }
    std::string out;
    out.reserve (original.size());
    size_t copied = 0;
    for (const auto& c : joined)
    {
        const auto [start, end] = view.originalRange (c.start, c.end);
        if (end <= copied)
            continue;
        out.append (original, copied, std::max (start, copied) - copied);
        out += c.mark;
        copied = end;
    }
    out.append (original, copied, std::string::npos);
    return out;
}
} // namespace

juce::String redact (juce::String text)
{
    const std::string original = text.toStdString();
    const auto view = RedactionView::of (original);
    Finder finder (view);
    finder.ownHome (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName().toStdString());
    finder.homePaths();
    finder.emails();
    finder.credentials();
    finder.bareSecrets();
    finder.addresses();
    const auto s = assemble (original, view, std::move (finder.cuts));
    return juce::String::fromUTF8 (s.data(), (int) s.size());
}
} // namespace dusker::diagnostics
