/*
 * Tests how a catalogue entry is written to JSON, read back, built from a pack manifest and given
 * a cover picture. Entries pass through packToVar and parsePack, with leniency expected on reading
 * and empty optional values left out on writing. Covers travel as text inside the entry, so they
 * are limited in size, and picture dimensions are read from the header before decoding. The
 * pictures are generated in memory, so no test files are needed.
 */
#include "library/CataloguePack.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

using namespace dusker;

namespace
{
juce::MemoryBlock pngOf (int w, int h)
{
    juce::Image image (juce::Image::RGB, w, h, true);
    image.clear (image.getBounds(), juce::Colours::orange);
    juce::PNGImageFormat png;
    juce::MemoryOutputStream out;
    png.writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// Gives the optional fields values other than their defaults, since a default could be left out of
// the JSON and still compare equal.
catalogue::Pack fullEntry()
{
    catalogue::Pack e;
    e.packId = "pack.one";
    e.name = "One";
    e.version = "1.1";
    e.creator = "c";
    e.publisher = "p";
    e.description = "d";
    e.released = "2026-01-02";
    e.license = "CC0";
    e.collab = true;
    e.featured = 2;
    e.trendWeek = 3;
    e.trendMonth = 4;
    e.minAppVersion = "0.0.11 beta 14";
    // Larger than 4294967295, so a size squeezed through 32 bits would not survive the round trip.
    e.bytes = 5000000000LL;
    // Two characters repeated 32 times give 64 hex digits, the length of a SHA-256 hash.
    e.sha256 = juce::String::repeatedString ("0f", 32);
    e.cover = "AAAA";
    e.kits = { { "k1", "Kit", "warm", "me", { "boomBap" } } };
    e.sounds = { { "s1", "Kick", "kick", "kick", 0.5f, 120.0f, true }, { "s2", "Hat", "closedHat", {}, 0.1f, 0.0f, false } };
    return e;
}

void expectEqual (const catalogue::Pack& a, const catalogue::Pack& b)
{
    // Equality here means equal JSON text, so it covers exactly the fields that packToVar writes.
    EXPECT_EQ (juce::JSON::toString (catalogue::packToVar (a)), juce::JSON::toString (catalogue::packToVar (b)));
}
} // namespace

TEST (CataloguePack, RoundTripsThroughJson)
{
    const auto e = fullEntry();
    catalogue::Pack back;
    // Going through text, not just the var, also tests how numbers and nested lists survive
    // printing and parsing.
    ASSERT_TRUE (catalogue::parsePack (juce::JSON::parse (juce::JSON::toString (catalogue::packToVar (e))), back));
    expectEqual (e, back);
    EXPECT_EQ (back.bytes, 5000000000LL);
    EXPECT_EQ (back.trendMonth, 4);
    ASSERT_EQ (back.sounds.size(), 2u);
    EXPECT_TRUE (back.sounds[0].loop);
    EXPECT_FLOAT_EQ (back.sounds[0].decayMs, 120.0f);
    EXPECT_EQ (back.kits[0].genres, juce::StringArray ({ "boomBap" }));

    // An empty entry shows which keys are optional: the first group is left out when unset, the
    // second is written even with empty values.
    const auto plain = catalogue::packToVar (catalogue::Pack {});
    for (auto* key : { "cover", "collab", "featured", "trend" })
        EXPECT_FALSE (plain.getDynamicObject()->hasProperty (key)) << key;
    for (auto* key : { "bytes", "sha256", "kits", "sounds", "minAppVersion" })
        EXPECT_TRUE (plain.getDynamicObject()->hasProperty (key)) << key;
}

TEST (CataloguePack, ReadsLeniently)
{
    catalogue::Pack e;
    // Only two things make an entry unreadable here: a top level that is not an object, and a
    // missing packId.
    EXPECT_FALSE (catalogue::parsePack (juce::JSON::parse ("[1]"), e));
    EXPECT_FALSE (catalogue::parsePack (juce::JSON::parse (R"({"name":"x"})"), e));
    // Numbers given as strings are accepted, and list items without an id or of the wrong type are
    // skipped one by one. Of three kits only "k" remains, of two sounds only "s".
    ASSERT_TRUE (catalogue::parsePack (juce::JSON::parse (R"({"packId":"p","featured":-3,"trend":{"week":2},"bytes":"1234",
        "kits":[{"name":"no id"},7,{"id":"k"}],"sounds":[{"id":"s","seconds":"0.25"},{"name":"x"}]})"), e));
    // A negative rank is read as 0, which counts as not featured, so the key is missing when the
    // entry is written again below.
    EXPECT_EQ (e.featured, 0);
    EXPECT_EQ (e.trendWeek, 2);
    EXPECT_EQ (e.trendMonth, 0);
    EXPECT_EQ (e.bytes, 1234);
    ASSERT_EQ (e.kits.size(), 1u);
    EXPECT_EQ (e.kits[0].id, "k");
    ASSERT_EQ (e.sounds.size(), 1u);
    EXPECT_FLOAT_EQ (e.sounds[0].seconds, 0.25f);
    const auto back = catalogue::packToVar (e);
    EXPECT_FALSE (back.getDynamicObject()->hasProperty ("featured"));
    // The trend object is written because the week is 2; the month is 0 and is left out inside it.
    EXPECT_TRUE (back["trend"].getDynamicObject()->hasProperty ("week"));
    EXPECT_FALSE (back["trend"].getDynamicObject()->hasProperty ("month"));
}

TEST (CataloguePack, MadeFromAManifest)
{
    PackManifest m;
    m.packId = "pack.m";
    m.packName = "Manifest";
    m.creator = "maker";
    m.license = "CC0";
    PackKit k;
    k.id = "k";
    k.vibeTag = "dusty";
    k.genres = { "lofi" };
    // The first kit names no creator and gets the pack's "maker"; the copy sets its own, which
    // must win.
    PackKit own = k;
    own.id = "k2";
    own.creator = "other";
    m.kits = { k, own };
    PackSample s;
    s.id = "s";
    s.role = "snare";
    s.kind = "snare";
    s.lengthSeconds = 0.75;
    s.decayMs = 300;
    s.loop = true;
    m.samples = { s };
    const auto e = catalogue::fromManifest (m, 999, "abc");
    EXPECT_EQ (e.name, "Manifest");
    EXPECT_EQ (e.bytes, 999);
    EXPECT_EQ (e.sha256, "abc");
    EXPECT_EQ (e.kits[0].vibe, "dusty");
    EXPECT_EQ (e.kits[0].creator, "maker");
    EXPECT_EQ (e.kits[1].creator, "other");
    EXPECT_FLOAT_EQ (e.sounds[0].seconds, 0.75f);
    EXPECT_TRUE (e.sounds[0].loop);
    EXPECT_EQ (e.featured, 0);
}

TEST (CataloguePack, CoversAreSmallJpegs)
{
    struct Case { const char* name; juce::MemoryBlock picture; int w, h; };
    // The longer side is limited to 360 with the proportions kept: 720 x 360 is halved, and 100 x
    // 1000 is scaled by 0.36 to 36 x 360. Smaller pictures are not enlarged.
    const Case cases[] = {
        { "wide picture is scaled", pngOf (720, 360), 360, 180 },
        { "small picture keeps its size", pngOf (200, 100), 200, 100 },
        { "tall picture", pngOf (100, 1000), 36, 360 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        catalogue::Pack e;
        e.cover = catalogue::coverText (c.picture);
        ASSERT_TRUE (e.cover.isNotEmpty());
        const auto bytes = catalogue::coverBytes (e);
        // Asserted first because the next check reads a byte, which an empty block does not have.
        ASSERT_GT (bytes.getSize(), 2u);
        EXPECT_EQ ((uint8_t) bytes[0], 0xFF); // a JPEG
        const auto image = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
        EXPECT_EQ (image.getWidth(), c.w);
        EXPECT_EQ (image.getHeight(), c.h);
    }
    // Bytes that are no picture, or no bytes, give an empty text, so an entry simply ends up
    // without a cover.
    EXPECT_TRUE (catalogue::coverText (juce::MemoryBlock ("not a picture", 13)).isEmpty());
    EXPECT_TRUE (catalogue::coverText ({}).isEmpty());

    catalogue::Pack bad;
    bad.cover = "AB$D";
    // Text that cannot be decoded gives an empty block, not a partly decoded one.
    EXPECT_EQ (catalogue::coverBytes (bad).getSize(), 0u);
}

TEST (CataloguePack, PictureSizesComeFromHeaders)
{
    int w = 0, h = 0;
    ASSERT_TRUE (catalogue::pictureHeaderSize (pngOf (33, 17), w, h));
    EXPECT_EQ (w, 33);
    EXPECT_EQ (h, 17);

    juce::Image image (juce::Image::RGB, 40, 30, true);
    juce::JPEGImageFormat jpeg;
    juce::MemoryOutputStream out;
    jpeg.writeImageToStream (image, out);
    // w and h still hold 33 and 17 from the PNG, so the JPEG branch has to overwrite both.
    ASSERT_TRUE (catalogue::pictureHeaderSize (out.getMemoryBlock(), w, h));
    EXPECT_EQ (w, 40);
    EXPECT_EQ (h, 30);

    // A header claiming a huge picture is refused before any decoding.
    auto huge = pngOf (10, 10);
    // In a PNG the 8-byte signature and the first chunk's length and type come before the width,
    // so it starts at byte 16 and the height at byte 20, both with the highest byte first.
    auto* p = static_cast<uint8_t*> (huge.getData());
    p[16] = 0x00; p[17] = 0x01; p[18] = 0x00; p[19] = 0x00; // 65536 wide
    p[20] = 0x00; p[21] = 0x01; p[22] = 0x00; p[23] = 0x00; // 65536 high
    EXPECT_TRUE (catalogue::coverText (huge).isEmpty());
    // Six bytes that begin like a JPEG but end before any frame size must give false.
    EXPECT_FALSE (catalogue::pictureHeaderSize (juce::MemoryBlock ("\xFF\xD8\xFF\x01\x00\x00", 6), w, h));
}
