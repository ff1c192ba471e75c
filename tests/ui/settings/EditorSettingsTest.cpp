// The settings window inside the editor: the settings key opens it, its pages' choices reach
// the settings file, the forms send through the backend session to the test backend with only
// the fields the form shows, and an earlier crash is offered once.
#include "../editor/EditorRig.h"
#include "MessageLoop.h"
#include "SettingsBackend.h"
#include "core/AppSettings.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/ReportSending.h"
#include "online/BackendSession.h"
#include "online/DeviceToken.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
using test::click;
using test::requestsFor;

TEST (EditorSettings, TheSettingsKeyOpensTheWindowAndEscapeClosesIt)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& overlay = ed.settingsSection().settingsOverlay();
    EXPECT_FALSE (overlay.isVisible());
    ed.setVisible (true);
    // The lookup starts at the editor, so it also proves that nothing lies over the bar at x =
    // 1100 - 32 = 1068, where the settings key is. The mouse press below is then handed straight
    // to the bar.
    auto* bar = ed.getComponentAt (1100 - 32, 22);
    ASSERT_EQ (bar, static_cast<const juce::Component*> (&ed.chromeSection().topBarComponent()));
    bar->mouseDown (test::mouseAt (*bar, 1100 - 32, 22));
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::settings);
    ASSERT_TRUE (overlay.isVisible());
    // The window is centred in the 1100 by 668 editor: (1100 - 900) / 2 = 100 from the left and
    // (668 - 556) / 2 = 56 from the top.
    EXPECT_EQ (overlay.getBounds(), juce::Rectangle<int> ((1100 - 900) / 2, (668 - 556) / 2, 900, 556));
    EXPECT_TRUE (ed.overlayScrim().isVisible());
    // An empty version means that no update is known yet. The update test further down waits for
    // this same field to fill.
    EXPECT_EQ (overlay.updateView().version, "");
    // keyPressed must return true, which tells JUCE that the key was used. Both the panel mode and
    // the overlay's visibility are then checked, since either one could be left behind.
    EXPECT_TRUE (overlay.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    EXPECT_FALSE (overlay.isVisible());
}

TEST (EditorSettings, TheAboutPageNamesThePlatformItRunsOn)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    overlay.setPage (SettingsOverlay::about);
    const auto rows = overlay.aboutDetails();
    // The size is asserted, not just expected, because rows[1] would be read out of range if the
    // page had fewer rows.
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_EQ (rows[1].first, "Platform");
    // The expected name is fixed, so this check holds on a Linux run.
    EXPECT_EQ (rows[1].second, "linux");
}

// Covers the choices that belong to the user rather than to one session: the artist name and hover
// help go to the settings file, and a second processor finds them there.
TEST (EditorSettings, ChoicesPersistInTheSettingsFile)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    // The outer spaces are there to be trimmed: "  Nova Reyes " is stored as "Nova Reyes". Passing
    // false sends no change message, so the name is committed by the explicit call on the next
    // line.
    overlay.artistField().setText ("  Nova Reyes ", false);
    overlay.commitArtistName();
    overlay.setPage (SettingsOverlay::general);
    // Hover help starts switched on in a fresh data root, so a single click turns it off.
    click (overlay, overlay.rects().hoverHelpRow);
    EXPECT_FALSE (overlay.hoverHelp);
    click (overlay, overlay.rects().sizeCards[0]);
    // The editor's real scale and the scale the page shows are separate readings, and the first
    // size card must bring both to 1.0.
    EXPECT_FLOAT_EQ (ed.interfaceScale(), 1.0f);
    EXPECT_FLOAT_EQ (overlay.uiScaleNow(), 1.0f);
    click (overlay, overlay.rects().padCards[2]);
    // The pad choice has to reach the processor's own field as well as the page, because the
    // processor outlives the window.
    EXPECT_EQ (fieldsOf (rig.p()).padMap, 2);
    EXPECT_EQ (overlay.padLayout, 2);

    // The settings are loaded while the first window is still open, so the choices must be written
    // when they are made and not when the window closes.
    const auto stored = AppSettings::load();
    EXPECT_EQ (stored.artistName, "Nova Reyes");
    EXPECT_FALSE (stored.hoverHelp);
    // Looks at the raw text on disk, so the check does not depend on load() reading the file
    // correctly.
    EXPECT_TRUE (settingsFile().loadFileAsString().contains ("Nova Reyes"));

    // A new window of a new processor on the same data root reads them back.
    rig.editor.reset();
    std::unique_ptr<DuskerProcessor> again (test::makeProcessor());
    // createEditor hands over a raw pointer that the caller owns. The cast gives null if the
    // editor is of another type, which the assertion below catches before the pointer is used.
    std::unique_ptr<DuskerEditor> window (dynamic_cast<DuskerEditor*> (again->createEditor()));
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->settingsSection().settingsOverlay().committedArtistName(), "Nova Reyes");
    EXPECT_FALSE (window->settingsSection().settingsOverlay().hoverHelp);
    // The window goes while its processor still exists, because a JUCE editor keeps a reference to
    // the processor that made it.
    window.reset();
}

