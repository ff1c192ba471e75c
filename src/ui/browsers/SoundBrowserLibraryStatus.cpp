/*
 * Boils the model's sync state, kit rows and byte counts down to one status line and one storage
 * line. libraryStatus scans the kits once, then lets the most pressing state win: a running
 * download, a failed one, the connection, waiting updates, and last the count of kits on the
 * device. Nothing here changes the model, so the result is a snapshot to be asked for again after
 * a change.
 */
#include "ui/browsers/SoundBrowserLibraryStatus.h"
#include "core/NoOnlineService.h"

#include "online/LibrarySync.h"
#include "ui/browsers/CountedText.h"

namespace dusker::soundbrowser
{
juce::String libraryConnectionText (const SoundBrowserModel& model)
{
    const auto& sync = model.syncStatus;
    if (! sync.connected)
        return noOnlineServiceText();
    if (sync.syncing)
        return "CHECKING THE LIBRARY";
    // A message with a known last sync still dates the list; without one there is nothing to date.
    if (sync.message.isNotEmpty())
        return sync.lastSynced.isNotEmpty() ? juce::String ("OFFLINE") + " · AS OF " + sync.lastSynced
                                            : juce::String ("CANNOT REACH THE LIBRARY");
    return {};
}

juce::String storageLine (const SoundBrowserModel& model)
{
    if (! model.syncStatus.connected && model.libraryBytes <= 0)
        return {};
    juce::StringArray parts;
    if (model.libraryBytes > 0)
        parts.add (formatByteSize (model.libraryBytes) + " DOWNLOADED");
    if (model.freeBytes > 0)
        parts.add (formatByteSize (model.freeBytes) + " FREE");
    return parts.joinIntoString (" · ");
}

LibraryStatus libraryStatus (const SoundBrowserModel& model)
{
    const SoundBrowserModel::Kit* shown = nullptr;
    const SoundBrowserModel::Kit* failed = nullptr;
    juce::StringArray running; // a pack's kits download together: each pack counts once
    int onDevice = 0, total = 0;
    for (const auto& kit : model.kits)
    {
        // Negative progress means no download is running, so 0 already counts as one.
        if (kit.progress >= 0.0f)
        {
            shown = shown == nullptr ? &kit : shown;
            running.addIfNotAlreadyThere (kit.packId);
        }
        if (failed == nullptr && kit.installError.isNotEmpty())
            failed = &kit;
        // The user's own kits stay out of both counts but can still be shown above as running or
        // failed.
        if (kit.isUser)
            continue;
        ++total;
        onDevice += kit.availability == 0 ? 1 : 0;
    }
    const auto& sync = model.syncStatus;
    // A check in progress hides an earlier message, but a missing connection needs attention even
    // then.
    const bool attention = ! sync.connected || (sync.message.isNotEmpty() && ! sync.syncing);

    LibraryStatus s;
    if (shown != nullptr)
    {
        s.progress = juce::jlimit (0.0f, 1.0f, shown->progress);
        s.text = juce::String (shown->waiting ? "WAITING " : shown->checking ? "CHECKING " : "DOWNLOADING ") + shown->name.toUpperCase();
        // Kits from packs A, A and B make two entries, so the first kit's name is followed by +1.
        if (running.size() > 1)
            s.text << " +" << (running.size() - 1);
        s.text << " · " << juce::roundToInt (s.progress * 100.0f) << "%";
    }
    else if (failed != nullptr)
    {
        s.kind = 1;
        s.text = juce::String ("DIDN'T DOWNLOAD") + " · " + failed->name.toUpperCase();
    }
    else if (attention || sync.syncing)
    {
        s.kind = attention ? 1 : 3;
        s.text = libraryConnectionText (model);
    }
    else if (sync.updatesReady >= 1)
    {
        s.kind = 2;
        s.text = "UPDATE " + countedText (sync.updatesReady, "PACK") + " WAITING";
    }
    else if (onDevice < total)
        s.text = juce::String (onDevice) + " OF " + juce::String (total) + " KITS ON THIS DEVICE";
    // Zero free bytes does not count as low; the upper bound is one byte under 1 GiB.
    s.lowSpace = model.freeBytes >= 1 && model.freeBytes <= 1073741823;
    s.storage = storageLine (model);
    return s;
}
} // namespace dusker::soundbrowser
