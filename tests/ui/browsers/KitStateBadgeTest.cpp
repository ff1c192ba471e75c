// A ranked card's state badge: its word follows the kit's download, its width the word, and only
// "IN LIBRARY" carries the tick.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "../UiTestSupport.h"
#include "ui/browsers/ExploreLayout.h"
#include "ui/browsers/KitStateBadge.h"
#include "ui/toolkit/Fonts.h"

using namespace dusker;

TEST (KitStateBadge, theWordFollowsTheDownload)
{
    // A single kit is reused and its progress is the one field that changes, so a wrong word can
    // come from nothing else.
    SoundBrowserModel::Kit kit;
    // A negative progress stands for no download running. Zero is already a download that has just
    // begun, and 1.0 still reads ADDING, so a kit whose download has reached its end is not yet
    // called IN LIBRARY.
    const std::pair<float, const char*> cases[] = { { -1.0f, "IN LIBRARY" }, { 0.0f, "ADDING" }, { 0.5f, "ADDING" }, { 1.0f, "ADDING" } };
    for (const auto& [progress, word] : cases)
    {
        kit.progress = progress;
        EXPECT_EQ (soundbrowser::kitStateWord (kit), juce::String (word)) << progress;
    }
}

TEST (KitStateBadge, widthFollowsTheWordAndTheTickMarksOnlyTheLibrary)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto font = fonts::tracked (10.0f, 800);
    // The second value is the room added to the text's own width: the ticked badge gets 10 px more
    // than the plain one. Were a word 60 px wide, the ticked badge would be 84 px wide and start
    // at 200 - 84 = 116.
    const std::pair<const char*, int> cases[] = { { "IN LIBRARY", 24 }, { "ADDING", 14 } };
    for (const auto& [word, room] : cases)
    {
        SCOPED_TRACE (word);
        const auto badge = soundbrowser::stateBadgeBounds (word, 200.0f, 50.0f);
        EXPECT_FLOAT_EQ (badge.getWidth(), (float) (fonts::textWidth (font, word) + room));
        EXPECT_FLOAT_EQ (badge.getRight(), 200.0f);
        EXPECT_FLOAT_EQ (badge.getY(), 50.0f);
        EXPECT_FLOAT_EQ (badge.getHeight(), 16.0f);

        // The image starts out transparent, so each alpha read below comes from the badge alone.
        juce::Image image (juce::Image::ARGB, 220, 80, true);
        {
            juce::Graphics g (image);
            soundbrowser::paintStateBadge (g, word, badge);
        }
        // The tick's corner: (badge x + 6 + 3.65625, badge y + 3.5 + 6.75).
        const auto tick = image.getPixelAt (juce::roundToInt (badge.getX() + 9.65f), juce::roundToInt (badge.getY() + 10.0f));
        const auto fill = image.getPixelAt (juce::roundToInt (badge.getX() + 2.0f), juce::roundToInt (badge.getY() + 8.0f));
        // 0.07 * 255 is 17.85, which rounds to 18, so an alpha from 16 to 20 passes.
        EXPECT_NEAR (fill.getAlpha(), juce::roundToInt (0.07f * 255.0f), 2) << "the faint ink body";
        // The bound of 80 lies far above the body's 18, so the body alone cannot pass for a tick.
        // For ADDING the same spot has to stay at or below it.
        EXPECT_EQ (tick.getAlpha() > 80, juce::String (word) == "IN LIBRARY");
        EXPECT_EQ (image.getPixelAt (juce::roundToInt (badge.getX()) - 2, 58).getAlpha(), 0) << "nothing left of the badge";
    }
}

TEST (KitStateBadge, eachRankedCardShowsItsKitsBadge)
{
    juce::ScopedJuceInitialiser_GUI gui;
    test::SoundBrowserPageFixture f;
    f.listInCatalogue();
    f.model.openShelf (SoundBrowserModel::exploreShelf);
    ASSERT_NE (f.model.explore, nullptr);
    // At scale 1 an image pixel is a page pixel, so the page positions below can index the
    // snapshot directly.
    const auto shot = f.page.createComponentSnapshot (f.page.getLocalBounds(), true, 1.0f);
    juce::StringArray words;
    for (const auto& card : f.model.explore->ranked)
    {
        const auto& kit = f.model.kits[(size_t) card.kit];
        SCOPED_TRACE (kit.name);
        const auto r = f.page.listOnPage (card.bounds);
        const auto word = soundbrowser::kitStateWord (kit);
        words.addIfNotAlreadyThere (word);
        // The badge ends at the card's right edge, and its top lies the card's width less 5 px
        // below the card's top: a card at y 100 and 150 px wide has its badge at 245.
        const auto badge = soundbrowser::stateBadgeBounds (word, (float) r.getRight(), (float) (r.getY() + r.getWidth() - 34 + 29));
        const auto fill = shot.getPixelAt (juce::roundToInt (badge.getX() + 2.0f), juce::roundToInt (badge.getY() + 8.0f));
        // The page behind is painted, so alpha says nothing here. The pixel 3 px left of the badge
        // gives the background's brightness to compare with.
        const auto beside = shot.getPixelAt (juce::roundToInt (badge.getX() - 3.0f), juce::roundToInt (badge.getY() + 8.0f));
        EXPECT_LT (fill.getBrightness(), beside.getBrightness() - 0.02f) << "the badge's faint body";
        if (word == "IN LIBRARY")
        {
            const auto tick = shot.getPixelAt (juce::roundToInt (badge.getX() + 9.65f), juce::roundToInt (badge.getY() + 10.0f));
            EXPECT_LT (tick.getBrightness(), beside.getBrightness() - 0.15f) << "the tick";
        }
        else
        {
            // Without the tick the badge stops short of where the ticked one would start.
            const auto ticked = soundbrowser::stateBadgeBounds ("IN LIBRARY", (float) r.getRight(), badge.getY());
            const auto there = shot.getPixelAt (juce::roundToInt (ticked.getX() + 2.0f), juce::roundToInt (badge.getY() + 8.0f));
            EXPECT_EQ (there, beside);
        }
    }
    // Both words must have turned up, or the loop could have passed with one of its branches never
    // run.
    EXPECT_EQ (words.size(), 2) << "a downloading kit and a kit at rest both rank: " << words.joinIntoString ("|");
}
