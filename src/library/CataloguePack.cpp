/*
 * Converts a catalogue entry to and from JSON, builds one from a local pack's manifest, and turns
 * pictures into small Base64 covers. packToVar leaves out optional fields that hold their
 * defaults, and parsePack starts from those same defaults, so a new field has to be added to both.
 * For covers, the size claimed in the file's header is checked before any pixel is decoded.
 */
#include "library/CataloguePack.h"
#include "library/PictureDecoding.h"

#include "core/OutsideJson.h"
#include "library/VersionStrings.h"

#include <juce_graphics/juce_graphics.h>

#include <limits>

namespace dusker::catalogue
{
namespace
{
constexpr int maxCoverSide = 360;
// Beyond this a picture from outside is refused before it is decoded.
constexpr juce::int64 maxDecodedPixels = 50000000;

// Most significant byte first: 0x01 0x68 gives 1 x 256 + 104 = 360. The caller must have checked
// that the bytes are there; more than four would push the first ones out of the 32 bits.
uint32_t bigEndian (const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}
} // namespace

int listPlace (const juce::var& v)
{
    // Compared and capped as 64 bits before narrowing: 4294967297 would otherwise be cut to 1 and
    // read as first place.
    const auto n = jsonInt64 (v);
    return n < 1 ? 0 : (int) std::min<juce::int64> (n, std::numeric_limits<int>::max());
}

juce::var packToVar (const Pack& e)
{
    // The object is reference counted and belongs to the var that wraps it: the return value here,
    // the property or array element for the nested ones.
    auto* o = new juce::DynamicObject();
    o->setProperty ("packId", e.packId);
    o->setProperty ("name", e.name);
    o->setProperty ("minAppVersion", e.minAppVersion);
    o->setProperty ("version", e.version);
    o->setProperty ("creator", e.creator);
    o->setProperty ("publisher", e.publisher);
    o->setProperty ("description", e.description);
    o->setProperty ("released", e.released);
    o->setProperty ("license", e.license);
    o->setProperty ("bytes", e.bytes);
    o->setProperty ("sha256", e.sha256);
    if (e.cover.isNotEmpty())
        o->setProperty ("cover", e.cover);
    if (e.image.isNotEmpty())
    {
        auto* store = new juce::DynamicObject();
        store->setProperty ("image", e.image);
        o->setProperty ("store", store);
    }
    if (e.collab)
        o->setProperty ("collab", true);
    if (e.featured > 0)
        o->setProperty ("featured", e.featured);
    // Written only when at least one place is listed, so no empty "trend" object appears.
    if (e.trendWeek > 0 || e.trendMonth > 0)
    {
        auto* trend = new juce::DynamicObject();
        if (e.trendWeek > 0)
            trend->setProperty ("week", e.trendWeek);
        if (e.trendMonth > 0)
            trend->setProperty ("month", e.trendMonth);
        o->setProperty ("trend", trend);
    }

    juce::Array<juce::var> kits, sounds;
    for (const auto& k : e.kits)
    {
        auto* kit = new juce::DynamicObject();
        kit->setProperty ("id", k.id);
        kit->setProperty ("name", k.name);
        kit->setProperty ("vibe", k.vibe);
        kit->setProperty ("creator", k.creator);
        kit->setProperty ("genres", toVarArray (k.genres));
        kits.add (kit);
    }
    for (const auto& s : e.sounds)
    {
        auto* sound = new juce::DynamicObject();
        sound->setProperty ("id", s.id);
        sound->setProperty ("name", s.name);
        sound->setProperty ("role", s.role);
        if (s.kind.isNotEmpty())
            sound->setProperty ("kind", s.kind);
        sound->setProperty ("seconds", s.seconds);
        if (s.decayMs > 0.0f)
            sound->setProperty ("decayMs", s.decayMs);
        if (s.loop)
            sound->setProperty ("loop", true);
        sounds.add (sound);
    }
    o->setProperty ("kits", kits);
    o->setProperty ("sounds", sounds);
    return o;
}

bool parsePack (const juce::var& v, Pack& e)
{
    if (! v.isObject())
        return false;
    // Clears what a reused entry held before. A root that is no object leaves the entry untouched,
    // but a missing pack id is noticed after this reset.
    e = {};
    e.packId = v["packId"].toString();
    e.name = v["name"].toString();
    e.minAppVersion = v["minAppVersion"].toString();
    if (e.packId.isEmpty())
        return false;
    e.version = v["version"].toString();
    e.creator = v["creator"].toString();
    e.publisher = v["publisher"].toString();
    e.description = v["description"].toString();
    e.released = v["released"].toString();
    e.license = v["license"].toString();
    e.bytes = jsonInt64 (v["bytes"]);
    e.sha256 = v["sha256"].toString();
    e.cover = v["cover"].toString();
    if (v["store"].isObject())
        e.image = v["store"]["image"].toString();
    e.collab = v["collab"];
    e.featured = listPlace (v["featured"]);
    if (v["trend"].isObject())
    {
        e.trendWeek = listPlace (v["trend"]["week"]);
        e.trendMonth = listPlace (v["trend"]["month"]);
    }
    // getArray gives null for a missing or mistyped list, which then stays empty without failing
    // the pack.
    if (auto* kits = v["kits"].getArray())
        for (const auto& item : *kits)
        {
            Kit k;
            k.id = item["id"].toString();
            k.name = item["name"].toString();
            k.vibe = item["vibe"].toString();
            k.creator = item["creator"].toString();
            k.genres = jsonStrings (item["genres"]);
            // One bad item is dropped by itself and the rest of the list is kept. Repeated ids are
            // not filtered out.
            if (item.isObject() && k.id.isNotEmpty())
                e.kits.push_back (std::move (k));
        }
    if (auto* sounds = v["sounds"].getArray())
        for (const auto& item : *sounds)
        {
            Sound s;
            s.id = item["id"].toString();
            s.name = item["name"].toString();
            s.role = item["role"].toString();
            s.kind = item["kind"].toString();
            s.seconds = item["seconds"];
            s.decayMs = item["decayMs"];
            s.loop = item["loop"];
            if (item.isObject() && s.id.isNotEmpty())
                e.sounds.push_back (std::move (s));
        }
    return true;
}

// Fields the manifest is not asked for, such as the cover, the list places and minAppVersion, keep
// their defaults. The braced rows below fill Kit and Sound by position, so reordering those
// members would misplace values.
Pack fromManifest (const PackManifest& m, juce::int64 bytes, const juce::String& sha256)
{
    Pack e;
    e.packId = m.packId;
    e.name = m.packName;
    e.version = m.version;
    e.creator = m.creator;
    e.publisher = m.publisher;
    e.description = m.description;
    e.released = m.released;
    e.license = m.license;
    e.bytes = bytes;
    e.sha256 = sha256;
    // A kit without a creator of its own is credited to the pack's creator.
    for (const auto& k : m.kits)
        e.kits.push_back ({ k.id, k.name, k.vibeTag, k.creator.isNotEmpty() ? k.creator : m.creator, k.genres });
    // The length is limited while still a double, since converting a value outside float's range
    // is undefined; a negative length becomes 0.
    for (const auto& s : m.samples)
        e.sounds.push_back ({ s.id, s.name, s.role, s.kind,
                              (float) juce::jlimit (0.0, (double) std::numeric_limits<float>::max(), s.lengthSeconds),
                              s.decayMs, s.loop });
    return e;
}

bool pictureHeaderSize (const juce::MemoryBlock& picture, int& width, int& height)
{
    const auto* p = static_cast<const uint8_t*> (picture.getData());
    const size_t n = picture.getSize();
    static const uint8_t pngMagic[8] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    // The signature takes 8 bytes and the first chunk's length and type 4 each, so the width
    // starts at 16 and the height at 20.
    if (n >= 24 && std::equal (pngMagic, pngMagic + 8, p) && std::equal (p + 12, p + 16, "IHDR"))
    {
        // An unsigned size above the int range would turn negative in the cast, so it is capped
        // first.
        width = (int) std::min<uint32_t> (bigEndian (p + 16, 4), (uint32_t) std::numeric_limits<int>::max());
        height = (int) std::min<uint32_t> (bigEndian (p + 20, 4), (uint32_t) std::numeric_limits<int>::max());
        return true;
    }
    if (n >= 10 && (std::equal (p, p + 6, "GIF87a") || std::equal (p, p + 6, "GIF89a")))
    {
        // GIF stores its sizes low byte first: 0x68 0x01 gives 104 + 256 = 360.
        width = p[6] | p[7] << 8;
        height = p[8] | p[9] << 8;
        return true;
    }
    if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8)
    {
        // Walks the segments that follow the two-byte start marker until a frame header gives the
        // size.
        size_t at = 2;
        while (at + 4 <= n && p[at] == 0xFF)
        {
            const uint8_t marker = p[at + 1];
            if (marker == 0xFF) // fill byte
            {
                ++at;
                continue;
            }
            const auto length = (size_t) bigEndian (p + at + 2, 2);
            // The frame headers lie in C0 to CF, but C4 (Huffman tables), C8 (reserved) and CC
            // (arithmetic coding) carry no size.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame && at + 9 <= n)
            {
                // Marker, length and one precision byte come first, and the height is stored
                // before the width.
                height = (int) bigEndian (p + at + 5, 2);
                width = (int) bigEndian (p + at + 7, 2);
                return true;
            }
            // The length counts its own two bytes, so a smaller one is malformed. A length of 16
            // at offset 2 leads to the next marker at 2 + 2 + 16 = 20.
            if (length < 2)
                return false;
            at += 2 + length;
        }
    }
    return false;
}

