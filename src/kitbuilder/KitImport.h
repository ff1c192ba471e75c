#pragma once
// Turns dropped folders into user kits: batches of paths queue up, the "Tolva kit import"
// thread analyses them and builds the kits, and a 30 ms tick on the message thread hands the
// finished kits to the library and keeps the progress record the library page shows.
#include "kitbuilder/KitFolderAnalysis.h"
#include "library/LibraryIndex.h"
#include <deque>
#include <juce_events/juce_events.h>

namespace dusker
{
class KitImport : private juce::Thread, private juce::Timer
{
public:
    struct Progress
    {
        bool active = false;
        bool scanning = false;
        int found = 0, done = 0, added = 0, updated = 0, alreadyHere = 0, noSounds = 0, notSaved = 0;
        int sounds = 0, unsureSounds = 0, emptyFolders = 0, looseFiles = 0, leftOut = 0;
        bool limited = false;
        bool stopped = false;
        juce::String current;
        juce::String lastAddedId;
        juce::StringArray addedNames;
        juce::StringArray kitIds;
    };

    KitImport();
    // The worker checks the cancel flag at every folder entry and before every sound, so it
    // ends soon; it is waited for, never killed.
    ~KitImport() override;

    std::function<std::vector<LibraryIndex::ImportOutcome> (std::vector<UserKit>&)> onResults;

    void setCoverFolder (const juce::File& folder);
    void add (const juce::StringArray& paths);
    Progress progress() const;
    void cancel();
    bool isBusy() const;
    std::int64_t getChangeCount() const noexcept { return changeCount.load(); }

    // The delivery tick; tests without a message loop call it by hand.
    void timerCallback() override;

private:
    void run() override;
    void changed() noexcept { ++changeCount; }

    juce::AudioFormatManager formats;
    juce::CriticalSection lock;
    std::deque<juce::StringArray> queue;
    std::vector<UserKit> results;
    Progress state;
    juce::File coverFolder;
    bool busy = false;
    std::atomic<bool> cancelRequested { false };
    std::atomic<std::int64_t> changeCount { 0 };
};
} // namespace dusker
