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
    juce::String baseAddress() const { return "https://" + host(); }
    // The host and port, as a list of allowed hosts names it.
    juce::String host() const { return "127.0.0.1:" + juce::String (port); }
    juce::File certificate() const { return folder.path().getChildFile ("cert.pem"); }

    // The reply to POSTs of the function: a JSON value, or a text sent as it is.
    void reply (const juce::String& function, int status, const juce::var& body, int delayMs = 0);

    // Any entry of the server's reply table (see https_test_server.py: "file", "cut_after",
    // "ignore_range", "body_file", "headers"…), under a function name or "file:" + a name.
    void setReply (const juce::String& key, const juce::var& entry);

    // Where the server serves the "file:" entry of that name.
    juce::String fileAddress (const juce::String& name) const { return baseAddress() + "/files/" + name; }

    // The requests received so far, oldest first: {"method", "function", "query", "headers", "body"}.
    juce::Array<juce::var> requests() const;

private:
    TempFolder folder;
    juce::ChildProcess child;
    juce::DynamicObject::Ptr replies { new juce::DynamicObject() };
    int port = 0;
};
} // namespace dusker::testsupport