// Interface size, pad layout and the keep-a-copy choice are carried by the saved processor state,
// so a project brings its own values back when a host restores it.
TEST (EditorSettings, SessionChoicesTravelInTheProcessorsStateToANewProcessor)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    overlay.setPage (SettingsOverlay::general);
    click (overlay, overlay.rects().sizeCards[3]);
    click (overlay, overlay.rects().padCards[1]);
    EXPECT_FLOAT_EQ (ed.interfaceScale(), 1.75f);
    EXPECT_FLOAT_EQ (fieldsOf (rig.p()).uiScale, 1.75f);
    overlay.setPage (SettingsOverlay::files);
    // The expected value is the opposite of the current one, so the test does not depend on which
    // way the choice starts.
    const bool keep = ! overlay.keepCopyNow();
    click (overlay, overlay.rects().keepCopyRow);
    EXPECT_EQ (overlay.keepCopyNow(), keep);
    EXPECT_EQ (fieldsOf (rig.p()).copyImportedSamples, keep);

    juce::MemoryBlock state;
    // The state is taken after the clicks, then the first window is closed, so what follows can
    // come only from a new processor and a new window.
    rig.p().getStateInformation (state);
    rig.editor.reset();
    std::unique_ptr<DuskerProcessor> again (test::makeProcessor());
    // The state is restored before the editor is created, so the new window has the restored
    // values to open with.
    again->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_FLOAT_EQ (fieldsOf (*again).uiScale, 1.75f) << "a window that does not fit its screen opens smaller";
    std::unique_ptr<DuskerEditor> window (dynamic_cast<DuskerEditor*> (again->createEditor()));
    ASSERT_NE (window, nullptr);
    window->setPanel (editor::Panel::settings);
    const auto& shown = window->settingsSection().settingsOverlay();
    // Compared with the window's actual scale and not with 1.75, because a small screen can force
    // a lower scale. The page must show the scale in use, while the processor keeps the one that
    // was chosen.
    EXPECT_FLOAT_EQ (shown.uiScaleNow(), window->interfaceScale());
    EXPECT_EQ (shown.padLayout, 1);
    EXPECT_EQ (shown.keepCopyNow(), keep);
    window.reset();
}

TEST (EditorSettings, AnUnsavableSettingsFileKeepsHoverHelpAndSaysSo)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    // A folder where the settings file should be: nothing can replace it.
    ASSERT_TRUE (settingsFile().deleteRecursively());
    // The child folder makes the settings path a directory with something in it, so a save can
    // neither write to it nor swap a file into its place.
    ASSERT_TRUE (settingsFile().getChildFile ("in the way").createDirectory());
    overlay.setPage (SettingsOverlay::general);
    click (overlay, overlay.rects().hoverHelpRow);
    // The click would normally turn hover help off. As the save fails, the value stays on, so the
    // page does not show a choice that would be lost at the next start.
    EXPECT_TRUE (overlay.hoverHelp);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "COULD NOT SAVE HOVER HELP SETTING");
    // Clears the folder away so that the settings path is free again after the test.
    settingsFile().deleteRecursively();
}

