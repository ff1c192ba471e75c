// The settings window driven by synthetic clicks and keys: navigation, the report rule, the
// two-step sign-out, the forms' state machine and the hover hints.
#include "../UiTestSupport.h"
#include "ui/settings/SettingsDrawing.h"
#include "ui/settings/SettingsOverlay.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
using Overlay = SettingsOverlay;

// Drives the settings window through its own mouse and key handlers, with counters and lists in
// place of the editor's callbacks. A test picks a page or opens a form, clicks the centre of a
// rectangle from rects(), then reads the window's state and what the callbacks recorded.
// Rectangles are asked for again after a change, because the layout follows the page, the form and
// the account. Answers to a send or an update check are pushed in by hand through setters. The
// later tests paint and look at pixels, and the last draws a glyph with no window at all.
struct SettingsOverlayTest : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    Overlay overlay;
    int closes = 0, declines = 0;
    // One entry per message sent: topic index, text, and whether details go with it.
    std::vector<std::tuple<int, juce::String, bool>> sentMessages;
    std::vector<juce::String> sentNotes;

    SettingsOverlayTest()
    {
        // JUCE ignores a setVisible that changes nothing, so the window has to be visible now for
        // a later hide to count as a way out.
        overlay.setVisible (true);
        // Counts and does not hide the window. After a close the form can therefore still be open,
        // and several tests go on from there.
        overlay.onClose = [this] { ++closes; };
        overlay.onReportDeclined = [this] { ++declines; };
        overlay.onSendMessage = [this] (int topic, juce::String text, bool details) { sentMessages.emplace_back (topic, text, details); };
        overlay.onSendReport = [this] (juce::String note) { sentNotes.push_back (note); };
        // The text for a report the user asks for from the help page; a crash report brings its
        // own through openCrashReport.
        overlay.getReport = [] { return Overlay::Report { false, {}, {}, "Tolva 0.0.11 beta 14\nlog" }; };
    }

    // The window acts on mouseDown, so no release follows.
    void click (juce::Rectangle<int> area) { overlay.mouseDown (test::mouseAt (overlay, area.getCentreX(), area.getCentreY())); }
    bool press (int key) { return overlay.keyPressed (juce::KeyPress (key)); }
    Overlay::Report crash() const { return { false, "TOLVA CLOSED UNEXPECTEDLY", "Tolva closed today at 10:02.", "report text" }; }
    void signIn()
    {
        Overlay::AccountView view;
        view.known = view.signedIn = true;
        view.email = "ada@example.com";
        view.deviceId = "sha256:00112233445566778899";
        overlay.setAccount (view);
    }
};

TEST_F (SettingsOverlayTest, ArrowsWrapAroundThePages)
{
    struct Case
    {
        int from, key, to;
    };
    // Down and right step forward, up and left step back. The first page is you and the last is
    // about, so a step past either end lands on the other.
    const Case cases[] = {
        { Overlay::about, juce::KeyPress::downKey, Overlay::you },
        { Overlay::about, juce::KeyPress::rightKey, Overlay::you },
        { Overlay::you, juce::KeyPress::upKey, Overlay::about },
        { Overlay::you, juce::KeyPress::leftKey, Overlay::about },
        { Overlay::files, juce::KeyPress::downKey, Overlay::keys },
    };
    for (const auto& c : cases)
    {
        // One number names the failing case: the page times 100 plus the key code.
        SCOPED_TRACE (c.from * 100 + c.key);
        overlay.setPage (c.from);
        EXPECT_TRUE (press (c.key));
        EXPECT_EQ (overlay.currentPage(), c.to);
    }
    // A key the window has no use for returns false, so it can go on to whoever is next. Escape is
    // taken, and with no form open it asks to close.
    EXPECT_FALSE (press ('x'));
    EXPECT_TRUE (press (juce::KeyPress::escapeKey));
    EXPECT_EQ (closes, 1);
}

TEST_F (SettingsOverlayTest, SideBarClickClosesAnOpenForm)
{
    overlay.setPage (Overlay::help);
    click (overlay.rects().helpButtons[2]);
    ASSERT_EQ (overlay.currentSubView(), Overlay::SubView::messageForm);
    // The message form has two modes; from this help button it opens as a message to support with
    // topics, not as beta feedback.
    EXPECT_FALSE (overlay.isFeedbackMode());
    click (overlay.rects().tabs[1]); // Files
    EXPECT_EQ (overlay.currentSubView(), Overlay::SubView::none);
    EXPECT_EQ (overlay.currentPage(), Overlay::files);
    // The text field is a component of its own, so leaving the form has to hide it as well or it
    // would stay on top of the Files page.
    EXPECT_FALSE (overlay.messageField().isVisible());
}

