/*
 * Holds the installed packs and derives the kit list and the user kits' manifests from them.
 * Adding or removing a pack edits the pack list and then runs rebuild, which recreates both
 * derived lists and empties the tone and identity caches, so pointers and positions into those do
 * not outlive a change. Lookups go by pack id, with installed packs searched before user kits. The
 * role functions let the user's choices outrank what was detected, and rebuild uses them to pick
 * each user kit's sound per role.
 */
#include "library/LibraryIndex.h"

#include "core/RoleTables.h"

namespace dusker
{
namespace
{
std::vector<juce::File> packFilesIn (const juce::File& folder)
{
    std::vector<juce::File> files;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.pack", juce::File::findFiles))
        files.push_back (entry.getFile());
    return files;
}

// The score of a user sound when its kit's sound for a role is chosen: confident sounds of
// the role's own main kind first, loops and melodic sounds last.
float roleScore (const UserSample& s, Role role)
{
    // Left unset here because effectiveKind fills all three on every path.
    SoundKind kind;
    bool loop;
    float conf;
    effectiveKind (s, kind, loop, conf);
    const auto flags = soundKindRow (kind).flags;
    // A fitting sound of the main kind at confidence 0.9 scores 0.9 + 2 + 1 = 3.9. The same sound
    // as a loop cannot fit, so it gets 0.9 + 1 - 4 = -2.1 and is chosen only when nothing better
    // plays the role.
    float score = conf;
    if (fitsRole (kind, loop, conf, role))
        score += 2.0f;
    if (kind == defaultSoundKind (role))
        score += 1.0f;
    if (loop || (flags & kindflag::loopLike) != 0)
        score -= 4.0f;
    return score;
}

juce::String roleIdOrEmpty (Role role) { return isValidRole (role) ? roleId (role) : juce::String(); }
} // namespace

std::vector<juce::File> listPackFiles (const juce::File& folder)
{
    if (! folder.isDirectory())
        return {};
    auto files = packFilesIn (folder);
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
        if (! entry.getFile().getFileName().startsWithChar ('.'))
            for (const auto& f : packFilesIn (entry.getFile()))
                files.push_back (f);
    // Directory order depends on the file system. Sorting makes it repeatable, which matters when
    // two files share a pack id, because the order decides which one stays.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
    return files;
}

Role effectiveRole (const UserSample& s)
{
    // Precedence is the user's kind, the user's role, the detected kind, then the stored role.
    // effectiveKind tests the user's choices in the same order; the two must agree or a sound
    // would be filed under one role and judged by another.
    if (s.kindOverride != SoundKind::unknown)
        return roleForKind (s.kindOverride);
    if (s.override >= 0 && s.override < roleCount)
        return (Role) s.override;
    if (s.kind != SoundKind::unknown)
        return roleForKind (s.kind);
    return s.role;
}

void effectiveKind (const UserSample& s, SoundKind& kind, bool& loop, float& conf)
{
    if (s.kindOverride != SoundKind::unknown)
    {
        kind = s.kindOverride;
        loop = kind == SoundKind::loop;
        conf = 1.0f;
    }
    else if (s.override >= 0 && s.override < roleCount)
    {
        // Only a role was chosen, so its main kind stands in. Full confidence lets the choice pass
        // the threshold in fitsRole.
        kind = defaultSoundKind ((Role) s.override);
        loop = false;
        conf = 1.0f;
    }
    else
    {
        kind = s.kind;
        loop = s.loop;
        conf = s.conf;
    }
}

bool fitsRole (SoundKind kind, bool loop, float conf, Role role)
{
    const auto& row = soundKindRow (kind);
    // A confidence of exactly 0.6 passes. isValidRole has to come before roleId, which is then
    // reached only with a valid role, and the ids are compared as text, not as pointers.
    return conf >= 0.6f && kind != SoundKind::unknown && ! loop
        && (row.flags & (kindflag::loopLike | kindflag::notAHit)) == 0
        && isValidRole (role) && juce::String (row.roleId) == roleId (role)
        && (row.flags & kindflag::roll) == 0;
}

// The pointer leads into the packs vector, so adding or removing a pack invalidates it.
const LibraryIndex::InstalledPack* LibraryIndex::findInstalled (const juce::String& packId) const
{
    for (const auto& p : packs)
        if (p.pack->getManifest().packId == packId)
            return &p;
    return nullptr;
}

bool LibraryIndex::addPack (const juce::File& file, PackSource source)
{
    // The new file is opened and checked before anything is changed, so a failed one leaves an
    // installed pack of the same id in place.
    auto pack = std::make_unique<PackFile>();
    if (! pack->open (file) || pack->getManifest().packId.isEmpty())
        return false;
    ++changes;
    const auto& manifest = pack->getManifest();
    // Keeps one entry per pack id: the newcomer replaces the old one and goes to the end of the
    // list.
    packs.erase (std::remove_if (packs.begin(), packs.end(),
                                 [&] (const InstalledPack& p) { return p.pack->getManifest().packId == manifest.packId; }),
                 packs.end());
    // Hidden packs are still installed and their kits still listed; the flag is only passed on to
    // each kit row.
    const bool hidden = manifest.packName.containsIgnoreCase ("PLACEHOLDER") || manifest.packId.startsWithIgnoreCase ("dev.");
    packs.push_back ({ std::move (pack), hidden, source });
    rebuild();
    return true;
}

int LibraryIndex::addPacksFrom (const juce::File& folder, PackSource source, bool skipKnownIds,
                                const std::function<bool (const juce::String&)>& accept)
{
    int added = 0;
    for (const auto& file : listPackFiles (folder))
    {
        // A file has to be opened to learn its id, so this extra opening is spent only when there
        // is a filter to apply.
        if (skipKnownIds || accept)
        {
            PackFile probe;
            if (! probe.open (file))
                continue;
            const auto& id = probe.getManifest().packId;
            // Asked anew for each file, so a pack added earlier in this loop already counts as
            // known: with skipKnownIds the first file of an id wins, without it the last.
            if ((skipKnownIds && findInstalled (id) != nullptr) || (accept && ! accept (id)))
                continue;
        }
        if (addPack (file, source))
            ++added;
    }
    return added;
}

int LibraryIndex::scanPacks (const juce::File& folder)
{
    ++changes;
    // Packs of every source are dropped, not just factory ones, so the others have to be added
    // after a scan.
    packs.clear();
    kits.clear();
    factoryFolder = folder;
    if (! folder.isDirectory())
        return 0;
    for (const auto& file : listPackFiles (folder))
        addPack (file, PackSource::factory);
    // Counts what is installed, so two files with one id count once.
    return (int) packs.size();
}

juce::File LibraryIndex::removePack (const juce::String& packId)
{
    for (auto p = packs.begin(); p != packs.end(); ++p)
        if (p->pack->getManifest().packId == packId)
        {
            // Copied before the erase destroys the pack that holds it.
            const auto file = p->pack->getFile();
            packs.erase (p);
            rebuild();
            return file;
        }
    return {};
}

bool LibraryIndex::addPackById (const juce::String& packId)
{
    // Searches only the folder last given to scanPacks and takes the first file with this id.
    for (const auto& file : listPackFiles (factoryFolder))
    {
        PackFile probe;
        if (probe.open (file) && probe.getManifest().packId == packId)
            return addPack (file, PackSource::factory);
    }
    return false;
}

std::vector<InstalledPackInfo> LibraryIndex::installedPacks() const
{
    std::vector<InstalledPackInfo> rows;
    for (const auto& p : packs)
    {
        const auto& m = p.pack->getManifest();
        // The manifest lives in a PackFile on the heap, so this pointer survives growth of the
        // packs vector and ends with the pack itself.
        rows.push_back ({ m.packId, m.packName, p.source, p.pack->getFile(), &m });
    }
    return rows;
}

PackSource LibraryIndex::packSource (const juce::String& packId) const
{
    const auto* p = findInstalled (packId);
    // An unknown id also reads as factory, so this cannot tell whether a pack is installed.
    return p != nullptr ? p->source : PackSource::factory;
}

juce::File LibraryIndex::packFile (const juce::String& packId) const
{
    const auto* p = findInstalled (packId);
    return p != nullptr ? p->pack->getFile() : juce::File();
}

PackFile* LibraryIndex::findPackFile (const juce::String& packId)
{
    // The pack may be changed through what this hands out.
    ++changes;
    // The entry is const, but that does not extend to what its unique_ptr points at, so the caller
    // gets a changeable pack.
    const auto* p = findInstalled (packId);
    return p != nullptr ? p->pack.get() : nullptr;
}

juce::String LibraryIndex::fullPackId (const juce::String& packId)
{
    // Removes the five characters of "_lite" to get the full pack's id; any id without both the
    // prefix and the suffix gives an empty string.
    return packId.startsWith ("tolva.") && packId.endsWith ("_lite") ? packId.dropLastCharacters (5) : juce::String();
}

bool LibraryIndex::hasFullPack (const juce::String& packId) const
{
    const auto full = fullPackId (packId);
    return full.isNotEmpty() && findInstalled (full) != nullptr;
}

const PackManifest* LibraryIndex::findManifest (const juce::String& id) const
{
    // An installed pack hides a user kit with the same id.
    if (const auto* p = findInstalled (id))
        return &p->pack->getManifest();
    for (const auto& m : userKitManifests)
        if (m.packId == id)
            return &m;
    return nullptr;
}

const PackSample* LibraryIndex::findPackSample (const juce::String& id, const juce::String& sampleId) const
{
    const auto* m = findManifest (id);
    return m != nullptr ? m->findSample (sampleId) : nullptr;
}

const PackKit* LibraryIndex::findPackKit (const juce::String& id, const juce::String& kitId) const
{
    if (const auto* m = findManifest (id))
        for (const auto& k : m->kits)
            if (k.id == kitId)
                return &k;
    return nullptr;
}

int LibraryIndex::indexOfKit (const juce::String& packId, const juce::String& kitId) const
{
    // The position holds only until the next rebuild.
    for (size_t i = 0; i < kits.size(); ++i)
        if (kits[i].packId == packId && kits[i].kitId == kitId)
            return (int) i;
    return -1;
}

bool LibraryIndex::kitNameTaken (const juce::String& name, const juce::String& exceptPackId) const
{
    const auto wanted = name.trim();
    // The exception is by pack id, so it leaves out all kits of that pack; for a user kit, that is
    // the kit alone.
    return std::any_of (kits.begin(), kits.end(), [&] (const LibraryKit& k)
                        { return k.packId != exceptPackId && k.kitName.trim().equalsIgnoreCase (wanted); });
}

std::map<juce::String, std::pair<int, juce::String>> LibraryIndex::builtKitSounds (const juce::String& id) const
{
    std::map<juce::String, std::pair<int, juce::String>> sounds;
    if (const auto* kit = findUserKit (id))
    {
        // A user kit from another source returns an empty map here, without going on to the
        // manifest that rebuild made for it.
        if (kit->source == "built")
            for (size_t i = 0; i < kit->samples.size(); ++i)
                sounds[kit->samples[i].id] = { (int) i, kit->samples[i].group };
        return sounds;
    }
    if (const auto* m = findManifest (id))
    {
        // One sample with a group marks the whole pack as built, and its ungrouped samples are
        // then listed too, with an empty group.
        const bool grouped = std::any_of (m->samples.begin(), m->samples.end(),
                                          [] (const PackSample& s) { return s.group.isNotEmpty(); });
        if (grouped)
            for (size_t i = 0; i < m->samples.size(); ++i)
                sounds[m->samples[i].id] = { (int) i, m->samples[i].group };
    }
    return sounds;
}

void LibraryIndex::rebuild()
{
    ++changes;
    kits.clear();
    toneCache.clear();
    identityCache.clear();
    userKitManifests.clear();

    for (const auto& p : packs)
    {
        const auto& m = p.pack->getManifest();
        // A lite pack's kits are left out while its full pack is installed. The pack itself stays
        // in the list, so its kits return once the full one is removed.
        if (hasFullPack (m.packId))
            continue;
        for (const auto& k : m.kits)
            kits.push_back ({ m.packId, m.packName, k.id, k.name, k.vibeTag, k.meta, k.swatches, k.genres, p.hidden,
                              p.source == PackSource::mine, {}, p.source, k.creator.isNotEmpty() ? k.creator : m.creator });
    }

    for (const auto& uk : userKits)
    {
        // Each user kit becomes a pack holding one kit, with the same id and name for both, so the
        // pack lookups work on it unchanged.
        PackManifest m;
        m.packId = uk.id;
        m.packName = uk.name;
        PackKit k;
        k.id = uk.id;
        k.name = uk.name;
        k.vibeTag = uk.category;
        std::map<juce::String, float> bestScore;
        for (const auto& s : uk.samples)
        {
            PackSample row;
            row.id = s.id;
            row.name = s.name;
            const auto role = effectiveRole (s);
            row.role = roleIdOrEmpty (role);
            m.samples.push_back (row);

            // For this source the kit's own order decides: the first sound of a role is kept and
            // no scores are compared.
            if (uk.source == "phone")
            {
                if (! k.samplesByRole.containsKey (row.role))
                    k.samplesByRole.set (row.role, s.id);
                continue;
            }
            const float score = roleScore (s, role);
            // The key is lowered so that role ids differing only in case share one score. Only a
            // strictly higher score replaces the kept sound: of 2.9, 3.9 and 3.9, the second is
            // chosen.
            const auto kept = bestScore.find (row.role.toLowerCase());
            if (kept == bestScore.end() || score > kept->second)
            {
                bestScore[row.role.toLowerCase()] = score;
                k.samplesByRole.set (row.role, s.id);
            }
        }
        m.kits.push_back (k);
        userKitManifests.push_back (std::move (m));
        kits.push_back ({ uk.id, uk.name, uk.id, uk.name, uk.category, uk.category, {}, uk.genres, false, true,
                          uk.source, PackSource::mine, uk.creator });
    }
}
} // namespace dusker
