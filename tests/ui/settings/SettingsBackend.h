#pragma once
// The settings tests' test backend: every backend session made while a test runs talks to a
// real HTTPS server on 127.0.0.1, which records what it was sent.
#include "../UiTestSupport.h"
#include "../../online/OnlineFixtures.h"
#include "HttpsTestServer.h"
#include "online/BackendSettings.h"
#include "ui/settings/SettingsOverlay.h"
#include <gtest/gtest.h>

namespace dusker::test
{
// Points every session made from now on at the test backend, and back again afterwards.
struct BackendOverride
{
    explicit BackendOverride (const testsupport::HttpsTestServer& server) : previous (online::backendSettings())
    {
        online::setBackendSettings (settingsFor (server));
    }
    ~BackendOverride() { online::setBackendSettings (previous); }
    online::BackendSettings previous;
};

inline juce::Array<juce::var> requestsFor (const testsupport::HttpsTestServer& server, const juce::String& function)
{
    juce::Array<juce::var> found;
    for (const auto& r : server.requests())
        if (r["function"].toString() == function)
            found.add (r);
    return found;
}

// Key by key, as the user types it.
inline void type (juce::TextEditor& field, const juce::String& text)
{
    field.grabKeyboardFocus();
    for (auto c : text)
        field.keyPressed (juce::KeyPress (0, juce::ModifierKeys(), c));
}

inline void press (juce::Button& b)
{
    const auto c = b.getLocalBounds().getCentre();
    auto& target = static_cast<juce::Component&> (b);
    target.mouseDown (mouseAt (b, c.x, c.y));
    target.mouseUp (mouseAt (b, c.x, c.y));
}

inline void click (SettingsOverlay& overlay, juce::Rectangle<int> area)
{
    overlay.mouseDown (mouseAt (overlay, area.getCentreX(), area.getCentreY()));
}

struct SettingsBackendTest : ::testing::Test
{
    testsupport::HttpsTestServer server;
    std::unique_ptr<BackendOverride> overrideSettings;
    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());
        overrideSettings = std::make_unique<BackendOverride> (server);
    }
};
} // namespace dusker::test
