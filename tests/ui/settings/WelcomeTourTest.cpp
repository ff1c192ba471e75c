// The welcome tour on its own: the step machine, its texts and buttons, clicks through the
// lights, the card beside its target, notes that end a step and the fade-out.
#include "../UiTestSupport.h"
#include "ui/settings/WelcomeTour.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// Drives a tour inside a plain 1100 x 668 page, with callbacks in place of the rest of the editor.
// The tour asks the fixture for the time, the kit state, the lights and the target, and reports
// steps, answers and closing into vectors that the tests compare. Time moves only when a test adds
// to now, and most timed changes need a tick() afterwards to take effect. After changing the kit
// state or a target, a test calls refreshTargets() so that the open step takes it in.
struct WelcomeTourTest : ::testing::Test
{
    // Declared first, so JUCE is initialised before the components are built and shut down after
    // they are destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    test::Page editor;
    WelcomeTour tour;
    // In milliseconds. It is read through the tour's clock, so no test has to wait.
    double now = 1000.0;
    // The default is an editor that already has a kit. Tests of the first download set kit to
    // false before they open the tour.
    bool kit = true, downloading = false;
    std::vector<WelcomeTour::Step> steps;
    std::vector<bool> answers;
    std::vector<WelcomeTour::Mode> closes;
    // Its centre is (70, 114), the point the click and paint tests probe. The light below is this
    // square grown by 12 on each side.
    juce::Rectangle<float> dieTarget { 24.0f, 68.0f, 92.0f, 92.0f };

    WelcomeTourTest()
    {
        editor.setBounds (0, 0, 1100, 668);
        editor.addAndMakeVisible (tour);
        tour.setBounds (editor.getLocalBounds());
        tour.clock = [this] { return now; };
        tour.kitReady = [this] { return kit; };
        tour.downloadingFirstKit = [this] { return downloading; };
        tour.onStep = [this] (WelcomeTour::Step s) { steps.push_back (s); };
        tour.onIntroChoice = [this] (bool yes) { answers.push_back (yes); };
        tour.onClose = [this] (WelcomeTour::Mode m) { closes.push_back (m); };
        // The flag marks a round light: the die's is a circle, the genre's is not. The other steps
        // have no light.
        tour.lights = [] (WelcomeTour::Step s) -> std::vector<WelcomeTour::Light>
        {
            if (s == WelcomeTour::hitDie)
                return { { { 12.0f, 56.0f, 116.0f, 116.0f }, true } };
            if (s == WelcomeTour::pickGenre)
                return { { { 300.0f, 60.0f, 140.0f, 44.0f }, false } };
            return {};
        };
        // An empty rectangle means the step points at nothing; for the intro this puts the card in
        // the middle of the editor.
        tour.target = [this] (WelcomeTour::Step s) -> juce::Rectangle<float>
        {
            if (s == WelcomeTour::hitDie)
                return dieTarget;
            if (s == WelcomeTour::pickGenre)
                return { 310.0f, 66.0f, 120.0f, 32.0f };
            return {};
        };
    }
    // Calls mouseDown directly, so hitTest is not consulted. The layout is read at each press
    // because it changes with the step. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void pressButton (int b)
    {
        const auto at = tour.cardLayout().buttons[b].getCentre();
        ASSERT_FALSE (tour.cardLayout().buttons[b].isEmpty()) << b;
        tour.mouseDown (test::mouseAt (tour, at));
    }
};

