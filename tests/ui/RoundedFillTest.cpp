// Rounded fills and clips cut short where the clip misses the corners: the same pixels as JUCE's
// rounded rectangle for every clip, at the window's scales and at fractional places, and the
// shortcut taken only where no corner can show.
#include "UiTestSupport.h"
#include "ui/toolkit/RoundedFill.h"
#include <gtest/gtest.h>

using namespace dusker;
using dusker::test::samePixels;

namespace
{
// Two pairs: each of our ways is compared with JUCE's way of doing the same thing.
enum class Way
{
    juceFill,
    ourFill,
    juceClip,
    ourClip
};

juce::Image paint (Way way, float scale, juce::Rectangle<float> r, juce::Rectangle<int> clip)
{
    juce::Image image (juce::Image::ARGB, 420, 160, true);
    juce::Graphics g (image);
    // Scales first and then moves by (3, 2), so x = 202 at scale 2 lands on 407, still inside the
    // 420 px picture. The clip that follows is given in these scaled units.
    g.addTransform (juce::AffineTransform::scale (scale).translated (3.0f, 2.0f));
    g.reduceClipRegion (clip);
    // Translucent, so a pixel covered twice or an edge covered by a different share changes the
    // result, which an opaque colour could hide.
    g.setColour (juce::Colours::black.withAlpha (0.26f));
    switch (way)
    {
        case Way::juceFill: g.fillRoundedRectangle (r, 3.0f); break;
        case Way::ourFill: roundedfill::fill (g, r, 3.0f); break;
        case Way::juceClip:
        case Way::ourClip:
        {
            if (way == Way::juceClip)
            {
                juce::Path p;
                p.addRoundedRectangle (r, 3.0f);
                g.reduceClipRegion (p);
            }
            else
                roundedfill::clipTo (g, r, 3.0f);
            // Filling everything leaves the clip alone to decide the shape, so the picture shows
            // the clip's own edges.
            g.setColour (juce::Colours::orange);
            g.fillAll();
            break;
        }
    }
    return image;
}
} // namespace

TEST (RoundedFill, GivesJucesPixelsForEveryClip)
{
    struct Clip
    {
        const char* name;
        juce::Rectangle<int> area;
    };
    // The rectangle runs 2 … 202 across and 1 + offset … 41 + offset down.
    const Clip clips[] = {
        { "a column between the corners, full height", { 60, 0, 20, 60 } },
        { "a row between the corners, full width", { 0, 12, 240, 10 } },
        { "a column over the left corners", { 0, 0, 6, 60 } },
        { "a column just inside the left corners", { 5, 0, 9, 60 } },
        { "a column over the right corners", { 198, 0, 10, 60 } },
        { "a box over the top right corner only", { 190, 0, 20, 4 } },
        { "everything", { 0, 0, 300, 100 } },
    };
    for (const float scale : { 1.0f, 1.25f, 1.5f, 2.0f })
        for (const float offset : { 0.0f, 0.5f, 0.3f })
            for (const auto& c : clips)
            {
                SCOPED_TRACE (juce::String (c.name) + ", scale " + juce::String (scale) + ", offset " + juce::String (offset));
                const juce::Rectangle<float> r (2.0f, 1.0f + offset, 200.0f, 40.0f);
                EXPECT_TRUE (samePixels (paint (Way::juceFill, scale, r, c.area), paint (Way::ourFill, scale, r, c.area)));
                EXPECT_TRUE (samePixels (paint (Way::juceClip, scale, r, c.area), paint (Way::ourClip, scale, r, c.area)));
            }
}

TEST (RoundedFill, TakesThePlainOutlineOnlyWhereNoCornerShows)
{
    juce::Image image (juce::Image::ARGB, 300, 100, true);
    const juce::Rectangle<float> r (2.0f, 1.0f, 200.0f, 40.0f);
    // Makes a new context for each call, so one clip does not narrow the next. The path is then
    // compared with a plain rectangle, which shows the route taken where equal pixels could not.
    const auto outlineWithin = [&] (juce::Rectangle<int> clip)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (clip);
        return roundedfill::outline (g, r, 3.0f);
    };
    juce::Path plain;
    plain.addRectangle (r);
    EXPECT_TRUE (outlineWithin ({ 60, 0, 20, 60 }) == plain);
    EXPECT_TRUE (outlineWithin ({ 0, 10, 300, 20 }) == plain);
    EXPECT_FALSE (outlineWithin ({ 4, 0, 20, 60 }) == plain) << "the left corners lie in the clip";
    EXPECT_FALSE (outlineWithin ({ 0, 0, 300, 100 }) == plain);
    // A corner larger than half the height is cut to it, as JUCE cuts it.
    juce::Graphics g (image);
    // Half the height of 6 cuts the radius from 40 to 3, so the left corners end at x = 5 and the
    // clip from 30 to 40 misses them. Uncut, they would reach x = 42 and the plain outline would
    // be refused.
    g.reduceClipRegion (30, 0, 10, 60);
    const juce::Rectangle<float> thin (2.0f, 1.0f, 200.0f, 6.0f);
    juce::Path thinPlain;
    thinPlain.addRectangle (thin);
    EXPECT_TRUE (roundedfill::outline (g, thin, 40.0f) == thinPlain);
}
