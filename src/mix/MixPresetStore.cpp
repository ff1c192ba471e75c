#include "mix/MixPresetStore.h"
#include "core/DataFolders.h"
#include "core/OutsideJson.h"
#include <algorithm>

namespace dusker::mixpreset
{
namespace
{
constexpr int jsonDepthLimit = 32;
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
    juce::var root (top);
    top->setProperty ("format", "tolva.mixpresets");
    top->setProperty ("version", 1);
    juce::Array<juce::var> items;
    for (const auto& p : list)
        items.add (p.toJson());
    top->setProperty ("presets", items);

    if (! file.getParentDirectory().createDirectory().wasOk())
        return false;
    const juce::File temporary (file.getFullPathName() + ".tmp");
    {
        if (temporary.existsAsFile() && ! temporary.deleteFile())
            return false;
        juce::FileOutputStream out (temporary);
        if (! out.openedOk())
            return false;
        out.writeText (juce::JSON::toString (root, false, 15), false, false, "\r\n");
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.replaceFileIn (file);
}

StoreChange Store::commit (std::vector<Preset> before)
{
    if (save())
        return StoreChange::saved;
    list = std::move (before);
    return StoreChange::notSaved;
}

const Preset* Store::add (Preset preset)
{
    if (preset.id.isEmpty() || find (preset.id) != nullptr)
        preset.id = juce::Uuid().toDashedString().toLowerCase();
    if (preset.created == 0)
        preset.created = juce::Time::currentTimeMillis();
    auto before = list;
    list.push_back (std::move (preset));
    if (commit (std::move (before)) != StoreChange::saved)
        return nullptr;
    return &list.back();
}

StoreChange Store::remove (const juce::String& id)
{
    auto before = list;
    const auto end = std::remove_if (list.begin(), list.end(), [&] (const Preset& p) { return p.id == id; });
    if (end == list.end())
        return StoreChange::notFound;
    list.erase (end, list.end());
    return commit (std::move (before));
}

StoreChange Store::rename (const juce::String& id, const juce::String& name, int colour)
{
    auto before = list;
    auto* p = editable (id);
    if (p == nullptr)
        return StoreChange::notFound;
    if (name.trim().isNotEmpty())
        p->name = name.trim();
    p->colour = juce::jlimit (0, 7, colour);
    return commit (std::move (before));
}

StoreChange Store::overwrite (const juce::String& id, const Preset& mixFrom)
{
    auto before = list;
    auto* p = editable (id);
    if (p == nullptr)
        return StoreChange::notFound;
    p->racks = mixFrom.racks;
    p->masterRack = mixFrom.masterRack;
    p->master = mixFrom.master;
    p->base = mixFrom.base;
    p->baseAmount = mixFrom.baseAmount;
    return commit (std::move (before));
}

juce::String Store::nextDefaultName() const
{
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
    return (newest->colour + 1) % 8;
}
} // namespace dusker::mixpreset
