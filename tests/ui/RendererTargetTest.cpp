// Paints that write the software renderer's picture themselves against JUCE's own drawing of
// the same: the grain over varied grounds, clips and scales, and the opaque record laid on the
// band, each painted once with a clip of rectangles (our path) and once with the same pixels
// clipped by a path (JUCE's blits), byte for byte, into ARGB, RGB and the window's RGB of four
// bytes a pixel.
#include "core/LaneFactory.h"
#include "ui/generator/MachineBand.h"
#include "ui/sequencer/VinylDisc.h"
#include "ui/toolkit/Overlays.h"
#include "ui/toolkit/RendererTarget.h"
#include <gtest/gtest.h>
#include <cstring>

namespace dusker
{
namespace
{
// An RGB picture of four bytes a pixel, as the window's shared X image is.
class PaddedRgb final : public juce::ImagePixelData
{
public:
    // The pixels start as zeros, four bytes for each, although the format says RGB.
    PaddedRgb (int w, int h) : juce::ImagePixelData (juce::Image::RGB, w, h), bytes ((size_t) (w * h * 4)) {}
    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        sendDataChangeMessage();
        // Image (this) takes a counted reference, so the object must live on the heap and be held
        // by such a pointer; otherwise dropping the last reference would delete something that was
        // not allocated with new.
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (this));
    }
    juce::ImagePixelData::Ptr clone() override
    {
        // The copy has to be of this class too: paintClipped starts from createCopy, and a plain
        // RGB copy could lose the fourth byte that these cases are about.
        auto copy = new PaddedRgb (width, height);
        copy->bytes = bytes;
        return *copy;
    }
    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }
    void initialiseBitmapData (juce::Image::BitmapData& data, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
    {
        data.pixelFormat = juce::Image::RGB;
        data.pixelStride = 4;
        data.lineStride = width * 4;
        // Points at pixel (x, y) itself. In a picture 400 wide a line is 1600 bytes, so (2, 1)
        // lies at 1600 + 8 = 1608, and the size is what remains from there to the end.
        data.data = bytes.data() + (size_t) (y * data.lineStride + x * 4);
        data.size = bytes.size() - (size_t) (y * data.lineStride + x * 4);
        // Readers leave the pixels as they are, so only the modes that can write announce a
        // change.
        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

private:
    std::vector<juce::uint8> bytes;
};

enum class Format { argb, rgb, paddedRgb };

juce::Image makeImage (Format format, int w, int h)
{
    if (format == Format::paddedRgb)
        return juce::Image (new PaddedRgb (w, h));
    return juce::Image (format == Format::argb ? juce::Image::ARGB : juce::Image::RGB, w, h, true);
}

// Every byte of the picture, padding too, from one seed: premultiplied where there is alpha.
void fillNoise (juce::Image& image, int seed, bool opaque)
{
    // A fixed seed gives the same bytes on each run, so a mismatch can be reproduced.
    juce::Random random (seed);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < data.height; ++y)
    {
        auto* row = data.getLinePointer (y);
        // Counting by pixelStride reaches the fourth byte of padded RGB, so a painter that alters
        // or skips it differently from JUCE shows up.
        for (int i = 0; i < data.width * data.pixelStride; ++i)
            row[i] = (juce::uint8) random.nextInt (256);
        if (data.pixelFormat == juce::Image::ARGB)
            for (int x = 0; x < data.width; ++x)
            {
                // Premultiplied colour may not exceed its alpha, so the random channels are scaled
                // down: 200 at alpha 128 becomes 200 * 128 / 255 = 100. With alpha 255 they keep
                // their value.
                const auto a = opaque ? 255 : random.nextInt (256);
                auto* p = reinterpret_cast<juce::PixelARGB*> (row + 4 * x);
                p->setARGB ((juce::uint8) a, (juce::uint8) (p->getRed() * a / 255), (juce::uint8) (p->getGreen() * a / 255),
                            (juce::uint8) (p->getBlue() * a / 255));
            }
    }
}

// The ground a case paints over.
enum class Ground { noise, translucent, flat };

