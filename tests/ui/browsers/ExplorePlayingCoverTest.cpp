// The explore page's playing cover: a sound of a ranked kit heard from its page turns that
// kit's ranked card into level bars that follow the preview's loudness, and back when it stops.
#include "SoundBrowserPageFixture.h"
#include "ui/browsers/ExploreLayout.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
using Model = SoundBrowserModel;
const juce::Colour gold { 0xffd2a951 };

struct PlayingCoverFixture : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    test::SoundBrowserPageFixture f;
    std::vector<int> auditioned;

    void SetUp() override
    {
        f.listInCatalogue();
        f.addSoundsOf ("lanes-kit", 3); // the kit on the lanes trends and has sounds to hear
        f.page.now = [] { return 1000.0; };
        f.page.onAudition = [this] (int sound) { auditioned.push_back (sound); };
        f.model.openShelf (Model::exploreShelf);
    }
    int rankedOf (const juce::String& name) const
    {
        for (int i = 0; i < (int) f.model.explore->ranked.size(); ++i)
            if (f.model.kits[(size_t) f.model.explore->ranked[(size_t) i].kit].name == name)
                return i;
        return -1;
    }
    juce::Rectangle<int> coverOf (int ranked) const
    {
        const auto r = f.page.listOnPage (f.model.explore->ranked[(size_t) ranked].bounds);
        return { r.getX() + 34, r.getY(), r.getWidth() - 34, r.getWidth() - 34 };
    }
    // Whether the middle bar of the cover reaches that share of its full height.
    bool barReaches (const juce::Image& image, juce::Rectangle<int> cover, float share) const
    {
        const float side = (float) cover.getWidth();
        const int y = juce::roundToInt ((float) cover.getBottom() - side * 0.2f - side * 0.55f * share);
        return test::near (image.getPixelAt (cover.getCentreX(), y), gold, 3);
    }
};
} // namespace

TEST_F (PlayingCoverFixture, TheHeardKitsRankedCardFollowsThePreviewLevel)
{
    ASSERT_NE (f.model.explore, nullptr);
    const int ranked = rankedOf ("Lanes Kit");
    ASSERT_GE (ranked, 0);
    ASSERT_GE (f.model.explore->ranked.size(), 2u);
    const int other = ranked == 0 ? 1 : 0;
    const auto still = test::snapshot (f.page);

    // Open the kit from its ranked card, hear one of its sounds, and go back to the page.
    test::clickAt (f.page, coverOf (ranked).getCentre());
    ASSERT_EQ (f.model.openKitKey, "lanes-kit:k");
    int cell = -1;
    for (int i = 0; i < (int) f.model.soundCells.size() && cell < 0; ++i)
        if (f.model.sounds[(size_t) f.model.soundCells[(size_t) i].index].packId == "lanes-kit")
            cell = i;
    ASSERT_GE (cell, 0);
    test::clickAt (f.page, f.page.soundOnPage (cell).getCentre());
    ASSERT_EQ (auditioned.size(), 1u);
    test::clickAt (f.page, f.page.backButton().getCentre());
    ASSERT_TRUE (f.model.openKitKey.isEmpty());
    ASSERT_NE (f.model.explore, nullptr);
    const auto cover = coverOf (ranked), otherCover = coverOf (other);

    struct Case
    {
        float level;
        bool low, high; // the middle bar at 30 % and at 80 % of its height
    };
    const Case cases[] { { 0.9f, true, true }, { 0.4f, true, false }, { 0.001f, false, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level);
        f.page.setPreviewLevel (c.level);
        EXPECT_EQ (f.page.previewLevel (f.model.kits[(size_t) f.model.explore->ranked[(size_t) ranked].kit]), c.level);
        const auto shot = test::snapshot (f.page);
        EXPECT_EQ (barReaches (shot, cover, 0.3f), c.low);
        EXPECT_EQ (barReaches (shot, cover, 0.8f), c.high);
        EXPECT_EQ (shot.getPixelAt (otherCover.getCentreX(), otherCover.getCentreY()),
                   still.getPixelAt (otherCover.getCentreX(), otherCover.getCentreY()))
            << "another kit's card keeps its cover";
    }
    f.page.setPreviewLevel (0.0f);
    EXPECT_TRUE (test::samePixels (test::snapshot (f.page), still)) << "silent, the card shows its cover again";
}
} // namespace dusker