TEST_F (SettingsOverlayTest, AnUnsentCrashReportIsDeclinedOnceOnEscape)
{
    overlay.openCrashReport (crash());
    ASSERT_EQ (overlay.currentSubView(), Overlay::SubView::reportForm);
    // crash() passes false for this flag; openCrashReport is what marks the report as one that
    // follows a crash.
    EXPECT_TRUE (overlay.reportNow().afterCrash);
    EXPECT_EQ (overlay.reportNow().title, "TOLVA CLOSED UNEXPECTEDLY");
    EXPECT_EQ (overlay.previewField().getText(), "report text");

    press (juce::KeyPress::escapeKey);
    EXPECT_EQ (declines, 1);
    EXPECT_EQ (closes, 1);
    // Hiding the window is itself a way out that declines an unsent report, so this second exit
    // shows that the first was remembered.
    overlay.setVisible (false); // the editor hides it
    EXPECT_EQ (declines, 1);
}

// The back key of a form draws its arrow, not an empty square.
TEST_F (SettingsOverlayTest, TheBackKeyOfAFormShowsItsArrow)
{
    overlay.setBounds (0, 0, 900, 556);
    overlay.setPage (Overlay::help);
    click (overlay.rects().helpButtons[3]);
    ASSERT_EQ (overlay.currentSubView(), Overlay::SubView::reportForm);
    const auto back = overlay.rects().back;
    ASSERT_FALSE (back.isEmpty());
    const auto image = test::snapshot (overlay);
    int dark = 0;
    // The outer 8 pixels on each side are skipped, so that dark pixels at the key's edge are not
    // taken for the arrow.
    for (int y = back.getY() + 8; y < back.getBottom() - 8; ++y)
        for (int x = back.getX() + 8; x < back.getRight() - 8; ++x)
            dark += image.getPixelAt (x, y).getPerceivedBrightness() < 0.45f ? 1 : 0;
    EXPECT_GT (dark, 10) << "the arrow's stroke";
    EXPECT_EQ (overlay.hintAt (back.getCentre()).text, "BACK TO HELP");
}

TEST_F (SettingsOverlayTest, EscapeOnARequestedReportGoesBackToHelp)
{
    overlay.setPage (Overlay::help);
    click (overlay.rects().helpButtons[3]);
    ASSERT_EQ (overlay.currentSubView(), Overlay::SubView::reportForm);
    // A report asked for from help has no crash behind it: its text comes from getReport and there
    // is no "not now" to press.
    EXPECT_FALSE (overlay.reportNow().afterCrash);
    EXPECT_EQ (overlay.previewField().getText(), "Tolva 0.0.11 beta 14\nlog");
    EXPECT_TRUE (overlay.rects().notNowButton.isEmpty());
    // Escape goes back one step here instead of closing, and nothing is declined because the user
    // was not asked for this report.
    press (juce::KeyPress::escapeKey);
    EXPECT_EQ (overlay.currentSubView(), Overlay::SubView::none);
    EXPECT_EQ (overlay.currentPage(), Overlay::help);
    EXPECT_EQ (closes, 0);
    EXPECT_EQ (declines, 0);
}

