/*
 * Holds the shelf's lists in memory as a working copy of a JSON file that other instances also
 * write. The setters go through change, which reloads the fields inside the shared store's change
 * call, runs the setter's small edit on them and builds the new document from the result. An edit
 * therefore lands on the latest saved state, and the fields are refreshed along the way. Small
 * helpers convert between the fields and JSON, and the readers skip entries of the wrong type.
 */
#include "processor/LibraryShelf.h"

#include "core/DataFolders.h"
#include "core/DistinctTexts.h"
#include "core/OutsideJson.h"
#include "core/SharedStore.h"
#include "processor/ShelfTimes.h"


namespace dusker
{
namespace
{
void readShelfStrings (const juce::var& json, const char* key, juce::StringArray& into)
{
    DistinctTexts texts (into);
    if (const auto* items = json.getProperty (key, {}).getArray())
        for (const auto& item : *items)
            if (item.isString())
                texts.add (item.toString());
}

// Entries that are not numbers, or not above 0, are skipped, because timeOf uses 0 to mean that a
// key has no time.
void readShelfTimes (const juce::var& json, const char* key, std::map<juce::String, juce::int64>& into)
{
    if (auto* o = json.getProperty (key, {}).getDynamicObject())
        for (const auto& p : o->getProperties())
            if (p.value.isInt() || p.value.isInt64() || p.value.isDouble())
                if (const auto t = jsonInt64 (p.value); t > 0)
                    into[p.name.toString()] = t;
}

juce::var textsVar (const juce::StringArray& texts)
{
    juce::Array<juce::var> items;
    for (const auto& t : texts)
        items.add (t);
    return items;
}

juce::var timesVar (const std::map<juce::String, juce::int64>& times)
{
    auto* o = new juce::DynamicObject();
    // The var takes a reference to the new object before it is filled, so the object is already
    // owned while the properties go in.
    const juce::var result (o);
    for (const auto& [key, t] : times)
        o->setProperty (key, t);
    return result;
}

// Moves an id to the front, so a repeated one appears once: noting C in A, B, C gives C, A, B. The
// cut comes after the insert, so a full list of 21 loses its oldest entry.
void noteFirst (juce::StringArray& list, const juce::String& id)
{
    list.removeString (id);
    list.insert (0, id);
    list.removeRange (LibraryShelf::recentLimit, list.size());
}

} // namespace

LibraryShelf::LibraryShelf (juce::File storeFile) : file (std::move (storeFile))
{
    load();
}

void LibraryShelf::load()
{
    // Cleared before the read, so a failed read cannot leave values from an earlier load behind.
    saved.clear();
    recent.clear();
    recentGrooves.clear();
    kitsAdded.clear();
    kitsUsed.clear();
    libraryOrder.clear();
    juce::var root;
    if (! sharedstore::readObject (file, root))
        return;
    readShelfStrings (root, "saved", saved);
    readShelfStrings (root, "recent", recent);
    readShelfStrings (root, "recentGrooves", recentGrooves);
    readShelfTimes (root, "kitsAdded", kitsAdded);
    readShelfTimes (root, "kitsUsed", kitsUsed);
    if (root.hasProperty ("libraryOrder"))
        libraryOrder = root.getProperty ("libraryOrder", {}).toString();
}

juce::int64 LibraryShelf::timeOf (const std::map<juce::String, juce::int64>& times, const juce::String& key)
{
    const auto it = times.find (key);
    return it == times.end() ? 0 : it->second;
}

juce::Result LibraryShelf::change (const std::function<void()>& apply)
{
    const sharedstore::Messages messages { "The library shelf is busy. Try again.",
                                           "Could not read the library shelf. The file was kept.",
                                           "Could not save the library shelf.",
                                           "The library shelf's folder cannot be written." };
    return sharedstore::change (file, lockPrefix, messages, [&] (juce::var& document) {
        // The reload has to come before the edit; the other way round it would wipe the edit out.
        load();
        apply();
        // The new document starts from the file's current object and not from an empty one, so
        // properties that this class does not know stay in the file.
        juce::var current;
        sharedstore::readObject (file, current);
        document = sharedstore::copyOfObject (current);
        auto* o = document.getDynamicObject();
        o->setProperty ("saved", textsVar (saved));
        o->setProperty ("recent", textsVar (recent));
        o->setProperty ("recentGrooves", textsVar (recentGrooves));
        o->setProperty ("kitsAdded", timesVar (kitsAdded));
        o->setProperty ("kitsUsed", timesVar (kitsUsed));
        // An empty order is stored as a missing property, which load reads back as an empty
        // string.
        if (libraryOrder.isEmpty())
            o->removeProperty ("libraryOrder");
        else
            o->setProperty ("libraryOrder", libraryOrder);
        return juce::Result::ok();
    });
}

juce::Result LibraryShelf::noteRecentSound (const juce::String& soundId)
{
    return change ([&] { noteFirst (recent, soundId); });
}

juce::Result LibraryShelf::noteRecentGroove (const juce::String& grooveId)
{
    return change ([&] { noteFirst (recentGrooves, grooveId); });
}

juce::Result LibraryShelf::noteKitUsed (const juce::String& kitKey, juce::int64 timeMs)
{
    return change ([&] {
        // The time only moves forward. With 500 stored, a late call with 300 keeps 500; a new key
        // starts from 0 and takes the given time.
        kitsUsed[kitKey] = juce::jmax (timeOf (kitsUsed, kitKey), timeMs);
        shelftimes::trim (kitsUsed, timesLimit);
    });
}

juce::Result LibraryShelf::noteKitsAdded (const std::vector<std::pair<juce::String, juce::int64>>& kits)
{
    return change ([&] {
        // emplace leaves a key that is already there alone, so a kit keeps the first time noted
        // for it however often it is reported.
        for (const auto& [key, t] : kits)
            if (key.isNotEmpty() && t > 0)
                kitsAdded.emplace (key, t);
        shelftimes::trim (kitsAdded, timesLimit);
    });
}

juce::Result LibraryShelf::setStarred (const juce::String& kitKey, bool starred)
{
    return change ([&] {
        if (! starred)
            saved.removeString (kitKey);
        else if (! saved.contains (kitKey))
            saved.add (kitKey);
    });
}

juce::Result LibraryShelf::setOrder (const juce::String& order)
{
    return change ([&] { libraryOrder = order; });
}

juce::File libraryShelfFile()
{
    return dataRoot().getChildFile ("Library shelf.json");
}
} // namespace dusker
