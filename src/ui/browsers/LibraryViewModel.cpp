/*
 * Turns the library index, the online catalogue with its download jobs, and the shelf's times into
 * the rows of the sound browser. buildRows comes first and makes the kit, sound and choice lists;
 * appendBuiltKits then compares its kits with the keys already there, and noteKitDates fills in
 * times on the finished rows. Kits and sounds are tied to their pack by ids of the form "pack:kit"
 * and "pack:sample". The remaining functions work out what sync reports, and share the
 * hidden-entry test with buildRows so that the download count leaves out what the list leaves out.
 */
#include "ui/browsers/LibraryViewModel.h"

#include "library/LibraryIndex.h"
#include "kitbuilder/KitProject.h"
#include "library/VersionStrings.h"
#include "online/LibrarySync.h"
#include "ui/browsers/LibraryPictures.h"

#include <map>

namespace dusker::libraryview
{
namespace
{
using Kit = SoundBrowserModel::Kit;
using Sound = SoundBrowserModel::Sound;

// The position is the role number, so "rim" is 5 and "ride" is 8. Moving a name gives catalogue
// sounds another role than library sounds of the same kind.
const char* const roleNames[] = { "kick", "snare", "closedHat", "openHat", "shaker", "rim", "clap",
                                  "cowbell", "ride", "crash", "tom", "perc", "fx", "ambiance" };

// The match is exact, including case. A sound whose role gives -1 gets no row in buildRows, though
// its pack's soundsTotal still counts it.
int roleOfName (const juce::String& name)
{
    for (int r = 0; r < 14; ++r)
        if (name == roleNames[r])
            return r;
    return -1;
}

// The part of a download job the rows need, copied out once per build. State 0 waits, 1 downloads,
// 2 checks, and 3 has failed with its reason in message.
struct JobFields
{
    int state = 0;
    juce::int64 bytesDone = 0;
    juce::String message;
};

void applyJob (Kit& k, const JobFields& job, juce::int64 catalogueBytes)
{
    switch (job.state)
    {
        case 0: k.progress = 0.0f; k.waiting = true; break;
        case 1:
            // 3,000,000 of 12,000,000 bytes gives 0.25. An unknown size of 0 stays at 0 instead of
            // dividing by it, and the limit holds when more bytes arrive than the catalogue
            // announced.
            k.progress = catalogueBytes > 0 ? juce::jlimit (0.0f, 1.0f, (float) ((double) job.bytesDone / (double) catalogueBytes)) : 0.0f;
            k.bytesDone = job.bytesDone;
            break;
        case 2: k.progress = 1.0f; k.checking = true; k.bytesDone = catalogueBytes; break;
        default: k.installError = job.message; break;
    }
}

// Leaves version and released alone: an installed kit keeps its own version there, next to the
// catalogue's in latestVersion.
void applyCatalogue (Kit& k, const catalogue::Pack& entry)
{
    k.inCatalogue = true;
    k.latestVersion = entry.version;
    k.collab = entry.collab;
    k.featured = entry.featured;
    k.trendWeek = entry.trendWeek;
    k.trendMonth = entry.trendMonth;
    k.releaseDate = entry.released;
}

// The fallback genre is added only to an empty list. User kits pass false and so may stay without
// a genre.
juce::StringArray lowerGenres (const juce::StringArray& genres, bool fallback)
{
    juce::StringArray out;
    for (const auto& g : genres)
        out.add (g.toLowerCase());
    if (out.isEmpty() && fallback)
        out.add ("dusker");
    return out;
}
} // namespace

const std::array<int, 14>& roleOrder()
{
    // Differs from the numbering: ride, crash and tom (8, 9, 10) come before shaker (4). Each
    // number from 0 to 13 must stand here once, since buildRows walks this list: a missing role
    // loses its sounds, a repeated one doubles them.
    static const std::array<int, 14> order { 0, 1, 2, 3, 8, 9, 10, 4, 11, 5, 6, 7, 12, 13 };
    return order;
}

// Both tests respect case and match anywhere in the text.
bool isHiddenCatalogueEntry (const juce::String& packId, const juce::String& name)
{
    return packId.contains ("dev.") || name.contains ("PLACEHOLDER");
}

LibraryRows buildRows (LibraryIndex& index, const LibrarySync* sync, const std::set<juce::String>& pending)
{
    LibraryRows rows;
    std::map<juce::String, int> soundCounts, pendingCounts;
    std::map<juce::String, std::map<juce::String, std::pair<int, juce::String>>> builtSounds;
    // One pass over the library for every role, and each run of a pack's sounds looks its
    // manifest up once: the rows are rebuilt while the user types.
    const auto byRole = index.samplesByRole();
    juce::String manifestPack;
    const PackManifest* manifest = nullptr;
    for (int role : roleOrder())
        for (const auto& c : byRole[(size_t) role])
        {
            Sound s;
            // Taken before the choice is pushed below, so it is the index that choice will get.
            // Catalogue sounds have no entry in choices and leave this field at its default.
            s.choice = (int) rows.choices.size();
            s.id = c.packId + ":" + c.sampleId;
            s.packId = c.packId;
            s.name = c.sampleName;
            s.kind = role;
            // A confidence of exactly 0.6 counts as certain, 0.59 does not; an unknown kind is
            // uncertain whatever its confidence.
            s.kindUncertain = c.conf < 0.6f || c.kind == SoundKind::unknown;
            s.loop = c.loop;
            s.busy = pending.count (s.id) > 0;
            if (c.packId != manifestPack)
            {
                manifestPack = c.packId;
                manifest = index.findManifest (c.packId);
            }
            if (const auto* sample = manifest != nullptr ? manifest->findSample (c.sampleId) : nullptr)
            {
                s.seconds = (float) sample->lengthSeconds;
                s.decayMs = sample->decayMs;
            }
            if (c.packId.startsWith ("user.built."))
            {
                // The built kit's sounds are fetched once per pack and kept, even when the result
                // is empty. They are matched by sample name, not by id, so a name that is not
                // found leaves order and section at their defaults.
                auto it = builtSounds.find (c.packId);
                if (it == builtSounds.end())
                    it = builtSounds.emplace (c.packId, index.builtKitSounds (c.packId)).first;
                if (const auto found = it->second.find (c.sampleName); found != it->second.end())
                {
                    s.order = found->second.first;
                    s.section = found->second.second;
                }
            }
            rows.choices.push_back ({ role, c.packId, c.sampleId, c.sampleName });
            ++soundCounts[c.packId];
            if (s.busy)
                ++pendingCounts[c.packId];
            rows.sounds.push_back (std::move (s));
        }

    // Should a pack have several jobs, the last one listed wins.
    std::map<juce::String, JobFields> jobs;
    if (sync != nullptr)
        for (const auto& j : sync->jobs())
            jobs[j.pack.packId] = { j.state, j.bytesDone, j.message };

    const auto& libraryKits = index.getKits();
    for (int i = 0; i < (int) libraryKits.size(); ++i)
    {
        const auto& lk = libraryKits[(size_t) i];
        // Hidden kits are skipped but still counted by i, so libraryIndex stays a position in
        // index.getKits() and not in rows.kits.
        if (lk.hidden)
            continue;
        const bool isUser = lk.packId.startsWith ("user.");
        Kit k;
        k.key = lk.packId + ":" + lk.kitId;
        k.packId = lk.packId;
        k.libraryIndex = i;
        k.name = lk.kitName;
        k.vibe = isUser ? juce::String() : lk.vibeTag;
        k.genres = lowerGenres (lk.genres, ! isUser);
        k.isUser = isUser;
        k.isBuilt = isUser && lk.packId.startsWith ("user.built.");
        k.isBreak = lk.packId == chopsPackId || (isUser && lk.source == "break");
        k.isPhone = lk.packId == "user.phone";
        k.datesFollowFile = k.isPhone || lk.packId == chopsPackId;
        // Both counts belong to the pack, so kits of one pack show the same numbers; a pack
        // without sounds reads as 0.
        k.soundsPending = pendingCounts[lk.packId];
        k.soundsTotal = soundCounts[lk.packId];
        k.creator = lk.creator;
        k.cameWithApp = ! isUser && lk.packSource == PackSource::factory;
        k.isSynced = lk.packSource == PackSource::synced;
        k.isImportedPack = lk.packSource == PackSource::legacy;
        if (const auto* manifest = isUser ? nullptr : index.findManifest (lk.packId))
        {
            k.publisher = manifest->publisher;
            k.packName = manifest->packName;
            k.version = manifest->version;
            k.released = manifest->released;
            k.license = manifest->license;
            k.description = manifest->description;
            // The kit's own creator goes before the one its manifest names.
            if (k.creator.isEmpty())
                k.creator = manifest->creator;
        }
        const auto file = index.packFile (lk.packId);
        if (! isUser)
            k.bytes = file.getSize();
        if (k.isImportedPack)
            k.sourcePath = file.getParentDirectory().getFullPathName();
        if (sync != nullptr)
        {
            if (const auto* entry = sync->findPack (lk.packId))
            {
                applyCatalogue (k, *entry);
                // Needs k.version from the manifest block above. User kits are left out, as no
                // manifest is read for them here.
                k.updateReady = ! isUser && versionLess (k.version, entry->version);
                // A job shows only when the catalogue still lists the pack, because the progress
                // is measured against the entry's size.
                if (const auto j = jobs.find (lk.packId); j != jobs.end())
                    applyJob (k, j->second, entry->bytes);
            }
            if (const auto* record = sync->findInstalled (lk.packId))
                k.installedAt = record->installed;
        }
        rows.kits.push_back (std::move (k));
    }

    if (sync == nullptr)
        return rows;
    for (const auto& entry : sync->catalogue)
    {
        // An installed pack already got its rows from the index above; listing it again would give
        // two rows for one kit.
        if (index.packFile (entry.packId).existsAsFile() || isHiddenCatalogueEntry (entry.packId, entry.name))
            continue;
        for (const auto& ck : entry.kits)
        {
            Kit k;
            k.key = entry.packId + ":" + ck.id;
            k.packId = entry.packId;
            k.name = ck.name;
            k.vibe = ck.vibe;
            k.genres = lowerGenres (ck.genres, true);
            k.availability = 1;
            k.soundsTotal = (int) entry.sounds.size();
            k.creator = ck.creator.isNotEmpty() ? ck.creator : entry.creator;
            k.publisher = entry.publisher;
            k.packName = entry.name;
            k.version = entry.version;
            k.released = entry.released;
            k.license = entry.license;
            k.description = entry.description;
            k.bytes = entry.bytes;
            applyCatalogue (k, entry);
            if (const auto j = jobs.find (entry.packId); j != jobs.end())
            {
                // A failed job leaves availability at 1, as if no download had begun, and applyJob
                // adds its message.
                if (j->second.state != 3)
                    k.availability = 3;
                applyJob (k, j->second, entry.bytes);
            }
            rows.kits.push_back (std::move (k));
        }
        // Sounds belong to the pack, so they are added once however many kits it lists. One pass
        // per role puts them in roleOrder and keeps the catalogue's own order within a role.
        for (int role : roleOrder())
            for (const auto& cs : entry.sounds)
                if (roleOfName (cs.role) == role)
                {
                    Sound s;
                    s.id = entry.packId + ":" + cs.id;
                    s.packId = entry.packId;
                    s.name = cs.name;
                    s.kind = role;
                    s.loop = cs.loop;
                    s.seconds = cs.seconds;
                    s.decayMs = cs.decayMs;
                    rows.sounds.push_back (std::move (s));
                }
    }
    return rows;
}

void appendBuiltKits (LibraryRows& rows, const std::vector<kit::BuiltKitPeek>& built)
{
    std::set<juce::String> keys;
    for (const auto& k : rows.kits)
        keys.insert (k.key);
    for (const auto& b : built)
    {
        // A built kit is its own pack, so id "a" gives the key "a:a". The insert tests and records
        // in one step, which also drops a second kit with the same id in the list.
        if (b.id.isEmpty() || ! keys.insert (b.id + ":" + b.id).second)
            continue;
        librarypictures::registerKitCover (b.id, b.art, { b.cover.coverDesign, b.cover.coverHue, b.cover.coverRoll });
        Kit k;
        k.key = b.id + ":" + b.id;
        k.packId = b.id;
        k.name = b.name;
        k.isUser = true;
        k.isBuilt = true;
        rows.kits.push_back (std::move (k));
    }
}

void noteKitDates (std::vector<Kit>& kits, LibraryShelf& shelf, LibraryIndex& index, const LibrarySync* sync,
                   const juce::File& builtKitsFolder)
{
    std::vector<std::pair<juce::String, juce::int64>> seen;
    bool anyNew = false;
    for (auto& k : kits)
    {
        // Set before the skip below, so catalogue rows that are not installed get their last use
        // too.
        k.usedAt = LibraryShelf::timeOf (shelf.kitsUsed, k.key);
        // Built kits appended before they were indexed have no library index, yet their folder can
        // date them.
        if (k.libraryIndex < 0 && ! k.isBuilt)
            continue;
        auto added = LibraryShelf::timeOf (shelf.kitsAdded, k.key);
        juce::int64 installed = 0;
        if (! k.isUser && sync != nullptr)
            if (const auto* record = sync->findInstalled (k.packId))
                installed = juce::jmax ((juce::int64) 0, juce::Time::fromISO8601 (record->installed).toMilliseconds());
        juce::File file = index.packFile (k.packId);
        if (k.isBuilt && builtKitsFolder != juce::File())
            file = kit::childFile (builtKitsFolder, k.packId);
        else if (k.isUser && index.userKitFile (k.packId).existsAsFile())
            file = index.userKitFile (k.packId);
        if (added == 0)
        {
            // A kit without a recorded time takes its install date, else the creation time of its
            // file. When neither is above 0 nothing is recorded, and the next call tries again.
            const auto taken = installed >= 1 ? installed : juce::jmax ((juce::int64) 0, file.getCreationTime().toMilliseconds());
            if (taken > 0)
            {
                seen.emplace_back (k.key, taken);
                // Keeps the shelf from being written when it already holds all the keys.
                anyNew = anyNew || (k.key.isNotEmpty() && shelf.kitsAdded.count (k.key) == 0);
            }
            added = taken;
        }
        // The later time wins, so a pack installed again counts as newly added: added at 100 and
        // installed at 250 gives 250.
        k.addedAt = juce::jmax (added, installed);
        // These packs are rewritten as sounds come in, so a newer file time moves the kit forward
        // without changing the time on the shelf.
        if (k.datesFollowFile)
            k.addedAt = juce::jmax (k.addedAt, file.getLastModificationTime().toMilliseconds());
    }
    if (anyNew)
        shelf.noteKitsAdded (seen); // a failure only means the dates are worked out again next time
}

juce::StringArray packsToDownload (const LibraryIndex& index, const LibrarySync& sync)
{
    juce::StringArray ids;
    for (const auto& entry : sync.catalogue)
    {
        LibrarySync::Job job;
        // The job's state is read only after jobFor has found one. A pack that waits, downloads or
        // is being checked is left out; a failed one is offered again.
        if (! entry.kits.empty() && ! index.packFile (entry.packId).existsAsFile()
            && ! isHiddenCatalogueEntry (entry.packId, entry.name) && (! sync.jobFor (entry.packId, job) || job.state == 3))
            ids.add (entry.packId);
    }
    return ids;
}

juce::String lastSyncedText (juce::int64 fetchedAtMs, juce::Time now)
{
    if (fetchedAtMs < 1)
        return {};
    const juce::Time at (fetchedAtMs);
    // The year is compared as well, or the same day of another year would show as a bare time. A
    // fetch at 09:05 today gives "09:05", one on the eleventh of March gives "11 MAR" from the
    // next day on.
    if (at.getYear() == now.getYear() && at.getDayOfYear() == now.getDayOfYear())
        return at.formatted ("%H:%M");
    return juce::String (at.getDayOfMonth()) + " " + at.getMonthName (true).toUpperCase();
}

SoundBrowserModel::SyncStatus syncStatus (const LibraryIndex& index, const LibrarySync& sync, juce::Time now)
{
    SoundBrowserModel::SyncStatus status;
    status.connected = sync.service != nullptr && sync.service->isConnected();
    status.syncing = sync.refreshPending.load();
    status.message = sync.catalogueError;
    // With an empty catalogue there is no earlier result to date, so the message stands alone.
    if (status.message.isNotEmpty() && ! sync.catalogue.empty())
        status.lastSynced = lastSyncedText (sync.catalogueFetchedAt, now);
    // A pack without a manifest has no version to compare and is not counted.
    for (const auto& pack : index.installedPacks())
        if (pack.packId != chopsPackId && pack.manifest != nullptr && sync.hasUpdate (pack.packId, pack.manifest->version))
            ++status.updatesReady;
    status.downloadable = packsToDownload (index, sync).size();
    // Without a service this is false, and so is connected above.
    status.previewsBeforeDownload = sync.service != nullptr && sync.service->isOffline();
    return status;
}
} // namespace dusker::libraryview