// Without an online service every form that sends says so from the start, sends nothing and
// keeps what was typed; no key offers to try again.
TEST (EditorSettings, WithoutAnOnlineServiceEveryFormSaysItCannotSendAndKeepsTheText)
{
    // The texts below belong to a build that cannot connect. If this one could, the test stops
    // here before it presses any send button.
    ASSERT_FALSE (online::onlineServicesConnect());
    // The two texts share their first sentence and differ in the second: a typed message stays in
    // its field, while a report stays to be read or copied.
    const juce::String noMessage ("This build has no online service, so nothing can be sent from it. Your message stays here.");
    const juce::String noReport ("This build has no online service, so nothing can be sent from it. The report stays here to read or copy.");
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();

    // Run for both the support and the feedback form, which share one field and one button. It
    // checks the status line before typing and again after the click, then empties the field so
    // the second run starts clean.
    const auto sendsNothing = [&] (const char* form)
    {
        SCOPED_TRACE (form);
        EXPECT_EQ (overlay.messageStatusText(), noMessage);
        test::type (overlay.messageField(), "where are my kits");
        click (overlay, overlay.rects().sendButton);
        EXPECT_FALSE (overlay.isMessageSending());
        EXPECT_EQ (overlay.messageStatusText(), noMessage);
        EXPECT_EQ (overlay.messageField().getText(), "where are my kits");
        overlay.messageField().clear();
    };
    overlay.setPage (SettingsOverlay::help);
    click (overlay, overlay.rects().helpButtons[2]);
    ASSERT_EQ (overlay.currentSubView(), SettingsOverlay::SubView::messageForm);
    sendsNothing ("support");
    ed.settingsSection().openFeedbackForm();
    ASSERT_TRUE (overlay.isFeedbackMode());
    sendsNothing ("feedback");

    overlay.setPage (SettingsOverlay::help);
    click (overlay, overlay.rects().helpButtons[3]);
    ASSERT_EQ (overlay.currentSubView(), SettingsOverlay::SubView::reportForm);
    EXPECT_EQ (overlay.reportStatusText(), noReport);
    ASSERT_TRUE (overlay.previewField().getText().isNotEmpty());
    test::type (overlay.noteField(), "it froze");
    click (overlay, overlay.rects().sendButton);
    // The state stays idle instead of turning into a failure, as the send is refused before it
    // starts. That is also why the button must not read "Try again" below.
    EXPECT_EQ (overlay.reportStateNow(), SettingsOverlay::ReportState::idle);
    EXPECT_EQ (overlay.reportStatusText(), noReport);
    EXPECT_EQ (overlay.noteField().getText(), "it froze");
    EXPECT_NE (overlay.sendLabel(), "Try again");

    ed.settingsSection().showAccount();
    auto* panel = ed.settingsSection().accountPanelNow();
    ASSERT_NE (panel, nullptr);
    // The account panel is driven by command names: "support" turns to the message page and "send"
    // presses its button, so no coordinates are needed.
    panel->handle ("support");
    test::type (panel->messageField(), "where are my kits");
    panel->handle ("send");
    EXPECT_FALSE (panel->isSending());
    EXPECT_EQ (panel->messageText(), noMessage);
    EXPECT_EQ (panel->messageField().getText(), "where are my kits");
    panel->handle ("diagnostics");
    // The line now has to read as the report text. The message text left by the refused send above
    // must not remain.
    panel->handle ("send-diagnostics");
    EXPECT_FALSE (panel->isSending());
    EXPECT_EQ (panel->messageText(), noReport);
    EXPECT_TRUE (panel->reportField().getText().isNotEmpty());
}

using EditorSettingsOnline = test::SettingsBackendTest;

TEST_F (EditorSettingsOnline, FeedbackSendsOnlyWhatTheFormShows)
{
    // The reply is set up before the editor exists, so it is ready when the click sends the
    // request.
    server.reply ("support-request", 200, juce::JSON::parse (R"({"reference":"R-77"})"));
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.settingsSection().openFeedbackForm();
    auto& overlay = ed.settingsSection().settingsOverlay();
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::settings);
    ASSERT_TRUE (overlay.isFeedbackMode());
    overlay.messageField().setText ("  the knob sticks  ", false);
    click (overlay, overlay.rects().sendButton);
    // The answer arrives through the message loop, so the test has to run the loop itself. The
    // wait ends when sending is over, whether it worked or failed, and the status line below tells
    // which.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! overlay.isMessageSending(); }, 8000));
    EXPECT_EQ (overlay.messageStatusText(), "Thanks. Your feedback reached us.");
    // The field is emptied only once the send has succeeded. The failed-send test below shows the
    // other side, where the text stays.
    EXPECT_TRUE (overlay.messageField().getText().isEmpty());

    const auto sent = requestsFor (server, "support-request");
    ASSERT_EQ (sent.size(), 1);
    const auto body = sent[0]["body"];
    // Feedback uses the same request as support, with the topic "help", and is told apart by its
    // first line. The typed text is trimmed and follows after a blank line.
    EXPECT_EQ (body["message"].toString(), "Beta feedback\n\nthe knob sticks");
    EXPECT_EQ (body["topic"].toString(), "help");
    EXPECT_FALSE ((bool) body["include_diagnostics"]);
    // The field must be missing altogether, not sent empty, because the feedback form does not
    // show any details to the user.
    EXPECT_FALSE (body.hasProperty ("diagnostics"));
    EXPECT_FALSE (body.hasProperty ("device_token"));
}

