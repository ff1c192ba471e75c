// The phone link over the backend needs a signed-in account: before signing in the export
// sheet's send is refused with the sign-in line and nothing is sent; signed in through the
// account panel against the test backend, the same send reaches the phone.
#include "../editor/EditorRig.h"
#include "MessageLoop.h"
#include "SettingsBackend.h"
#include "online/BackendInboxService.h"
#include "online/DeviceToken.h"
#include "online/PhoneDrops.h"
#include "online/PhoneInbox.h"
#include "ui/settings/AccountPanel.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
using test::press;
using test::type;

// Walks one send to the phone from refusal to delivery, with the real editor, inbox and drops
// talking to the test server. The replies are queued first, then the shared inbox and drops are
// moved to the rig's folder and given services for that server. The same send is tried signed out
// and again after the account panel has stored a device token. Since the inbox, the drops and the
// token outlive the test, TearDown puts them back.
struct PhoneSignInTest : test::SettingsBackendTest
{
    void SetUp() override
    {
        SettingsBackendTest::SetUp();
        // An earlier test may have left a token behind; the refusal below needs a signed-out
        // start.
        online::setCurrentDeviceToken ({});
    }
    void TearDown() override
    {
        // The services go first, while the server they talk to still exists: it is a fixture
        // member and is destroyed after TearDown.
        inbox->useService (nullptr);
        drops->useService (nullptr);
        // A default File means the test stopped before it saved the folder, so there is nothing to
        // put back.
        if (inboxWas != juce::File())
            inbox->setFolder (inboxWas);
        if (dropsWas != juce::File())
            drops->setDropsFolder (dropsWas);
        online::setCurrentDeviceToken ({});
    }
    std::shared_ptr<PhoneInbox> inbox = PhoneInbox::shared();
    std::shared_ptr<PhoneDrops> drops = PhoneDrops::shared();
    juce::File inboxWas, dropsWas;
};

TEST_F (PhoneSignInTest, ASendToThePhoneWorksOnceSignedInThroughTheAccountPanel)
{
    server.reply ("auth-send-code", 200, juce::JSON::parse (R"({"sent":true})"));
    server.reply ("auth-verify-code", 200, juce::JSON::parse (R"({"device_token":"tok-phone","email":"nova@example.com"})"));
    server.reply ("inbox-list", 200, juce::JSON::parse (R"({"items":[],"phone_drops":true})"));
    // The upload address is spliced into the reply, so the loop's data goes to this same server,
    // where the "file:loop" reply answers it.
    server.reply ("drop-send", 200, juce::JSON::parse (R"({"state":"uploading","upload":{"url":")" + server.fileAddress ("loop") + R"(","headers":{}}})"));
    server.setReply ("file:loop", juce::JSON::parse (R"({"status":200,"body":{}})"));
    server.reply ("drop-status", 200, juce::JSON::parse (R"({"items":[]})"), 60000);

    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g'))); // a loop to send
    // Read before they are replaced, so that TearDown can restore them even if a later ASSERT ends
    // the test.
    inboxWas = inbox->folder();
    dropsWas = drops->dropsFolder();
    inbox->setFolder (rig.root.dataRoot());
    drops->setDropsFolder (rig.root.dataRoot());
    inbox->useService (std::make_unique<online::BackendInboxService> (test::settingsFor (server)));
    drops->useService (std::make_unique<online::BackendInboxService> (test::settingsFor (server)));
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { rig.tick(); return inbox->isConnected(); }, 5000));
    auto& library = ed.libraryDesk();

    // Signed out: refused with the sign-in line, nothing announced.
    EXPECT_FALSE (library.canUsePhone());
    library.sendToPhone();
    EXPECT_EQ (ed.chromeSection().caption().getText(), "SIGN IN TO TOLVA TO USE IT");
    EXPECT_TRUE (test::requestsFor (server, "drop-send").isEmpty());

    // Signing in through the account panel, as the user does.
    ed.setPanel (editor::Panel::settings);
    test::click (ed.settingsSection().settingsOverlay(), ed.settingsSection().settingsOverlay().rects().signIn);
    auto* panel = ed.settingsSection().accountPanelNow();
    ASSERT_NE (panel, nullptr);
    type (panel->addressField(), "nova@example.com");
    // The control is looked up again on each turn and may be null at first; pressing waits until
    // it exists and is enabled.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { auto* c = panel->findControl ("send-code"); return c != nullptr && c->isEnabled(); }, 2000));
    press (*panel->findControl ("send-code"));
    // Reaching the code stage is not enough: the request must also have finished before the code
    // is typed.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return panel->signInNow().stage() == AccountSignIn::Stage::code && ! panel->signInNow().isWaiting(); }, 8000));
    type (panel->codeField(), "482913");
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { auto* c = panel->findControl ("verify"); return c != nullptr && c->isEnabled(); }, 2000));
    press (*panel->findControl ("verify"));
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return panel->signInNow().stage() == AccountSignIn::Stage::signedIn; }, 8000));
    panel->handle ("close");
    EXPECT_TRUE (library.canUsePhone()) << "the editor knows the account is signed in";

    // The inbox now lists as the signed-in device and learns that the phone takes loops.
    inbox->pollNow();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { rig.tick(); return inbox->dropsState() == 1; }, 15000));
    EXPECT_EQ (library.phoneSendState().state, 4) << "SEND TO PHONE";
    library.sendToPhone();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { rig.tick(); return ed.chromeSection().caption().getText() == "SENT TO YOUR PHONE"; }, 20000))
        << ed.chromeSection().caption().getText();
    // Exactly one request: the refused send left none, and the second carries the token that the
    // verify reply handed out.
    const auto announced = test::requestsFor (server, "drop-send");
    ASSERT_EQ (announced.size(), 1);
    EXPECT_EQ (announced[0]["body"]["device_token"].toString(), "tok-phone");
}
} // namespace
} // namespace dusker
