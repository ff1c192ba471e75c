/*
 * Runs a Python server as a child process and talks to it through files in one folder: the port
 * file shows that it is up, replies.json carries the replies to it, and requests.jsonl is read
 * back for what it received.
 */
#include "HttpsTestServer.h"

namespace dusker::testsupport
{
HttpsTestServer::HttpsTestServer()
{
    const juce::File python ("/usr/bin/python3");
    if (! child.start (juce::StringArray { python.existsAsFile() ? python.getFullPathName() : juce::String ("python3"),
                                           TOLVA_HTTPS_TEST_SERVER, folder.path().getFullPathName() }, 0))
        return;
    const auto portFile = folder.path().getChildFile ("port");
    // Ends early if the child dies; then, or after about 20 seconds, port stays 0 and isRunning
    // gives false.
    for (int waited = 0; waited < 20000 && child.isRunning(); waited += 10)
    {
        if (portFile.existsAsFile())
        {
            port = portFile.loadFileAsString().getIntValue();
            return;
        }
        juce::Thread::sleep (10);
    }
}

HttpsTestServer::~HttpsTestServer()
{
    // The child should be gone before the members, its folder among them, are destroyed.
    child.kill();
    child.waitForProcessToFinish (5000);
}

void HttpsTestServer::reply (const juce::String& function, int status, const juce::var& body, int delayMs)
{
    auto* entry = new juce::DynamicObject();
    entry->setProperty ("status", status);
    entry->setProperty ("body", body);
    entry->setProperty ("delay_ms", delayMs);
    setReply (function, juce::var (entry));
}

void HttpsTestServer::setReply (const juce::String& key, const juce::var& entry)
{
    replies->setProperty (key, entry);
    // Replaced whole, so the server never reads half a file.
    const auto file = folder.path().getChildFile ("replies.json");
    file.replaceWithText (juce::JSON::toString (juce::var (replies.get())));
}

juce::Array<juce::var> HttpsTestServer::requests() const
{
    juce::Array<juce::var> result;
    // A file not yet there reads as empty text and gives an empty array.
    for (const auto& line : juce::StringArray::fromLines (folder.path().getChildFile ("requests.jsonl").loadFileAsString()))
        if (line.isNotEmpty())
            result.add (juce::JSON::parse (line));
    return result;
}
} // namespace dusker::testsupport