TEST_F (EditorSettingsOnline, SupportRequestWithDetailsShowsTheReference)
{
    server.reply ("support-request", 200, juce::JSON::parse (R"({"reference":"R-77"})"));
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    overlay.setPage (SettingsOverlay::help);
    click (overlay, overlay.rects().helpButtons[2]);
    overlay.messageField().setText ("export please", false);
    click (overlay, overlay.rects().topicChips[2]);
    // Details start switched off, so one click on the row adds them to the request.
    click (overlay, overlay.rects().detailsRow);
    click (overlay, overlay.rects().sendButton);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! overlay.isMessageSending(); }, 8000));
    // The support reference is shown just as the server sent it, unlike a crash report's
    // reference, which is shortened and put in capitals.
    EXPECT_EQ (overlay.messageStatusText(), "Request received. Reference: R-77");
    const auto body = requestsFor (server, "support-request")[0]["body"];
    EXPECT_EQ (body["topic"].toString(), "export-data");
    EXPECT_TRUE ((bool) body["include_diagnostics"]);
    // Only the start of the text is compared, since the rest describes the machine the test runs
    // on.
    EXPECT_TRUE (body["diagnostics"].toString().startsWith ("Tolva 0.0.11 beta 14"));
}

TEST_F (EditorSettingsOnline, AFailedSendKeepsTheMessage)
{
    // The server's own error text, "down", must not reach the user; the form shows its fixed
    // sentence instead.
    server.reply ("support-request", 500, juce::JSON::parse (R"({"error":"down"})"));
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.settingsSection().openFeedbackForm();
    auto& overlay = ed.settingsSection().settingsOverlay();
    overlay.messageField().setText ("still here", false);
    click (overlay, overlay.rects().sendButton);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! overlay.isMessageSending(); }, 8000));
    EXPECT_EQ (overlay.messageStatusText(), "Could not send. Your message is still here; please retry.");
    EXPECT_EQ (overlay.messageField().getText(), "still here");
}

TEST_F (EditorSettingsOnline, TheReviewedReportIsSentWithItsNoteAndReference)
{
    server.reply ("crash-report", 200, juce::JSON::parse (R"({"stored":true,"reference":"9f3a01bc-1111-2222-3333-444455556666"})"));
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    overlay.setPage (SettingsOverlay::help);
    click (overlay, overlay.rects().helpButtons[3]);
    ASSERT_EQ (overlay.currentSubView(), SettingsOverlay::SubView::reportForm);
    // The preview is copied before the send, so the fingerprint in the request is later compared
    // with the text that was on the page when the button was pressed.
    const auto shown = overlay.previewField().getText();
    ASSERT_TRUE (shown.contains ("Device ID"));
    overlay.noteField().setText ("  it froze on load ", false);
    click (overlay, overlay.rects().sendButton);
    ASSERT_TRUE (testsupport::runMessageLoopUntil (
        [&] { return overlay.reportStateNow() != SettingsOverlay::ReportState::sending; }, 8000));
    // The reference shown is the first eight characters of the server's id in capitals:
    // 9f3a01bc-1111-... becomes 9F3A01BC.
    EXPECT_EQ (overlay.reportStatusText(), "Sent. Your reference is 9F3A01BC.");

    const auto sent = requestsFor (server, "crash-report");
    ASSERT_EQ (sent.size(), 1);
    const auto body = sent[0]["body"];
    EXPECT_EQ (body["user_note"].toString(), "it froze on load");
    EXPECT_FALSE (body.hasProperty ("device_token"));
    // The review text shows the device ID, so it goes along, and it is the one shown.
    EXPECT_TRUE (shown.contains (body["fingerprint"].toString()));
    EXPECT_EQ (body["fingerprint"].toString(), ed.settingsSection().backendSession().fingerprint());
}

