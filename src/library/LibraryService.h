#pragma once
// The library back-end that library sync talks to: the catalogue, pack downloads and local
// pack files. The online implementation lives with the online services; this subsystem
// gives an unconnected one and one served from a local folder of packs.
#include "library/CataloguePack.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace dusker
{
class LibraryService
{
public:
    virtual ~LibraryService() = default;

    virtual bool isConnected() const = 0;
    // Abandons a request in progress.
    virtual void cancel() = 0;
    // On success the list holds the whole catalogue; on failure it is untouched and the
    // result carries the text to show.
    virtual juce::Result fetchCatalogue (std::vector<catalogue::Pack>& packs) = 0;
    // Stores the pack's picture, as it came, in the destination file.
    virtual juce::Result fetchPicture (const catalogue::Pack& entry, const juce::File& destination) = 0;
    // A stream positioned at resumeFrom, or none with the error text set.
    virtual std::unique_ptr<juce::InputStream> openPackDownload (const catalogue::Pack& entry, juce::int64 resumeFrom,
                                                                 juce::String& error) = 0;
    // A file that already holds the pack, or an empty file.
    virtual juce::File localFileFor (const catalogue::Pack& entry) const = 0;
    // True when the back-end serves local files rather than the network.
    virtual bool isOffline() const = 0;
};

std::unique_ptr<LibraryService> makeUnconnectedLibrary();

// Serves the ".pack" files of a folder; a pace above 0 limits downloads to about that many
// bytes per second.
std::unique_ptr<LibraryService> makeFolderLibrary (const juce::String& folderPath, juce::int64 pace);
} // namespace dusker
