/*
 * Renders disc pictures once into transparent images and hands the same pixels back while their
 * key repeats. Thumbnails, rings and slot discs share one map lookup that paints on a miss, while
 * the head's face keeps a single picture and compares scale and the empty flag. The key alone
 * decides a hit, so a pattern that changes under an unchanged key still gets its old picture.
 * Images share their pixels when copied, so callers must not draw into what they receive.
 */
#include "ui/browsers/GrooveDiscImages.h"
#include "ui/shared/TakeDiscPaint.h"
#include "ui/toolkit/PageGeometry.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
const juce::Colour paper { 0xffece1c6 };

template <typename Key, typename Painter>
juce::Image cached (std::map<Key, juce::Image>& cache, const typename std::map<Key, juce::Image>::key_type& key, size_t limit,
                    int pixels, Painter&& paint)
{
    if (const auto found = cache.find (key); found != cache.end())
        return found->second;
    // Tested only on a miss: with a limit of 24, the 25th distinct key empties the map and then
    // becomes its only entry. Images already handed out keep their pixels.
    if (cache.size() >= limit)
        cache.clear();
    juce::Image image (juce::Image::ARGB, pixels, pixels, true);
    {
        juce::Graphics g (image);
        paint (g);
    }
    cache[key] = image;
    return image;
}
} // namespace

void GrooveDiscImages::paintRing (juce::Graphics& g, const PatternModel& pattern, int pixels)
{
    const float r = (float) pixels * 0.5f;
    paintTakeDisc (g, { r, r }, r, pattern, 0.0f, false, false, 0.0f, 0.0f, 0, &pattern.feel, false);
}

void GrooveDiscImages::paintSlotDisc (juce::Graphics& g, const PatternModel& pattern)
{
    const float r = (float) slotDiscPixels * 0.5f;
    g.setColour (paper);
    g.fillEllipse (0.0f, 0.0f, 2.0f * r, 2.0f * r);
    paintTakeDisc (g, { r, r }, r, pattern, 0.0f, false, false, 0.0f, 0.0f, 0, &pattern.feel, false);
}

void GrooveDiscImages::paintFace (juce::Graphics& g, bool empty)
{
    paintFloorShadow (g, { 0.0f, 0.0f }, 64.0f, 0.0f);
    if (! empty)
        return;
    // Painted from largest to smallest, so each circle covers the middle of the one before and
    // leaves a band 11 units wide, (128 - 106) / 2.
    const juce::uint32 grooveColours[] { 0xff77705b, 0xff696653, 0xff5e5d50, 0xff555548 };
    const float diameters[] { 128.0f, 106.0f, 84.0f, 62.0f };
    for (int i = 0; i < 4; ++i)
    {
        g.setColour (juce::Colour (grooveColours[i]));
        g.fillEllipse (juce::Rectangle<float> (diameters[i], diameters[i]).withCentre ({}));
    }
    g.setColour (paper);
    g.fillEllipse (juce::Rectangle<float> (33.0f, 33.0f).withCentre ({}));
    juce::Path play;
    play.addTriangle (-2.75f, -4.125f, 4.125f, 0.0f, -2.75f, 4.125f);
    g.setColour (palette::ink.withAlpha (0.35f));
    g.fillPath (play);
}

juce::Image GrooveDiscImages::thumbnail (const juce::String& grooveId, const PatternModel& pattern, int pixels)
{
    return cached (thumbnails, grooveId + "@" + juce::String (pixels), 256, pixels,
                   [&] (juce::Graphics& g) { paintRing (g, pattern, pixels); });
}

juce::Image GrooveDiscImages::ring (const PatternModel& pattern, std::uint64_t hash, int pixels)
{
    // The multiplier is odd, so for one hash two different sizes always give different keys.
    return cached (rings, hash ^ ((std::uint64_t) pixels * 0x9e3779b97f4a7c15ull), 24, pixels,
                   [&] (juce::Graphics& g) { paintRing (g, pattern, pixels); });
}

juce::Image GrooveDiscImages::slotDisc (const PatternModel& pattern, std::uint64_t hash)
{
    return cached (slotDiscs, hash, 24, slotDiscPixels, [&] (juce::Graphics& g) { paintSlotDisc (g, pattern); });
}

juce::Image GrooveDiscImages::face (float scale, bool empty)
{
    if (faceImage.isValid() && std::abs (scale - faceScale) <= 1.0e-6f && empty == faceEmpty)
        return faceImage;
    const int side = juce::jmax (1, juce::roundToInt (202.0f * scale));
    faceImage = juce::Image (juce::Image::ARGB, side, side, true);
    {
        juce::Graphics g (faceImage);
        // Scales by the rounded side, not by scale, so the 202-unit box fills the image exactly:
        // scale 1.1 gives 222.2, a side of 222 and a factor of 222 / 202. The shift puts
        // paintFace's origin at the centre.
        g.addTransform (juce::AffineTransform::scale ((float) side / 202.0f).translated ((float) side * 0.5f, (float) side * 0.5f));
        paintFace (g, empty);
    }
    faceScale = scale;
    faceEmpty = empty;
    return faceImage;
}
} // namespace dusker
