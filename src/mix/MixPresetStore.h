#pragma once
// The user's mix presets, kept whole in one JSON file ("Mix presets.json") shared by every
// instance: each change re-reads the file under a cross-process lock, applies itself and saves
// through a temporary file beside it, so a failed save never damages the stored presets.
#include "mix/MixPreset.h"
#include <functional>
#include <vector>

namespace dusker::mixpreset
{
// "Mix presets.json" in the data root.
juce::File storeFile();

enum class StoreChange
{
    saved,
    notFound,
    notSaved // the file could not be written; the list is as it was
};

class Store
{
public:
    explicit Store (juce::File file);

    void load();
    const std::vector<Preset>& presets() const noexcept { return list; }
    const Preset* find (const juce::String& id) const;

    // Each change merges into the stored list and saves it whole; when the lock is busy or the
    // save fails the change is not made (notSaved), so the list always matches the file.
    const Preset* add (Preset preset);
    StoreChange remove (const juce::String& id);
    StoreChange rename (const juce::String& id, const juce::String& name, int colour);
    StoreChange overwrite (const juce::String& id, const Preset& mixFrom);

    juce::String nextDefaultName() const;
    int nextColour() const;

    // True when the file was written and moved into place.
    bool save() const;

private:
    StoreChange commit (std::vector<Preset> before);
    // Runs edit on the freshly read list under the lock; edit answers saved when it changed it.
    StoreChange change (const std::function<StoreChange (std::vector<Preset>&)>& edit);
    Preset* editable (const juce::String& id);

    juce::File file;
    std::vector<Preset> list;
};
} // namespace dusker::mixpreset