// Calls the sending function directly with a hand-made report, because the report made by the form
// does include the device ID.
TEST_F (EditorSettingsOnline, AReportThatShowsNoDeviceIdSendsNone)
{
    server.reply ("crash-report", 200, juce::JSON::parse (R"({"stored":true})"));
    BackendSession::Options options;
    // The session is given a fingerprint on purpose. Without one, its absence from the request
    // would prove nothing.
    options.fingerprint = "sha256:test-device";
    BackendSession session (options);
    diagnostics::CrashReport report;
    report.appVersion = "0.0.11 beta 14";
    ASSERT_TRUE (report.describe().contains ("Device ID (not included)"));
    bool done = false;
    // The callback's result is ignored, as the test is about the body of the request. The flag is
    // captured by reference, so the loop below must see it set before this function goes on.
    diagnostics::sendCrashReport (session, report, [&] (bool, const juce::String&) { done = true; });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return done; }, 8000));
    const auto sent = requestsFor (server, "crash-report");
    ASSERT_EQ (sent.size(), 1);
    EXPECT_FALSE (sent[0]["body"].hasProperty ("fingerprint"));
}

TEST (EditorSettings, AnEarlierCrashIsOfferedOnce)
{
    // A run of a process that is gone, had its window open and never closed, in the log the
    // crash watch reads.
    const auto logFile = diagnostics::DiagnosticsLog::instance().file();
    const auto earlier = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    const juce::String pid ("4194001");
    // The process's log keeps the folder it was first used in, which an earlier test's data root
    // may have taken away.
    ASSERT_TRUE (logFile.getParentDirectory().createDirectory());
    // Both lines carry the same process id, and no closing line follows them; that gap is what
    // marks the run as crashed. They are written before the rig is made, so the log already holds
    // them when the editor looks.
    logFile.appendText (earlier.toISO8601 (true) + "  [pid " + pid + "]  SESSION OPEN  Tolva 0.0.11 beta 14 | Standalone | Tolva | Linux | x\n"
                        + earlier.toISO8601 (true) + "  [pid " + pid + "]  editor opened (Standalone)\n");
    test::EditorRig rig;
    auto stored = AppSettings::load();
    stored.onboarding = "done"; // no welcome tour in front of the offer
    // Saved before the first tick, because the tour starts on an early tick when onboarding is not
    // yet done.
    ASSERT_TRUE (stored.save());
    auto& ed = rig.ed();
    // Makes the editor take itself as being on screen, which a window made in a test is not.
    ed.isOnScreen = [] { return true; };
    rig.tick (100.0);
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none) << "not before 1.2 s";
    // The ticks add up to 100 + 1200 = 1300 ms, just past the 1.2 s delay.
    rig.tick (1200.0);
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    EXPECT_EQ (overlay.currentSubView(), SettingsOverlay::SubView::reportForm);
    EXPECT_TRUE (overlay.reportNow().afterCrash);
    EXPECT_TRUE (overlay.reportNow().title.isNotEmpty());
    EXPECT_TRUE (overlay.previewField().getText().isNotEmpty());
    EXPECT_TRUE (logFile.loadFileAsString().contains ("crash report offered ("));

    // Not now: declined once, logged, and never offered again.
    click (overlay, overlay.rects().notNowButton);
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    EXPECT_TRUE (logFile.loadFileAsString().contains ("crash report not sent"));
    // Longer than the delay before the first offer, so a second offer would have had time to
    // appear.
    rig.tick (2000.0);
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
}
} // namespace
} // namespace dusker

