#pragma once
// What the library remembers for the user, kept in "Library shelf.json" in the data folder and
// shared by every instance: starred kits, recently placed sounds and played grooves, when each
// kit came and was last used, and the library's order. Every change re-reads and replaces the
// whole file under a lock.
#include <juce_core/juce_core.h>

#include <map>
#include <utility>
#include <vector>

namespace dusker
{
class LibraryShelf
{
public:
    explicit LibraryShelf (juce::File storeFile = {});

    // Re-reads the file; a missing or unreadable one leaves every field empty.
    void load();

    juce::Result noteRecentSound (const juce::String& soundId);
    juce::Result noteRecentGroove (const juce::String& grooveId);
    juce::Result noteKitUsed (const juce::String& kitKey, juce::int64 timeMs);
    juce::Result noteKitsAdded (const std::vector<std::pair<juce::String, juce::int64>>& kits);
    juce::Result setStarred (const juce::String& kitKey, bool starred);
    juce::Result setOrder (const juce::String& order);

    // The time under the key, 0 when there is none.
    static juce::int64 timeOf (const std::map<juce::String, juce::int64>& times, const juce::String& key);

    static constexpr const char* lockPrefix = "TolvaLibraryShelf-";
    static constexpr int recentLimit = 21;
    static constexpr size_t timesLimit = 4096;

    juce::File file;
    juce::StringArray saved, recent, recentGrooves;
    std::map<juce::String, juce::int64> kitsAdded, kitsUsed;
    juce::String libraryOrder;

private:
    juce::Result change (const std::function<void()>& apply);
};

// "Library shelf.json" in the data root.
juce::File libraryShelfFile();
} // namespace dusker
