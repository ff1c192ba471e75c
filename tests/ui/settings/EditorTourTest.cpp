// The welcome tour in the editor: a new user's first window runs it once, its answers and the
// genre picked on the way are remembered, and "Take the tour" replays it without writing either.
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "core/AppSettings.h"
#include "core/GrooveStyle.h"
#include "online/BackendSettings.h"
#include "ui/generator/RollCaptions.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
// The window as if it were on screen.
struct OnScreen
{
    explicit OnScreen (DuskerEditor& e) { e.isOnScreen = [] { return true; }; }
};

TEST (EditorTour, AFreshDataRootRunsTheTourOnceOnFirstStart)
{
    test::EditorRig rig;
    {
        auto& ed = rig.ed();
        const OnScreen shown (ed);
        rig.tick();
        auto& tour = ed.settingsSection().welcomeTour();
        ASSERT_TRUE (tour.isOpen());
        EXPECT_EQ (tour.stepNow(), WelcomeTour::intro);
        EXPECT_EQ (tour.modeNow(), WelcomeTour::firstRun);
        EXPECT_EQ (tour.getBounds(), ed.getLocalBounds());
        EXPECT_TRUE (ed.settingsSection().isTourOpen());

        tour.press (WelcomeTour::showMe);
        EXPECT_EQ (AppSettings::load().onboarding, "done");
        ASSERT_EQ (tour.stepNow(), WelcomeTour::pickGenre);
        EXPECT_TRUE (ed.patternSection().genrePicker().isVisible()) << "the genre step opens the picker";
        ASSERT_EQ (tour.lightsNow().size(), 1u);

        // Picking a style cheers, and the note ends the step by itself.
        ed.patternSection().genrePicker().onPick (3, -1);
        ASSERT_TRUE (tour.isNoteShowing());
        EXPECT_EQ (tour.stepText().title, genreCheer (grooveStyleGenreLabel (3)));
        rig.tick (1250.0);
        EXPECT_EQ (tour.stepNow(), WelcomeTour::kits);

        // Escape ends the tour; the picked genre becomes the only one remembered.
        EXPECT_TRUE (ed.closeTopOverlay());
        EXPECT_FALSE (tour.isOpen());
        EXPECT_EQ (AppSettings::load().genres, juce::StringArray (grooveStyleGenreLabel (3)));
    }
    rig.editor.reset();

    // A second start on the same data root: no tour.
    std::unique_ptr<DuskerProcessor> again (test::makeProcessor());
    std::unique_ptr<DuskerEditor> window (dynamic_cast<DuskerEditor*> (again->createEditor()));
    ASSERT_NE (window, nullptr);
    double now = 5000.0;
    window->hiResMs = [&now] { return now; };
    const OnScreen shown (*window);
    window->timerCallback();
    now += 16.0;
    window->timerCallback();
    EXPECT_FALSE (window->settingsSection().welcomeTour().isOpen());
    window.reset();
}

// The kits step's card stays where it is when the library opens under it, beside the
// library's first kit card rather than over it, so a click aimed at NEXT lands on NEXT.
TEST (EditorTour, TheKitsCardStaysPutWhenTheLibraryOpensAndLeavesItsKitCardFree)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    const OnScreen shown (ed);
    ASSERT_TRUE (test::walkTourToKits (rig));
    auto& tour = ed.settingsSection().welcomeTour();
    rig.tick();
    const auto before = tour.cardLayout().card;
    for (int i = 0; i < 120; ++i)
        rig.tick (20.0);
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::soundBrowser) << "the library opened by itself";
    const auto after = tour.cardLayout().card;
    EXPECT_EQ (after, before) << "the card moved from " << before.toString() << " to " << after.toString();
    auto& page = ed.librarySection().soundBrowserPage();
    const auto firstKit = ed.getLocalArea (&page, page.cardOnPage (0)).toFloat();
    ASSERT_FALSE (firstKit.isEmpty());
    EXPECT_FALSE (after.intersects (firstKit)) << after.toString() << " covers the kit card " << firstKit.toString();
}

// A build without an online service cannot download kits, so the kits step does not offer to.
TEST (EditorTour, WithoutAnOnlineServiceTheKitsStepOffersNoDownload)
{
    ASSERT_FALSE (online::onlineServicesConnect());
    test::EditorRig rig;
    auto& ed = rig.ed();
    const OnScreen shown (ed);
    ASSERT_TRUE (test::walkTourToKits (rig));
    for (int i = 0; i < 120; ++i)
        rig.tick (20.0);
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::soundBrowser) << "the library opened by itself";
    auto& tour = ed.settingsSection().welcomeTour();
    const auto texts = tour.stepText();
    // The online texts ask for a download ("Download more, or go on.", "Download one. …").
    EXPECT_FALSE (texts.body.contains ("Download")) << texts.body;
    if (! tour.hasKit())
        EXPECT_EQ (texts.body, "This build can't download kits.");
}

TEST (EditorTour, EscapeOnTheIntroAnswersNoThanks)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    const OnScreen shown (ed);
    rig.tick();
    ASSERT_TRUE (ed.settingsSection().welcomeTour().isOpen());
    EXPECT_TRUE (ed.closeTopOverlay());
    EXPECT_EQ (AppSettings::load().onboarding, "done");
}

TEST (EditorTour, TakeTheTourReplaysFromTheGenreStepAndWritesNothing)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto stored = AppSettings::load();
    stored.onboarding = "done";
    stored.genres = juce::StringArray ("JAZZ");
    ASSERT_TRUE (stored.save());
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    overlay.setPage (SettingsOverlay::help);
    overlay.mouseDown (test::mouseAt (overlay, overlay.rects().helpButtons[0].getCentreX(), overlay.rects().helpButtons[0].getCentreY()));
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none) << "the settings window closes";
    auto& tour = ed.settingsSection().welcomeTour();
    ASSERT_TRUE (tour.isOpen());
    EXPECT_EQ (tour.modeNow(), WelcomeTour::replay);
    EXPECT_EQ (tour.stepNow(), WelcomeTour::pickGenre);
    ed.patternSection().genrePicker().onPick (1, -1);
    tour.dismiss();
    EXPECT_EQ (AppSettings::load().genres, juce::StringArray ("JAZZ"));
}

TEST (EditorTour, FirstLibraryKitSkipsTheUsersOwnKits)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    const auto& kits = fieldsOf (rig.p()).library.getKits();
    int expected = -1;
    for (size_t i = 0; i < kits.size() && expected < 0; ++i)
        if (! kits[i].packId.startsWith ("user."))
            expected = (int) i;
    EXPECT_EQ (ed.settingsSection().firstLibraryKit(), expected);
    if (expected >= 0)
    {
        EXPECT_TRUE (ed.settingsSection().loadKitForTour (expected));
        EXPECT_TRUE (fieldsOf (rig.p()).kitChosen);
        EXPECT_EQ (rig.p().currentKitIndex(), expected);
    }
    EXPECT_FALSE (ed.settingsSection().loadKitForTour (100000));
}
} // namespace
} // namespace dusker
