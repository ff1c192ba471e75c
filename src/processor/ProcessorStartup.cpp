// The start-up steps that fill the library from disk (after sweeping what writers that were
// cut off left behind): factory content, synced and user packs,
// user kits, the chops pack, the sound identities the user declared and the saved sounds; the
// identity worker then listens to the user's sounds not yet heard.
#include "processor/ProcessorStartup.h"

#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/ResourcesFolder.h"
#include "core/WrittenFolders.h"
#include "processor/DuskerProcessor.h"
#include "processor/LibraryMoveRecord.h"
#include "processor/SoundIdentities.h"
#include "export/ExportNames.h"
#include "export/SavedTakes.h"
#include "export/TakePackStaging.h"
#include <mutex>

namespace dusker
{
juce::File factoryContentFolder()
{
    const auto resources = ownResourcesFolder();
    return resources == juce::File() ? juce::File() : resources.getChildFile ("Content");
}

namespace
{
// Once a process: the temporary files of writers that ended before they finished (a crash, a
// kill), in the user's own folders. A live writer's are never touched.
void sweepLeftTemporaryFiles (const juce::File& data)
{
    static std::once_flag swept;
    std::call_once (swept, [&] {
        sweepStaleTemporaryFiles (supportFolder(), 1);
        sweepStaleTemporaryFiles (data, 2);
        sweepStaleTemporaryFiles (presetsFolder(), 1);
        takepack::sweepStaleStaging (exportFolder().getChildFile ("Take packs"));
        sweepStaleSaveStaging();
        sweepWrittenFolders();
    });
}
} // namespace

void DuskerProcessor::fillLibrary (const juce::File& factoryContent)
{
    library.scanPacks (factoryContent);
    const auto data = dataRoot();
    if (data == juce::File())
        return;
    sweepLeftTemporaryFiles (data);
    // Where the library sync installs, which the user may have moved away from the default.
    const auto synced = librarySync != nullptr ? librarySync->installDirectory() : data.getChildFile ("Library");
    sweepLeftLibraryMove (synced);
    library.addPacksFrom (synced, PackSource::synced, false);
    library.addPacksFrom (data.getChildFile ("Packs"), PackSource::legacy, true);
    library.loadUserKits (data.getChildFile ("Kits"));
    adoptFolderCovers();
    adoptChopsPack();
    identitiesFile = data.getChildFile ("Sound identities.json");
    library.setHeardKinds (readSoundIdentities (identitiesFile));
    savedSounds.file = data.getChildFile ("Saved sounds.json");
    savedSounds.load();

    identityWorker.onResults = [this] (const juce::String& kitId, const std::vector<LibraryIndex::Heard>& heard)
    { library.applyHeard (kitId, heard); };
    queueIdentityJobs();
}

void DuskerProcessor::queueIdentityJobs()
{
    identityWorker.enqueue (pendingIdentityJobs (library));
}
} // namespace dusker