TEST_F (WelcomeTourTest, WalksFromTheIntroToTheEnd)
{
    tour.open (WelcomeTour::firstRun, WelcomeTour::intro);
    ASSERT_TRUE (tour.isOpen());
    EXPECT_EQ (tour.stepText().title, "First time here?");
    EXPECT_EQ (tour.stepText().body, "Take the 30-second tour.");
    // Half of 1100 x 668, as the intro has no target.
    EXPECT_EQ (tour.cardLayout().card.getCentre().roundToInt(), juce::Point<int> (550, 334));
    pressButton (WelcomeTour::showMe);
    EXPECT_EQ (answers, std::vector<bool> { true });
    EXPECT_EQ (tour.stepNow(), WelcomeTour::pickGenre);
    EXPECT_EQ (tour.stepText().title, "Pick your genre");
    pressButton (WelcomeTour::nextButton);
    EXPECT_EQ (tour.stepText().title, "Grab some kits");
    EXPECT_EQ (tour.stepText().body, "They live in here.");
    pressButton (WelcomeTour::nextButton);
    EXPECT_EQ (tour.stepText().title, "Now hit the die!");
    pressButton (WelcomeTour::nextButton);
    EXPECT_EQ (tour.stepText().title, "That's it. Go cook.");
    pressButton (WelcomeTour::letsCook);
    EXPECT_FALSE (tour.isOpen());
    EXPECT_EQ (closes, std::vector<WelcomeTour::Mode> { WelcomeTour::firstRun });
    // The opening step is reported like the later ones, and each step is reported once.
    EXPECT_EQ (steps, (std::vector<WelcomeTour::Step> { WelcomeTour::intro, WelcomeTour::pickGenre, WelcomeTour::kits, WelcomeTour::hitDie, WelcomeTour::done }));

    // Clicks pass through while it fades, and it hides 240 ms later.
    EXPECT_FALSE (tour.hitTest (600, 400));
    EXPECT_TRUE (tour.isVisible());
    // Just past the 240 ms of the fade. The tour hides in tick(), not when the clock moves.
    now += 250.0;
    tour.tick();
    EXPECT_FALSE (tour.isVisible());
}

// A build that cannot download says so on the kits step instead of asking for a download.
TEST_F (WelcomeTourTest, WithoutAnOnlineServiceTheKitsStepAsksForNoDownload)
{
    kit = false;
    // Set before open(), so the first text of the step already takes it into account.
    tour.canDownload = false;
    tour.open (WelcomeTour::firstRun, WelcomeTour::kits);
    EXPECT_EQ (tour.stepText().title, "No kits yet");
    EXPECT_EQ (tour.stepText().body, "This build can't download kits.");
    EXPECT_FALSE (tour.cardLayout().buttons[WelcomeTour::skipButton].isEmpty()) << "the tour can still be left";
}

TEST_F (WelcomeTourTest, NoThanksWithoutAKitLeadsToTheKitsFirst)
{
    kit = false;
    tour.open (WelcomeTour::firstRun, WelcomeTour::intro);
    pressButton (WelcomeTour::noThanks);
    EXPECT_EQ (answers, std::vector<bool> { false });
    ASSERT_TRUE (tour.isOpen());
    EXPECT_EQ (tour.stepNow(), WelcomeTour::kits);
    EXPECT_EQ (tour.stepText().title, "Pick your first kit");
    EXPECT_FALSE (tour.nextEnabled());
    // The disabled button keeps its place in the layout but does not answer to the mouse.
    EXPECT_EQ (tour.buttonAt (tour.cardLayout().buttons[WelcomeTour::nextButton].getCentre()), -1);

    downloading = true;
    // Nothing announces the new state by itself here; the refresh reads the callbacks again while
    // the step stays the same.
    tour.refreshTargets (false);
    EXPECT_EQ (tour.stepText().title, "Downloading your first kit");
    EXPECT_EQ (tour.stepText().body, "It's ready in a moment.");
    EXPECT_FALSE (tour.nextEnabled());

    downloading = false;
    kit = true;
    // The name goes into the title, and the ready kit is what enables the next button.
    tour.installedKit = "Dust Pack";
    tour.refreshTargets (false);
    EXPECT_EQ (tour.stepText().title, "Dust Pack is installed");
    EXPECT_TRUE (tour.nextEnabled());
    pressButton (WelcomeTour::nextButton); // ends the tour instead of going on to the die
    EXPECT_FALSE (tour.isOpen());
}