// The seed depends on the size alone, so equal arguments give equal grounds. Alpha is handled only
// for ARGB, so in both RGB formats noise and translucent are the same picture.
juce::Image groundImage (Format format, int w, int h, Ground ground)
{
    auto image = makeImage (format, w, h);
    if (ground == Ground::flat)
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xffe9dfc6));
    }
    else
        fillNoise (image, w * 31 + h, ground == Ground::noise);
    return image;
}

// Compares width times pixelStride bytes of each row, so the unused bytes that may end a line are
// left out while the padding within a pixel counts. Pictures of different size or stride are
// unequal straight away, which also keeps memcmp within both rows.
bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    if (da.width != db.width || da.height != db.height || da.pixelStride != db.pixelStride)
        return false;
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (da.width * da.pixelStride)) != 0)
            return false;
    return true;
}

// The rectangles as a mask of full and empty pixels over their bounds.
juce::Image maskOf (const juce::RectangleList<int>& rectangles, juce::Rectangle<int> imageBounds)
{
    // Starts out empty, and whole-pixel rectangles in opaque white leave no partly covered pixels,
    // so the mask lets through exactly the pixels of the list.
    juce::Image mask (juce::Image::SingleChannel, imageBounds.getWidth(), imageBounds.getHeight(), true);
    juce::Graphics g (mask);
    g.setColour (juce::Colours::white);
    for (const auto& r : rectangles)
        g.fillRect (r);
    return mask;
}

// Paints onto a copy of the ground, since images share their pixels when merely assigned and both
// runs must start alike. The clip is set before the scale and the origin and is therefore in
// device pixels.
template <typename Painter>
juce::Image paintClipped (const juce::Image& ground, const juce::RectangleList<int>& clip, bool asMask, float scale,
                          juce::Point<int> origin, Painter&& paint)
{
    auto image = ground.createCopy();
    juce::Graphics g (image);
    g.reduceClipRegion (clip);
    // Clipping again by the mask keeps the same pixels, but the clip is no longer a list of
    // rectangles.
    if (asMask)
        g.reduceClipRegion (maskOf (clip, image.getBounds()), {});
    // Proves that the two runs take different routes; if both took the same one, their equality
    // would say nothing.
    EXPECT_EQ (rendererTarget (g).has_value(), ! asMask);
    g.addTransform (juce::AffineTransform::scale (scale));
    // Set after the scale, so it counts in logical units: (3, 5) at 1.5 moves the drawing by (4.5,
    // 7.5) device pixels.
    g.setOrigin (origin);
    paint (g);
    return image;
}
} // namespace

// Follows one graphics context through a growing transform and a shrinking clip, asking for the
// target after each change, then tries a soft clip and a single-channel picture, which both give
// no target.
TEST (RendererTarget, GivesThePictureTransformAndRectangleClipOfTheSoftwareRenderer)
{
    juce::Image image (juce::Image::ARGB, 300, 200, true);
    juce::Graphics g (image);
    g.reduceClipRegion (juce::RectangleList<int> ({ 10, 10, 50, 40 }));
    g.excludeClipRegion ({ 20, 20, 10, 10 });
    g.addTransform (juce::AffineTransform::scale (1.5f));
    g.setOrigin ({ 3, 4 });
    const auto target = rendererTarget (g);
    ASSERT_TRUE (target.has_value());
    EXPECT_EQ (target->image, image);
    // The origin is applied inside the scale, so local (0, 0) lands on (3 * 1.5, 4 * 1.5) = (4.5,
    // 6).
    EXPECT_EQ (target->transform, juce::AffineTransform::translation (3, 4).scaled (1.5f));
    // The clip was set before the scale and is reported in device pixels, so its numbers are
    // unchanged. The point (25, 25) below lies in the hole from 20 to 30.
    EXPECT_EQ (target->clip.getBounds(), juce::Rectangle<int> (10, 10, 50, 40));
    EXPECT_FALSE (target->clip.containsPoint (25, 25));
    EXPECT_FALSE (blitOrigin (*target, 0, 0).has_value()) << "a scaled draw is resampled";
    // In device pixels, as the grain and the record draw: (4.5, 6) + (2, 1) rounds up.
    g.addTransform (juce::AffineTransform::scale (1.0f / 1.5f));
    EXPECT_EQ (blitOrigin (*rendererTarget (g), 2, 1), juce::Point<int> (7, 7));
    g.addTransform (juce::AffineTransform::rotation (0.1f));
    EXPECT_FALSE (blitOrigin (*rendererTarget (g), 0, 0).has_value()) << "a turned draw is resampled";

    // Nothing left to paint is an empty clip, not a failure.
    g.excludeClipRegion ({ -1000, -1000, 3000, 3000 });
    ASSERT_TRUE (rendererTarget (g).has_value());
    EXPECT_TRUE (rendererTarget (g)->clip.isEmpty());

    juce::Graphics shaped (image);
    juce::Path ellipse;
    ellipse.addEllipse (0.0f, 0.0f, 100.0f, 80.0f);
    shaped.reduceClipRegion (ellipse);
    EXPECT_FALSE (rendererTarget (shaped).has_value()) << "a clip with soft edges";
    juce::Image single (juce::Image::SingleChannel, 10, 10, true);
    juce::Graphics mask (single);
    EXPECT_FALSE (rendererTarget (mask).has_value());
}

