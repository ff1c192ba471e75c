// Pointing the library at another data folder: the synced packs of the old folder leave the
// library (their files stay where they are), the sync starts again on the new folder with a
// service of its own, and the packs installed there come in.
#include "processor/DuskerProcessor.h"

namespace dusker
{
void DuskerProcessor::useLibraryFolder (const juce::File& dataFolder)
{
    for (const auto& p : library.installedPacks())
    {
        if (p.source != PackSource::synced)
            continue;
        library.removePack (p.packId);
        library.addPackById (p.packId);
    }
    // The old sync keeps its service when it has to be parked, so the new one gets its own.
    restartLibrarySync (makeLibraryService(), dataFolder);
    library.addPacksFrom (librarySync->installDirectory(), PackSource::synced, false,
                          [this] (const juce::String& id) { return maySync (id); });
    packsChanged ({});
}
} // namespace dusker