juce::String coverText (const juce::MemoryBlock& picture)
{
    int width = 0, height = 0;
    // A tiny file can claim enormous sides, so the header is judged before decoding allocates
    // pixels. The product is taken in 64 bits, where even two int maximums fit.
    if (picture.isEmpty() || ! pictureHeaderSize (picture, width, height) || width < 1 || height < 1
        || (juce::int64) width * height > maxDecodedPixels)
        return {};
    auto image = decodePicture (picture.getData(), picture.getSize(), maxDecodedPixels);
    if (! image.isValid())
        return {};

    // Pictures are only shrunk, keeping their proportions: 1200 x 800 is scaled by 0.3 to 360 x
    // 240. The lower bound of 1 matters for thin strips: 5000 x 2 would round to a height of 0.
    const int longer = std::max (image.getWidth(), image.getHeight());
    if (longer > maxCoverSide)
    {
        const double scale = (double) maxCoverSide / longer;
        image = image.rescaled (std::max (1, juce::roundToInt (image.getWidth() * scale)),
                                std::max (1, juce::roundToInt (image.getHeight() * scale)),
                                juce::Graphics::highResamplingQuality);
    }
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (0.82f);
    juce::MemoryOutputStream out;
    if (! jpeg.writeImageToStream (image, out))
        return {};
    return juce::Base64::toBase64 (out.getData(), out.getDataSize());
}

juce::MemoryBlock coverBytes (const Pack& entry)
{
    if (entry.cover.isEmpty())
        return {};
    // Bytes decoded before an invalid character stay in the stream and are dropped with it.
    juce::MemoryOutputStream out;
    if (! juce::Base64::convertFromBase64 (out, entry.cover))
        return {};
    return out.getMemoryBlock();
}
} // namespace dusker::catalogue
