// The backend session starts at the user's first press in the window, by mouse or by key, and
// then asks the backend on 127.0.0.1 for the newest version; opening the window alone starts
// nothing, a second press keeps the same session, and the key goes on to the window.
#include "EditorRig.h"
#include "HttpsTestServer.h"
#include "MessageLoop.h"
#include "../UiTestSupport.h"
#include "core/AppSettings.h"
#include "online/BackendSession.h"
#include "ui/editor/settings/FirstPressStart.h"
#include "ui/editor/shell/ComponentWindow.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
int versionRequests (const testsupport::HttpsTestServer& server)
{
    int n = 0;
    for (const auto& r : server.requests())
        n += r["function"].toString() == "version" ? 1 : 0;
    return n;
}
} // namespace

TEST (EditorFirstPress, StartsTheBackendSessionWhichChecksForUpdates)
{
    testsupport::HttpsTestServer server;
    ASSERT_TRUE (server.isRunning());
    const auto previous = online::backendSettings();
    auto settings = online::defaultBackendSettings();
    settings.baseAddress = server.baseAddress();
    settings.apiKey = "pk_test_key";
    settings.trustedCertificate = server.certificate();
    online::setBackendSettings (settings);
    server.reply ("version", 200, juce::JSON::parse (R"({"version":"0.0.10"})"));

    {
        test::EditorRig rig; // the window's own starter, not pressed yet
        EXPECT_FALSE (BackendSession::shared()->isStarted()) << "an open window alone starts nothing";
    }

    struct Case { const char* name; bool byKey; };
    const Case cases[] = { { "a mouse press on a child", false }, { "a key press", true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto app = AppSettings::load();
        app.lastUpdateCheck = 0; // long ago: the start checks
        ASSERT_TRUE (app.save());
        test::Page window;
        juce::Component child;
        window.addAndMakeVisible (child);
        editor::ComponentWindow role (window);
        FirstPressStart starter (role);
        EXPECT_EQ (starter.session(), nullptr);
        const int before = versionRequests (server);
        const auto press = [&]
        {
            if (c.byKey)
                EXPECT_FALSE (starter.keyPressed (juce::KeyPress (juce::KeyPress::F9Key), &child));
            else
                starter.mouseDown (test::mouseAt (child, 5, 5));
        };
        press();
        ASSERT_NE (starter.session(), nullptr);
        EXPECT_TRUE (starter.session()->isStarted());
        EXPECT_EQ (starter.session(), BackendSession::shared());
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return versionRequests (server) == before + 1; }, 10000));
        const auto first = starter.session();
        press();
        EXPECT_EQ (starter.session(), first);
    }
    online::setBackendSettings (previous);
}
