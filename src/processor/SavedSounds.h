#pragma once
// The user's saved sounds and collections, read from "Saved sounds.json" in the data folder, a
// file shared by every instance; this is its reader (the writers re-read it after writing).
#include <juce_core/juce_core.h>

#include <vector>

namespace dusker
{
class SavedSounds
{
public:
    struct Collection
    {
        juce::String id;
        juce::String name;
        juce::StringArray sounds;
    };

    explicit SavedSounds (juce::File storeFile = {}) : file (std::move (storeFile)) {}

    // Re-reads the file; a missing or unreadable file, or one that holds no JSON object, leaves
    // both lists empty.
    void load();
    // Loads again when the file's time or size changed since the last load.
    bool reloadIfChanged();
    // By name in natural order without regard to case; equal names keep their order.
    void sortCollections();

    juce::File file;
    juce::var root;
    juce::StringArray sounds;
    std::vector<Collection> collections;
    juce::int64 lastModified = 0;
    juce::int64 size = -1;
};
} // namespace dusker
