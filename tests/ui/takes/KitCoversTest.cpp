// Procedural kit covers: the choice of design and colour, and renders that are the same for
// the same kit and look on every run.
#include "../UiTestSupport.h"
#include "ui/shared/KitCovers.h"
#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::covers;

namespace
{
// Folds the pixels into one number, row by row. The multiplication after each XOR makes the order
// count, so the same colours in other places give another hash. The pinned hashes below depend on
// these constants and this order, so changing either means pinning all of them again.
std::uint64_t pixelHash (const juce::Image& image)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            h = (h ^ pixels.getPixelColour (x, y).getARGB()) * 0x100000001b3ull;
    return h;
}

KitCoverSpec specOf (const char* title, const char* by, const char* id, float hue, int roll)
{
    KitCoverSpec spec;
    spec.title = title;
    spec.byline = by;
    spec.kitId = id;
    spec.hue = hue;
    spec.roll = roll;
    // Five of the twelve entries are not zero. The partCount check further down relies on that: it
    // expects 5, the number of parts in use, not the sum of 11.
    spec.partCounts = { 3, 2, 4, 0, 1, 0, 0, 0, 1, 0, 0, 0 };
    return spec;
}
} // namespace

TEST (KitCovers, DesignKeysAndTheKitIdChooseTheDesign)
{
    struct Case
    {
        const char* key;
        const char* kitId;
        int design;
    };
    // Keys match in any letter case, and a known key wins over the id: the last row gives the
    // phone kit WAVE. With an empty key, "user.phone" chooses design 6, and so does the same id
    // with a colon and more text after it.
    const Case cases[] = {
        { "ridgeline", "factory:kit1", 0 }, { "HalfTone", "factory:kit1", 1 }, { "SWISS", "x", 2 },
        { "contour", "x", 3 },              { "Block", "x", 4 },              { "wave", "x", 5 },
        { "BREVANE", "x", 6 },              { "", "user.phone", 6 },          { "", "user.phone:take 3", 6 },
        { "wave", "user.phone", 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.key) + " " + c.kitId);
        EXPECT_EQ (coverDesignFor (c.key, c.kitId), c.design);
    }
    // Unknown keys fall back to the id's hashed design, never the phone's.
    for (const char* id : { "a", "factory:dusty", "user.phonebook", "user:kit 7", "x" })
    {
        SCOPED_TRACE (id);
        const int d = coverDesignFor ("marble", id);
        EXPECT_GE (d, 0);
        EXPECT_LT (d, 6);
        // The hash is scaled to 0 .. 6 and floored. The % 6 folds a hash of exactly 1, which would
        // give 6, back to 0, so the phone design cannot come out of it.
        EXPECT_EQ (d, (int) std::floor (coverHash (kitIdHash (id), 0xf0b6dbebu) * 6.0f) % 6);
    }
    // The phone kit lists its own design first; other kits are not offered it at all.
    EXPECT_EQ (coverDesignsFor ("user.phone"), (std::vector<int> { 6, 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (coverDesignsFor ("factory:kit1"), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (coverDesignKey (6), "brevane");
    // A number past either end falls back to halftone's key instead of reading outside the table.
    EXPECT_EQ (coverDesignKey (7), "halftone");
    EXPECT_EQ (coverDesignKey (-1), "halftone");
    // Design 6 has two labels: the key "brevane", which chooses it, and the name "PHONE", which
    // the card's stepper test reads.
    EXPECT_EQ (coverDesignName (6), "PHONE");
}

TEST (KitCovers, HashesHuesArtistsAndParts)
{
    EXPECT_EQ (kitIdHash (""), 0u);
    // Each character is added to 101 times the hash so far, starting at 0: "ab" gives 97, then 97
    // * 101 + 98 = 9895.
    EXPECT_EQ (kitIdHash ("ab"), (std::uint32_t) (101u * 97u + 98u));
    EXPECT_FLOAT_EQ (unit (0xffffffu), 1.0f);
    // Only the low 24 bits count, so a value with just bit 24 set gives 0, and all 24 low bits set
    // give 1.
    EXPECT_FLOAT_EQ (unit (0x1000000u), 0.0f);
    // At whole coordinates the noise is exactly the hashed value of that grid point, with no
    // blending from its neighbours.
    EXPECT_FLOAT_EQ (valueNoise (7u, 2.0f, 3.0f), unit (mix ((2u * 374761393u) ^ (3u * 668265263u) ^ 7u)));

    auto spec = specOf ("Kit", "", "factory:kit1", 1.25f, 0);
    // A hue past 1 wraps round the colour circle: 1.25 becomes 0.25.
    EXPECT_FLOAT_EQ (spec.resolvedHue(), 0.25f);
    // A negative hue does not wrap. It asks for a hue derived from the kit id, so the kit gets the
    // same colour each time.
    spec.hue = -1.0f;
    EXPECT_FLOAT_EQ (spec.resolvedHue(), coverHash (kitIdHash ("factory:kit1"), 0xb7fd303du));

    struct Case
    {
        const char* byline;
        const char* artist;
    };
    // The artist is what follows a leading "by", in any letter case, with the spaces trimmed. A
    // byline without that word names no artist, so "NIA" gives an empty string.
    const Case cases[] = { { "BY Nia Vale", "Nia Vale" }, { "by  rook ", "rook" }, { "", "" }, { "NIA", "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.byline);
        spec.byline = c.byline;
        EXPECT_EQ (coverArtist (spec), c.artist);
    }
    EXPECT_EQ (partCount (spec), 5);
}

TEST (KitCovers, TitlesFitAndWrapFromTheirFirstTenWords)
{
    const FontMaker font = [] (float h) { return juce::Font (h); };
    // The text is too wide for 150 at height 20, so the height must shrink, but not below the
    // minimum of 5.
    const float h = fitCoverTextHeight ("A VERY LONG KIT NAME INDEED", font, 150.0f, 20.0f, 5.0f, 0.0f);
    EXPECT_LT (h, 20.0f);
    EXPECT_GE (h, 5.0f);
    // The small allowance is for float rounding in the measured width.
    EXPECT_LE (coverTextWidth ("A VERY LONG KIT NAME INDEED", font (h)), 150.0f + 1e-3f);
    // A text that already fits keeps the full starting height.
    EXPECT_FLOAT_EQ (fitCoverTextHeight ("X", font, 60.0f, 20.0f, 5.0f, 0.0f), 20.0f);

    float out = 0.0f;
    const auto lines = wrapCoverTitle ("one two three four five six seven eight nine ten eleven twelve", font, 400.0f, 3,
                                       14.0f, 6.0f, out, 200.0f, 1.0f);
    EXPECT_FALSE (lines.joinIntoString (" ").contains ("eleven"));
    EXPECT_LE (lines.size(), 3);
    EXPECT_GT (out, 0.0f);
    // A single word cannot be wrapped, and no allowed height fits it into a width of 5. The result
    // is the whole word at the minimum height of 6, not an empty or broken title.
    const auto fallback = wrapCoverTitle ("UNBREAKABLEWORD", font, 5.0f, 1, 14.0f, 6.0f, out, 200.0f, 1.0f);
    EXPECT_EQ (fallback, juce::StringArray ("UNBREAKABLEWORD"));
    EXPECT_FLOAT_EQ (out, 6.0f);
}

TEST (KitCovers, EachDesignRendersTheSameCoverEveryTime)
{
    // The specs differ in more than the title: the second has no byline and takes its hue from the
    // id, the third has the phone's id, and each has its own roll.
    const KitCoverSpec specs[] = { specOf ("Dusty Loops", "BY Nia Vale", "factory:dusty", 0.08f, 0),
                                   specOf ("Night Shift Kit", "", "user:kit 7", -1.0f, 2),
                                   specOf ("From the phone", "BY me", "user.phone", 0.6f, 1) };
    std::set<std::uint64_t> seen;
    for (int design = 0; design < designCount; ++design)
        for (const auto& spec : specs)
        {
            SCOPED_TRACE (coverDesignKey (design) + " " + spec.kitId);
            const auto first = renderKitCover (design, spec, 160);
            ASSERT_EQ (first.getWidth(), 160);
            const auto hash = pixelHash (first);
            // Emptying the caches forces a real second drawing. Without it the next check would
            // compare the cached picture with itself and prove nothing about repeatable rendering.
            releaseCoverCaches();
            EXPECT_EQ (pixelHash (renderKitCover (design, spec, 160)), hash);
            // Comparing two juce::Image objects asks whether they share the same pixel data, not
            // whether the pixels look alike, so this passes just when the cache returned the same
            // picture.
            EXPECT_TRUE (renderKitCover (design, spec, 160) == renderKitCover (design, spec, 160)); // cached
            seen.insert (hash);
            // More than 25599 of 25600 pixels means that the whole square is painted.
            EXPECT_GT (test::paintedPixels (first), 160 * 160 - 1);
        }
    // The phone cover is lettered with its own heading, not the kit's: one picture for all three.
    EXPECT_EQ (seen.size(), (size_t) (designCount - 1) * 3 + 1);

    // Below 64 px a cover carries no lettering; a changed roll deals new shapes.
    for (int design = 0; design < phoneDesign; ++design)
    {
        SCOPED_TRACE (coverDesignKey (design));
        auto plain = specs[0];
        plain.title = "Other";
        plain.byline = {};
        EXPECT_EQ (pixelHash (renderKitCover (design, specs[0], 48)), pixelHash (renderKitCover (design, plain, 48)));
        EXPECT_NE (pixelHash (renderKitCover (design, specs[0], 160)), pixelHash (renderKitCover (design, plain, 160)));
    }
    // Sizes are clamped to 8 .. 2048, so a tiny request still gives a picture and a huge one
    // cannot take unbounded memory.
    EXPECT_EQ (renderKitCover (0, specs[0], 4).getWidth(), 8);
    EXPECT_EQ (renderKitCover (0, specs[0], 5000).getWidth(), 2048);
}

TEST (KitCovers, EachDesignDrawsItsPinnedPicture)
{
    // Any change to a design's drawing changes its pixels: a new look is pinned here on purpose.
    struct Case
    {
        const char* title;
        const char* by;
        const char* id;
        float hue;
        int roll;
        // One hash per design, in the order of the design numbers, so adding or reordering designs
        // means changing each row. The last value is the same in all rows because the phone cover
        // does not depend on the kit.
        std::uint64_t hashes[designCount];
    };
    const Case cases[] = {
        { "Dusty Loops", "BY Nia Vale", "factory:dusty", 0.08f, 0,
          { 0x2c38fbb7142bacb6ull, 0xb6936dbbc5c87341ull, 0x68ee616139f6b4b8ull, 0x3c008d144c48605dull, 0x4620c7ac51925184ull,
            0x98ce5fff4a8184f8ull, 0x5713e0556773f891ull } },
        { "Night Shift Kit", "", "user:kit 7", -1.0f, 2,
          { 0xce57259a4484076full, 0x4531cd55b0bbb661ull, 0x3baa7c99528fe832ull, 0x13d4f5976e23d20aull, 0x337261d7383ab8bbull,
            0xb11d0a75010a6484ull, 0x5713e0556773f891ull } },
        { "Tin Roof", "BY the band", "built.tin:built.tin", 0.55f, 5,
          { 0x45146d8e6c164f1dull, 0x6559a1f869a6ef2eull, 0xc941d1e26c8bf4a2ull, 0xcc61dd579c3501b8ull, 0xf51e7c2c16f82edcull,
            0x32c1592c5ce7d62full, 0x5713e0556773f891ull } },
    };
    for (const auto& c : cases)
        for (int design = 0; design < designCount; ++design)
        {
            SCOPED_TRACE (coverDesignKey (design) + " " + c.id);
            // Rendered at 128 px, above the 64 px limit for lettering, so changes to the text are
            // caught as well as changes to the shapes.
            const auto hash = pixelHash (renderKitCover (design, specOf (c.title, c.by, c.id, c.hue, c.roll), 128));
            // A failure prints the new hash in hex, ready to go into the table when the change was
            // intended.
            EXPECT_EQ (hash, c.hashes[design]) << "0x" << std::hex << hash;
        }
}

// The phone design's phone: side keys stand out of both edges of the body, and its screen shows
// the recording screen's red ground with its stop key.
TEST (KitCovers, ThePhoneHasSideKeysAndARecordingScreen)
{
    const auto image = renderKitCover (phoneDesign, specOf ("Phone", "", "user.phone", -1.0f, 0), 320);
    const auto keyColour = juce::Colour (0xff201e1b), red = juce::Colour (0xffd8432f);
    // Adds up the three channel differences and allows a total below 12, so slight shading passes
    // but a different colour does not.
    const auto close = [] (juce::Colour a, juce::Colour b) {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue()) < 12;
    };
    // Counts the matching pixels down one column of the picture.
    const auto count = [&] (int x, juce::Colour c) {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            n += close (image.getPixelAt (x, y), c) ? 1 : 0;
        return n;
    };
    // The body spans x 80 .. 240 of the 320 px square; the keys stand 1.76 px beyond it.
    EXPECT_GT (count (79, keyColour), 10) << "the left side keys";
    // Columns 79 and 240 are the first ones outside the body. A key that stands out by 1.76 px
    // covers them across their full width, while the next column out is covered in part and would
    // blend with the background.
    EXPECT_GT (count (240, keyColour), 10) << "the right side keys";
    EXPECT_GT (count (110, red), 100) << "the recording screen's ground";
}
