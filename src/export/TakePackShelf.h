#pragma once
// The shelf of kept take packs: one folder per pack named by its id in "Take packs", and the
// registry "packs.json" of when each was kept and whether it has been opened. Message thread.
#include "export/TakePackOpen.h"

namespace dusker::takepack
{
struct Pack : Manifest
{
    juce::File folder;
    juce::int64 added = 0; // ms since 1970
    bool opened = false;

    // The file at the member path inside the pack's folder; none when the path is unsafe.
    juce::File resolve (const juce::String& memberPath) const;
    juce::File takeStateFile (int take) const;
    juce::File takeAudioFile (int take) const;
    juce::File soundFile (const juce::String& id) const;
};

struct KeepResult
{
    juce::Result result = juce::Result::ok();
    juce::String id;
    bool replaced = false;
};

class Shelf
{
public:
    Shelf(); // the data root's "Take packs"
    explicit Shelf (juce::File folder);

    void refresh();
    const Pack* find (const juce::String& id) const;
    int newCount() const;
    KeepResult keep (OpenedPack opened);
    // False when no pack has the id, or when its folder could not be removed.
    bool remove (const juce::String& id);
    void markOpened (const juce::String& id);

    juce::File folder;
    std::vector<Pack> packs; // newest first
    std::uint64_t revision = 0;

private:
    bool writeRegistry() const;
};
} // namespace dusker::takepack
