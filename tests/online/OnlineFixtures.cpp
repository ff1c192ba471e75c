/*
 * Builds a real pack with a matching catalogue entry, and turns files and recorded requests into
 * the JSON values the test server works with.
 */
#include "OnlineFixtures.h"
#include "library/PackWriter.h"
#include <juce_cryptography/juce_cryptography.h>

namespace dusker::test
{
catalogue::Pack writeTestPack (const juce::File& folder, const juce::String& packId, juce::File& packFile)
{
    // One second of a fading sine, stored once in 24 and once in 16 bits.
    juce::AudioBuffer<float> audio (1, 48000);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, 0.5f * std::sin (0.05f * (float) i) * std::exp (-0.0002f * (float) i));
    PackWriter writer (packId, "Test Pack");
    writer.addSample ("kick1", "kick", "Kick One", audio, 48000.0, 24);
    writer.addSample ("snare1", "snare", "Snare One", audio, 48000.0, 16);
    packFile = folder.getChildFile (juce::File::createLegalFileName (packId) + ".source.pack");
    // Not an ASSERT, which a function returning a value cannot use.
    EXPECT_TRUE (writer.writeTo (packFile));
    catalogue::Pack entry;
    entry.packId = packId;
    entry.name = "Test Pack";
    entry.version = "1.0";
    // Size and digest are read from the finished file, so they have to come after writeTo.
    entry.bytes = packFile.getSize();
    entry.sha256 = juce::SHA256 (packFile).toHexString();
    return entry;
}

juce::var fileReply (const juce::File& file, const char* extra)
{
    // extra has to be a JSON object. A status given there wins over 200, while "file" is
    // overwritten.
    auto entry = juce::JSON::parse (extra);
    if (! entry.hasProperty ("status"))
        entry.getDynamicObject()->setProperty ("status", 200);
    entry.getDynamicObject()->setProperty ("file", file.getFullPathName());
    return entry;
}

juce::Array<juce::var> requestsFor (const testsupport::HttpsTestServer& server, const juce::String& name)
{
    juce::Array<juce::var> found;
    for (const auto& r : server.requests())
        if (r["function"].toString() == name)
            found.add (r);
    return found;
}
} // namespace dusker::test
