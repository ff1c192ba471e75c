/*
 * Turns a Manifest into JSON text and back, and holds the rules for ids, member paths and file
 * names. Writing takes the fields as they are and leaves out optional ones that are empty. Reading
 * runs from readPackFolder through parseManifestText to readManifest, which puts ids and paths
 * through those rules, skips single rows that fail them and refuses the whole when the format,
 * version, id or list of takes does not hold up.
 */
#include "export/TakePackManifest.h"
#include "core/OutsideJson.h"
#include "core/OutsideNames.h"
#include "core/Utf8Check.h"
#include <cmath>

namespace dusker::takepack
{
namespace
{
const juce::String idAlphabet ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_");
constexpr int maxNesting = 32;

juce::String shortText (const juce::var& v)
{
    // The cut at 80 characters can leave a space at the end, which the second trim removes.
    return v.toString().trim().substring (0, maxTextLength).trim();
}

} // namespace

juce::String safeId (const juce::String& text)
{
    const auto id = text.trim();
    // 64 characters still pass and 65 do not. Dots and slashes are outside the alphabet, so
    // "kick_01" stays and "kick.01" gives an empty id.
    return id.isNotEmpty() && id.length() <= 64 && id.containsOnly (idAlphabet) ? id : juce::String();
}

juce::String safeMemberPath (const juce::String& text)
{
    // Backslashes are turned first, so both separators meet the same tests. "Tolva\takes//01.ds9"
    // becomes "Tolva/takes/01.ds9", while "Tolva/../x", "/x" and "C:/x" give an empty path.
    const auto path = text.replaceCharacter ('\\', '/').trim();
    if (path.isEmpty() || path.startsWithChar ('/') || path.containsChar (':'))
        return {};
    juce::StringArray kept;
    for (const auto& segment : juce::StringArray::fromTokens (path, "/", {}))
    {
        if (segment.trim().isEmpty())
            continue;
        // Refuses the whole path instead of dropping the segment, since removing ".." would name a
        // different file.
        if (segment.startsWithChar ('.'))
            return {};
        kept.add (segment);
    }
    return kept.joinIntoString ("/");
}

juce::File memberFile (const juce::File& folder, const juce::String& safePath)
{
    return outside::fileInside (folder, safePath);
}

juce::String safeFileName (const juce::String& text)
{
    juce::String kept;
    const auto shown = outside::showableText (text);
    for (auto p = shown.getCharPointer(); ! p.isEmpty(); ++p)
        if (juce::String ("/\\:*?\"<>|").indexOfChar (*p) < 0)
            kept << juce::String::charToString (*p);
    auto name = outside::withinBytes (kept.trim().substring (0, maxTextLength), outside::maxStemBytes).trim();
    // A leading dot would make isJunkMember match the name, and zipFolder would then leave the
    // file out. "Kick/Snare: 1" gives "KickSnare 1", and "..." falls back to "Take pack".
    while (name.startsWithChar ('.'))
        name = name.substring (1);
    return name.isEmpty() ? juce::String ("Take pack") : name;
}

bool isJunkMember (const juce::String& memberPath)
{
    // Without a slash the whole path counts as the last segment, so a bare ".DS_Store" is caught
    // as well.
    const auto last = memberPath.fromLastOccurrenceOf ("/", false, false);
    return memberPath.startsWith ("__MACOSX/") || memberPath.contains ("/__MACOSX/") || last.startsWithChar ('.');
}

juce::var writeManifest (const Manifest& m)
{
    // A bare pointer until the return wraps it in a reference-counting var, so an early return in
    // between would leak it.
    auto* root = new juce::DynamicObject();
    root->setProperty ("format", "tolva.takepack");
    root->setProperty ("version", 1);
    root->setProperty ("id", m.id);
    root->setProperty ("name", m.name);
    if (m.by.isNotEmpty())
        root->setProperty ("by", m.by);
    root->setProperty ("made", m.made.toISO8601 (true));
    if (m.cover.isNotEmpty())
        root->setProperty ("cover", m.cover);
    juce::Array<juce::var> takes;
    for (const auto& t : m.takes)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("name", t.name);
        o->setProperty ("state", t.state);
        if (t.audio.isNotEmpty())
            o->setProperty ("audio", t.audio);
        if (t.midi.isNotEmpty())
            o->setProperty ("midi", t.midi);
        if (t.bpm > 0.0)
            o->setProperty ("bpm", t.bpm);
        o->setProperty ("bars", t.bars);
        takes.add (juce::var (o));
    }
    root->setProperty ("takes", takes);
    if (! m.sounds.empty())
    {
        juce::Array<juce::var> sounds;
        for (const auto& s : m.sounds)
        {
            auto* o = new juce::DynamicObject();
            o->setProperty ("id", s.id);
            o->setProperty ("file", s.file);
            if (s.name.isNotEmpty())
                o->setProperty ("name", s.name);
            sounds.add (juce::var (o));
        }
        root->setProperty ("sounds", sounds);
    }
    return juce::var (root);
}

