#pragma once
// A real HTTPS server on 127.0.0.1 for the tests of the backend's clients: a child process
// (https_test_server.py) with a certificate made for it at start, which the clients under test
// are told to trust (and nothing else). Replies are set per backend function; every request is
// recorded with its headers and body.
#include "TempFolder.h"
#include <juce_core/juce_core.h>

namespace dusker::testsupport
{
class HttpsTestServer
{
public:
    HttpsTestServer();
    ~HttpsTestServer();

    bool isRunning() const { return port > 0; }
    juce::String baseAddress() const { return "https://127.0.0.1:" + juce::String (port); }
    juce::File certificate() const { return folder.path().getChildFile ("cert.pem"); }

    // The reply to POSTs of the function: a JSON value, or a text sent as it is.
    void reply (const juce::String& function, int status, const juce::var& body, int delayMs = 0);

    // The requests received so far, oldest first: {"function", "headers", "body"}.
    juce::Array<juce::var> requests() const;

private:
    TempFolder folder;
    juce::ChildProcess child;
    juce::DynamicObject::Ptr replies { new juce::DynamicObject() };
    int port = 0;
};
} // namespace dusker::testsupport
