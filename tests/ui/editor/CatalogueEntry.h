#pragma once
// A real one-kit pack written beside the test and its entry in the online catalogue, with the
// size and SHA-256 the download checks; and a test backend that lists entries and serves a file.
#include "../../browsers/OneKitPack.h"
#include "HttpsTestServer.h"
#include "library/CataloguePack.h"

#include <juce_cryptography/juce_cryptography.h>

namespace dusker::test
{
inline catalogue::Pack oneKitEntry (const juce::File& folder, const juce::String& packId, const juce::String& name,
                                    const juce::String& version, juce::File& file)
{
    file = writeOneKitPack (folder.getChildFile (packId + ".source.pack"), packId, name + " Pack", name + " Kit");
    catalogue::Pack entry;
    entry.packId = packId;
    entry.name = name + " Pack";
    entry.version = version;
    entry.bytes = file.getSize();
    entry.sha256 = juce::SHA256 (file).toHexString();
    entry.kits.push_back ({ "main", name + " Kit", "late", "Ana", { "Jazz" } });
    return entry;
}

// The catalogue lists these packs; every pack-url answers with the given file, after delayMs.
inline void serveCatalogue (testsupport::HttpsTestServer& server, const std::vector<catalogue::Pack>& entries,
                            const juce::File& served, int delayMs)
{
    auto file = juce::JSON::parse ("{\"status\":200}");
    file.getDynamicObject()->setProperty ("file", served.getFullPathName());
    server.setReply ("file:served.pack", file);
    server.reply ("pack-url", 200, juce::JSON::parse ("{\"url\":\"" + server.fileAddress ("served.pack") + "?sig=1\"}"), delayMs);
    juce::Array<juce::var> packs;
    for (const auto& e : entries)
        packs.add (catalogue::packToVar (e));
    auto* listing = new juce::DynamicObject();
    listing->setProperty ("packs", packs);
    server.reply ("catalogue", 200, juce::var (listing));
}
} // namespace dusker::test
