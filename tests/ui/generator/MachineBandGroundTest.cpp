// The band's ground under the live vinyl: the vinyl's play tick marks only its own square, the
// band then blits its kept picture there instead of drawing again, the picture matches the
// direct drawing at the device's pixels (within one level), and a change of the band shows in it.
// The record is opaque there: painted as the window paints a play tick (the band left out under
// it) it lays that picture in its corners and looks as the band and the record one over the
// other did, the corners follow a change of the band, and a picture of the record elsewhere
// keeps them bare.
#include "../UiTestSupport.h"
#include "MarkedRegions.h"
#include "core/LaneFactory.h"
#include "ui/generator/MachineBand.h"
#include "ui/sequencer/VinylDisc.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// The band's own drawing (without its children) over the area, at the pixel scale.
juce::Image paintBandOnly (MachineBand& band, juce::Rectangle<int> area, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) band.getWidth() * scale),
                       juce::roundToInt ((float) band.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (area);
    band.paint (g);
    return image.getClippedImage (area.toFloat().transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer());
}

struct GroundRig
{
    GroundRig()
    {
        band.setBounds (0, 44, 1100, 140);
        band.addAndMakeVisible (vinyl);
        vinyl.setBounds (944, 6, 128, 128); // the editor's place for it
        PatternModel pattern;
        pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare) };
        pattern.lanes[0].steps[0].push_back (Hit {});
        pattern.lanes[1].steps[4].push_back (Hit {});
        vinyl.setPattern (pattern);
        vinyl.setPlaying (true);
    }
    MachineBand band;
    VinylDisc vinyl;
};

// The band and its children over the record's square, as the window paints it.
juce::Image paintRecordArea (GroundRig& rig, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (1100 * scale), juce::roundToInt (140 * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (rig.vinyl.getBounds());
    rig.band.paintEntireComponent (g, false);
    return image.getClippedImage (rig.vinyl.getBounds().toFloat().transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer())
        .createCopy();
}

int worstLevel (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            worst = std::max ({ worst, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
        }
    return worst;
}
} // namespace

TEST (MachineBandGround, APlayTickMarksOnlyTheVinylAndItsGroundComesFromThePicture)
{
    juce::ScopedJuceInitialiser_GUI gui;
    GroundRig rig;
    auto& band = rig.band;
    test::MarkingFrame framed (band);
    ASSERT_EQ (band.groundArea(), rig.vinyl.getBounds());

    float position = 1.5f;
    for (const float scale : { 1.5f, 2.0f })
    {
        SCOPED_TRACE (scale);
        // A full paint, as the window's first frame, leaves the ground to be drawn once.
        paintBandOnly (band, band.getLocalBounds(), scale);
        framed.regions->clear();
        rig.vinyl.setPlayPosition (position += 2.0f, true);
        rig.vinyl.tick (16.0f);
        const auto marked = framed.regions->bounds() - band.getPosition();
        ASSERT_FALSE (marked.isEmpty());
        EXPECT_TRUE (band.groundArea().contains (marked)) << marked.toString();

        const auto shown = paintBandOnly (band, marked, scale);
        const auto* pixels = band.groundLayer().image.getPixelData();
        paintBandOnly (band, marked, scale);
        EXPECT_EQ (band.groundLayer().image.getPixelData(), pixels) << "the next tick blits the same picture";
        EXPECT_TRUE (band.groundLayer().dirty.isEmpty());
        EXPECT_FLOAT_EQ (band.groundLayer().scale, scale);

        // The same area drawn directly, by a band without a vinyl.
        MachineBand plain;
        plain.setBounds (band.getBounds());
        const auto direct = paintBandOnly (plain, marked, scale);
        int worst = 0, differing = 0;
        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x)
            {
                const auto a = shown.getPixelAt (x, y), b = direct.getPixelAt (x, y);
                const int d = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                          std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
                worst = std::max (worst, d);
                differing += d > 0 ? 1 : 0;
            }
        // Antialiased edges composed into the picture first round by at most one level.
        EXPECT_LE (worst, 1) << differing << " of " << shown.getWidth() * shown.getHeight();
    }
}

