// A component marked opaque lets JUCE leave out everything under it, so it must cover every
// pixel of its bounds itself: one it leaves part-covered shows whatever the window held there.
#include "../sound/SoundBandRig.h"
#include <gtest/gtest.h>

namespace dusker::test
{
namespace
{
// The pixels of c's own paint (children included) that it does not cover whole, at the scale.
int partCovered (juce::Component& c, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) c.getWidth() * scale),
                       juce::roundToInt ((float) c.getHeight() * scale), true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        c.paintEntireComponent (g, true);
    }
    int n = 0;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            n += data.getPixelColour (x, y).getAlpha() != 255 ? 1 : 0;
    return n;
}

void collectOpaque (juce::Component& c, std::vector<juce::Component*>& out)
{
    for (auto* child : c.getChildren())
        if (child->isVisible() && ! child->getBounds().isEmpty())
        {
            if (child->isOpaque())
                out.push_back (child);
            collectOpaque (*child, out);
        }
}
} // namespace

TEST (OpaquePaint, EveryOpaquePartOfThePatternPageCoversItsBoundsWhole)
{
    SoundBandRig rig;
    // The editor too: the standalone window leaves its own ground out under it.
    ASSERT_TRUE (rig.editor->isOpaque());
    std::vector<juce::Component*> opaque { rig.editor.get() };
    collectOpaque (*rig.editor, opaque);
    ASSERT_FALSE (opaque.empty());
    bool sawBand = false;
    for (auto* c : opaque)
    {
        sawBand = sawBand || c == &rig.band();
        for (float scale : { 1.0f, 1.5f })
            EXPECT_EQ (partCovered (*c, scale), 0) << typeid (*c).name() << " at " << c->getBounds().toString() << ", scale " << scale;
    }
    EXPECT_TRUE (sawBand);
}
} // namespace dusker::test
