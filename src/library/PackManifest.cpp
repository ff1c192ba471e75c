/*
 * Translates between the manifest's JSON tree and the plain structs, in both directions. Parsing
 * takes the pack texts first and then turns each array element into a sample or kit, giving up on
 * the first one without an id; writing mirrors this and leaves out optional values that are not
 * set. The key names are the contract between the two directions, so a key changed in a reader
 * must change in its writer too.
 */
#include "library/PackManifest.h"

#include "core/OutsideJson.h"
#include "library/VersionStrings.h"


namespace dusker
{
namespace
{
// A missing key gives an empty text, not an error. The byte range is taken as it stands, since
// only PackFile::open knows the payload size to check it against.
PackSample readSample (const juce::var& v)
{
    PackSample s;
    s.id = v["id"].toString();
    s.role = v["role"].toString();
    s.name = v["name"].toString();
    s.offset = jsonInt64 (v["offset"]);
    s.size = jsonInt64 (v["size"]);
    s.sha256 = v["sha256"].toString();
    s.lengthSeconds = jsonDouble (v["lengthSeconds"]);
    s.sampleRate = jsonDouble (v["sampleRate"]);
    s.kind = v["kind"].toString();
    // Without a kind these details keep their defaults even if the JSON holds them; sampleToVar
    // writes them under the same condition.
    if (s.kind.isNotEmpty())
    {
        s.conf = jsonFloat (v["conf"], 0.0f, 1.0f);
        s.loop = v["loop"];
        s.bpm = jsonDouble (v["bpm"]);
        s.decayMs = jsonFloat (v["decayMs"]);
        s.pitchHz = jsonFloat (v["pitchHz"]);
    }
    s.group = v["group"].toString();
    // The limits correspond to factors of about 0.001 and 3.98.
    s.gainDb = jsonFloat (v["gainDb"], -60.0f, 12.0f);
    return s;
}

PackKit readKit (const juce::var& v)
{
    PackKit k;
    k.id = v["id"].toString();
    k.name = v["name"].toString();
    k.vibeTag = v["vibeTag"].toString();
    k.meta = v["meta"].toString();
    k.swatches = jsonStrings (v["swatches"]);
    k.genres = jsonStrings (v["genres"]);
    k.creator = v["creator"].toString();
    // If the value is not an object, the map stays empty. Keys ignore case, so "Kick": "a"
    // followed by "kick": "b" leaves one entry with the value "b".
    if (auto* roles = v["samplesByRole"].getDynamicObject())
        for (const auto& member : roles->getProperties())
            k.samplesByRole.set (member.name.toString(), member.value.toString());
    return k;
}

juce::var sampleToVar (const PackSample& s)
{
    // The object is reference counted and the returned var holds it, so nothing here deletes it.
    auto* o = new juce::DynamicObject();
    o->setProperty ("id", s.id);
    o->setProperty ("role", s.role);
    o->setProperty ("name", s.name);
    o->setProperty ("offset", s.offset);
    o->setProperty ("size", s.size);
    o->setProperty ("sha256", s.sha256);
    o->setProperty ("lengthSeconds", s.lengthSeconds);
    o->setProperty ("sampleRate", s.sampleRate);
    if (s.kind.isNotEmpty())
    {
        o->setProperty ("kind", s.kind);
        // The confidence is written even when it is 0, whereas the values below appear only when
        // they are set: a bpm of 0 leaves no key.
        o->setProperty ("conf", s.conf);
        if (s.loop)
            o->setProperty ("loop", true);
        if (s.bpm > 0.0)
            o->setProperty ("bpm", s.bpm);
        if (s.decayMs > 0.0f)
            o->setProperty ("decayMs", s.decayMs);
        if (s.pitchHz > 0.0f)
            o->setProperty ("pitchHz", s.pitchHz);
    }
    if (s.group.isNotEmpty())
        o->setProperty ("group", s.group);
    // A gain of 0 dB changes nothing, and loadSample skips it as well.
    if (s.gainDb != 0.0f)
        o->setProperty ("gainDb", s.gainDb);
    return o;
}

juce::var kitToVar (const PackKit& k)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("id", k.id);
    o->setProperty ("name", k.name);
    o->setProperty ("vibeTag", k.vibeTag);
    o->setProperty ("meta", k.meta);
    o->setProperty ("swatches", toVarArray (k.swatches));
    o->setProperty ("genres", toVarArray (k.genres));
    if (k.creator.isNotEmpty())
        o->setProperty ("creator", k.creator);
    // Keys and values are parallel lists joined by index. A kit without roles still gets an empty
    // object.
    auto* roles = new juce::DynamicObject();
    for (int i = 0; i < k.samplesByRole.size(); ++i)
        roles->setProperty (k.samplesByRole.getAllKeys()[i], k.samplesByRole.getAllValues()[i]);
    o->setProperty ("samplesByRole", roles);
    return o;
}
} // namespace

const PackSample* PackManifest::findSample (const juce::String& sampleId) const
{
    // The match is case-sensitive. The pointer refers into samples and must not be kept across a
    // change to that vector.
    for (const auto& s : samples)
        if (s.id == sampleId)
            return &s;
    return nullptr;
}

bool parseManifest (const juce::var& value, PackManifest& manifest)
{
    if (! value.isObject())
        return false;
    // Clearing first keeps values of an earlier parse from surviving. A failure further down
    // leaves the manifest partly filled, so callers should use it only on success, as
    // PackFile::open does with its local copy.
    manifest = {};
    manifest.packId = value["packId"].toString();
    manifest.packName = value["packName"].toString();
    if (manifest.packId.isEmpty())
        return false;
    manifest.version = value["version"].toString();
    manifest.creator = value["creator"].toString();
    manifest.publisher = value["publisher"].toString();
    manifest.description = value["description"].toString();
    manifest.released = value["released"].toString();
    manifest.license = value["license"].toString();

    // A missing list, or one that is not an array, counts as empty, but a single bad element
    // refuses the whole manifest.
    if (auto* samples = value["samples"].getArray())
        for (const auto& item : *samples)
        {
            if (! item.isObject())
                return false;
            auto s = readSample (item);
            if (s.id.isEmpty())
                return false;
            manifest.samples.push_back (std::move (s));
        }

    if (auto* kits = value["kits"].getArray())
        for (const auto& item : *kits)
        {
            if (! item.isObject())
                return false;
            auto k = readKit (item);
            if (k.id.isEmpty())
                return false;
            manifest.kits.push_back (std::move (k));
        }
    return true;
}

juce::var manifestToVar (const PackManifest& m)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("packId", m.packId);
    o->setProperty ("packName", m.packName);
    // Only these texts may be left out; the id is written above in any case because parseManifest
    // refuses a manifest without one.
    const std::pair<const char*, const juce::String*> texts[] = {
        { "version", &m.version }, { "creator", &m.creator }, { "publisher", &m.publisher },
        { "description", &m.description }, { "released", &m.released }, { "license", &m.license },
    };
    for (const auto& [key, text] : texts)
        if (text->isNotEmpty())
            o->setProperty (key, *text);

    juce::Array<juce::var> samples, kits;
    for (const auto& s : m.samples)
        samples.add (sampleToVar (s));
    for (const auto& k : m.kits)
        kits.add (kitToVar (k));
    // Both arrays are written even when they are empty.
    o->setProperty ("samples", samples);
    o->setProperty ("kits", kits);
    return o;
}
} // namespace dusker
