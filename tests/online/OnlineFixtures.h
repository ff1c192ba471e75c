#pragma once
// What the online tests share: the test backend, settings that point a client at it, a real
// pack file with its catalogue entry, and a short message-loop wait.
#include "HttpsTestServer.h"
#include "MessageLoop.h"
#include "TempFolder.h"
#include "library/CataloguePack.h"
#include "core/platform/PlatformId.h"
#include "online/BackendSettings.h"
#include <gtest/gtest.h>

namespace dusker::test
{
inline online::BackendSettings settingsFor (const testsupport::HttpsTestServer& server, int timeoutMs = 3000)
{
    auto s = online::defaultBackendSettings();
    s.baseAddress = server.baseAddress();
    s.apiKey = "pk_test_key";
    s.imageHost = "127.0.0.1";
    // Where the test replies point updates, listed recordings, and the server itself.
    s.downloadHosts = { "quorrelaudio.com", "downloads.quorrelaudio.com", "cdn.example", server.host() };
    s.trustedCertificate = server.certificate();
    s.timeoutMs = timeoutMs;
    return s;
}

// Writes a small real pack with that id into the folder; its catalogue entry carries the
// file's size and SHA-256.
catalogue::Pack writeTestPack (const juce::File& folder, const juce::String& packId, juce::File& packFile);

inline juce::var jsonOf (const char* text) { return juce::JSON::parse (text); }

// The server's reply entry serving a file, with extra fields given as JSON text.
juce::var fileReply (const juce::File& file, const char* extra = "{}");

// The requests the server saw for the function or "file:" name.
juce::Array<juce::var> requestsFor (const testsupport::HttpsTestServer& server, const juce::String& name);
} // namespace dusker::test
