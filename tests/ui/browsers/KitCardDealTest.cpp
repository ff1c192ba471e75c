// The kit cards' deal: when the welcome tour shows the library the cards arrive one after
// another, each rising into place and fading in, and the card clock stops once all have come.
#include "SoundBrowserPageFixture.h"
#include "../editor/EditorRig.h"
#include "ui/toolkit/Motion.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// The page colour that shows where no card is drawn. Pixels are compared with it to tell an absent
// card from a present one.
const juce::Colour paper { 0xffece1c6 };

struct DealFixture : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    test::SoundBrowserPageFixture f;
    double t = 5000.0;

    void SetUp() override
    {
        // The page and its card clock must read the same hand-driven time, otherwise the deal's
        // start and its progress would be measured on different clocks.
        f.page.now = [this] { return t; };
        f.page.cardClock().now = f.page.now;
    }
    // Moves time in 16 ms frames and trims the last one to land exactly on the target. It only
    // goes forward: a target already reached runs no callback at all.
    void stepTo (double ms)
    {
        while (t < ms)
        {
            t = juce::jmin (ms, t + 16.0);
            f.page.cardClock().timerCallback();
        }
    }
    // Samples at the card's resting place, even while the card is drawn lower. That is how a pixel
    // near the top can still be paper while the middle already shows the cover.
    juce::Colour pixel (const juce::Image& image, int card, int dy) const
    {
        const auto cover = f.page.cardOnPage (card);
        return image.getPixelAt (cover.getCentreX(), cover.getY() + dy);
    }
};
} // namespace

TEST_F (DealFixture, CardsArriveOneAfterAnotherLowerAndFainterUntilInPlace)
{
    ASSERT_GE (f.model.kitCards.size(), 4u);
    const auto still = test::snapshot (f.page);
    const int middle = f.page.cardOnPage (0).getHeight() / 2;
    ASSERT_NE (pixel (still, 0, middle), paper) << "a card at rest shows its cover";
    EXPECT_EQ (f.page.dealAmount (0), 1.0f) << "no deal before the first start";

    const double start = t;
    f.page.startDeal();
    ASSERT_TRUE (f.page.cardClock().isRunning());
    EXPECT_EQ (f.page.dealAmount (0), 0.0f);
    const auto dealt = test::snapshot (f.page);
    EXPECT_EQ (pixel (dealt, 0, middle), paper) << "a card whose turn has not come is not drawn";
    EXPECT_EQ (pixel (dealt, 2, middle), paper);

    stepTo (start + 200.0);
    const float a = f.page.dealAmount (0);
    ASSERT_GT (a, 0.0f);
    ASSERT_LT (a, 0.85f);
    const auto rising = test::snapshot (f.page);
    EXPECT_EQ (pixel (rising, 0, 2), paper) << "the arriving card is drawn lower than its place";
    EXPECT_NE (pixel (rising, 0, middle), paper);
    EXPECT_NE (pixel (rising, 0, middle), pixel (still, 0, middle)) << "and fainter";

    struct Case
    {
        double at;
        int card;
        float amount;
    };
    // Each card starts 70 ms after the one before and takes 480 ms, so card 1 is halfway at 70 +
    // 240 = 310. The times must rise from row to row, because stepTo cannot go back.
    const Case cases[] {
        { 200.0, 3, 0.0f },                        // card 3 waits 210 ms for its turn
        { 240.0, 0, standardEase().apply (0.5f) }, // halfway through its 480 ms
        { 310.0, 1, standardEase().apply (0.5f) }, // 70 ms later than card 0
        { 480.0, 0, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.at) + " ms, card " + juce::String (c.card));
        stepTo (start + c.at);
        EXPECT_NEAR (f.page.dealAmount (c.card), c.amount, 1.0e-4f);
    }

    // Jumps straight to 20 ms before the end with a single callback, where the clock must still
    // run. The length of 1320 equals 12 * 70 + 480, the moment a card at index 12 would arrive.
    t = start + 1300.0;
    f.page.cardClock().timerCallback();
    EXPECT_TRUE (f.page.cardClock().isRunning()) << "the deal runs for 1320 ms";
    stepTo (start + 1340.0);
    EXPECT_FALSE (f.page.cardClock().isRunning());
    EXPECT_TRUE (test::samePixels (test::snapshot (f.page), still)) << "every card back in place";
}

TEST (KitCardDealInEditor, TheTourShowingTheLibraryDealsTheCards)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.isOnScreen = [] { return true; };
    auto& page = ed.librarySection().soundBrowserPage();
    // Ties the page to the rig's time, so the moment the library opens and the deal's progress can
    // be compared directly.
    page.now = [&rig] { return rig.nowMs; };
    page.cardClock().now = page.now;
    ASSERT_TRUE (test::walkTourToKits (rig));
    EXPECT_EQ (page.dealAmount (0), 1.0f) << "nothing dealt before the library shows";

    // The step opens the library after 1.3 s; its cards are dealt from then on.
    double opened = -1.0;
    for (int i = 0; i < 100 && opened < 0.0; ++i)
    {
        rig.tick();
        if (ed.panelModeNow() == editor::Panel::soundBrowser)
            opened = rig.nowMs;
    }
    ASSERT_GE (opened, 0.0) << "the tour opened the library";
    const auto cover = page.cardOnPage (0);
    ASSERT_FALSE (cover.isEmpty()) << "the library shows its kits";
    EXPECT_EQ (page.dealAmount (0), 0.0f);
    ASSERT_TRUE (page.cardClock().isRunning());
    EXPECT_EQ (test::snapshot (page).getPixelAt (cover.getCentreX(), cover.getCentreY()), paper)
        << "the first card has not come yet";
    // From here only the card clock is stepped, not the whole editor. A hundred frames of 16 ms
    // make 1600 ms, enough for the 1320 ms deal, and the limit keeps a clock that never stops from
    // hanging the test.
    for (int i = 0; i < 100 && page.cardClock().isRunning(); ++i)
    {
        rig.nowMs += 16.0;
        page.cardClock().timerCallback();
    }
    EXPECT_FALSE (page.cardClock().isRunning());
    EXPECT_GE (rig.nowMs - opened, 1320.0);
    EXPECT_EQ (page.dealAmount (0), 1.0f);
    EXPECT_NE (test::snapshot (page).getPixelAt (cover.getCentreX(), cover.getCentreY()), paper);
}
} // namespace dusker
