/*
 * Holds the saved sounds and collections in memory and keeps them in step with a shared JSON file.
 * Each edit passes a function to change(), which reloads the lists inside the shared store's
 * change call, runs the edit on them, sorts and hands back the new document. Because load()
 * rebuilds the collections, a pointer from findCollection() does not outlive a reload, so edits
 * look their collection up inside the function. reloadIfChanged() compares the recorded time and
 * size with the file's to notice what other instances wrote.
 */
#include "processor/SavedSounds.h"

#include "core/DistinctTexts.h"
#include "core/SharedStore.h"

namespace dusker
{
namespace
{
const juce::String goneMessage = "That collection is gone.";

// Skips empty texts and items that are not strings; a value that is no array adds nothing.
void addTexts (const juce::var& array, DistinctTexts& into)
{
    if (const auto* items = array.getArray())
        for (const auto& item : *items)
            if (item.isString() && item.toString().isNotEmpty())
                into.add (item.toString());
}

juce::var textsVar (const juce::StringArray& texts)
{
    juce::Array<juce::var> items;
    for (const auto& t : texts)
        items.add (t);
    return items;
}
} // namespace

void SavedSounds::load()
{
    sounds.clear();
    collections.clear();
    root = juce::var();
    // Stamped before reading: if another instance writes in between, the recorded stamp is the
    // older one and the next reloadIfChanged() reads again. It is also recorded when reading
    // fails, so an unreadable file is not tried again until it changes.
    sharedstore::stampOf (file, lastModified, size);
    juce::var parsed;
    if (! sharedstore::readObject (file, parsed))
        return;
    // The whole object is kept, so that change() can carry over top-level properties this class
    // does not use.
    root = parsed;
    DistinctTexts allSounds (sounds);
    addTexts (root.getProperty ("sounds", {}), allSounds);
    juce::StringArray ids;
    DistinctTexts collectionIds (ids);
    if (const auto* items = root.getProperty ("collections", {}).getArray())
        for (const auto& item : *items)
        {
            Collection c;
            if (item.isObject())
            {
                c.id = item.getProperty ("id", {}).toString();
                c.name = item.getProperty ("name", {}).toString().trim();
            }
            // The id is registered last, so an entry without a name does not claim its id from a
            // later, complete one. Of two complete entries with the same id, the first is kept.
            if (c.id.isEmpty() || c.name.isEmpty() || ! collectionIds.add (c.id))
                continue;
            DistinctTexts own (c.sounds);
            addTexts (item.getProperty ("sounds", {}), own);
            // Keeps the rule that a sound in a collection is also a saved sound, even if the file
            // lists it only in the collection.
            for (const auto& s : c.sounds)
                allSounds.add (s);
            collections.push_back (std::move (c));
        }
    sortCollections();
}

bool SavedSounds::reloadIfChanged()
{
    juce::int64 modified = 0, bytes = -1;
    sharedstore::stampOf (file, modified, bytes);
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

const SavedSounds::Collection* SavedSounds::findCollection (const juce::String& id) const
{
    for (const auto& c : collections)
        if (c.id == id)
            return &c;
    return nullptr;
}

SavedSounds::Collection* SavedSounds::findCollectionForChange (const juce::String& id)
{
    // The cast is sound because this method is not const, so the collection found is not const
    // either. The pointer holds until the collections are next changed or sorted.
    return const_cast<Collection*> (std::as_const (*this).findCollection (id));
}

// With "Drums" and "drums 2" taken, "Drums" becomes "Drums 3". Leaving out a collection's own id
// lets it keep its name or change only the case.
juce::String SavedSounds::uniqueCollectionName (const juce::String& name, const juce::String& leaveOut) const
{
    const auto base = name.trim();
    const auto taken = [&] (const juce::String& candidate) {
        return std::any_of (collections.begin(), collections.end(), [&] (const Collection& c) {
            return c.id != leaveOut && c.name.equalsIgnoreCase (candidate);
        });
    };
    auto candidate = base;
    for (int n = 2; taken (candidate); ++n)
        candidate = base + " " + juce::String (n);
    return candidate;
}

// Runs one edit as read, apply, write. The lists in memory are replaced by the file's before apply
// runs, so anything set on them outside this path is lost.
juce::Result SavedSounds::change (const std::function<juce::Result()>& apply)
{
    const sharedstore::Messages messages { "Your saved sounds are busy. Try again.",
                                           "Could not read your saved sounds. The file was kept.",
                                           "Could not save your saved sounds.",
                                           "The folder of your saved sounds cannot be written." };
    const auto r = sharedstore::change (file, lockPrefix, messages, [&] (juce::var& document) {
        // Reading again here puts the edit on top of what other instances have saved since the
        // last load.
        load();
        // A failed edit returns before the document is touched. The lists are not rolled back, so
        // apply has to fail before it alters them, as the edits below do.
        if (const auto applied = apply(); applied.failed())
            return applied;
        sortCollections();
        document = sharedstore::copyOfObject (root);
        juce::Array<juce::var> list;
        // Collections are written from id, name and sounds alone; only top-level properties come
        // through the copy.
        for (const auto& c : collections)
        {
            auto* o = new juce::DynamicObject();
            o->setProperty ("id", c.id);
            o->setProperty ("name", c.name);
            o->setProperty ("sounds", textsVar (c.sounds));
            list.add (juce::var (o));
        }
        document.getDynamicObject()->setProperty ("sounds", textsVar (sounds));
        document.getDynamicObject()->setProperty ("collections", list);
        root = document;
        return juce::Result::ok();
    });
    if (r.wasOk())
        sharedstore::stampOf (file, lastModified, size);
    return r;
}

juce::Result SavedSounds::setSaved (bool saved, const juce::String& soundId)
{
    return change ([&] {
        if (saved)
        {
            // New sounds go to the front; one already saved keeps its place.
            if (! sounds.contains (soundId))
                sounds.insert (0, soundId);
        }
        else
        {
            sounds.removeString (soundId);
            // The collections must let go of the sound too, or the next load() would add it to the
            // saved list again from there.
            for (auto& c : collections)
                c.sounds.removeString (soundId);
        }
        return juce::Result::ok();
    });
}

juce::Result SavedSounds::setInCollection (const juce::String& collectionId, bool in, const juce::String& soundId)
{
    return change ([&] {
        auto* c = findCollectionForChange (collectionId);
        if (c == nullptr)
            return juce::Result::fail (goneMessage);
        if (! in)
        {
            // Leaving a collection does not unsave the sound; it stays in the saved list.
            c->sounds.removeString (soundId);
            return juce::Result::ok();
        }
        if (! c->sounds.contains (soundId))
            c->sounds.insert (0, soundId);
        // Joining a collection also saves the sound, the same rule load() applies.
        if (! sounds.contains (soundId))
            sounds.insert (0, soundId);
        return juce::Result::ok();
    });
}

juce::Result SavedSounds::addCollection (const juce::String& id, const juce::String& name, const juce::String& soundId)
{
    return change ([&] {
        // The name is made unique against the lists just reloaded, so a name another instance took
        // meanwhile gets a number.
        Collection c { id, uniqueCollectionName (name, id), {} };
        if (soundId.isNotEmpty())
        {
            c.sounds.add (soundId);
            if (! sounds.contains (soundId))
                sounds.insert (0, soundId);
        }
        collections.push_back (std::move (c));
        return juce::Result::ok();
    });
}

juce::Result SavedSounds::renameCollection (const juce::String& id, const juce::String& name)
{
    return change ([&] {
        auto* c = findCollectionForChange (id);
        if (c == nullptr)
            return juce::Result::fail (goneMessage);
        // Passing the collection's own id keeps its present name from counting as taken.
        c->name = uniqueCollectionName (name, id);
        return juce::Result::ok();
    });
}

juce::Result SavedSounds::deleteCollection (const juce::String& id)
{
    return change ([&] {
        const auto before = collections.size();
        collections.erase (std::remove_if (collections.begin(), collections.end(), [&] (const Collection& c) { return c.id == id; }),
                           collections.end());
        // An unchanged count means that no collection had the id. The deleted collection's sounds
        // remain saved.
        return collections.size() == before ? juce::Result::fail (goneMessage) : juce::Result::ok();
    });
}
} // namespace dusker
