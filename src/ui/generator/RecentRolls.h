#pragma once
// The memory of recent rolls shared by every instance of the user: the main-groove bars of the
// last 30 rolls in "Recent rolls.json", read without a lock and merged and written under a
// cross-process lock, so that two instances saving at once lose neither's rolls.
#include "ui/generator/RollFingerprint.h"
#include <juce_events/juce_events.h>

namespace dusker
{
namespace recentrolls
{
constexpr int maxRolls = 30;
constexpr juce::int64 maxFileBytes = 1048576;
constexpr int saveDelayMs = 1500;
constexpr int lockWaitMs = 250;
} // namespace recentrolls

using RecentRoll = RollBarsList;

// "Recent rolls.json" in the data root.
juce::File recentRollsFile();
// The name of the store's cross-process lock.
juce::String recentRollsLockName (const juce::File& store);

// The rolls of a parsed store, newest first; malformed rolls and bars are skipped.
std::vector<RecentRoll> parseRecentRolls (const juce::var& root);
// The "rolls" array of the store for the rolls.
juce::var recentRollsJson (const std::vector<RecentRoll>& rolls);

class RollMemory : private juce::Timer
{
public:
    explicit RollMemory (juce::File store);
    ~RollMemory() override;

    // The bars of all remembered rolls, pending ones first; re-reads the file only when its
    // time or size changed.
    RollBarsList load();
    // Keeps one roll for the next save, which runs 1.5 s later.
    void remember (const RollBarsList& bars);
    // Merges the pending rolls into the file under the lock; false when the lock stayed busy
    // or the file could not be written (the pending rolls are kept).
    bool save();

    const std::vector<RecentRoll>& pendingRolls() const noexcept { return pending; }
    const std::vector<RecentRoll>& loadedRolls() const noexcept { return loaded; }
    bool saveArmed() const noexcept { return isTimerRunning(); }
    int saveDelay() const noexcept { return getTimerInterval(); }
    const juce::File& storeFile() const noexcept { return file; }

private:
    void timerCallback() override;
    std::vector<RecentRoll> merged() const;
    void noteFile();
    std::vector<RecentRoll> readFile (juce::var& root) const;

    juce::File file;
    std::vector<RecentRoll> loaded, pending;
    juce::int64 fileTime = 0;
    juce::int64 fileSize = -1;
    bool hasLoaded = false;
};
} // namespace dusker
