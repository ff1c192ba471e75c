#pragma once
// The processor's keeper of the online library: its copy of the catalogue (cached on disk),
// the pictures of the listed packs, and the queue of pack downloads that resume, are checked by
// size, SHA-256 and pack id, and are then handed to the owner to install. A worker thread talks
// to the service and the disk; the message thread takes its results and owns what the interface
// reads. The records of installed packs are shared by every instance on the machine.
#include "library/LibraryService.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>
#include <set>
#include <vector>

namespace dusker
{
class LibrarySync : public juce::Thread, private juce::AsyncUpdater
{
public:
    struct Options
    {
        juce::File dataFolder; // empty: the data root
        // Free bytes on the volume of a folder; 0 when unknown (the check is then skipped).
        std::function<juce::int64 (const juce::File&)> freeSpace;
    };

    struct Job
    {
        catalogue::Pack pack;
        int state = 0; // 0 waiting, 1 downloading, 2 verifying, 3 failed
        juce::int64 bytesDone = 0;
        juce::String message;
    };

    struct Progress
    {
        juce::String packId;
        float fraction = 0.0f;
        juce::int64 bytesDone = 0;
    };

    struct Record
    {
        juce::String packId, version, file;
        juce::int64 bytes = 0;
        juce::String installed;
    };

    using InstallCallback = std::function<juce::Result (const catalogue::Pack&, const juce::File&)>;

    explicit LibrarySync (LibraryService& service, Options options = {});
    ~LibrarySync() override;

    LibraryService* const service;
    std::unique_ptr<LibraryService> ownedService;
    InstallCallback installCallback;

    // Catalogue (message thread).
    void refreshCatalogue();
    const catalogue::Pack* findPack (const juce::String& packId) const;
    bool hasUpdate (const juce::String& packId, const juce::String& installedVersion) const;
    juce::File cachedPicture (const juce::String& packId) const;
    std::vector<catalogue::Pack> catalogue;
    juce::int64 catalogueFetchedAt = 0;
    bool catalogueIsCached = false;
    juce::String catalogueError;
    std::atomic<bool> refreshPending { false };
    std::atomic<juce::int64> changeCount { 1 };

    // Downloads (message thread).
    juce::Result requestPack (const juce::String& packId);
    void cancelPack (const juce::String& packId);
    std::vector<Job> jobs() const;
    bool jobFor (const juce::String& packId, Job& job) const;
    std::vector<Progress> downloadsInProgress() const;
    bool isBusy() const;
    juce::StringArray leftoverPartials() const;

    // Records of installed packs (message thread).
    juce::File installDirectory() const;
    juce::Result rememberInstallDirectory (const juce::File& folder);
    const Record* findInstalled (const juce::String& packId) const;
    // Fails, keeping the file as it was, when the records could not be updated: the install
    // that called it must then fail too.
    juce::Result recordInstalled (const catalogue::Pack& entry, const juce::File& installedFile);
    juce::Result forget (const juce::String& packId);
    juce::Result relocate (const juce::String& packId, const juce::File& file);
    bool recordsChanged();
    const std::vector<Record>& records() const { return installed; }
    // The recorded file of a pack when it lies inside the install folder; an empty file
    // otherwise, so that a path written into the shared records is never moved or removed.
    juce::File installedFileOf (const Record& record) const;

    juce::File recordsFile() const { return dataFolder.getChildFile ("Library sync.json"); }
    juce::File catalogueCacheFile() const { return dataFolder.getChildFile ("Library catalogue 2.json"); }
    juce::File partialFolder() const;

private:
    friend void stopLibrarySync (std::unique_ptr<LibrarySync>&, std::unique_ptr<LibraryService>&);

    void run() override;
    void handleAsyncUpdate() override;
    void install (const juce::String& packId);
    void markFailed (const juce::String& packId, const juce::String& message);
    void notifyChange();
    void schedulePictures();
    juce::File pictureFileFor (const catalogue::Pack& entry) const;
    juce::File computeInstallDirectory() const;

    void readRecords();
    juce::Result updateRecords (const std::function<void()>& change);
    void readCatalogueCache();
    void writeCatalogueCache() const;

    const juce::File dataFolder;
    std::function<juce::int64 (const juce::File&)> freeSpace;
    std::atomic<bool> stopping { false };
    std::atomic<bool> refreshRequested { false };
    juce::int64 lastRefreshAt = 0;

    std::vector<Record> installed;
    juce::String rememberedInstallDir;
    juce::Time recordsTime;
    juce::uint64 recordsHash = 0;

    mutable juce::CriticalSection lock;
    std::vector<Job> queue;
    std::set<juce::String> cancelledIds;
    bool fetchDone = false;
    juce::Result fetchResult { juce::Result::ok() };
    std::vector<catalogue::Pack> fetchedList;
    std::vector<std::pair<catalogue::Pack, juce::File>> readyToInstall;
    std::vector<std::pair<catalogue::Pack, juce::File>> pictureQueue;
    juce::File installDirectorySnapshot;
};

// Stops the sync within 150 ms or parks it with the service it then owns; releases the
// service when there is no sync.
void stopLibrarySync (std::unique_ptr<LibrarySync>& sync, std::unique_ptr<LibraryService>& service);

// Byte counts as short texts: "512 B", "2 KB", "5.5 MB", "50 MB", "1.5 GB".
juce::String formatByteSize (juce::int64 bytes);
} // namespace dusker
