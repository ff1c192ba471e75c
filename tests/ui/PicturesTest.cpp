/*
 * Builds small pictures and bare headers in memory, then checks how their sizes are read and how
 * they end up in the picture caches. The byte helpers feed both the header reader and the files
 * written to a temporary folder. For files, cachedPicture starts the work and finishPictureDecodes
 * must run before the result is looked at; received bytes are looked at straight after
 * cachePictureBytes. The caches are reached by reference and shared between calls, so the tests
 * use separate keys.
 */
#include "TempFolder.h"
#include "ui/toolkit/ImageSize.h"
#include "ui/toolkit/Pictures.h"
#include <climits>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
juce::MemoryBlock encode (juce::ImageFileFormat&& format, int w, int h)
{
    juce::Image image (juce::Image::RGB, w, h, true);
    image.clear ({ 0, 0, w / 2, h }, juce::Colours::teal);
    juce::MemoryOutputStream out;
    EXPECT_TRUE (format.writeImageToStream (image, out));
    return out.getMemoryBlock();
}

// Takes ints so that values such as 0x89 and characters can share one list; each is cut to its low
// byte.
juce::MemoryBlock bytesOf (std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (int v : values)
    {
        const auto b = (juce::uint8) v;
        block.append (&b, 1);
    }
    return block;
}

// Gives 24 bytes: the signature, the IHDR length and name, then both sides with the high byte
// first, so 5000 (0x1388) becomes 00 00 13 88. No pixel data follows, which lets a test claim a
// huge size at no cost.
juce::MemoryBlock pngHeader (juce::uint32 w, juce::uint32 h)
{
    auto block = bytesOf ({ 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R' });
    for (auto v : { w, h })
    {
        const juce::uint8 be[] = { (juce::uint8) (v >> 24), (juce::uint8) (v >> 16), (juce::uint8) (v >> 8), (juce::uint8) v };
        block.append (be, 4);
    }
    return block;
}

// ASSERT_TRUE returns from this helper only, so after a failed write the calling test still runs
// on.
void write (const juce::File& f, const juce::MemoryBlock& data) { ASSERT_TRUE (f.replaceWithData (data.getData(), data.getSize())); }
} // namespace

TEST (Pictures, SizesReadFromHeaders)
{
    struct Case { const char* name; juce::MemoryBlock bytes; bool ok; int w, h; };
    auto jpeg = encode (juce::JPEGImageFormat(), 300, 120);
    // These five bytes stand in for the first three of the JPEG, which puts two extra FF before
    // its original fourth byte.
    auto filled = bytesOf ({ 0xFF, 0xD8, 0xFF, 0xFF, 0xFF });
    filled.append (static_cast<const char*> (jpeg.getData()) + 3, jpeg.getSize() - 3); // FF fill bytes before a marker
    auto truncated = jpeg;
    truncated.setSize (30);
    // PNG sides are read high byte first and 0x80000001 is held at INT_MAX; GIF sides are low byte
    // first, so 0x2C, 0x01 is 0x012C = 300. The zero-side JPEG has a height of 0 and a width of 1,
    // and one zero is enough to refuse it.
    const Case cases[] = {
        { "png", encode (juce::PNGImageFormat(), 33, 17), true, 33, 17 },
        { "png with the top bit set", pngHeader (0x80000001u, 5), true, INT_MAX, 5 },
        { "gif", bytesOf ({ 'G', 'I', 'F', '8', '9', 'a', 0x2C, 0x01, 0x10, 0x00 }), true, 300, 16 },
        { "jpeg", jpeg, true, 300, 120 },
        { "jpeg with fill bytes", filled, true, 300, 120 },
        { "jpeg cut short", truncated, false, 0, 0 },
        { "jpeg segment length below 2", bytesOf ({ 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0, 0, 0, 0 }), false, 0, 0 },
        { "jpeg with a zero side", bytesOf ({ 0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0, 0, 1, 0, 0, 0 }), false, 0, 0 },
        { "three bytes", bytesOf ({ 0x89, 'P', 'N' }), false, 0, 0 },
        { "text", bytesOf ({ 'h', 'e', 'l', 'l', 'o', '!' }), false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto size = readImageSize (c.bytes.getData(), c.bytes.getSize());
        EXPECT_EQ (size.ok, c.ok);
        if (c.ok)
        {
            EXPECT_EQ (size.width, c.w);
            EXPECT_EQ (size.height, c.h);
        }
    }
}

TEST (Pictures, FilesDecodeOffTheMessageThreadOncePerVersion)
{
    testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("cover.png");
    write (file, encode (juce::PNGImageFormat(), 1024, 256));
    auto& map = coverPictureCache();
    int ready = 0;
    // The callback holds ready by reference, so the decode has to be finished before this test
    // returns.
    cachedPicture (map, "kit", file, 512, [&] { ++ready; });
    // The call returns at once; the decode lands on the message thread.
    ASSERT_EQ (map.count ("kit"), 1u);
    EXPECT_TRUE (map["kit"].decoding);
    // Until this runs the entry stays marked as decoding. Then 1024 x 256 held to 512 comes out
    // halved, as 512 x 128.
    finishPictureDecodes();
    EXPECT_EQ (ready, 1);
    EXPECT_FALSE (map["kit"].decoding);
    EXPECT_EQ (map["kit"].image.getWidth(), 512);
    EXPECT_EQ (map["kit"].image.getHeight(), 128);

    // Unchanged: not decoded again. Touched: decoded again.
    cachedPicture (map, "kit", file, 512, [&] { ++ready; });
    EXPECT_FALSE (map["kit"].decoding);
    file.setLastModificationTime (file.getLastModificationTime() + juce::RelativeTime::seconds (5));
    write (file, encode (juce::PNGImageFormat(), 64, 64));
    // The stamp is set by hand so that it differs however quickly the test runs; the later steps
    // move it on to 20 and 30 seconds for the same reason. The new 64 px picture is under the
    // limit of 512 and is not enlarged.
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
    cachedPicture (map, "kit", file, 512, [&] { ++ready; });
    finishPictureDecodes();
    EXPECT_EQ (ready, 2);
    EXPECT_EQ (map["kit"].image.getWidth(), 64);

    // A picture replaced before its decode landed keeps only the newer one.
    write (file, encode (juce::PNGImageFormat(), 40, 40));
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (20));
    cachedPicture (map, "kit", file, 0);
    write (file, encode (juce::PNGImageFormat(), 30, 30));
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (30));
    // No finishPictureDecodes stands between the two requests, so this one arrives while the 40 px
    // version is still pending.
    cachedPicture (map, "kit", file, 0);
    finishPictureDecodes();
    EXPECT_EQ (map["kit"].image.getWidth(), 30);

    // A deleted file removes its entry; an empty key does nothing.
    file.deleteFile();
    cachedPicture (map, "kit", file, 512);
    EXPECT_EQ (map.count ("kit"), 0u);
    cachedPicture (map, "", file, 512);
    EXPECT_EQ (map.count (""), 0u);
}

