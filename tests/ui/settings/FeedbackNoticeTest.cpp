// The beta notice: where its buttons sit, what each press and key does, and that every key but
// Escape and Return is left to the page under it.
#include "../UiTestSupport.h"
#include "ui/settings/FeedbackNotice.h"
#include "ui/toolkit/Fonts.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// Sends synthetic mouse and key events straight to the notice and counts the two callbacks it
// fires. The fixture gives it a fixed size, so the expected places can be worked out from its
// centre. Tests that press something show the notice first, act once, then read the counters, the
// visibility or the hover number.
struct FeedbackNoticeTest : ::testing::Test
{
    // Declared before the notice because members are built in this order and destroyed in reverse:
    // JUCE has to be running for the component's whole life.
    juce::ScopedJuceInitialiser_GUI gui;
    FeedbackNotice notice;
    int closes = 0, gives = 0;
    FeedbackNoticeTest()
    {
        notice.setBounds (0, 0, 1100, 668);
        notice.onClose = [this] { ++closes; };
        notice.onGiveFeedback = [this] { ++gives; };
    }
    void show() { notice.setVisible (true); }
    // A release alone is enough to press a button here; no mouseDown comes before it.
    void release (juce::Point<int> p) { notice.mouseUp (test::mouseAt (notice, p.x, p.y)); }
};

TEST_F (FeedbackNoticeTest, ButtonsSitUnderTheText)
{
    // Half of 1100 by 668. The card then runs from x 280 to 820 and from y 226 to 442, and the
    // pill starts at (460, 374).
    const int cx = 550, cy = 334;
    EXPECT_EQ (notice.cardBounds(), juce::Rectangle<int> (cx - 270, cy - 108, 540, 216));
    const auto pill = notice.pillBounds();
    EXPECT_EQ (pill.getPosition(), juce::Point<int> (cx - 90, cy + 40));
    EXPECT_EQ (pill.getWidth(), fonts::textWidth (fonts::bold (12.0f), "GIVE FEEDBACK") + 43);
    EXPECT_EQ (notice.notNowBounds().getX(), pill.getRight() + 12);
    EXPECT_EQ (notice.notNowBounds().getWidth(), fonts::textWidth (fonts::bold (12.0f), "NOT NOW") + 26);
}

TEST_F (FeedbackNoticeTest, EachWayOut)
{
    struct Case
    {
        const char* name;
        std::function<void (FeedbackNoticeTest&)> act;
        int closes, gives;
        bool visible;
    };
    const Case cases[] = {
        { "give feedback", [] (FeedbackNoticeTest& t) { t.release (t.notice.pillBounds().getCentre()); }, 1, 1, false },
        { "not now", [] (FeedbackNoticeTest& t) { t.release (t.notice.notNowBounds().getCentre()); }, 1, 0, false },
        { "outside the card", [] (FeedbackNoticeTest& t) { t.release ({ 10, 10 }); }, 1, 0, false },
        { "inside the card", [] (FeedbackNoticeTest& t) { t.release (t.notice.cardBounds().getTopLeft().translated (20, 20)); }, 0, 0, true },
        { "escape", [] (FeedbackNoticeTest& t) { EXPECT_TRUE (t.notice.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))); }, 1, 0, false },
        { "return", [] (FeedbackNoticeTest& t) { EXPECT_TRUE (t.notice.keyPressed (juce::KeyPress (juce::KeyPress::returnKey))); }, 1, 1, false },
        { "any other key is the page's", [] (FeedbackNoticeTest& t) { EXPECT_FALSE (t.notice.keyPressed (juce::KeyPress ('g'))); }, 0, 0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // All cases share one notice, and most of them hide it, so the counters are cleared and it
        // is shown again before each.
        closes = gives = 0;
        show();
        c.act (*this);
        EXPECT_EQ (closes, c.closes);
        EXPECT_EQ (gives, c.gives);
        EXPECT_EQ (notice.isVisible(), c.visible);
    }
}

TEST_F (FeedbackNoticeTest, HoverMarksTheButtonUnderThePointer)
{
    show();
    notice.mouseMove (test::mouseAt (notice, notice.pillBounds().getCentreX(), notice.pillBounds().getCentreY()));
    EXPECT_EQ (notice.hoverNow(), 1);
    notice.mouseMove (test::mouseAt (notice, notice.notNowBounds().getCentreX(), notice.notNowBounds().getCentreY()));
    EXPECT_EQ (notice.hoverNow(), 2);
    notice.mouseExit (test::mouseAt (notice, 0, 0));
    EXPECT_EQ (notice.hoverNow(), 0);
    const auto image = test::snapshot (notice);
    // With the hover gone, a point 20 pixels in from the card's top right corner has the plain
    // card colour.
    EXPECT_TRUE (test::near (image.getPixelAt (notice.cardBounds().getRight() - 20, notice.cardBounds().getY() + 20), juce::Colour (0xffefe6cf), 4));
}
} // namespace
} // namespace dusker