TEST (RendererTarget, TheGrainLaidStraightIntoThePictureIsJucesBlitToTheByte)
{
    // Declared first so that JUCE is up before the components are made and shuts down after they
    // are gone.
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        float scale, tileScale; // the tile built for another scale is filled as a tiled image
        juce::Point<int> origin;
        Format format;
        Ground ground;
        std::vector<juce::Rectangle<int>> clip; // device pixels
    };
    // The first clip is larger than the 400 x 380 picture and so covers all of it. In the second
    // list the last two rectangles overlap.
    const std::vector<juce::Rectangle<int>> whole { { 0, 0, 2000, 2000 } }, several { { 5, 7, 300, 40 }, { 0, 120, 90, 200 }, { 200, 90, 181, 160 }, { 310, 2, 17, 300 } };
    const Case cases[] {
        { 1.0f, 1.0f, { 0, 0 }, Format::argb, Ground::noise, whole },
        { 1.0f, 1.0f, { 2, 1 }, Format::rgb, Ground::flat, several },
        { 1.5f, 1.5f, { 0, 0 }, Format::paddedRgb, Ground::noise, whole },
        { 1.5f, 1.5f, { 3, 5 }, Format::paddedRgb, Ground::flat, several },
        { 1.5f, 1.5f, { 1, 0 }, Format::argb, Ground::translucent, several },
        { 1.5f, 1.5f, { 0, 0 }, Format::rgb, Ground::noise, { { 100, 95, 12, 6 } } },
        { 2.0f, 2.0f, { 1, 3 }, Format::argb, Ground::noise, whole },
        { 2.0f, 2.0f, { 0, 0 }, Format::paddedRgb, Ground::translucent, several },
        { 1.5f, 1.0f, { 0, 0 }, Format::argb, Ground::noise, several },
        { 1.25f, 1.5f, { 1, 1 }, Format::paddedRgb, Ground::noise, several },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + "x, tile " + juce::String (c.tileScale) + "x, at " + c.origin.toString() + ", format "
                      + juce::String ((int) c.format) + ", ground " + juce::String ((int) c.ground) + ", "
                      + juce::String ((int) c.clip.size()) + " rectangles");
        HalftoneOverlay overlay;
        overlay.setBounds (0, 0, 250, 230);
        overlay.setScale (c.tileScale);
        const auto ground = groundImage (c.format, 400, 380, c.ground);
        // Adding one by one keeps the list free of overlaps, so a pixel that lies in two
        // rectangles of the case is painted once.
        juce::RectangleList<int> clip;
        for (const auto& r : c.clip)
            clip.add (r);
        const auto paint = [&] (juce::Graphics& g) { overlay.paintEntireComponent (g, false); };
        const auto ours = paintClipped (ground, clip, false, c.scale, c.origin, paint);
        // Off the tile's pixel grid the grain stays JUCE's tiled fill, resampled.
        const auto tiled = [&] (juce::Graphics& g)
        {
            g.setTiledImageFill (overlay.getTile(), 0, 0, 1.0f);
            g.fillAll();
        };
        // Where the scales agree, the reference is the same paint under the mask. In the two cases
        // where they differ (1.5 against 1.0, 1.25 against 1.5) it is an explicit tiled fill under
        // the same rectangle clip.
        const bool onGrid = juce::approximatelyEqual (c.scale, c.tileScale);
        const auto juces = onGrid ? paintClipped (ground, clip, true, c.scale, c.origin, paint)
                                  : paintClipped (ground, clip, false, c.scale, c.origin, tiled);
        // Without this, two pictures that nobody had painted would pass as equal.
        EXPECT_FALSE (sameBytes (ours, ground)) << "the grain is painted";
        EXPECT_TRUE (sameBytes (ours, juces));
    }
}