juce::String manifestText (const Manifest& manifest)
{
    // Existing "\r\n" is reduced to "\n" first; otherwise the second step would turn it into
    // "\r\r\n".
    return juce::JSON::toString (writeManifest (manifest), false, 15).replace ("\r\n", "\n").replace ("\n", "\r\n");
}

bool readManifest (const juce::var& json, Manifest& out)
{
    if (! json.isObject() || ! json["format"].isString() || json["format"].toString() != "tolva.takepack")
        return false;
    const auto& version = json["version"];
    // The type is tested first because the text "1" and the value true would also convert to 1.0.
    if (! (version.isInt() || version.isInt64() || version.isDouble()) || (double) version != 1.0)
        return false;
    Manifest m;
    m.id = safeId (json["id"].toString());
    if (m.id.isEmpty())
        return false;
    m.name = shortText (json["name"]);
    if (m.name.isEmpty())
        m.name = "Take pack";
    m.by = json.hasProperty ("by") ? shortText (json["by"]) : juce::String();
    m.made = json.hasProperty ("made") ? juce::Time::fromISO8601 (json["made"].toString()) : juce::Time();
    m.cover = json.hasProperty ("cover") ? safeMemberPath (json["cover"].toString()) : juce::String();
    if (const auto* takes = json["takes"].getArray())
        for (const auto& item : *takes)
        {
            // Counts accepted rows, so skipped ones do not use up the 256.
            if ((int) m.takes.size() >= maxTakes)
                break;
            PackTake t;
            t.state = safeMemberPath (item["state"].toString());
            if (! item.isObject() || t.state.isEmpty())
                continue;
            t.name = shortText (item["name"]);
            t.audio = safeMemberPath (item["audio"].toString());
            t.midi = safeMemberPath (item["midi"].toString());
            const double bpm = item.hasProperty ("bpm") ? jsonDouble (item["bpm"]) : 0.0;
            // A value that is not finite becomes 0, which means unknown; 1200 becomes 999 and -5
            // becomes 0.
            t.bpm = std::isfinite (bpm) ? juce::jlimit (0.0, 999.0, bpm) : 0.0;
            // Clamped in 64 bits before the cast: 4294967297 ends as 8, where a plain cast to int
            // would give 1.
            t.bars = item.hasProperty ("bars") ? (int) juce::jlimit<juce::int64> (1, 8, jsonInt64 (item["bars"])) : 1;
            m.takes.push_back (t);
        }
    if (m.takes.empty())
        return false;
    if (const auto* sounds = json["sounds"].getArray())
        for (const auto& item : *sounds)
        {
            PackSound s;
            s.id = safeId (item["id"].toString());
            s.file = safeMemberPath (item["file"].toString());
            if (! item.isObject() || s.id.isEmpty() || s.file.isEmpty())
                continue;
            s.name = shortText (item["name"]);
            m.sounds.push_back (s);
        }
    out = std::move (m);
    return true;
}

bool parseManifestText (const juce::String& text, Manifest& manifest)
{
    juce::var json;
    return parseOutsideJson (text, maxNesting, json) && readManifest (json, manifest);
}

bool readPackFolder (const juce::File& folder, Manifest& manifest)
{
    const auto text = utf8::readTextFile (folder.getChildFile (manifestMember), maxManifestBytes);
    return text.has_value() && parseManifestText (*text, manifest);
}
} // namespace dusker::takepack