TEST_F (WelcomeTourTest, NoThanksWithAKitEndsTheTour)
{
    // With a kit present there is nothing left to fetch, so declining closes the tour at once.
    tour.open (WelcomeTour::firstRun, WelcomeTour::intro);
    pressButton (WelcomeTour::noThanks);
    EXPECT_FALSE (tour.isOpen());
    EXPECT_EQ (closes.size(), 1u);
}

TEST_F (WelcomeTourTest, ClicksReachTheDieThroughItsLight)
{
    tour.open (WelcomeTour::replay, WelcomeTour::hitDie);
    // False means the tour lets the click through to what lies beneath it.
    EXPECT_FALSE (tour.hitTest (70, 114)) << "the die's centre";
    // The circle has its centre at (70, 114) and a radius of 58. This point is 54 away on both
    // axes, about 76 in a straight line, so it is inside the light's rectangle but outside the
    // circle.
    EXPECT_TRUE (tour.hitTest (16, 60)) << "the light's corner lies outside its circle";
    EXPECT_TRUE (tour.hitTest (600, 600));
    const auto card = tour.cardLayout().card;
    EXPECT_TRUE (tour.hitTest ((int) card.getCentreX(), (int) card.getCentreY()));
    // The card sits to the die's right with its pointer at the die.
    EXPECT_GE (card.getX(), dieTarget.getRight() + 46.0f - 0.5f);
    EXPECT_TRUE (tour.cardLayout().hasPointer);
    // The die's right edge is at 116, so the pointer's tip is at 125 and the card starts no
    // further left than about 162.
    EXPECT_FLOAT_EQ (tour.cardLayout().pointerTip.x, dieTarget.getRight() + 9.0f);
}

TEST_F (WelcomeTourTest, ATargetAtTheRightEdgeTakesAnotherSideOrACompactCard)
{
    // The right edge is at 1090, which leaves 10 of the editor's 1100 for a card.
    dieTarget = { 1000.0f, 300.0f, 90.0f, 90.0f };
    tour.lights = [this] (WelcomeTour::Step) { return std::vector<WelcomeTour::Light> { { dieTarget.expanded (12.0f), true } }; };
    tour.open (WelcomeTour::replay, WelcomeTour::hitDie);
    auto card = tour.cardLayout().card;
    EXPECT_GT (card.getY(), dieTarget.getBottom()) << "below, since the right has no room";

    // A light over the whole editor leaves no side free: the compact card at the bottom right.
    tour.lights = [] (WelcomeTour::Step) { return std::vector<WelcomeTour::Light> { { { 0.0f, 0.0f, 1100.0f, 668.0f }, false } }; };
    dieTarget = { 0.0f, 0.0f, 1100.0f, 668.0f };
    tour.refreshTargets (true);
    card = tour.cardLayout().card;
    EXPECT_TRUE (tour.cardLayout().compact || ! tour.cardLayout().hasPointer);
}

TEST_F (WelcomeTourTest, ANoteEndsItsStep)
{
    tour.open (WelcomeTour::replay, WelcomeTour::pickGenre);
    tour.flashNote ("Jazz. Smooth.", 1200);
    ASSERT_TRUE (tour.isNoteShowing());
    EXPECT_EQ (tour.stepText().title, "Jazz. Smooth.");
    EXPECT_EQ (tour.stepText().body, "");
    EXPECT_EQ (tour.buttonAt (tour.cardLayout().card.getCentre()), -1);
    tour.flashNote ("another", 1200); // ignored while one shows
    EXPECT_EQ (tour.stepText().title, "Jazz. Smooth.");
    // 1100 of the note's 1200 ms have passed, so the step must hold; the next 150 take it over the
    // end.
    now += 1100.0;
    tour.tick();
    EXPECT_EQ (tour.stepNow(), WelcomeTour::pickGenre);
    now += 150.0;
    tour.tick();
    EXPECT_EQ (tour.stepNow(), WelcomeTour::kits);

    // The last step has no step after it, and a note there is refused.
    tour.goTo (WelcomeTour::done);
    tour.flashNote ("never", 1000);
    EXPECT_FALSE (tour.isNoteShowing());
}