TEST (RendererTarget, TheOpaqueRecordCopiedIntoThePictureIsJucesBlitToTheByte)
{
    juce::ScopedJuceInitialiser_GUI gui;
    MachineBand band;
    VinylDisc vinyl;
    band.setBounds (0, 0, 1100, 140);
    band.addAndMakeVisible (vinyl);
    vinyl.setBounds (944, 6, 128, 128); // the editor's place for it
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare), makeLane (Role::closedHat) };
    pattern.lanes[0].steps[0].push_back (Hit {});
    pattern.lanes[2].steps[6].push_back (Hit {});
    vinyl.setPattern (pattern);
    vinyl.setPlaying (true);
    // The comparison is about copying an opaque record, so there is nothing to test if the disc
    // does not claim to be opaque.
    ASSERT_TRUE (vinyl.isOpaque());
    struct Case
    {
        float scale, position;
        Format format;
        std::vector<juce::Rectangle<int>> clip; // logical pixels of the band
    };
    // The last clip is three pieces that leave a gap at the disc's right, from y = 56 to 100, so
    // the copy has to respect more than a bounding box.
    const Case cases[] {
        { 1.5f, 3.4f, Format::paddedRgb, { { 944, 6, 128, 128 } } },
        { 1.0f, 5.2f, Format::argb, { { 944, 6, 128, 128 } } },
        { 2.0f, 9.7f, Format::rgb, { { 944, 6, 128, 128 } } },
        { 1.5f, 12.1f, Format::argb, { { 944, 6, 60, 128 }, { 1004, 6, 68, 50 }, { 1004, 100, 68, 34 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + "x at step " + juce::String (c.position) + ", format " + juce::String ((int) c.format));
        const int w = juce::roundToInt (1100 * c.scale), h = juce::roundToInt (140 * c.scale);
        const auto ground = groundImage (c.format, w, h, Ground::noise);
        {
            // The window's first frame paints the band whole.
            auto whole = ground.createCopy();
            juce::Graphics g (whole);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            band.paintEntireComponent (g, false);
        }
        // Moved after the whole frame has been painted, so the next paint has something new to
        // show. Nothing changes the disc between the two paints below, so both draw the same
        // state.
        vinyl.setPlayPosition (c.position, true);
        vinyl.noteHit (1, std::floor (c.position), 0.9f, 30.0f);
        juce::RectangleList<int> clip;
        for (const auto& r : c.clip)
            clip.add (r.toFloat().transformedBy (juce::AffineTransform::scale (c.scale)).getSmallestIntegerContainer());
        const auto paint = [&] (juce::Graphics& g) { band.paintEntireComponent (g, false); };
        const auto ours = paintClipped (ground, clip, false, c.scale, {}, paint);
        const auto juces = paintClipped (ground, clip, true, c.scale, {}, paint);
        EXPECT_FALSE (sameBytes (ours, ground)) << "the record is painted";
        EXPECT_TRUE (sameBytes (ours, juces));
    }
}
} // namespace dusker