namespace dusker
{
namespace
{
TEST_F (EditorSettingsOnline, TheAccountPanelSendsToSupportAndKeepsASendAcrossReopening)
{
    server.reply ("support-request", 200, juce::JSON::parse (R"({"reference":"R-9"})"), 600);
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    ASSERT_TRUE (overlay.accountView().known);
    ASSERT_FALSE (overlay.accountView().signedIn);
    click (overlay, overlay.rects().signIn);
    // The account panel is not one of the panel modes: the mode goes back to none as settings
    // closes, while the account panel is visible over the whole editor.
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    auto* panel = ed.settingsSection().accountPanelNow();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->getBounds(), ed.getLocalBounds());
    EXPECT_EQ (panel->pageNow(), AccountPanel::Page::account);
    ASSERT_NE (panel->findControl ("copy-id"), nullptr);
    EXPECT_TRUE (panel->findControl ("copy-id")->isEnabled());
    panel->handle ("copy-id");
    EXPECT_EQ (panel->messageText(), "Device ID copied.");
    // The copied ID is the session's fingerprint, the same value that a crash report carries.
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), ed.settingsSection().backendSession().fingerprint());

    panel->handle ("support");
    EXPECT_TRUE (panel->messageText().isEmpty()) << "a tab change clears the line";
    // Spaces alone do not count as a message, so the send button stays disabled.
    panel->messageField().setText ("   ", true);
    EXPECT_FALSE (panel->findControl ("send")->isEnabled());
    panel->messageField().setText ("where are my kits", true);
    // The editor tells of the change through the message loop.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return panel->findControl ("send")->isEnabled(); }, 2000));
    panel->handle ("send");
    // Sending is already true when handle returns, before the message loop runs, so a second press
    // cannot slip in between.
    EXPECT_TRUE (panel->isSending());
    EXPECT_EQ (panel->findControl ("send")->getButtonText(), "Sending...");

    // Closed and opened again while the request is on its way: no second send is offered.
    EXPECT_TRUE (ed.closeTopOverlay());
    // Closing only hides the panel. The same object is used again after reopening, which is how it
    // still knows that a send is under way.
    EXPECT_FALSE (panel->isVisible());
    ed.settingsSection().showAccount();
    panel->handle ("support");
    EXPECT_TRUE (panel->isSending());
    EXPECT_FALSE (panel->findControl ("send")->isEnabled());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! panel->isSending(); }, 8000));
    EXPECT_EQ (panel->messageText(), "Request received. Reference: R-9");
    // After a successful send this panel keeps the typed text, unlike the feedback form in the
    // settings window, which clears it.
    EXPECT_EQ (panel->messageField().getText(), "where are my kits");
    EXPECT_EQ (requestsFor (server, "support-request").size(), 1);
}

TEST_F (EditorSettingsOnline, TheAccountPanelSendsTheReportItShows)
{
    // This reply names its reference "ref" where the earlier one used "reference", so both names
    // must be understood. It is already eight characters long and only changes to capitals.
    server.reply ("crash-report", 200, juce::JSON::parse (R"({"stored":true,"ref":"ab12cd34"})"));
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.settingsSection().showAccount();
    auto* panel = ed.settingsSection().accountPanelNow();
    ASSERT_NE (panel, nullptr);
    panel->handle ("diagnostics");
    EXPECT_EQ (panel->pageNow(), AccountPanel::Page::diagnostics);
    EXPECT_TRUE (panel->reportField().isVisible());
    EXPECT_TRUE (panel->reportField().getText().contains ("Device ID"));
    panel->handle ("send-diagnostics");
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! panel->isSending(); }, 8000));
    EXPECT_EQ (panel->messageText(), "Report sent. Reference: AB12CD34");
    const auto sent = requestsFor (server, "crash-report");
    ASSERT_EQ (sent.size(), 1);
    EXPECT_FALSE (sent[0]["body"].hasProperty ("device_token"));
}

TEST_F (EditorSettingsOnline, TheAboutPageShowsTheUpdateTheCheckFound)
{
    server.reply ("version", 200, juce::JSON::parse (juce::String (juce::CharPointer_UTF8 (
                                      R"({"version":"0.0.12","url":"https://quorrelaudio.com/get","notes":"\u2022 Faster rolls \u2022 New kits"})"))));
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    overlay.setPage (SettingsOverlay::about);
    click (overlay, overlay.rects().updateButton);
    // The answer may already be in when this line runs, so either a running check or a found
    // version is accepted.
    EXPECT_TRUE (overlay.updateView().checking || overlay.updateView().version.isNotEmpty());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&]
    {
        // Fetches the check's result on each turn of the wait, so the test does not have to rely
        // on the editor's timer to bring it to the page.
        ed.settingsSection().reportUpdateCheck();
        return overlay.updateView().version.isNotEmpty();
    }, 8000));
    EXPECT_EQ (overlay.updateView().version, "0.0.12");
    EXPECT_FALSE (overlay.updateView().checking);
    EXPECT_EQ (overlay.releaseNoteLines().joinIntoString ("|"), "Faster rolls|New kits");
    // The same button now has a second role: with a version found, it downloads instead of
    // checking.
    EXPECT_EQ (overlay.hintAt (overlay.rects().updateButton.getCentre()).text, "DOWNLOAD THE NEW VERSION");
    // The top bar's settings key shows the gold dot of an offered update.
    auto& bar = ed.chromeSection().topBarComponent();
    EXPECT_TRUE (bar.state.updateOffered);
    const auto key = bar.getLayout().settingsKey;
    const auto shot = bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f);
    // Reads one pixel 9 to the right of the key's centre and 9 above it. Gold has far more red
    // than blue, so a margin of 60 recognises it without fixing the exact shade.
    const auto dot = shot.getPixelAt (key.getCentreX() + 9, key.getCentreY() - 9);
    EXPECT_GT (dot.getRed(), dot.getBlue() + 60) << "gold at the key's corner";
}
} // namespace
} // namespace dusker

