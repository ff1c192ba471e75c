/*
 * Feeds decodePicture with PNG and JPEG bytes made on the spot and checks that good pictures come
 * back with the right size and colours while damaged ones give an invalid image. The damaged
 * inputs are derived from the good ones by changing a byte or cutting the end off. A second test
 * pins the pixel limit to its exact edge for both formats.
 */
#include <gtest/gtest.h>
#include "library/PictureDecoding.h"

using namespace dusker;

namespace
{
// Draws a 40 by 30 picture, red on the left half and blue on the right, so that a swapped colour
// order or a mirrored image is noticed.
juce::MemoryBlock encoded (juce::ImageFileFormat& format)
{
    juce::Image image (juce::Image::ARGB, 40, 30, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::red);
    g.setColour (juce::Colours::blue);
    g.fillRect (20, 0, 20, 30);
    juce::MemoryOutputStream out;
    format.writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// Takes the block by value, so the good picture stays intact for the other cases. The index must
// lie inside the block.
juce::MemoryBlock damaged (juce::MemoryBlock bytes, size_t at, juce::uint8 value)
{
    static_cast<juce::uint8*> (bytes.getData())[at] = value;
    return bytes;
}

juce::MemoryBlock cut (const juce::MemoryBlock& bytes, size_t length)
{
    return juce::MemoryBlock (bytes.getData(), length);
}
} // namespace

TEST (PictureDecoding, DecodesGoodPicturesAndRefusesDamagedOnes)
{
    juce::PNGImageFormat pngFormat;
    juce::JPEGImageFormat jpegFormat;
    const auto png = encoded (pngFormat);
    const auto jpeg = encoded (jpegFormat);

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool readable;
    };
    // In a PNG the 8 signature bytes are followed by the header chunk: 4 bytes of length, 4 of
    // type and 13 of data. That makes 29, so index 29 is the first byte of the header's checksum.
    const Case cases[] = {
        { "PNG", png, true },
        { "JPEG", jpeg, true },
        { "PNG header checksum broken", damaged (png, 29, 0x00), false },
        { "PNG cut inside its data", cut (png, png.getSize() / 2), false },
        { "PNG with only its signature", cut (png, 8), false },
        { "JPEG cut after its start", cut (jpeg, 4), false },
        { "JPEG start then noise", juce::MemoryBlock ("\xff\xd8\xff\xc0\x00\x11\x08\x00\x00\x00\x00\x03", 12), false },
        { "no picture at all", juce::MemoryBlock ("not a picture", 13), false },
        { "nothing", juce::MemoryBlock(), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The limit of 1048576 pixels is far above the 1200 of the test picture, so no case here
        // fails for its size.
        const auto image = decodePicture (c.bytes.getData(), c.bytes.getSize(), 1 << 20);
        ASSERT_EQ (image.isValid(), c.readable);
        if (! c.readable)
            continue;
        EXPECT_EQ (image.getWidth(), 40);
        EXPECT_EQ (image.getHeight(), 30);
        // JPEG is lossy, so colours are compared with thresholds, at x 5 and 35, well away from
        // the edge at x 20.
        EXPECT_GT (image.getPixelAt (5, 15).getRed(), 200);
        EXPECT_GT (image.getPixelAt (35, 15).getBlue(), 200);
        EXPECT_LT (image.getPixelAt (35, 15).getRed(), 60);
    }
}

// The picture has 40 * 30 = 1200 pixels: a limit of 1200 still admits it and 1199 does not, so the
// limit is inclusive.
TEST (PictureDecoding, PicturesAboveThePixelLimitAreNotDecoded)
{
    juce::PNGImageFormat pngFormat;
    juce::JPEGImageFormat jpegFormat;
    for (auto* format : std::initializer_list<juce::ImageFileFormat*> { &pngFormat, &jpegFormat })
    {
        SCOPED_TRACE (format->getFormatName());
        const auto bytes = encoded (*format);
        EXPECT_TRUE (decodePicture (bytes.getData(), bytes.getSize(), 1200).isValid());
        EXPECT_FALSE (decodePicture (bytes.getData(), bytes.getSize(), 1199).isValid());
    }
}