TEST_F (SettingsOverlayTest, ReportRuleOnEveryWayOut)
{
    struct Case
    {
        const char* name;
        std::function<void (SettingsOverlayTest&)> leave;
        // Also tells which view is expected afterwards: 0 means the form was dropped, 1 means the
        // window asked to close and left the form in place.
        int closes;
    };
    const Case cases[] = {
        { "back button", [] (SettingsOverlayTest& t) { t.click (t.overlay.rects().back); }, 0 },
        { "side bar", [] (SettingsOverlayTest& t) { t.click (t.overlay.rects().tabs[0]); }, 0 },
        { "hidden", [] (SettingsOverlayTest& t) { t.overlay.setVisible (false); }, 0 },
        { "not now", [] (SettingsOverlayTest& t) { t.click (t.overlay.rects().notNowButton); }, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The cases share one window, and the "hidden" one leaves it invisible, so both the counts
        // and the visibility are set again.
        closes = declines = 0;
        overlay.setVisible (true);
        overlay.openCrashReport (crash());
        c.leave (*this);
        EXPECT_EQ (declines, 1);
        EXPECT_EQ (closes, c.closes);
        EXPECT_EQ (overlay.currentSubView(), c.closes == 0 ? Overlay::SubView::none : Overlay::SubView::reportForm);
        // Leaving again without reopening declines nothing more.
        overlay.setPage (Overlay::you);
        // After "not now" the form was still open, so this setPage was a second real exit, and the
        // decline must still count once.
        EXPECT_EQ (declines, 1);
    }
}

TEST_F (SettingsOverlayTest, ASentCrashReportIsNotDeclined)
{
    overlay.openCrashReport (crash());
    overlay.noteField().setText ("  was rolling  ", false);
    // The note is trimmed on its way out: "  was rolling  " arrives as "was rolling".
    click (overlay.rects().sendButton);
    ASSERT_EQ (sentNotes.size(), 1u);
    EXPECT_EQ (sentNotes[0], "was rolling");
    EXPECT_EQ (overlay.reportStateNow(), Overlay::ReportState::sending);
    // While the report is on its way the note can't be edited and the consent row gives up its
    // place.
    EXPECT_TRUE (overlay.noteField().isReadOnly());
    EXPECT_TRUE (overlay.rects().consentRow.isEmpty());
    EXPECT_FALSE (overlay.sendEnabled());
    click (overlay.rects().sendButton); // no second send while sending
    EXPECT_EQ (sentNotes.size(), 1u);
    click (overlay.rects().notNowButton); // refused while sending
    EXPECT_EQ (closes, 0);

    // The answer is given by hand. With a reference, the status quotes it, the button turns into
    // "Done" and the way to write to support appears.
    overlay.setReportResult (true, "9F3A01BC");
    EXPECT_EQ (overlay.reportStatusText(), "Sent. Your reference is 9F3A01BC.");
    EXPECT_EQ (overlay.sendLabel(), "Done");
    EXPECT_TRUE (overlay.rects().notNowButton.isEmpty());
    EXPECT_FALSE (overlay.rects().writeToUsButton.isEmpty());
    // The same button that sent the report now closes the window.
    click (overlay.rects().sendButton);
    EXPECT_EQ (closes, 1);
    // The fixture did not hide the window, so the form is still open. Leaving it now must not
    // decline a report that was sent.
    press (juce::KeyPress::escapeKey);
    EXPECT_EQ (declines, 0);
    EXPECT_EQ (overlay.currentSubView(), Overlay::SubView::none);
}

TEST_F (SettingsOverlayTest, AFailedReportSendsAgain)
{
    overlay.setPage (Overlay::help);
    click (overlay.rects().helpButtons[3]);
    click (overlay.rects().sendButton);
    // A reference that comes with a failure is dropped, so reportReferenceNow() stays empty.
    overlay.setReportResult (false, "ignored");
    EXPECT_EQ (overlay.reportStateNow(), Overlay::ReportState::failed);
    EXPECT_EQ (overlay.reportReferenceNow(), "");
    EXPECT_EQ (overlay.reportStatusText(), "Couldn't send it. Try again in a moment.");
    EXPECT_EQ (overlay.sendLabel(), "Try again");
    EXPECT_FALSE (overlay.noteField().isReadOnly());
    // After a failure the note is open again and the button sends once more, which makes two notes
    // recorded in all.
    click (overlay.rects().sendButton);
    EXPECT_EQ (sentNotes.size(), 2u);
    // Success without a reference. For this requested report the button reads "Sent" and is dead,
    // unlike the "Done" of the crash report above, which closes the window.
    overlay.setReportResult (true, "");
    EXPECT_EQ (overlay.reportStatusText(), "Sent. Thank you.");
    EXPECT_EQ (overlay.sendLabel(), "Sent");
    EXPECT_FALSE (overlay.sendEnabled());
    click (overlay.rects().sendButton);
    EXPECT_EQ (closes, 0);
}

TEST_F (SettingsOverlayTest, WriteToUsAfterASentReportPrefillsOnlyAnEmptyMessage)
{
    overlay.openCrashReport (crash());
    click (overlay.rects().sendButton);
    overlay.setReportResult (true, "9F3A01BC");
    click (overlay.rects().writeToUsButton);
    ASSERT_EQ (overlay.currentSubView(), Overlay::SubView::messageForm);
    EXPECT_EQ (overlay.topicNow(), 1); // "Report a bug"
    // The prefill quotes the reference of the report just sent and leaves two line breaks, so the
    // user types below it.
    EXPECT_EQ (overlay.messageField().getText(), "About crash report 9F3A01BC:\n\n");

    // Now the field holds the user's own text, which the second trip through a report must leave
    // alone.
    overlay.messageField().setText ("my own words", false);
    overlay.openCrashReport (crash());
    click (overlay.rects().sendButton);
    overlay.setReportResult (true, "");
    click (overlay.rects().writeToUsButton);
    EXPECT_EQ (overlay.messageField().getText(), "my own words");
}

TEST_F (SettingsOverlayTest, MessageFormSendsTrimmedTextOnce)
{
    overlay.setPage (Overlay::help);
    click (overlay.rects().helpButtons[2]);
    // Blanks alone count as no message: the button is disabled, and clicking it anyway sends
    // nothing.
    overlay.messageField().setText ("   ", false);
    EXPECT_FALSE (overlay.sendEnabled());
    click (overlay.rects().sendButton);
    EXPECT_TRUE (sentMessages.empty());

    overlay.messageField().setText ("  it stopped  ", false);
    // Stops the test before topicChips[2] is read from a list that is too short.
    ASSERT_GE (overlay.rects().topicChips.size(), 4u);
    click (overlay.rects().topicChips[2]);
    click (overlay.rects().detailsRow);
    // The label follows the chosen topic.
    EXPECT_EQ (overlay.sendLabel(), "Send request");
    click (overlay.rects().sendButton);
    ASSERT_EQ (sentMessages.size(), 1u);
    EXPECT_EQ (std::get<0> (sentMessages[0]), 2);
    // The copy that is sent is trimmed, but the field keeps the text as typed, as the check after
    // the failure shows.
    EXPECT_EQ (std::get<1> (sentMessages[0]), "it stopped");
    EXPECT_TRUE (std::get<2> (sentMessages[0]));
    EXPECT_TRUE (overlay.isMessageSending());
    // The three bytes are an ellipsis. They go through CharPointer_UTF8 because juce::String takes
    // a plain char literal as ASCII.
    EXPECT_EQ (overlay.messageStatusText(), juce::String (juce::CharPointer_UTF8 ("Sending\xe2\x80\xa6")));
    click (overlay.rects().sendButton);
    EXPECT_EQ (sentMessages.size(), 1u);

    // The last argument decides what happens to the text: false keeps it for another try, true
    // empties the field.
    overlay.setMessageResult (false, "Could not send. Your message is still here; please retry.", false);
    EXPECT_EQ (overlay.messageField().getText(), "  it stopped  ");
    click (overlay.rects().sendButton);
    EXPECT_EQ (sentMessages.size(), 2u);
    overlay.setMessageResult (false, "Request received. Reference: AB12", true);
    EXPECT_TRUE (overlay.messageField().getText().isEmpty());
}

TEST_F (SettingsOverlayTest, FeedbackFormKeepsWithinTheLimit)
{
    overlay.openFeedback();
    ASSERT_EQ (overlay.currentSubView(), Overlay::SubView::messageForm);
    EXPECT_TRUE (overlay.isFeedbackMode());
    EXPECT_EQ (overlay.currentPage(), Overlay::help);
    EXPECT_TRUE (overlay.rects().topicChips.empty());
    EXPECT_EQ (overlay.messageField().getTextToShowWhenEmpty(), "What's on your mind?");
    EXPECT_EQ (overlay.sendLabel(), "Send feedback");

    // Inserting at the caret passes the field's input filter as typing does; setText would go
    // round it and the length limit would not be tested.
    overlay.messageField().insertTextAtCaret (juce::String::repeatedString ("z", 9000));
    EXPECT_EQ (overlay.messageField().getText().length(), 8000); // the editor refuses the rest
    click (overlay.rects().sendButton);
    ASSERT_EQ (sentMessages.size(), 1u);
    const auto sent = std::get<1> (sentMessages[0]);
    EXPECT_EQ (sent.length(), 8000);
    // The heading counts towards the limit. "Beta feedback" and two line breaks are 15 characters,
    // so 8000 - 15 = 7985 of the typed letters remain and the last 15 are cut.
    EXPECT_EQ (sent, "Beta feedback\n\n" + juce::String::repeatedString ("z", 7985));
}

TEST_F (SettingsOverlayTest, ReopeningTheFormKeepsTextAndClearsStatusUnlessSending)
{
    overlay.setPage (Overlay::help);
    click (overlay.rects().helpButtons[2]);
    overlay.messageField().setText ("hello", false);
    click (overlay.rects().sendButton);
    // Leaving the form does not cancel the send: when it is opened again it is still sending and
    // still shows its status.
    click (overlay.rects().back);
    click (overlay.rects().helpButtons[2]);
    EXPECT_TRUE (overlay.isMessageSending());
    EXPECT_TRUE (overlay.messageStatusText().isNotEmpty());
    overlay.setMessageResult (false, "Could not send. Your message is still here; please retry.", false);
    // Now nothing is under way, so going out and in again clears the old failure line but keeps
    // the unsent text.
    click (overlay.rects().back);
    click (overlay.rects().helpButtons[2]);
    EXPECT_TRUE (overlay.messageStatusText().isEmpty());
    EXPECT_EQ (overlay.messageField().getText(), "hello");
}

TEST_F (SettingsOverlayTest, ConsentRowFlipsAndHidesWhileAStatusShows)
{
    // Starts as true so that the false seen below can have come from the callback alone.
    bool told = true;
    int tells = 0;
    overlay.onCrashConsent = [&] (bool ask) { told = ask; ++tells; };
    overlay.openCrashReport (crash());
    ASSERT_FALSE (overlay.rects().consentRow.isEmpty());
    // The hint names what a click would do, not the present setting, so it turns round once the
    // row is flipped.
    EXPECT_EQ (overlay.hintAt (overlay.rects().consentRow.getCentre()).text, "DON'T ASK AFTER A CRASH");
    click (overlay.rects().consentRow);
    EXPECT_EQ (tells, 1);
    EXPECT_FALSE (told);
    EXPECT_EQ (overlay.hintAt (overlay.rects().consentRow.getCentre()).text, "ASK AFTER A CRASH");
    EXPECT_EQ (overlay.rects().consentRow.getWidth(), 260);
}

TEST_F (SettingsOverlayTest, SignOutTakesTwoClicks)
{
    int signOuts = 0;
    overlay.onSignOut = [&] { ++signOuts; };
    signIn();
    ASSERT_FALSE (overlay.rects().signOut.isEmpty());
    // The first click only arms the button and changes its hint; onSignOut has not run yet.
    click (overlay.rects().signOut);
    EXPECT_TRUE (overlay.isSignOutArmed());
    EXPECT_EQ (overlay.hintAt (overlay.rects().signOut.getCentre()).text, "PRESS AGAIN TO SIGN OUT");
    click (overlay.rects().tabs[0]); // a click elsewhere disarms
    EXPECT_FALSE (overlay.isSignOutArmed());
    overlay.setPage (Overlay::you);
    click (overlay.rects().signOut);
    // Escape is used up by disarming the button, so the window does not ask to close as well.
    press (juce::KeyPress::escapeKey);
    EXPECT_FALSE (overlay.isSignOutArmed());
    EXPECT_EQ (closes, 0);
    click (overlay.rects().signOut);
    // The second click in a row fires the callback and disarms again, so another sign-out would
    // take two new clicks.
    click (overlay.rects().signOut);
    EXPECT_EQ (signOuts, 1);
    EXPECT_FALSE (overlay.isSignOutArmed());
}

TEST_F (SettingsOverlayTest, SigningOutClosesThePhonePage)
{
    signIn();
    click (overlay.rects().phoneButton);
    ASSERT_EQ (overlay.currentSubView(), Overlay::SubView::phone);
    EXPECT_EQ (overlay.hintAt (overlay.rects().back.getCentre()).text, "BACK TO YOU");
    // No code has been set, so the card is measured round the 148 pixel placeholder: 148 + 96 =
    // 244.
    EXPECT_EQ (overlay.rects().codeCard.getHeight(), 148 + 96);
    // The account is known but no longer signed in. The phone page needs an account, so the window
    // falls back to the you page, where sign-in is offered.
    overlay.setAccount ({ true, false, {}, {}, false });
    EXPECT_EQ (overlay.currentSubView(), Overlay::SubView::none);
    EXPECT_EQ (overlay.currentPage(), Overlay::you);
    EXPECT_FALSE (overlay.rects().signIn.isEmpty());
    // Opening the phone page directly is refused too while signed out.
    overlay.openPhone();
    EXPECT_EQ (overlay.currentSubView(), Overlay::SubView::none);
}

TEST_F (SettingsOverlayTest, PhoneCodeSizes)
{
    struct Case
    {
        int side, shown;
    };
    // The sizes are whole multiples of the side plus 8: (25 + 8) * 5 = 165, (41 + 8) * 3 = 147 and
    // (170 + 8) * 1 = 178. A side of 0 gives the placeholder's 148.
    for (const auto& c : { Case { 25, 165 }, Case { 41, 147 }, Case { 0, 148 }, Case { 170, 178 } })
    {
        SCOPED_TRACE (c.side);
        overlay.setPhoneCode (std::vector<bool> ((size_t) (c.side * c.side), true), c.side);
        EXPECT_EQ (overlay.phoneCodeSide(), c.shown);
    }
    // A side of 3 needs 9 cells and 10 are given.
    overlay.setPhoneCode (std::vector<bool> (10, true), 3); // not a square: the placeholder
    EXPECT_EQ (overlay.phoneCodeSide(), 148);
}

TEST_F (SettingsOverlayTest, ArtistNameCommitsTrimmedOnce)
{
    std::vector<juce::String> names;
    overlay.onArtistName = [&] (juce::String n) { names.push_back (n); };
    overlay.artistField().setText ("  Ada Lux  ", false);
    overlay.commitArtistName();
    // Equal to the committed name after trimming, so the second commit reports nothing.
    overlay.artistField().setText ("Ada Lux", false);
    overlay.commitArtistName();
    ASSERT_EQ (names.size(), 1u);
    EXPECT_EQ (names[0], "Ada Lux");
    overlay.artistField().clear();
    // Inserted like typed text, so the limit applies: of 60 letters 48 stay.
    overlay.artistField().insertTextAtCaret (juce::String::repeatedString ("n", 60));
    EXPECT_EQ (overlay.artistField().getText().length(), 48);
    // A name pushed from outside replaces the text in the field and also becomes the committed
    // one.
    overlay.setArtistName ("Pushed");
    EXPECT_EQ (overlay.artistField().getText(), "Pushed");
    EXPECT_EQ (overlay.committedArtistName(), "Pushed");
}

TEST_F (SettingsOverlayTest, PageCallbacksCarryTheirValues)
{
    std::vector<float> scales;
    std::vector<int> layouts;
    std::vector<bool> hovers, copies;
    juce::Rectangle<int> changeAt;
    overlay.onUiScale = [&] (float s) { scales.push_back (s); };
    overlay.onPadLayout = [&] (int j) { layouts.push_back (j); };
    overlay.onHoverHelp = [&] (bool on) { hovers.push_back (on); };
    overlay.onKeepCopy = [&] (bool on) { copies.push_back (on); };
    overlay.onChangeLibraryFolder = [&] (juce::Rectangle<int> at) { changeAt = at; };

    overlay.setPage (Overlay::general);
    for (const auto& card : overlay.rects().sizeCards)
        click (card);
    click (overlay.rects().padCards[2]);
    click (overlay.rects().hoverHelpRow);
    // One value per size card, in the order of the cards.
    EXPECT_EQ (scales, (std::vector<float> { 1.0f, 1.25f, 1.5f, 1.75f }));
    EXPECT_EQ (layouts, std::vector<int> { 2 });
    // Hover help starts switched on, so one click asks for off.
    EXPECT_EQ (hovers, std::vector<bool> { false });

    overlay.setPage (Overlay::files);
    overlay.setKeepCopy (false);
    click (overlay.rects().keepCopyRow);
    EXPECT_EQ (copies, std::vector<bool> { true });
    EXPECT_FALSE (overlay.keepCopyNow()); // the editor writes the value back
    click (overlay.rects().libraryRow);
    // The callback gets the area of the button at the row's right end, not the whole row: x is 256
    // + 616 - 132 = 740 and y is 88 + 4 = 92.
    EXPECT_EQ (changeAt, juce::Rectangle<int> (256 + 616 - 132, 88 + 4, 132, 36));

    overlay.setPage (Overlay::keys);
    // The chosen tab belongs to the window and not to the visit, so it survives a trip to another
    // page.
    click (overlay.rects().keyTabs[2]);
    overlay.setPage (Overlay::about);
    overlay.setPage (Overlay::keys);
    EXPECT_EQ (overlay.keysTabNow(), 2);
}

TEST_F (SettingsOverlayTest, AboutButtonFollowsTheUpdateState)
{
    int checks = 0, downloads = 0;
    overlay.onCheckUpdates = [&] { ++checks; };
    overlay.onDownloadUpdate = [&] { ++downloads; };
    overlay.setPage (Overlay::about);
    // A copy, so the same spot can be asked about again after the state has changed.
    const auto checkButton = overlay.rects().updateButton;
    EXPECT_EQ (overlay.hintAt (checkButton.getCentre()).text, "CHECK FOR UPDATES NOW");

    Overlay::UpdateView checking;
    checking.checking = true;
    overlay.setUpdateState (checking);
    // A check is already running: the click starts no second one, and the hint says the button
    // can't be pressed.
    click (overlay.rects().updateButton);
    EXPECT_EQ (checks, 0);
    EXPECT_FALSE (overlay.hintAt (checkButton.getCentre()).clickable);

    Overlay::UpdateView ready;
    // With a version set, the same button downloads instead of checking.
    ready.version = "0.0.12";
    ready.notes = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa2 one\xe2\x80\xa2 two\xe2\x80\xa2 three"));
    overlay.setUpdateState (ready);
    EXPECT_EQ (overlay.updateCardBounds().getHeight(), 126);
    EXPECT_EQ (overlay.hintAt (overlay.rects().updateButton.getCentre()).text, "DOWNLOAD THE NEW VERSION");
    click (overlay.rects().updateButton);
    EXPECT_EQ (downloads, 1);
    // An empty state has neither a check running nor a version, so the button goes back to
    // checking.
    overlay.setUpdateState ({});
    click (overlay.rects().updateButton);
    EXPECT_EQ (checks, 1);
}

TEST_F (SettingsOverlayTest, HintsWithTheirClickableFlag)
{
    struct Case
    {
        int page;
        // A function rather than a rectangle, because the areas can be read only after the case's
        // page has been set.
        std::function<juce::Rectangle<int> (const Overlay::Rects&)> where;
        const char* hint;
        bool clickable;
    };
    const Case cases[] = {
        { Overlay::you, [] (const Overlay::Rects& r) { return r.tabs[0]; }, "SIZE, PADS AND HINTS", true },
        { Overlay::you, [] (const Overlay::Rects& r) { return r.tabs[4]; }, "ABOUT TOLVA", true },
        { Overlay::you, [] (const Overlay::Rects& r) { return r.close; }, "CLOSE SETTINGS / ESC", true },
        { Overlay::you, [] (const Overlay::Rects& r) { return r.artistField; }, "THE NAME ON YOUR KITS AND EXPORTS", true },
        { Overlay::general, [] (const Overlay::Rects& r) { return r.sizeCards[1]; }, "RESIZE TOLVA", true },
        { Overlay::general, [] (const Overlay::Rects& r) { return r.padCards[1]; }, "CHROMATIC PADS FROM C1", true },
        { Overlay::general, [] (const Overlay::Rects& r) { return r.hoverHelpRow; }, "SHOW CONTROL HINTS ON HOVER", true },
        { Overlay::files, [] (const Overlay::Rects& r) { return r.libraryRow; }, "WHERE SYNCED KITS LIVE", true },
        { Overlay::files, [] (const Overlay::Rects& r) { return r.dataRow; }, "OPEN TOLVA FILES", true },
        { Overlay::keys, [] (const Overlay::Rects& r) { return r.keyTabs[0]; }, "VIEW KEYBOARD SHORTCUTS", true },
        { Overlay::help, [] (const Overlay::Rects& r) { return r.helpButtons[0]; }, "WALK THROUGH TOLVA", true },
        { Overlay::help, [] (const Overlay::Rects& r) { return r.helpButtons[1]; }, "AVAILABLE SOON", false },
        { Overlay::help, [] (const Overlay::Rects& r) { return r.helpButtons[4]; }, "COPY THIS COMPUTER'S ID", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hint);
        overlay.setPage (c.page);
        const auto hint = overlay.hintAt (c.where (overlay.rects()).getCentre());
        EXPECT_EQ (hint.text, c.hint);
        EXPECT_EQ (hint.clickable, c.clickable);
    }
    overlay.setPage (Overlay::files);
    // Once a folder is set, the hint names its last part in capitals instead of the general line.
    overlay.setLibraryFolder ("/data/Synced Kits", 0, 0);
    EXPECT_EQ (overlay.hintAt (overlay.rects().libraryRow.getCentre()).text, "SYNCED KITS LIVE IN SYNCED KITS");
    EXPECT_EQ (overlay.hintAt ({ 600, 500 }).text, "");

    overlay.setPage (Overlay::help);
    click (overlay.rects().helpButtons[2]);
    EXPECT_EQ (overlay.hintAt (overlay.rects().back.getCentre()).text, "BACK TO HELP");
    const auto send = overlay.hintAt (overlay.rects().sendButton.getCentre());
    EXPECT_EQ (send.text, "SEND TO SUPPORT");
    // The message is still empty, so the button has its hint but can't be pressed.
    EXPECT_FALSE (send.clickable);
}

TEST_F (SettingsOverlayTest, EachControlOfEachPageHasItsHint)
{
    enum Account { signedOut, signedIn };
    struct Case
    {
        int page;
        Account account;
        std::function<juce::Rectangle<int> (const Overlay::Rects&)> where;
        const char* hint;
    };
    const Case cases[] = {
        { Overlay::you, signedOut, [] (const Overlay::Rects& r) { return r.tabs[1]; }, "FOLDERS AND FILES" },
        { Overlay::you, signedOut, [] (const Overlay::Rects& r) { return r.tabs[2]; }, "KEYBOARD SHORTCUTS" },
        { Overlay::you, signedOut, [] (const Overlay::Rects& r) { return r.tabs[3]; }, "HELP AND SUPPORT" },
        { Overlay::you, signedOut, [] (const Overlay::Rects& r) { return r.signIn; }, "SIGN IN WITH YOUR EMAIL" },
        { Overlay::you, signedIn, [] (const Overlay::Rects& r) { return r.phoneButton; }, "YOUR PHONE AND BREVANE" },
        { Overlay::you, signedIn, [] (const Overlay::Rects& r) { return r.signOut; }, "SIGN OUT OF TOLVA" },
        { Overlay::general, signedOut, [] (const Overlay::Rects& r) { return r.padCards[0]; }, "GENERAL MIDI DRUM NOTES" },
        { Overlay::general, signedOut, [] (const Overlay::Rects& r) { return r.padCards[2]; }, "CLASSIC MPC PAD NOTES" },
        { Overlay::files, signedOut, [] (const Overlay::Rects& r) { return r.keepCopyRow; }, "COPY IMPORTED SAMPLES" },
        { Overlay::help, signedOut, [] (const Overlay::Rects& r) { return r.helpButtons[2]; }, "WRITE TO SUPPORT" },
        { Overlay::help, signedOut, [] (const Overlay::Rects& r) { return r.helpButtons[3]; }, "SEE WHAT A REPORT SENDS" },
        { Overlay::about, signedOut, [] (const Overlay::Rects& r) { return r.updateButton; }, "CHECK FOR UPDATES NOW" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hint);
        Overlay::AccountView view;
        // The account counts as known in both states, so the you page offers either sign-in or the
        // signed-in buttons.
        view.known = true;
        view.signedIn = c.account == signedIn;
        overlay.setAccount (view);
        overlay.setPage (c.page);
        const auto area = c.where (overlay.rects());
        // The centre of an empty rectangle would ask for the hint of some unrelated point.
        ASSERT_FALSE (area.isEmpty());
        const auto hint = overlay.hintAt (area.getCentre());
        EXPECT_EQ (hint.text, c.hint);
        EXPECT_TRUE (hint.clickable);
    }
}

TEST_F (SettingsOverlayTest, DeviceIdCopyOnlyWhenKnown)
{
    juce::String caption;
    overlay.onCaption = [&] (juce::String t) { caption = t; };
    overlay.setPage (Overlay::help);
    click (overlay.rects().helpButtons[4]);
    // No account has been set yet, so there is no device ID to copy and no caption to claim it;
    // signIn() supplies one.
    EXPECT_TRUE (caption.isEmpty());
    signIn();
    overlay.setPage (Overlay::help);
    click (overlay.rects().helpButtons[4]);
    EXPECT_EQ (caption, "DEVICE ID COPIED");
}

TEST_F (SettingsOverlayTest, EveryPagePaints)
{
    signIn();
    // The you page and the five pages of the side bar's tabs.
    for (int p = 0; p < 6; ++p)
    {
        SCOPED_TRACE (p);
        overlay.setPage (p);
        const auto image = test::snapshot (overlay);
        // The paper panel and the side bar's selected card.
        EXPECT_TRUE (test::near (image.getPixelAt (450, 530), juce::Colour (0xffece1c6), 4));
        EXPECT_GT (test::paintedPixels (image, SettingsOverlay::contentArea()), 1000);
    }
}

TEST_F (SettingsOverlayTest, EachKeysRowDrawsTheGlyphOfItsShortcut)
{
    overlay.setPage (Overlay::keys);
    const auto c = SettingsOverlay::contentArea();
    const auto glyphOf = [&] (const juce::Image& image, int row)
    {
        // Rows are 56 pixels apart and start 72 below the top of the content, with the glyph 9
        // further down: row 2 begins at 72 + 112 + 9 = 193. A clipped image shares its pixels with
        // the snapshot, so createCopy makes it independent.
        return image.getClippedImage ({ c.getX(), c.getY() + 72 + 56 * row + 9, 26, 27 }).createCopy();
    };
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    struct Case
    {
        const char* name;
        int tab, rows;
    };
    const Case cases[] = { { "Loop", 0, 6 }, { "Editing", 1, 6 }, { "Pads", 2, 5 } };
    for (const auto& t : cases)
    {
        SCOPED_TRACE (t.name);
        click (overlay.rects().keyTabs[t.tab]);
        ASSERT_EQ (overlay.keysTabNow(), t.tab);
        const auto image = test::snapshot (overlay);
        for (int a = 0; a < t.rows; ++a)
        {
            // Rules out blank boxes, which could otherwise pass as glyphs.
            EXPECT_GT (test::paintedPixels (image, { c.getX(), c.getY() + 72 + 56 * a + 9, 26, 27 }), 20) << "row " << a;
            for (int b = a + 1; b < t.rows; ++b)
            {
                // On the Pads tab rows 0 to 3 must match each other and row 4 must differ from
                // them: rows 0 and 3 are alike, rows 0 and 4 are not. On the other two tabs no two
                // rows may match.
                const bool alike = t.tab == 2 && b < 4; // the pads of the three pad rows and P
                EXPECT_EQ (same (glyphOf (image, a), glyphOf (image, b)), alike) << "rows " << a << " and " << b;
            }
        }
        if (t.tab == 0)
        {
            // The die of Generate is red.
            const auto die = glyphOf (image, 1);
            int red = 0;
            for (int y = 0; y < die.getHeight(); ++y)
                for (int x = 0; x < die.getWidth(); ++x)
                    red += test::near (die.getPixelAt (x, y), juce::Colour (0xffe04a30), 24) ? 1 : 0;
            // The wide tolerance of 24 lets softened edge pixels count as red too.
            EXPECT_GT (red, 20);
        }
    }
}

TEST (MetronomeGlyph, ThePendulumSwingsAboutItsPivotInsideItsBox)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto draw = [] (float angle)
    {
        // Starts fully transparent, so any pixel with alpha above 0 was drawn by the glyph.
        juce::Image image (juce::Image::ARGB, 60, 60, true);
        juce::Graphics g (image);
        settings::paintMetronomeGlyph (g, { 10.0f, 10.0f, 24.0f, 28.0f }, juce::Colours::black, 1.0f, angle);
        return image;
    };
    const auto upright = draw (0.0f), swung = draw (0.5f);
    int outside = 0, moved = 0, leftTop = 0, rightTop = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
        {
            const bool inked = upright.getPixelAt (x, y).getAlpha() > 0;
            // The glyph's box covers x 10 to 33 and y 10 to 37. One more pixel is allowed on each
            // side for softened edges.
            outside += inked && ! juce::Rectangle<int> (9, 9, 26, 30).contains (x, y) ? 1 : 0;
            moved += upright.getPixelAt (x, y) != swung.getPixelAt (x, y) ? 1 : 0;
            // The box is 24 wide from x 10, so 22 is its middle. Only the upper part is compared,
            // and faint edge pixels are left out.
            if (y < 22 && swung.getPixelAt (x, y).getAlpha() > 128)
                (x < 22 ? leftTop : rightTop) += 1;
        }
    EXPECT_EQ (outside, 0);
    EXPECT_GT (moved, 20);
    EXPECT_GT (rightTop, leftTop) << "a positive angle turns the pendulum clockwise, to the right";
}
} // namespace
} // namespace dusker
