// The groove browser's disc pictures: what the caches hand back is what the direct drawing
// draws, for each pattern, size, scale and emptiness, however the requests interleave; and a
// browser whose takes or head change draws what a fresh one draws.
#include "../UiTestSupport.h"
#include "ui/browsers/GrooveBrowser.h"
#include "ui/browsers/GrooveDiscImages.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// Lane k puts hit i on step (i * 3 + k) % 16, so lane 0 with five hits fills 0, 3, 6, 9 and 12,
// and lane 1 sits one step later. As 3 and 16 share no factor, up to 16 hits fall on different
// steps. Each lane's colour is shifted too, so lanes look different.
PatternModel lanes (int count, int hits, juce::uint32 colour)
{
    PatternModel p;
    p.lanes.resize ((size_t) count);
    for (int k = 0; k < count; ++k)
    {
        p.lanes[(size_t) k].colour = colour + (juce::uint32) k * 0x00101010u;
        for (int i = 0; i < hits; ++i)
            p.lanes[(size_t) k].steps[(size_t) ((i * 3 + k) % 16)].push_back (Hit {});
    }
    return p;
}

// Draws the cached picture through the same helper as the direct drawing, so the comparison sees
// two images made the same way.
juce::Image blitted (const juce::Image& image)
{
    return test::paintInto (image.getWidth(), image.getHeight(), [&] (juce::Graphics& g) { g.drawImageAt (image, 0, 0); });
}

juce::Image directFace (float scale, bool empty)
{
    const int side = juce::roundToInt (202.0f * scale);
    return test::paintInto (side, side, [&] (juce::Graphics& g) {
        // Scales by the rounded side and not by the requested scale: 202 * 1.125 is 227.25, which
        // becomes 227 pixels, and the face must fill exactly those. The shift puts the origin in
        // the middle of the image.
        g.addTransform (juce::AffineTransform::scale ((float) side / 202.0f).translated ((float) side * 0.5f, (float) side * 0.5f));
        GrooveDiscImages::paintFace (g, empty);
    });
}
} // namespace

TEST (GrooveDiscImages, CachedPicturesEqualTheDirectDrawing)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const PatternModel a = lanes (3, 5, 0xffaa5533), b = lanes (2, 7, 0xff3355aa);
    const auto ha = GrooveBrowser::patternHash (a), hb = GrooveBrowser::patternHash (b);
    // With equal hashes both patterns would share a cache key, and the interleaved requests below
    // would prove nothing.
    ASSERT_NE (ha, hb);
    GrooveDiscImages images;
    struct Case
    {
        const PatternModel* pattern;
        std::uint64_t hash;
        int pixels;
    };
    // Interleaved so a key that forgot the pattern or the size hands back the wrong picture.
    const Case rings[] { { &a, ha, 160 }, { &b, hb, 160 }, { &a, ha, 96 }, { &b, hb, 768 }, { &a, ha, 160 }, { &b, hb, 96 } };
    for (const auto& c : rings)
    {
        SCOPED_TRACE (juce::String (c.pixels) + (c.pattern == &a ? " a" : " b"));
        const auto image = images.ring (*c.pattern, c.hash, c.pixels);
        ASSERT_EQ (image.getWidth(), c.pixels);
        const auto direct = test::paintInto (c.pixels, c.pixels, [&] (juce::Graphics& g) { GrooveDiscImages::paintRing (g, *c.pattern, c.pixels); });
        EXPECT_TRUE (test::samePixels (blitted (image), direct));
    }
    for (const auto* pattern : { &a, &b, &a })
    {
        const auto image = images.slotDisc (*pattern, GrooveBrowser::patternHash (*pattern));
        const int side = GrooveDiscImages::slotDiscPixels;
        EXPECT_TRUE (test::samePixels (blitted (image), test::paintInto (side, side, [&] (juce::Graphics& g) {
                                           GrooveDiscImages::paintSlotDisc (g, *pattern);
                                       })));
    }
    struct FaceCase
    {
        float scale;
        bool empty;
    };
    // The first request returns at the end, after the other scale and the other emptiness, so a
    // key lacking either one would hand back a wrong picture.
    const FaceCase faces[] { { 1.125f, true }, { 1.125f, false }, { 2.25f, false }, { 2.25f, true }, { 1.125f, true } };
    for (const auto& c : faces)
    {
        SCOPED_TRACE (juce::String (c.scale) + (c.empty ? " empty" : " full"));
        const auto image = images.face (c.scale, c.empty);
        const auto direct = directFace (c.scale, c.empty);
        ASSERT_EQ (image.getWidth(), direct.getWidth());
        EXPECT_TRUE (test::samePixels (blitted (image), direct));
    }
}

TEST (GrooveDiscImages, TheRingCacheIsDroppedWholePastItsLimit)
{
    juce::ScopedJuceInitialiser_GUI gui;
    GrooveDiscImages images;
    const auto first = lanes (1, 3, 0xffaa5533);
    const auto kept = images.ring (first, 1, 64);
    EXPECT_EQ (images.ring (first, 1, 64).getPixelData(), kept.getPixelData());
    // The pattern stays the same and only the hash changes, because the cache goes by the hash it
    // is given. Hashes 1 to 24 fill it without painting 24 different patterns.
    for (std::uint64_t h = 2; h <= 24; ++h)
        images.ring (first, h, 64);
    // 24 held: the next new key drops them all, the first included.
    images.ring (first, 25, 64);
    // The image in kept still holds the old pixels, so their address cannot be used again. A
    // different pointer therefore means the ring was really drawn anew.
    EXPECT_NE (images.ring (first, 1, 64).getPixelData(), kept.getPixelData());
}

TEST (GrooveDiscImages, ABrowserWhoseTakesAndHeadChangeDrawsWhatAFreshOneDraws)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto setUp = [] (GrooveBrowser& b, const PatternModel& take, const PatternModel& head) {
        std::vector<GrooveBrowser::TakeSlot> slots (2);
        slots[0].pattern = take;
        slots[1].pattern = lanes (1, 4, 0xff55aa33);
        b.setTakeSlots (std::move (slots), 0, true);
        GrooveBrowser::Row row;
        row.title = "HEAD";
        row.pattern = head;
        b.setNowPlaying (row);
    };
    const PatternModel a = lanes (3, 5, 0xffaa5533), b = lanes (2, 7, 0xff3355aa);
    GrooveBrowser used, fresh;
    for (auto* browser : { &used, &fresh })
    {
        browser->setBounds (0, 0, 1100, 564);
        browser->setOpen (true);
        browser->finishAnimations();
    }
    setUp (used, a, a);
    // The snapshot paints the browser, which gives its caches a chance to fill with the first
    // pattern before the takes and head change.
    const auto before = test::snapshot (used);
    setUp (used, b, PatternModel {});
    setUp (fresh, b, PatternModel {});
    const auto after = test::snapshot (used);
    // Without a visible change between the two states, the match with the fresh browser could pass
    // on stale pictures.
    EXPECT_FALSE (test::samePixels (before, after));
    EXPECT_TRUE (test::samePixels (after, test::snapshot (fresh)));
}
} // namespace dusker
