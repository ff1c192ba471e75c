// The beta build's feedback notice through the editor's tick: once, 1.8 s after the window is
// on screen, never when the first chance finds the window busy, later when a panel is open;
// closed, never again in this version; while it shows, the page under it still takes its keys.
#include "EditorOnScreen.h"
#include "EditorRig.h"
#include "core/ProgramVersion.h"
#include "core/AppSettings.h"
#include "ui/settings/FeedbackNotice.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// A window on screen with the welcome tour already done, and a notice state of its own.
struct NoticeRig : test::EditorRig
{
    NoticeRig()
    {
        auto stored = AppSettings::load();
        stored.onboarding = "done";
        EXPECT_TRUE (stored.save());
        onScreen();
    }
    // Sets both hooks on the editor that ed() gives at that moment, so the tests call it again
    // after restart() and before they wait.
    void onScreen()
    {
        // The section gets the address of the rig's own state, so what one editor notes there
        // carries over to the next: a second window of the same process, as far as the notice can
        // tell.
        ed().settingsSection().betaNotice = &state;
        ed().isOnScreen = [this] { return visible; };
    }
    // Ticks of 100 ms; a report offered for an earlier crash is declined first.
    void wait (double ms)
    {
        // The count rounds up: wait (250.0) ticks at t = 0, 100 and 200, which is 300 ms, and wait
        // (0.0) does not tick.
        for (double t = 0.0; t < ms; t += 100.0)
        {
            tick (100.0);
            // An open panel holds the notice back, so a crash report left open here would keep it
            // from showing in time.
            if (ed().panelModeNow() == editor::Panel::settings && ed().settingsSection().settingsOverlay().reportNow().afterCrash)
                ed().setPanel (editor::Panel::none);
        }
    }
    bool shown() { return ed().settingsSection().feedbackNotice().isVisible(); }
    editor::SettingsSection::BetaNotice state = editor::SettingsSection::BetaNotice::undecided;
    bool visible = true;
};
} // namespace

TEST (BetaNotice, ShowsOnceAfterTheWindowHasBeenOnScreenForAWhile)
{
    NoticeRig rig;
    auto& ed = rig.ed();
    // Sixteen ticks reach 1600 ms and the next three 1900 ms, so the two checks stand on either
    // side of the 1800 ms mark.
    rig.wait (1600.0);
    EXPECT_FALSE (rig.shown()) << "not before 1.8 s";
    rig.wait (300.0);
    ASSERT_TRUE (rig.shown());
    auto& notice = ed.settingsSection().feedbackNotice();
    EXPECT_EQ (notice.getParentComponent(), &ed);
    EXPECT_EQ (notice.getBounds(), ed.getLocalBounds());
    // In JUCE a higher child index is nearer the front, so this walks the children in front of the
    // notice.
    for (int i = ed.getIndexOfChildComponent (&notice) + 1; i < ed.getNumChildComponents(); ++i)
        EXPECT_TRUE (ed.getChildComponent (i)->isAlwaysOnTop() || ! ed.getChildComponent (i)->isVisible())
            << "over everything but what stays on top: " << typeid (*ed.getChildComponent (i)).name();

    EXPECT_TRUE (notice.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (rig.shown());
    rig.wait (3000.0);
    EXPECT_FALSE (rig.shown()) << "once";

    // Another window of the same process does not ask again.
    rig.restart();
    rig.onScreen();
    rig.wait (3000.0);
    EXPECT_FALSE (rig.shown());
}

TEST (BetaNotice, WaitsForTheScreenAndForAPanelButNotForABusyWindow)
{
    struct Case
    {
        const char* name;
        std::function<void (NoticeRig&)> before, after;
        bool shownBefore, shownAfter;
    };
    // The first two cases are held back well past 1.8 s and then expect the notice within 200 ms,
    // so no second full delay may run. In the third the chance is used up: hiding the account
    // panel does not bring it back.
    const Case cases[] = {
        { "off screen until now", [] (NoticeRig& r) { r.visible = false; }, [] (NoticeRig& r) { r.visible = true; }, false, true },
        { "a panel open", [] (NoticeRig& r) { r.ed().setPanel (editor::Panel::grooves); }, [] (NoticeRig& r) { r.ed().setPanel (editor::Panel::none); }, false, true },
        { "the account panel at the first chance", [] (NoticeRig& r) { r.ed().settingsSection().showAccount(); },
          [] (NoticeRig& r) { r.ed().settingsSection().accountPanelNow()->setVisible (false); }, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        NoticeRig rig;
        c.before (rig);
        rig.wait (4000.0);
        EXPECT_EQ (rig.shown(), c.shownBefore);
        c.after (rig);
        rig.wait (200.0);
        EXPECT_EQ (rig.shown(), c.shownAfter);
    }
}

TEST (BetaNotice, ClosedOnceItStaysClosedForThisVersion)
{
    NoticeRig rig;
    rig.wait (1900.0);
    ASSERT_TRUE (rig.shown());
    EXPECT_TRUE (rig.ed().settingsSection().feedbackNotice().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // Closing stores the running version's text; the cases below rewrite that one field to choose
    // what the next start finds.
    EXPECT_EQ (AppSettings::load().feedbackNoticeClosed, programVersionText());

    struct Case
    {
        const char* name;
        const char* closedIn;
        bool shown;
    };
    // The second text must differ from programVersionText(), or both cases would store the same
    // thing and expect opposite results.
    const Case cases[] = { { "the next start of this version", programVersionText(), false },
                           { "the first start of a newer version", "0.0.10 beta 3", true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto stored = AppSettings::load();
        stored.feedbackNoticeClosed = c.closedIn;
        ASSERT_TRUE (stored.save());
        rig.restart();
        // Without this reset the state left by the first showing would keep the notice away in the
        // second case too.
        rig.state = editor::SettingsSection::BetaNotice::undecided; // a new process
        rig.onScreen();
        rig.wait (2000.0);
        EXPECT_EQ (rig.shown(), c.shown);
    }
}

TEST (BetaNotice, WhileItShowsSpaceAndGStillReachTheLoop)
{
    NoticeRig rig;
    test::EditorOnScreen window (rig.ed());
    rig.wait (1900.0);
    ASSERT_TRUE (rig.shown());
    ASSERT_TRUE (rig.ed().settingsSection().feedbackNotice().hasKeyboardFocus (false)) << "the notice has the keys first";
    auto& p = rig.p();
    // Compared for inequality, so the roll has to change the number of hits to count.
    const int hitsBefore = test::hitCount (fieldsOf (p).pattern);
    EXPECT_TRUE (window.press (juce::KeyPress ('g', {}, 'g')));
    EXPECT_NE (test::hitCount (fieldsOf (p).pattern), hitsBefore) << "G rolled a loop";
    // Read after G and just before Space, so the comparison holds whether the loop was playing or
    // stopped.
    const bool playing = fieldsOf (p).playRequest.load();
    EXPECT_TRUE (window.press (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_NE (fieldsOf (p).playRequest.load(), playing) << "Space plays or stops";
    EXPECT_TRUE (rig.shown()) << "the notice stays until it is answered";
    EXPECT_TRUE (window.press (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (rig.shown());
}
