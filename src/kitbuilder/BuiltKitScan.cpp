/*
 * Brings the caller's cached scan up to date by one of two routes. When the folder's own time has
 * moved, or the cache is marked invalid, the sub-folders are listed afresh and entries whose
 * "build.xml" kept its time are carried over; otherwise only the known entries are checked. The
 * result list is rebuilt from the entries map, and the returned reference points into the scan, so
 * a later call may change what it shows.
 */
#include "kitbuilder/BuiltKitScan.h"
#include "core/platform/FileTimes.h"
#include <algorithm>

namespace dusker::kit
{
namespace
{
juce::File buildFileOf (const juce::File& folder, const juce::String& name)
{
    return folder.getChildFile (name).getChildFile ("build.xml");
}

void rebuildList (BuiltKitScan& scan)
{
    // Pointers into the map spare copying entries for the sort; they hold because the map is not
    // touched before the kits are copied out.
    std::vector<const BuiltKitScan::Entry*> order;
    for (const auto& [name, entry] : scan.entries)
        order.push_back (&entry);
    // Equal creation times keep the folder names' order.
    std::stable_sort (order.begin(), order.end(),
                      [] (const auto* a, const auto* b) { return a->created < b->created; });
    scan.kits.clear();
    for (const auto* entry : order)
        scan.kits.push_back (entry->kit);
}
} // namespace

const std::vector<BuiltKitPeek>& scanBuiltKits (BuiltKitScan& scan)
{
    // Taken before the listing, so a kit added while it runs leaves a newer folder time and is
    // found by the next call.
    const auto folderTime = platform::modificationTimeNanos (scan.folder);
    if (! scan.valid || folderTime != scan.folderTime)
    {
        std::map<juce::String, BuiltKitScan::Entry> fresh;
        if (scan.folder.isDirectory())
            for (const auto& sub : juce::RangedDirectoryIterator (scan.folder, false, "*", juce::File::findDirectories))
            {
                const auto name = sub.getFile().getFileName();
                const auto file = sub.getFile().getChildFile ("build.xml");
                const auto modified = platform::modificationTimeNanos (file);
                if (auto old = scan.entries.find (name); old != scan.entries.end() && old->second.modified == modified)
                {
                    fresh[name] = old->second;
                    continue;
                }
                BuiltKitScan::Entry entry;
                // A sub-folder whose file cannot be peeked gets no entry and so stays out of the
                // list.
                if (peekBuiltKit (file, entry.kit))
                {
                    entry.modified = modified;
                    entry.created = file.getCreationTime();
                    fresh[name] = entry;
                }
            }
        scan.entries = std::move (fresh);
        scan.folderTime = folderTime;
        scan.valid = true;
        rebuildList (scan);
        return scan.kits;
    }

    // Rewriting a file inside a kit's folder does not move the time of the folder above it, so
    // each known file is checked by itself.
    bool changed = false;
    for (auto it = scan.entries.begin(); it != scan.entries.end();)
    {
        const auto file = buildFileOf (scan.folder, it->first);
        // Read before the peek: a write that lands during it leaves a newer time, and the next
        // call reads the file again.
        const auto modified = platform::modificationTimeNanos (file);
        if (modified == it->second.modified)
        {
            ++it;
            continue;
        }
        changed = true;
        if (peekBuiltKit (file, it->second.kit))
        {
            it->second.modified = modified;
            ++it;
        }
        else
            it = scan.entries.erase (it);
    }
    if (changed)
        rebuildList (scan);
    return scan.kits;
}
} // namespace dusker::kit
