// A child program crashes and leaves its note; the next window offers the report once and sends
// what its review text shows to the test backend, with the note typed under it.
#include "../editor/EditorRig.h"
#include "MessageLoop.h"
#include "SettingsBackend.h"
#include "core/AppSettings.h"
#include "core/DataFolders.h"
#include "diagnostics/DiagnosticsLog.h"
#include "online/DeviceToken.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
using CrashReportSend = test::SettingsBackendTest;

// The crash probe crashes as asked in the process's own log and notes folder; its process id.
int crashChild (const juce::String& mode)
{
    juce::ChildProcess child;
    const auto notes = supportFolder().getChildFile ("Crash notes");
    if (! child.start (juce::StringArray { TOLVA_CRASH_PROBE, diagnostics::DiagnosticsLog::instance().file().getFullPathName(),
                                           notes.getFullPathName(), mode },
                       juce::ChildProcess::wantStdOut))
        return 0;
    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (30000);
    return output.getIntValue();
}

TEST_F (CrashReportSend, AChildsCrashIsOfferedOnceAndSentAsTheReviewShowsIt)
{
    server.reply ("crash-report", 200, juce::JSON::parse (R"({"stored":true,"reference":"c0ffee12-0000-1111-2222-333344445555"})"));
    online::setCurrentDeviceToken ("tok-never-in-reports");
    test::EditorRig rig;
    auto stored = AppSettings::load();
    stored.onboarding = "done"; // no welcome tour in front of the offer
    ASSERT_TRUE (stored.save());
    ASSERT_TRUE (diagnostics::DiagnosticsLog::instance().file().getParentDirectory().createDirectory());
    const int pid = crashChild ("null");
    ASSERT_GT (pid, 0);
    ASSERT_TRUE (supportFolder().getChildFile ("Crash notes").getChildFile ("crash-" + juce::String (pid) + ".txt").existsAsFile());

    // The next start of the program: a new processor reads the run that never closed.
    rig.editor.reset();
    rig.processor.reset(); // first, so that the crash watch goes with it
    rig.processor.reset (test::makeProcessor());
    rig.editor.reset (dynamic_cast<DuskerEditor*> (rig.processor->createEditor()));
    ASSERT_NE (rig.editor, nullptr);
    rig.editor->hiResMs = [&rig] { return rig.nowMs; };
    auto& ed = rig.ed();
    ed.isOnScreen = [] { return true; };
    rig.tick (100.0);
    rig.tick (1200.0);
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    ASSERT_EQ (overlay.currentSubView(), SettingsOverlay::SubView::reportForm);
    ASSERT_TRUE (overlay.reportNow().afterCrash);
    const auto shown = overlay.previewField().getText();
    EXPECT_TRUE (shown.contains ("SIGSEGV")) << shown;
    EXPECT_TRUE (shown.contains ("Sent after Tolva closed unexpectedly")) << shown;

    overlay.noteField().setText ("  it crashed while loading a kit ", false);
    test::click (overlay, overlay.rects().sendButton);
    ASSERT_TRUE (testsupport::runMessageLoopUntil (
        [&] { return overlay.reportStateNow() != SettingsOverlay::ReportState::sending; }, 8000));
    EXPECT_EQ (overlay.reportStateNow(), SettingsOverlay::ReportState::sent);
    EXPECT_EQ (overlay.reportStatusText(), "Sent. Your reference is C0FFEE12.");

    const auto sent = test::requestsFor (server, "crash-report");
    ASSERT_EQ (sent.size(), 1);
    const auto body = sent[0]["body"];
    EXPECT_EQ (body["user_note"].toString(), "it crashed while loading a kit");
    EXPECT_EQ (body["outcome"].toString(), "crash");
    EXPECT_TRUE ((bool) body["after_crash"]);
    EXPECT_FALSE (body.hasProperty ("device_token")) << "a report never carries the account";
    ASSERT_TRUE (shown.contains ("Device ID " + ed.settingsSection().backendSession().fingerprint()));
    EXPECT_EQ (body["fingerprint"].toString(), ed.settingsSection().backendSession().fingerprint());
    // Every text that goes along stands in the review, the note apart.
    for (const auto& field : { "app_version", "os", "cpu", "signature", "os_report", "image_uuid", "breadcrumbs" })
    {
        SCOPED_TRACE (field);
        ASSERT_TRUE (body[field].toString().isNotEmpty());
        EXPECT_TRUE (shown.contains (body[field].toString().trim()));
    }

    // Offered once: a third start offers nothing.
    rig.editor.reset();
    rig.processor.reset(); // first, so that the crash watch goes with it
    rig.processor.reset (test::makeProcessor());
    rig.editor.reset (dynamic_cast<DuskerEditor*> (rig.processor->createEditor()));
    rig.editor->hiResMs = [&rig] { return rig.nowMs; };
    rig.editor->isOnScreen = [] { return true; };
    rig.tick (100.0);
    rig.tick (1200.0);
    EXPECT_EQ (rig.ed().panelModeNow(), editor::Panel::none);
    online::setCurrentDeviceToken ({});
}
} // namespace
} // namespace dusker
