// Signing in from the account panel with an e-mailed code and out again, against the test
// backend: what each request carries, what each answer shows, and that the device token stays
// in memory.
#include "../editor/EditorRig.h"
#include "MessageLoop.h"
#include "SettingsBackend.h"
#include "diagnostics/DiagnosticsLog.h"
#include "online/DeviceToken.h"
#include "ui/settings/AccountPanel.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
using Stage = AccountSignIn::Stage;

using test::click;
using test::press;
using test::requestsFor;
using test::type;

// Runs the message loop for up to two seconds until the control can be pressed, and returns false
// if that time runs out. The control is looked up again on every pass, so one that does not exist
// yet, is hidden or is disabled just means more waiting.
bool enabledSoon (AccountPanel& panel, const juce::String& id)
{
    return testsupport::runMessageLoopUntil ([&]
    {
        auto* c = panel.findControl (id);
        return c != nullptr && c->isVisible() && c->isEnabled();
    }, 2000);
}

// The device token belongs to the whole process and not to a session or panel. It is cleared
// before each test and again afterwards, even when a failed ASSERT leaves the test early, so a
// test does not start signed in with its predecessor's token.
struct AccountSignInTest : test::SettingsBackendTest
{
    void SetUp() override
    {
        SettingsBackendTest::SetUp();
        online::setCurrentDeviceToken ({});
    }
    void TearDown() override { online::setCurrentDeviceToken ({}); }
};

