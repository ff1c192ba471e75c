#include "processor/SavedSounds.h"

#include "core/OutsideJson.h"

namespace dusker
{
namespace
{
// Shared with other programs: nothing we write comes near this.
constexpr juce::int64 maxStoreBytes = 64 * 1024 * 1024;
constexpr int storeDepthLimit = 16;

void addTexts (const juce::var& array, juce::StringArray& into)
{
    if (const auto* items = array.getArray())
        for (const auto& item : *items)
            if (item.isString() && item.toString().isNotEmpty())
                into.addIfNotAlreadyThere (item.toString());
}

void stampOf (const juce::File& file, juce::int64& modified, juce::int64& size)
{
    const bool exists = file.existsAsFile();
    modified = exists ? file.getLastModificationTime().toMilliseconds() : 0;
    size = exists ? file.getSize() : -1;
}
} // namespace

void SavedSounds::load()
{
    sounds.clear();
    collections.clear();
    root = juce::var();
    stampOf (file, lastModified, size);
    if (size < 0 || size > maxStoreBytes)
        return;
    juce::var parsed;
    if (! readOutsideJsonFile (file, storeDepthLimit, parsed) || parsed.getDynamicObject() == nullptr)
        return;
    root = parsed;
    addTexts (root.getProperty ("sounds", {}), sounds);
    if (const auto* items = root.getProperty ("collections", {}).getArray())
        for (const auto& item : *items)
        {
            Collection c;
            if (item.isObject())
            {
                c.id = item.getProperty ("id", {}).toString();
                c.name = item.getProperty ("name", {}).toString().trim();
            }
            const bool taken = std::any_of (collections.begin(), collections.end(), [&] (const Collection& o) { return o.id == c.id; });
            if (c.id.isEmpty() || c.name.isEmpty() || taken)
                continue;
            addTexts (item.getProperty ("sounds", {}), c.sounds);
            for (const auto& s : c.sounds)
                sounds.addIfNotAlreadyThere (s);
            collections.push_back (std::move (c));
        }
    sortCollections();
}

bool SavedSounds::reloadIfChanged()
{
    juce::int64 modified = 0, bytes = -1;
    stampOf (file, modified, bytes);
    if (modified == lastModified && bytes == size)
        return false;
    load();
    return true;
}

void SavedSounds::sortCollections()
{
    std::stable_sort (collections.begin(), collections.end(),
                      [] (const Collection& a, const Collection& b) { return a.name.compareNatural (b.name, false) < 0; });
}
} // namespace dusker