TEST_F (WelcomeTourTest, TheKitsStepOpensTheLibraryOnce)
{
    int opened = 0;
    tour.openLibrary = [&] { ++opened; };
    tour.open (WelcomeTour::replay, WelcomeTour::kits);
    // The library opens by itself between 1000 and 1400 ms into the step. The second tick after
    // that must not open it again.
    now += 1000.0;
    tour.tick();
    EXPECT_EQ (opened, 0);
    now += 400.0;
    tour.tick();
    tour.tick();
    EXPECT_EQ (opened, 1);
}

TEST_F (WelcomeTourTest, PaintsItsDimmingWithALightCutOut)
{
    tour.open (WelcomeTour::replay, WelcomeTour::hitDie);
    // Lets the opening animations finish, so the snapshot shows the settled picture.
    now += 1000.0;
    const auto image = test::snapshot (tour);
    EXPECT_EQ (image.getPixelAt (70, 114).getAlpha(), 0) << "the die's light";
    EXPECT_GT (image.getPixelAt (700, 600).getAlpha(), 40) << "the dimmed editor";
    const auto card = tour.cardLayout().card.toNearestInt();
    EXPECT_TRUE (test::near (image.getPixelAt (card.getRight() - 4, card.getBottom() - 6), juce::Colour (0xffe04a30), 6));
}
} // namespace
} // namespace dusker

namespace dusker
{
namespace
{
TEST_F (WelcomeTourTest, SmallTargetMovesDoNotRestartTheCardsMotion)
{
    tour.open (WelcomeTour::replay, WelcomeTour::hitDie);
    // Ends the opening glide, so a later difference between the drawn card and the layout can only
    // come from a new motion.
    now += 1000.0;
    tour.refreshTargets (false);
    const double started = tour.cardMotionStart();
    const auto before = tour.cardLayout().card;

    dieTarget = dieTarget.translated (0.0f, 20.0f); // the card follows at once, without a new motion
    // The light has to move along with the target, because the fixture's own light stays at the
    // die's first place.
    tour.lights = [this] (WelcomeTour::Step) { return std::vector<WelcomeTour::Light> { { dieTarget.expanded (12.0f), true } }; };
    tour.refreshTargets (false);
    EXPECT_EQ (tour.cardMotionStart(), started);
    EXPECT_NE (tour.cardLayout().card, before);
    EXPECT_EQ (tour.drawnCard (now), tour.cardLayout().card);

    // A move of 60 restarts the motion where 20 did not. The glide begins at the clock's present
    // value and is over 340 ms later.
    dieTarget = dieTarget.translated (0.0f, 60.0f);
    tour.refreshTargets (false);
    EXPECT_EQ (tour.cardMotionStart(), now);
    EXPECT_NE (tour.drawnCard (now), tour.cardLayout().card) << "it glides from where it was drawn";
    EXPECT_EQ (tour.drawnCard (now + 340.0), tour.cardLayout().card);
}

TEST_F (WelcomeTourTest, ThePointerGlidesInAndTheLightsMoveBetweenSteps)
{
    tour.open (WelcomeTour::replay, WelcomeTour::pickGenre);
    const auto tip = tour.cardLayout().pointerTip;
    // The tip starts 70 to the right and 90 below its place and arrives within 620 ms.
    EXPECT_EQ (tour.drawnPointer (now), tip.translated (70.0f, 90.0f)) << "it comes in from below right";
    EXPECT_EQ (tour.drawnPointer (now + 620.0), tip);

    now += 1000.0;
    const auto genreLight = tour.lightsNow()[0].area;
    tour.goTo (WelcomeTour::hitDie);
    // 170 ms is halfway through the 340 ms move, so the light must match neither the old area nor
    // the new one.
    const auto mid = tour.drawnLights (now + 170.0);
    ASSERT_EQ (mid.size(), 1u);
    EXPECT_NE (mid[0].area, genreLight);
    EXPECT_NE (mid[0].area, tour.lightsNow()[0].area);
    EXPECT_EQ (tour.drawnLights (now + 340.0)[0].area, tour.lightsNow()[0].area);
}
} // namespace
} // namespace dusker