TEST_F (AccountSignInTest, SignsInWithAnEmailedCodeAndOutAgainKeepingTheTokenInMemory)
{
    server.reply ("auth-send-code", 200, juce::JSON::parse (R"({"sent":true})"), 300);
    server.reply ("auth-verify-code", 200, juce::JSON::parse (R"({"device_token":"tok-5150-secret","email":"nova@example.com"})"));
    server.reply ("auth-sign-out", 200, juce::JSON::parse (R"({})"));
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::settings);
    click (ed.settingsSection().settingsOverlay(), ed.settingsSection().settingsOverlay().rects().signIn);
    auto* panel = ed.settingsSection().accountPanelNow();
    ASSERT_NE (panel, nullptr);
    ASSERT_EQ (panel->signInNow().stage(), Stage::address);
    EXPECT_TRUE (panel->addressField().isVisible());
    EXPECT_FALSE (panel->codeField().isVisible());
    ASSERT_NE (panel->findControl ("send-code"), nullptr);
    EXPECT_FALSE (panel->findControl ("send-code")->isEnabled()) << "no address yet";

    type (panel->addressField(), "nova@example.com");
    ASSERT_TRUE (enabledSoon (*panel, "send-code"));
    panel->addressField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The field tells of its Return key through the message loop.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return panel->signInNow().isWaiting(); }, 2000));
    // While the request is out the key is disabled and shows its progress. The count of exactly
    // one request further down confirms that a single Return sent a single message.
    EXPECT_FALSE (panel->findControl ("send-code")->isEnabled());
    EXPECT_EQ (panel->findControl ("send-code")->getButtonText(), "Sending...");
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! panel->signInNow().isWaiting(); }, 8000));
    EXPECT_EQ (panel->lineToShow(), "We sent a sign-in code to nova@example.com.");
    ASSERT_EQ (panel->signInNow().stage(), Stage::code);
    EXPECT_FALSE (panel->addressField().isVisible());
    EXPECT_TRUE (panel->codeField().isVisible());
    const auto asked = requestsFor (server, "auth-send-code");
    ASSERT_EQ (asked.size(), 1);
    EXPECT_EQ (asked[0]["body"]["email"].toString(), "nova@example.com");
    EXPECT_EQ (asked[0]["body"]["fingerprint"].toString(), ed.settingsSection().backendSession().fingerprint());
    // Nobody is signed in at this point, so the request identifies the device by its fingerprint
    // alone and has no token field at all, not even an empty one.
    EXPECT_FALSE (asked[0]["body"].hasProperty ("device_token"));

    // The code is typed with a space on either side, as a paste from a mail may bring along. The
    // request checked below must carry the six digits without them.
    type (panel->codeField(), " 482913 ");
    ASSERT_TRUE (enabledSoon (*panel, "verify"));
    press (*panel->findControl ("verify"));
    EXPECT_EQ (panel->findControl ("verify")->getButtonText(), "Signing in...");
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! panel->signInNow().isWaiting(); }, 8000));
    EXPECT_EQ (panel->lineToShow(), "Signed in as nova@example.com.");
    EXPECT_EQ (panel->signInNow().stage(), Stage::signedIn);
    EXPECT_EQ (online::currentDeviceToken(), "tok-5150-secret");
    EXPECT_FALSE (panel->codeField().isVisible());
    ASSERT_NE (panel->findControl ("sign-out"), nullptr);
    EXPECT_TRUE (panel->findControl ("sign-out")->isVisible());
    EXPECT_FALSE (panel->findControl ("verify")->isVisible());
    const auto verified = requestsFor (server, "auth-verify-code");
    ASSERT_EQ (verified.size(), 1);
    // The address goes out again with the code, although its field is hidden at this stage, so the
    // sign-in has to keep it from the first step.
    EXPECT_EQ (verified[0]["body"]["email"].toString(), "nova@example.com");
    EXPECT_EQ (verified[0]["body"]["code"].toString(), "482913");

    // The settings window shows the account the panel signed in.
    panel->handle ("close");
    ed.setPanel (editor::Panel::settings);
    EXPECT_TRUE (ed.settingsSection().settingsOverlay().accountView().signedIn);
    EXPECT_EQ (ed.settingsSection().settingsOverlay().accountView().email, "nova@example.com");

    // The panel pointer from before the close is used again here, so the test relies on the
    // section keeping the same panel object when it is closed and reopened.
    ed.settingsSection().showAccount();
    press (*panel->findControl ("sign-out"));
    // These checks run straight after the press, before the message loop turns: signing out takes
    // effect locally without waiting for the backend. The request awaited below must still carry
    // the old token, so it has to be captured before the token is cleared.
    EXPECT_TRUE (online::currentDeviceToken().isEmpty());
    EXPECT_EQ (panel->signInNow().stage(), Stage::address);
    EXPECT_TRUE (panel->addressField().isVisible());
    EXPECT_EQ (panel->lineToShow(), "Signed out.");
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return requestsFor (server, "auth-sign-out").size() == 1; }, 8000));
    EXPECT_EQ (requestsFor (server, "auth-sign-out")[0]["body"]["device_token"].toString(), "tok-5150-secret");

    // The search covers every file below the rig's data root, subfolders included, plus the
    // diagnostics log, which is added by its own path. It looks for the leading part of the token,
    // so a shortened copy would be found too.
    auto files = rig.root.root().findChildFiles (juce::File::findFiles, true);
    files.add (diagnostics::DiagnosticsLog::instance().file());
    for (const auto& f : files)
        EXPECT_FALSE (f.loadFileAsString().contains ("tok-5150")) << f.getFullPathName();
}

