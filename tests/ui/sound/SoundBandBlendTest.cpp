// The blend's colours: each layer's corner colour from the lane's colour in OKLab, the field of
// the triangle that mixes the three while they sound, the bar between two, and the puck's
// colour that mixes the sounding layers by their weights; the field is rendered again only
// when a corner colour changes.
#include <gtest/gtest.h>
#include "BandOnPage.h"
#include "core/LaneFactory.h"
#include "ui/toolkit/LayerColour.h"
#include "ui/toolkit/Oklab.h"

using namespace dusker;

namespace
{
struct BlendRig : test::BandOnPage
{
    BlendRig()
    {
        lane = makeLane (Role::kick);
        lane.colour = 0xffff0000;
        lane.ns = false;
        lane.layerOn = { true, true };
        lane.layerMix = { 1.0f, 1.0f, 1.0f };
        band.setHasSound (true);
        show();
    }
    void show() { band.setLane (&lane, 0, "KICK"); }
    juce::Image painted()
    {
        juce::Image image (juce::Image::ARGB, 1100, 668, true);
        juce::Graphics g (image);
        page.paintEntireComponent (g, true);
        return image;
    }
    juce::Colour mix (std::initializer_list<std::pair<int, float>> parts) const
    {
        Oklab sum;
        float total = 0.0f;
        for (const auto& [slot, w] : parts)
        {
            const auto lab = toOklab (layerColour (juce::Colour (lane.colour), slot));
            sum.L += w * lab.L;
            sum.a += w * lab.a;
            sum.b += w * lab.b;
            total += w;
        }
        return oklabColour (sum.L / total, sum.a / total, sum.b / total, 1.0f);
    }
    Lane lane;
};

// The table triangle's corners and the point their weights stand for.
juce::Point<float> at (float wa, float wb, float wc)
{
    return juce::Point<float> (371.0f, 505.0f) * wa + juce::Point<float> (328.0f, 579.0f) * wb + juce::Point<float> (414.0f, 579.0f) * wc;
}
} // namespace

TEST (SoundBandBlend, ThreeLayersFillTheTriangleWithTheirOklabMix)
{
    BlendRig rig;
    const auto image = rig.painted();
    struct Case
    {
        const char* name;
        float a, b, c;
    };
    for (const auto& c : { Case { "centre", 1.0f / 3, 1.0f / 3, 1.0f / 3 }, Case { "towards A", 0.7f, 0.15f, 0.15f },
                           Case { "between B and C", 0.1f, 0.45f, 0.45f } })
    {
        SCOPED_TRACE (c.name);
        const auto p = at (c.a, c.b, c.c);
        // Away from the puck, which sits at the centre.
        if (c.a > 0.5f || c.a < 0.2f)
            EXPECT_TRUE (test::near (image.getPixelAt ((int) p.x, (int) p.y), rig.mix ({ { 0, c.a }, { 1, c.b }, { 2, c.c } }), 6))
                << image.getPixelAt ((int) p.x, (int) p.y).toDisplayString (true) << " for " << rig.mix ({ { 0, c.a }, { 1, c.b }, { 2, c.c } }).toDisplayString (true);
    }
    EXPECT_EQ (rig.band.blendFieldRenders(), 1);
    EXPECT_EQ (rig.band.blendColour(), rig.mix ({ { 0, 1.0f }, { 1, 1.0f }, { 2, 1.0f } }));

    // Painting again draws from the cache; muting C changes a corner and renders anew.
    rig.painted();
    EXPECT_EQ (rig.band.blendFieldRenders(), 1);
    rig.lane.layerMute[2] = true;
    rig.show();
    rig.painted();
    EXPECT_EQ (rig.band.blendFieldRenders(), 1) << "two layers sound now: a bar, no field";
    EXPECT_EQ (rig.band.layerTint (2),
               layerColour (juce::Colour (rig.lane.colour), 2).interpolatedWith (juce::Colour (0xffece1c6).overlaidWith (juce::Colour (0xff191309).withAlpha (0.05f)), 0.74f));
}

TEST (SoundBandBlend, TwoLayersJoinTheirCornersWithAGradientAndThePuckMixesByWeight)
{
    BlendRig rig;
    rig.lane.layerOn = { true, false };
    rig.lane.layerMix = { 0.6f, 0.4f, 0.0f };
    rig.show();
    const auto image = rig.painted();
    const auto a = SoundBand::blendCorner (0), b = SoundBand::blendCorner (1);
    // A quarter of the way along the bar (the puck lies at 40 %).
    const auto q = a + (b - a) * 0.25f;
    EXPECT_TRUE (test::near (image.getPixelAt (juce::roundToInt (q.x), juce::roundToInt (q.y)), rig.mix ({ { 0, 0.75f }, { 1, 0.25f } }), 12));
    EXPECT_EQ (rig.band.blendColour(), rig.mix ({ { 0, 0.6f }, { 1, 0.4f } }));
    EXPECT_EQ (rig.band.blendFieldRenders(), 0);

    // One layer: the puck takes its colour, a ring marks its corner.
    rig.lane.layerOn = { false, false };
    rig.show();
    rig.painted();
    EXPECT_EQ (rig.band.blendColour(), layerColour (juce::Colour (rig.lane.colour), 0).withAlpha (1.0f));
}