namespace dusker
{
namespace
{
TEST (EditorSettings, SigningOutForgetsTheDeviceTokenItHeldInMemoryOnly)
{
    test::EditorRig rig;
    // The token is set before the settings panel opens, so the account view finds the user signed
    // in.
    online::setCurrentDeviceToken ("device-token-7");
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    ASSERT_TRUE (overlay.accountView().signedIn);
    EXPECT_EQ (overlay.accountView().deviceId, ed.settingsSection().backendSession().fingerprint());
    click (overlay, overlay.rects().signOut);
    EXPECT_TRUE (online::currentDeviceToken().isNotEmpty()) << "the first click only arms";
    // Signing out takes two clicks, so a single stray click cannot lose the token.
    click (overlay, overlay.rects().signOut);
    EXPECT_TRUE (online::currentDeviceToken().isEmpty());
    EXPECT_FALSE (overlay.accountView().signedIn);
    EXPECT_FALSE (overlay.rects().signIn.isEmpty());
    // Goes through the whole data root, subfolders included, because a token written to any file
    // there would outlast the sign-out.
    for (const auto& f : rig.root.root().findChildFiles (juce::File::findFiles, true))
        EXPECT_FALSE (f.loadFileAsString().contains ("device-token-7")) << f.getFullPathName();
}
} // namespace
} // namespace dusker

namespace dusker
{
namespace
{
TEST_F (EditorSettingsOnline, TheAccountPanelsUpdateRowShowsTheVersionTheCheckFound)
{
    // One server answer with the button text (row) and the message (line) that the panel must end
    // up showing.
    struct Case
    {
        const char* name;
        const char* reply;
        const char* row;
        const char* line;
    };
    const Case cases[] = {
        { "newer", R"({"version":"0.0.12","url":"https://quorrelaudio.com/get"})", "Download 0.0.12", "" },
        { "same", R"({"version":"0.0.11 beta 14","url":"https://quorrelaudio.com/get"})", "Check for updates",
          "You're using the latest available version." },
        // An update exists: it cannot be offered, and it is not called the latest either.
        { "newer on a host not allowed", R"({"version":"0.0.12","url":"https://elsewhere.example/get"})", "Check for updates", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.reply ("version", 200, juce::JSON::parse (c.reply));
        test::EditorRig rig;
        auto& ed = rig.ed();
        ed.settingsSection().showAccount();
        auto* panel = ed.settingsSection().accountPanelNow();
        ASSERT_NE (panel, nullptr);
        ASSERT_EQ (panel->findControl ("updates")->getButtonText(), "Check for updates");
        // Read before the check starts, so that a changed time later proves that an answer came in
        // even when the panel shows nothing new.
        const auto checkedBefore = AppSettings::load().lastUpdateCheck;
        panel->handle ("updates");
        // The panel's own timer brings the answer to the page; an answer that shows nothing is
        // seen by the check's saved time, then given the panel's timer a moment.
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&]
        {
            // Each part covers one kind of answer: a newer version changes the button, the same
            // version fills the line, and a host that is not allowed changes only the saved time.
            return panel->findControl ("updates")->getButtonText() != "Check for updates" || panel->lineToShow().isNotEmpty()
                || AppSettings::load().lastUpdateCheck != checkedBefore;
        }, 8000));
        // The result is not checked, because two of the cases expect no line and wait out the full
        // 500 ms. That wait gives a wrong line time to show up before the checks below.
        testsupport::runMessageLoopUntil ([&] { return panel->lineToShow().isNotEmpty(); }, 500);
        EXPECT_EQ (panel->findControl ("updates")->getButtonText(), c.row);
        EXPECT_EQ (panel->lineToShow(), c.line);
    }
}
} // namespace
} // namespace dusker