TEST_F (AccountSignInTest, SigningOutInTheSettingsWindowTellsTheBackendAndThePanel)
{
    server.reply ("auth-sign-out", 200, juce::JSON::parse (R"({})"));
    test::EditorRig rig;
    // The token is set without going through the panel. The signed-in stage must therefore come
    // from the current token, and the status line stays empty because this panel has signed nobody
    // in.
    online::setCurrentDeviceToken ("tok-77");
    auto& ed = rig.ed();
    ed.settingsSection().showAccount();
    auto* panel = ed.settingsSection().accountPanelNow();
    ASSERT_NE (panel, nullptr);
    ASSERT_EQ (panel->signInNow().stage(), Stage::signedIn);
    EXPECT_EQ (panel->lineToShow(), "");
    panel->handle ("close");
    ed.setPanel (editor::Panel::settings);
    auto& overlay = ed.settingsSection().settingsOverlay();
    ASSERT_TRUE (overlay.accountView().signedIn);
    EXPECT_EQ (overlay.accountView().email, "") << "no address is known for a token set elsewhere";
    // Two clicks are made before the token is expected to be gone. The wait below is for exactly
    // one request, so the pair must count as one sign-out.
    click (overlay, overlay.rects().signOut);
    click (overlay, overlay.rects().signOut);
    EXPECT_TRUE (online::currentDeviceToken().isEmpty());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return requestsFor (server, "auth-sign-out").size() == 1; }, 8000));
    EXPECT_EQ (requestsFor (server, "auth-sign-out")[0]["body"]["device_token"].toString(), "tok-77");
    // The sign-out happened outside the panel, so the panel has to notice the cleared token by the
    // time it is shown again and go back to asking for an address.
    ed.settingsSection().showAccount();
    EXPECT_EQ (panel->signInNow().stage(), Stage::address);
    EXPECT_TRUE (panel->addressField().isVisible());
}

TEST_F (AccountSignInTest, EachAnswerOfTheBackendShowsItsLine)
{
    // The first four fields script one answer: the row's name, the function that gives the answer,
    // its status and its body. The next three are the line, stage and token expected afterwards.
    // The last one defaults to false, so just the row without a reachable backend sets it.
    struct Case
    {
        const char* name;
        const char* function;
        int status;
        const char* body;
        const char* line;
        Stage after;
        const char* token;
        bool unreachable = false;
    };
    // Failures keep the stage they happened in, so the user can try again from there. A 200 alone
    // is not a sign-in: without a token, or with the number 42 in its place, it ends in the same
    // line as a 503. When the answer has a token but no address, the line falls back to the
    // address that was typed.
    const Case cases[] = {
        { "code refused for too many", "auth-send-code", 429, R"({"error":"rate"})", "Too many codes asked for. Wait a minute and try again.", Stage::address, "" },
        { "code refused", "auth-send-code", 400, R"({"error":"bad email"})", "Could not send a code to that address.", Stage::address, "" },
        { "wrong code", "auth-verify-code", 401, R"({"error":"expired"})", "That code did not work. Check it and try again.", Stage::code, "" },
        { "no token", "auth-verify-code", 200, R"({"email":"nova@example.com"})", "Could not sign in. Please try again.", Stage::code, "" },
        { "token not text", "auth-verify-code", 200, R"({"device_token":42})", "Could not sign in. Please try again.", Stage::code, "" },
        { "server down", "auth-verify-code", 503, R"({"error":"down"})", "Could not sign in. Please try again.", Stage::code, "" },
        { "no address in the answer", "auth-verify-code", 200, R"({"device_token":"tok-1"})", "Signed in as nova@example.com.", Stage::signedIn, "tok-1" },
        { "nothing listens", "auth-send-code", 200, "{}", "Could not reach Tolva. Check your connection and try again.", Stage::address, "", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        online::setCurrentDeviceToken ({});
        // Both functions first get a good answer, then the row replaces one of them. For "wrong
        // code", sending still answers 200 and leads to the code stage, where verifying then gets
        // the 401. The order matters, since defaults set last would overwrite the row's answer.
        server.reply ("auth-send-code", 200, juce::JSON::parse ("{}"));
        server.reply ("auth-verify-code", 200, juce::JSON::parse (R"({"device_token":"tok-0"})"));
        server.reply (c.function, c.status, juce::JSON::parse (c.body));
        BackendSession::Options options;
        options.settings = test::settingsFor (server, 1500);
        // Points the session at a port of this machine where nothing is expected to listen, so the
        // attempt fails without an answer and the 200 in that row plays no part.
        if (c.unreachable)
            options.settings.baseAddress = "https://127.0.0.1:9";
        // Session and panel are built anew for each row, so no stage or status line carries over.
        // The token outlives them, which is why it is cleared at the top of the loop.
        BackendSession session (options);
        AccountPanel panel (session);
        panel.setBounds (0, 0, 1100, 668);
        panel.open();
        panel.addressField().setText ("nova@example.com", false);
        panel.handle ("send-code");
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! panel.signInNow().isWaiting(); }, 8000));
        // Wrapped in a String to compare the text and not two pointers. Rows about sending a code
        // stop at the address stage; the others go on to verify, where any code will do because
        // the answer is scripted.
        if (juce::String (c.function) == "auth-verify-code")
        {
            ASSERT_EQ (panel.signInNow().stage(), Stage::code);
            panel.codeField().setText ("1234", false);
            panel.handle ("verify");
            ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! panel.signInNow().isWaiting(); }, 8000));
        }
        EXPECT_EQ (panel.lineToShow(), c.line);
        EXPECT_EQ (panel.signInNow().stage(), c.after);
        // An empty expected token also checks that a refused or unusable answer stored nothing.
        EXPECT_EQ (online::currentDeviceToken(), c.token);
        EXPECT_EQ (panel.addressField().getText(), "nova@example.com") << "the address stays for another try";
    }
}

