#pragma once
// The editor's side of library sync: it asks for downloads and updates (checking disk room
// first), cancels them, retries a failed catalogue fetch and failed first downloads with a
// growing back-off, notices in its tick when a download landed or failed and says so in the
// status caption, and sums up the running downloads. Library sync itself does the work on its
// own thread; this only reads its thread-safe copies.
#include "library/LibraryIndex.h"
#include "online/LibrarySync.h"
#include "ui/shared/RetryBackoff.h"

#include <functional>

namespace dusker
{
class LibraryDownloads
{
public:
    struct Hooks
    {
        std::function<void (const juce::String&)> caption;
        std::function<void()> refreshLibrary;
        std::function<void (const juce::String& packId, float progress, juce::int64 bytesDone)> kitProgress;
        // A pack landed while no kit was current: put its first kit on the lanes.
        std::function<void (const juce::String& packId)> firstKitLanded;
        std::function<bool()> hasCurrentKit;
        std::function<juce::int64 (const juce::File&)> freeSpace; // 0 when unknown
        std::function<double()> nowMs;
    };

    static constexpr juce::int64 diskHeadroom = 16 * 1024 * 1024;

    LibraryDownloads (LibrarySync& sync, LibraryIndex& index, Hooks hooks);

    void startPackDownload (const juce::String& packId);
    void downloadAll (const juce::StringArray& packIds);
    void updateAll();
    void cancel (const juce::String& packId);
    // Once per editor tick (60 Hz): retries, and the full pass only when library sync changed.
    void tick();

    // "Downloading n kit(s) · p%" over the jobs that are not failed, empty when there are none.
    juce::String downloadSummary (float* fraction = nullptr, int* count = nullptr) const;
    // False only when the last tick's pass found no job that is not failed and library sync
    // has not changed since: then the summary is empty, and reading the jobs is spared.
    bool mayBeDownloading() const;

    RetryBackoff catalogueRetry { 10000.0, 300000.0 }, downloadRetry { 10000.0, 300000.0 };
    // Times the tick read the clock: only a retry that is or may fall due needs it.
    std::uint64_t clockReads = 0;

private:
    bool libraryHasPackKit() const;
    void retryFailedDownloads (juce::int64 counter);
    void retryCatalogue();
    double now();
    void caption (const juce::String& text) const;

    // What every tick reads first, side by side.
    LibrarySync& sync;
    LibraryIndex& index;
    juce::int64 changeStamp = 0, failedStamp = 0;
    juce::StringArray active, failed; // the jobs not failed, and the failed ones a retry may ask again
    bool firstResumeDone = false;
    Hooks hooks;
};

// The free space of the folder's volume, or of its nearest existing parent; 0 when unknown.
juce::int64 freeSpaceNear (juce::File folder);
} // namespace dusker
