/*
 * Keeps unpacked packs as folders on disk and mirrors them in a list in memory. A refresh rebuilds
 * the list from the folders and takes only the added time and the opened flag from the registry,
 * so a lost registry loses no pack. Keeping, removing and first opening a pack change the list and
 * then write the registry afresh from it. Each of these also raises revision, so a change can be
 * noticed by comparing numbers.
 */
#include "export/TakePackShelf.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/OutsideJson.h"
#include <algorithm>
#include <map>

namespace dusker::takepack
{
namespace
{
const juce::String registryName ("packs.json");
constexpr int registryNesting = 8;
const juce::Result couldNotKeep = juce::Result::fail ("COULD NOT KEEP THE PACK");
} // namespace

juce::File Pack::resolve (const juce::String& memberPath) const
{
    // The path comes from the pack's manifest, which is outside input, so it goes through
    // safeMemberPath before it is joined to the folder.
    return memberFile (folder, safeMemberPath (memberPath));
}

juce::File Pack::takeStateFile (int take) const
{
    // The range check comes before the cast to size_t, which would turn -1 into a huge index; a
    // take out of range gives an empty File.
    return take >= 0 && take < (int) takes.size() ? resolve (takes[(size_t) take].state) : juce::File();
}

juce::File Pack::takeAudioFile (int take) const
{
    return take >= 0 && take < (int) takes.size() ? resolve (takes[(size_t) take].audio) : juce::File();
}

juce::File Pack::soundFile (const juce::String& id) const
{
    for (const auto& s : sounds)
        if (s.id == id)
            return resolve (s.file);
    return {};
}

Shelf::Shelf() : folder (dataRoot().getChildFile ("Take packs")) {}

Shelf::Shelf (juce::File f) : folder (std::move (f)) {}

void Shelf::refresh()
{
    // Pack id to added time and opened flag. On a duplicate id emplace keeps the first entry.
    std::map<juce::String, std::pair<juce::int64, bool>> registry;
    const auto file = folder.getChildFile (registryName);
    // When the registry can't be read the map stays empty, and each pack found below takes the
    // fallback values.
    if (juce::var json; readOutsideJsonFile (file, registryNesting, json, maxManifestBytes))
        if (const auto* list = json["packs"].getArray())
            for (const auto& item : *list)
                registry.emplace (item["id"].toString(), std::make_pair (jsonInt64 (item["added"]), (bool) item["opened"]));

    packs.clear();
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
    {
        const auto& dir = entry.getFile();
        Pack pack;
        // Names with a leading dot are skipped, which hides the ".old-" folders that keep sets
        // aside. A folder must also bear its manifest's id, since keep finds a pack's place by
        // that name.
        if (dir.getFileName().startsWithChar ('.') || ! readPackFolder (dir, pack) || pack.id != dir.getFileName())
            continue;
        pack.folder = dir;
        if (const auto known = registry.find (pack.id); known != registry.end())
            std::tie (pack.added, pack.opened) = known->second;
        else
        {
            // A pack the registry doesn't know counts as opened, so it doesn't raise newCount; the
            // folder's creation time stands in for the time it was kept.
            pack.added = dir.getCreationTime().toMilliseconds();
            pack.opened = true;
        }
        packs.push_back (std::move (pack));
    }
    std::stable_sort (packs.begin(), packs.end(), [] (const Pack& a, const Pack& b) { return a.added > b.added; });
    ++revision;
}

// The pointer leads into packs, so a later refresh, keep or remove can leave it dangling.
const Pack* Shelf::find (const juce::String& id) const
{
    for (const auto& p : packs)
        if (p.id == id)
            return &p;
    return nullptr;
}

int Shelf::newCount() const
{
    return (int) std::count_if (packs.begin(), packs.end(), [] (const Pack& p) { return ! p.opened; });
}

// Takes over the unpacked folder by moving it into the shelf under the pack's id. A pack already
// there is first renamed aside and is deleted only once the new one is in place.
KeepResult Shelf::keep (OpenedPack opened)
{
    KeepResult out;
    if (opened.result.failed())
    {
        out.result = opened.result;
        return out;
    }
    if (! makeFolder (folder))
    {
        out.result = couldNotKeep;
        return out;
    }
    // Ends a keep that fails from here on: the unpacked folder is deleted, so nothing of it stays
    // behind.
    const auto refuse = [&]
    {
        opened.folder.deleteRecursively();
        out.result = couldNotKeep;
        return out;
    };
    const auto& id = opened.manifest.id;
    const auto destination = folder.getChildFile (id);
    out.replaced = destination.exists();
    juce::File aside;
    if (out.replaced)
    {
        Manifest existing;
        // The same id with another by or made value is a different pack and must not be
        // overwritten. A folder there that doesn't read as a pack is replaced.
        if (readPackFolder (destination, existing)
            && (existing.by != opened.manifest.by || existing.made != opened.manifest.made))
            return refuse();
        aside = folder.getChildFile (".old-" + juce::Uuid().toString());
        if (! destination.moveFileTo (aside))
            return refuse();
    }
    if (! opened.folder.moveFileTo (destination))
    {
        // The kept copy goes back where it was, so a failed keep loses nothing.
        if (aside != juce::File())
            aside.moveFileTo (destination);
        return refuse();
    }
    if (aside != juce::File())
        aside.deleteRecursively();

    // Drops the entry of a replaced pack, so an id is listed once; the new entry goes to the
    // front, which keeps newest first without a sort.
    packs.erase (std::remove_if (packs.begin(), packs.end(), [&] (const Pack& p) { return p.id == id; }), packs.end());
    Pack pack;
    // Copied, not moved: id refers into opened.manifest and is read again for the result.
    static_cast<Manifest&> (pack) = opened.manifest;
    pack.folder = destination;
    pack.added = juce::Time::currentTimeMillis();
    pack.opened = false;
    packs.insert (packs.begin(), std::move (pack));
    writeRegistry();
    ++revision;
    out.id = id;
    return out;
}

bool Shelf::remove (const juce::String& id)
{
    const auto it = std::find_if (packs.begin(), packs.end(), [&] (const Pack& p) { return p.id == id; });
    if (it == packs.end())
        return false;
    // Copied out because the erase below destroys the entry, while the folder is still asked for
    // at the end.
    const auto dir = it->folder;
    if (! dir.moveToTrash())
        dir.deleteRecursively();
    packs.erase (it);
    writeRegistry();
    ++revision;
    return ! dir.exists();
}

void Shelf::markOpened (const juce::String& id)
{
    for (auto& p : packs)
        if (p.id == id && ! p.opened)
        {
            p.opened = true;
            writeRegistry();
            ++revision;
            return;
        }
}

bool Shelf::writeRegistry() const
{
    if (! makeFolder (folder))
        return false;
    juce::Array<juce::var> list;
    for (const auto& p : packs)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("id", p.id);
        o->setProperty ("added", p.added);
        o->setProperty ("opened", p.opened);
        list.add (juce::var (o));
    }
    auto* root = new juce::DynamicObject();
    root->setProperty ("packs", list);
    // Line ends are brought to "\n" first, so that a "\r\n" already there doesn't become "\r\r\n".
    const auto text = juce::JSON::toString (juce::var (root), false, 15).replace ("\r\n", "\n").replace ("\n", "\r\n");
    return replaceFileText (folder.getChildFile (registryName), text);
}
} // namespace dusker::takepack
