#pragma once
// The user's saved sounds and collections, kept in "Saved sounds.json" in the data folder, a
// file shared by every instance: every change re-reads the file and replaces it under a lock.
#include <juce_core/juce_core.h>

#include <functional>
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

    const Collection* findCollection (const juce::String& id) const;
    // The trimmed name, or it with " 2", " 3"... when another collection (not the one with
    // leaveOut as its id) already has it, ignoring case.
    juce::String uniqueCollectionName (const juce::String& name, const juce::String& leaveOut) const;

    // The changes; each fails with a message to show (upper-cased) and then writes nothing.
    juce::Result setSaved (bool saved, const juce::String& soundId);
    juce::Result setInCollection (const juce::String& collectionId, bool in, const juce::String& soundId);
    juce::Result addCollection (const juce::String& id, const juce::String& name, const juce::String& soundId);
    juce::Result renameCollection (const juce::String& id, const juce::String& name);
    juce::Result deleteCollection (const juce::String& id);

    static constexpr const char* lockPrefix = "TolvaSavedSounds-";

    juce::File file;
    juce::var root;
    juce::StringArray sounds;
    std::vector<Collection> collections;
    juce::int64 lastModified = 0;
    juce::int64 size = -1;

private:
    Collection* findCollectionForChange (const juce::String& id);
    juce::Result change (const std::function<juce::Result()>& apply);
};
} // namespace dusker
