/*
 * Keeps the user's presets as a list in memory and mirrors it to one JSON file. Adding, removing,
 * renaming and overwriting each hand a small edit to change, which locks, reloads the list, runs
 * the edit and lets commit save it or roll it back. Because the list is rebuilt on each load, a
 * pointer from find or add holds only until the next load or change.
 */
#include "mix/MixPresetStore.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/OutsideJson.h"
#include "core/ProcessLock.h"
#include "core/TextHash.h"
#include <algorithm>

namespace dusker::mixpreset
{
namespace
{
constexpr int jsonDepthLimit = 32;
constexpr int lockWaitMs = 1000;
} // namespace

juce::File storeFile()
{
    const auto root = dataRoot();
    return root == juce::File() ? juce::File() : root.getChildFile ("Mix presets.json");
}

Store::Store (juce::File f)
    : file (std::move (f))
{
    load();
}

// The list is cleared first, so a missing or refused file leaves it empty. An entry that fromJson
// rejects is skipped without stopping the rest.
void Store::load()
{
    list.clear();
    if (! file.existsAsFile())
        return;
    // Another program may have written the file: its nesting is checked before parsing.
    juce::var parsed;
    if (! readOutsideJsonFile (file, jsonDepthLimit, parsed))
        return;
    if (const auto* items = parsed["presets"].getArray())
        for (const auto& item : *items)
        {
            Preset p;
            if (Preset::fromJson (item, p))
                list.push_back (std::move (p));
        }
}

const Preset* Store::find (const juce::String& id) const
{
    for (const auto& p : list)
        if (p.id == id)
            return &p;
    return nullptr;
}

Preset* Store::editable (const juce::String& id)
{
    for (auto& p : list)
        if (p.id == id)
            return &p;
    return nullptr;
}

bool Store::save() const
{
    auto* top = new juce::DynamicObject();
    // The var shares ownership of the object by reference count, so top must not be deleted here.
    juce::var root (top);
    top->setProperty ("format", "tolva.mixpresets");
    top->setProperty ("version", 1);
    juce::Array<juce::var> items;
    for (const auto& p : list)
        items.add (p.toJson());
    top->setProperty ("presets", items);

    if (! makeFolder (file.getParentDirectory()).wasOk())
        return false;
    return replaceFileText (file, juce::JSON::toString (root, false, 15).replace ("\n", "\r\n"));
}

// before must be the list as it stood ahead of the edit; it replaces the edited list when the save
// fails.
StoreChange Store::commit (std::vector<Preset> before)
{
    if (save())
        return StoreChange::saved;
    list = std::move (before);
    return StoreChange::notSaved;
}

// Every instance shares the file: a change is made to what is stored now, under the lock, so
// a preset another instance saved since this one loaded is never written away.
StoreChange Store::change (const std::function<StoreChange (std::vector<Preset>&)>& edit)
{
    // The path's hash ties the lock to this one file. The lock lives until the function returns,
    // so it covers the reload, the edit and the write in commit.
    const HeldProcessLock shared (lockFileBeside (file, "TolvaMixPresets-" + textHashHex (file.getFullPathName())), lockWaitMs);
    if (! shared.isHeld())
        return StoreChange::notSaved;
    load();
    // Copied after the reload, so a rollback restores what the file holds now and not this
    // instance's older view.
    auto before = list;
    const auto outcome = edit (list);
    if (outcome != StoreChange::saved)
    {
        list = std::move (before);
        return outcome;
    }
    return commit (std::move (before));
}

const Preset* Store::add (Preset preset)
{
    if (preset.created == 0)
        preset.created = juce::Time::currentTimeMillis();
    const auto outcome = change ([&] (std::vector<Preset>& presets)
    {
        // Checked inside the edit, after the reload, so an id that another instance has stored
        // meanwhile is seen. A taken id is replaced by a new one: adding the same preset twice
        // gives two entries.
        if (preset.id.isEmpty() || find (preset.id) != nullptr)
            preset.id = juce::Uuid().toDashedString().toLowerCase();
        presets.push_back (preset);
        return StoreChange::saved;
    });
    return outcome == StoreChange::saved ? find (preset.id) : nullptr;
}

StoreChange Store::remove (const juce::String& id)
{
    return change ([&] (std::vector<Preset>& presets)
    {
        const auto end = std::remove_if (presets.begin(), presets.end(), [&] (const Preset& p) { return p.id == id; });
        if (end == presets.end())
            return StoreChange::notFound;
        presets.erase (end, presets.end());
        return StoreChange::saved;
    });
}

StoreChange Store::rename (const juce::String& id, const juce::String& name, int colour)
{
    // The edit ignores its argument because editable searches list, the very vector change passes
    // in.
    return change ([&] (std::vector<Preset>&)
    {
        auto* p = editable (id);
        if (p == nullptr)
            return StoreChange::notFound;
        // A blank name keeps the old one, while the colour is still changed.
        if (name.trim().isNotEmpty())
            p->name = name.trim();
        p->colour = juce::jlimit (0, 7, colour);
        return StoreChange::saved;
    });
}

// Replaces the mix only; id, name, colour and creation time stay, so the preset remains the same
// entry to callers and to nextColour.
StoreChange Store::overwrite (const juce::String& id, const Preset& mixFrom)
{
    return change ([&] (std::vector<Preset>&)
    {
        auto* p = editable (id);
        if (p == nullptr)
            return StoreChange::notFound;
        p->racks = mixFrom.racks;
        p->masterRack = mixFrom.masterRack;
        p->master = mixFrom.master;
        p->base = mixFrom.base;
        p->baseAmount = mixFrom.baseAmount;
        return StoreChange::saved;
    });
}

juce::String Store::nextDefaultName() const
{
    // With three presets stored, "MY MIX 4" is tried first. The list is finite, so a free name
    // turns up after at most size + 1 tries.
    for (int n = (int) list.size() + 1;; ++n)
    {
        const juce::String candidate = "MY MIX " + juce::String (n);
        if (std::none_of (list.begin(), list.end(), [&] (const Preset& p) { return p.name == candidate; }))
            return candidate;
    }
}

int Store::nextColour() const
{
    if (list.empty())
        return 6;
    const Preset* newest = &list.front();
    for (const auto& p : list)
        if (p.created > newest->created)
            newest = &p;
    // The colours run from 0 to 7 and wrap: after 7 comes 8 % 8 = 0.
    return (newest->colour + 1) % 8;
}
} // namespace dusker::mixpreset