TEST (MachineBandGround, TheGroundFollowsWhatTheBandShowsUnderTheVinyl)
{
    juce::ScopedJuceInitialiser_GUI gui;
    GroundRig rig;
    auto& band = rig.band;
    const auto area = band.groundArea();
    paintBandOnly (band, band.getLocalBounds(), 1.5f);
    const auto before = paintBandOnly (band, area, 1.5f);

    // Overlaid, the placeholder disc under the vinyl goes: the window repaints the band whole.
    band.setOverlaid (true);
    paintBandOnly (band, band.getLocalBounds(), 1.5f);
    const auto after = paintBandOnly (band, area, 1.5f);
    EXPECT_FALSE (test::samePixels (before, after));

    MachineBand plain;
    plain.setBounds (band.getBounds());
    plain.setOverlaid (true);
    EXPECT_TRUE (test::samePixels (after, paintBandOnly (plain, area, 1.5f)));
}

TEST (MachineBandGround, TheOpaqueRecordPaintsWhatLiesUnderItsCorners)
{
    juce::ScopedJuceInitialiser_GUI gui;
    GroundRig rig;
    EXPECT_TRUE (rig.vinyl.isOpaque());
    EXPECT_FALSE (VinylDisc().isOpaque()) << "alone it has no ground to lay";

    struct Case
    {
        float scale, position;
        bool overlaid, flash, laneAdded;
    };
    // A lane added sets the rings moving, which JUCE's own turn draws.
    const Case cases[] { { 1.5f, 3.4f, false, false, false }, { 1.5f, 9.7f, false, true, false },
                         { 2.0f, 5.2f, false, true, false },  { 1.5f, 12.1f, true, false, false },
                         { 1.0f, 7.3f, true, true, false },   { 1.5f, 4.6f, true, false, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + "x at step " + juce::String (c.position) + (c.overlaid ? " overlaid" : "")
                      + (c.laneAdded ? " moving" : ""));
        // The band changes what it shows under the record: the window repaints it whole.
        if (rig.band.isOverlaid() != c.overlaid)
        {
            rig.band.setOverlaid (c.overlaid);
            juce::Image whole (juce::Image::ARGB, juce::roundToInt (1100 * c.scale), juce::roundToInt (140 * c.scale), true);
            juce::Graphics g (whole);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            rig.band.paintEntireComponent (g, false);
        }
        if (c.laneAdded)
        {
            PatternModel pattern;
            for (const auto role : { Role::kick, Role::snare, Role::closedHat, Role::openHat })
                pattern.lanes.push_back (makeLane (role));
            pattern.lanes[3].steps[2].push_back (Hit {});
            rig.vinyl.setPattern (pattern);
            ASSERT_TRUE (rig.vinyl.isTransitioning());
        }
        rig.vinyl.setPlayPosition (c.position, true);
        if (c.flash)
            rig.vinyl.noteHit (1, std::floor (c.position), 0.9f, 30.0f);
        const auto opaque = paintRecordArea (rig, c.scale);
        // Every pixel of the square is painted: nothing of the cleared window shows.
        for (int y = 0; y < opaque.getHeight(); ++y)
            for (int x = 0; x < opaque.getWidth(); ++x)
                ASSERT_EQ (opaque.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;

        // The same tick painted the old way: the band's picture, the record over it.
        rig.vinyl.setOpaque (false);
        const auto layered = paintRecordArea (rig, c.scale);
        rig.vinyl.setOpaque (true);
        // Composed in another order, the record's antialiased rim rounds by a level or two.
        EXPECT_LE (worstLevel (opaque, layered), 2);
    }
}

TEST (MachineBandGround, APictureOfTheRecordElsewhereKeepsItsCornersBare)
{
    juce::ScopedJuceInitialiser_GUI gui;
    GroundRig rig;
    rig.vinyl.setPlayPosition (2.5f, true);
    // As a browser's head paints the band's record into a square of its own, wider than it.
    juce::Image head (juce::Image::ARGB, 300, 300, true);
    {
        juce::Graphics g (head);
        g.addTransform (juce::AffineTransform::scale (1.5f).translated (30.0f, 30.0f));
        rig.vinyl.paintEntireComponent (g, true);
    }
    for (const auto corner : { juce::Point<int> (32, 32), { 30 + 189, 32 }, { 32, 30 + 189 }, { 30 + 189, 30 + 189 } })
        EXPECT_EQ (head.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();
    EXPECT_EQ (head.getPixelAt (30 + 96, 30 + 20).getAlpha(), 255) << "the record itself";
}
} // namespace dusker
