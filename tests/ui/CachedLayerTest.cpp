// The cached body layer: drawn once, then only where it was marked dirty, again whole at a new
// size or scale; and the groove browser draws its body through it, so data changes show while
// hovers over the disc leave the body alone.
#include "UiTestSupport.h"
#include "ui/browsers/GrooveBrowser.h"
#include "ui/toolkit/CachedLayer.h"
#include <gtest/gtest.h>

namespace dusker
{
TEST (CachedLayer, DrawsOnlyWhatIsDirtyAndAllAgainAtANewSizeOrScale)
{
    CachedLayer layer;
    int paints = 0;
    juce::Colour fill = juce::Colours::red;
    layer.paint = [&] (juce::Graphics& g) {
        ++paints;
        g.fillAll (fill);
    };
    layer.setSize (40, 20);
    layer.render (2.0f);
    ASSERT_EQ (paints, 1);
    ASSERT_EQ (layer.image.getWidth(), 80);
    ASSERT_EQ (layer.image.getHeight(), 40);
    layer.render (2.0f);
    EXPECT_EQ (paints, 1) << "nothing dirty, nothing drawn";

    // Only the dirty logical area, in pixels, takes the new drawing.
    fill = juce::Colours::blue;
    layer.dirty.add ({ 10, 0, 10, 20 });
    layer.render (2.0f);
    EXPECT_EQ (paints, 2);
    EXPECT_EQ (layer.image.getPixelAt (5, 5), juce::Colours::red);
    EXPECT_EQ (layer.image.getPixelAt (25, 5), juce::Colours::blue);
    EXPECT_EQ (layer.image.getPixelAt (45, 5), juce::Colours::red);
    EXPECT_TRUE (layer.dirty.isEmpty());

    struct Case
    {
        const char* name;
        int w, h;
        float scale;
    } cases[] = { { "new scale", 40, 20, 1.0f }, { "new size", 50, 20, 1.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fill = juce::Colours::green;
        layer.setSize (c.w, c.h);
        layer.render (c.scale);
        EXPECT_EQ (layer.image.getWidth(), juce::roundToInt ((float) c.w * c.scale));
        EXPECT_EQ (layer.image.getPixelAt (1, 1), juce::Colours::green);
        EXPECT_EQ (layer.image.getPixelAt (layer.image.getWidth() - 2, 1), juce::Colours::green);
        fill = juce::Colours::red;
    }
}

TEST (CachedLayer, TheGrooveBrowserBodyFollowsItsDataButNotADiscHover)
{
    juce::ScopedJuceInitialiser_GUI gui;
    GrooveBrowser b;
    b.setBounds (0, 44, 1100, 564);
    std::vector<GrooveBrowser::Section> sections (1);
    sections[0] = { "tolva:classic", "BOOM BAP", 0xff806040, {}, false, "dusker", 0 };
    b.setSections (std::move (sections), {});
    GrooveBrowser::Row row;
    row.pattern.lanes.resize (1);
    row.pattern.lanes[0].colour = 0xffaa5533;
    row.pattern.lanes[0].steps[0].push_back (Hit {});
    b.setNowPlaying (row);
    b.setOpen (true);
    b.finishAnimations();
    const juce::Rectangle<int> list { 222, 48, 600, 190 };
    const auto before = test::snapshot (b).getClippedImage (list);
    EXPECT_TRUE (b.bodyLayer().dirty.isEmpty());
    EXPECT_EQ (b.bodyLayer().width, 1100);
    EXPECT_EQ (b.bodyLayer().height, 278);

    // Over the disc centre only the disc is drawn again.
    const auto c = b.discPlacement().toInt();
    b.mouseMove (test::mouseAt (b, c.x, c.y));
    ASSERT_EQ (b.hitAt (c).region, GrooveBrowser::discCentre);
    EXPECT_TRUE (b.bodyLayer().dirty.isEmpty());

    // A new view shows at once: the cached body is not stale.
    b.setView (2);
    EXPECT_FALSE (b.bodyLayer().dirty.isEmpty());
    const auto after = test::snapshot (b).getClippedImage (list);
    EXPECT_FALSE (test::samePixels (before, after));
    EXPECT_TRUE (b.bodyLayer().dirty.isEmpty());
}
} // namespace dusker