// A build without a backend has no connection to check: the panel says so plainly.
TEST_F (AccountSignInTest, WithoutABackendTheLineSaysThisBuildHasNoOnlineService)
{
    // The process-wide settings and the session's own are both emptied, so neither can supply a
    // backend. The attempt must still stop waiting and report its line, not hang.
    online::setBackendSettings ({});
    BackendSession::Options options;
    options.settings = {};
    BackendSession session (options);
    AccountPanel panel (session);
    panel.setBounds (0, 0, 1100, 668);
    panel.open();
    panel.addressField().setText ("nova@example.com", false);
    panel.handle ("send-code");
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! panel.signInNow().isWaiting(); }, 8000));
    EXPECT_EQ (panel.lineToShow(), "This build has no online service.");
}

TEST_F (AccountSignInTest, EscapeInTheSignInFieldsClosesThePanelAndAnotherAddressStartsAgain)
{
    server.reply ("auth-send-code", 200, juce::JSON::parse ("{}"));
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.settingsSection().showAccount();
    auto* panel = ed.settingsSection().accountPanelNow();
    ASSERT_NE (panel, nullptr);
    type (panel->addressField(), "nova@example.com");
    // Escape pressed inside the field has to reach the panel, and it does so through the message
    // loop, hence the wait. Closing must also take away the scrim behind the panel.
    panel->addressField().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! panel->isVisible(); }, 2000));
    EXPECT_FALSE (ed.overlayScrim().isVisible());

    ed.settingsSection().showAccount();
    EXPECT_EQ (panel->addressField().getText(), "nova@example.com") << "the form keeps what was typed";
    panel->handle ("send-code");
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return panel->signInNow().stage() == Stage::code; }, 8000));
    // Leaves a half-typed code in the field. Going back to the address must empty it and clear the
    // status line, since both belong to the address being given up.
    type (panel->codeField(), "11");
    panel->handle ("other-address");
    EXPECT_EQ (panel->signInNow().stage(), Stage::address);
    EXPECT_TRUE (panel->addressField().isVisible());
    EXPECT_FALSE (panel->codeField().isVisible());
    EXPECT_TRUE (panel->codeField().isEmpty());
    EXPECT_EQ (panel->lineToShow(), "");
}

TEST (AccountSignIn, WhatCountsAsAnAddress)
{
    struct Case
    {
        const char* text;
        bool address;
    };
    const Case cases[] = {
        { "nova@example.com", true },   { "  nova@example.com ", true }, { "n@e.io", true },
        { "", false },                  { "nova", false },               { "@example.com", false },
        { "nova@example", false },      { "nova@.com", false },          { "nova@example.", false },
        { "no va@example.com", false }, { "a@b@example.com", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (account::looksLikeAddress (c.text), c.address);
    }
}
} // namespace
} // namespace dusker
