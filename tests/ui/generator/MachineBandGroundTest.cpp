// The band's ground under the live vinyl: the vinyl's play tick marks only its own square, the
// band then blits its kept picture there instead of drawing again, the picture matches the
// direct drawing at the device's pixels (within one level), and a change of the band shows in it.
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
} // namespace dusker