TEST (Pictures, OversizedOrUnknownPicturesAreNeverDecoded)
{
    testsupport::TempFolder folder;
    struct Case { const char* name; juce::MemoryBlock bytes; };
    auto wideHeader = pngHeader (5000, 5000); // 25 megapixels, within the side limit
    // 20000 x 100 is only 2 million pixels, so its side is what rules it out, while 5000 x 5000 is
    // ruled out by its area.
    const Case cases[] = {
        { "20000 x 100", encode (juce::PNGImageFormat(), 20000, 100) },
        { "more than 16 megapixels", wideHeader },
        { "size unknown", bytesOf ({ 'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c' }) },
    };
    auto& map = pictureCache();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = folder.path().getChildFile (juce::String (c.name).replaceCharacter (' ', '_') + ".png");
        write (file, c.bytes);
        cachedPicture (map, c.name, file, 0);
        finishPictureDecodes();
        // The count is checked before map[...] because indexing a missing key would insert an
        // empty entry and hide its absence. A refused picture still has an entry, with no image
        // and no decode under way.
        ASSERT_EQ (map.count (c.name), 1u);
        EXPECT_FALSE (map[c.name].image.isValid());
        EXPECT_FALSE (map[c.name].decoding);
    }
}

TEST (Pictures, ReceivedBytesAreKeptSmall)
{
    cachePictureBytes ("pack", "v1", encode (juce::JPEGImageFormat(), 1024, 512));
    EXPECT_EQ (cataloguePictureCache()["pack"].image.getWidth(), 512);
    EXPECT_EQ (cataloguePictureCache()["pack"].image.getHeight(), 256);
    EXPECT_EQ (cataloguePictureCache()["pack"].token, "v1");
    cachePictureBytes ("huge", "v1", pngHeader (9000, 10));
    EXPECT_FALSE (cataloguePictureCache()["huge"].image.isValid());
    // An empty block also leaves an entry behind, one without an image.
    cachePictureBytes ("none", "v1", {});
    EXPECT_EQ (cataloguePictureCache().count ("none"), 1u);
    EXPECT_FALSE (cataloguePictureCache()["none"].image.isValid());
}
