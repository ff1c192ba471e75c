/*
 * Gathers the sounds of installed packs and user kits into lists per role, says what kind each
 * sound is, and ranks sounds by closeness of tone. collectChoices feeds the role queries, and
 * similarSamples reorders their result by the profiles toneOf measures. A kind the user set
 * outranks what a manifest, a name or a reading says. Pack identities and tone profiles are cached
 * by joined key, so a change to heard kinds or to a sound must drop the matching entries, as
 * setHeardKinds and refreshSample do.
 */
#include "library/LibraryIndex.h"

#include "core/RoleTables.h"

namespace dusker
{
namespace
{
// The one key form shared by heardKinds, identityCache and toneCache: ids "kit1" and "s3" give
// "kit1:s3". The map passed to setHeardKinds must use it too, or its entries are not found.
juce::String joinedKey (const juce::String& id, const juce::String& sampleId) { return id + ":" + sampleId; }

// Three steps, first match wins: a kind the user picked, then a role the user picked, then the
// stored reading. The two user choices count as certain, with a confidence of 1.
SoundIdentity userSoundIdentity (const UserSample& s)
{
    SoundIdentity i;
    if (s.kindOverride != SoundKind::unknown)
    {
        i.kind = s.kindOverride;
        i.conf = 1.0f;
        i.loop = i.kind == SoundKind::loop;
        i.source = analysis::kindsource::user;
    }
    else if (s.override >= 0 && s.override < roleCount)
    {
        // A role only implies a kind, so the default kind of that role stands in; loop and bpm
        // keep their defaults here.
        i.kind = defaultSoundKind ((Role) s.override);
        i.conf = 1.0f;
        i.source = analysis::kindsource::user;
    }
    else
    {
        i.kind = s.kind;
        i.conf = s.conf;
        i.loop = s.loop;
        i.bpm = s.kbpm;
        i.source = s.heard > 0 ? analysis::kindsource::sound : analysis::kindsource::name;
    }
    return i;
}

// A pack sound whose manifest names no kind: read from its name, else the default kind of
// its role; long sounds of kinds that do not ring are trusted less.
SoundIdentity identityFromManifest (const PackSample& s)
{
    SoundKind kind;
    // A kind given by the manifest is taken with its own confidence and returns at once, so the
    // cap for long sounds below does not touch it.
    if (soundKindFromId (s.kind, kind))
    {
        SoundIdentity i;
        i.kind = kind;
        i.conf = s.conf;
        i.loop = s.loop;
        i.bpm = s.bpm;
        i.source = analysis::kindsource::picked;
        return i;
    }
    auto i = analysis::decideKind (analysis::kindFromName (s.name, {}), std::nullopt, std::nullopt, std::nullopt);
    Role role;
    // The role is consulted only when the name gave nothing, at a middling 0.6. A 3 second sound
    // placed this way, of a kind that neither rings nor loops, then drops to 0.5.
    if (i.kind == SoundKind::unknown && roleFromId (s.role, role))
    {
        i.kind = defaultSoundKind (role);
        i.conf = 0.6f;
        i.source = analysis::kindsource::folderName;
    }
    constexpr auto longSoundsKeep = kindflag::ringingMask | kindflag::loopLike;
    if (s.lengthSeconds > 2.5 && (soundKindRow (i.kind).flags & longSoundsKeep) == 0)
        i.conf = std::min (i.conf, 0.5f);
    return i;
}

// Squared distance over eight traits. The root is left out because only the order matters:
// differences of 0.3 and 0.4 in two traits give 0.09 + 0.16 = 0.25.
float toneDistance (const ToneProfile& a, const ToneProfile& b)
{
    // Without two valid profiles there is nothing to compare; the huge value sorts the sound
    // behind the measured ones instead of dropping it.
    if (! a.valid || ! b.valid)
        return 1e9f;
    const float d[] = { a.low - b.low, a.mid - b.mid, a.high - b.high, a.brightness - b.brightness,
                        a.length - b.length, a.attack - b.attack, a.decay - b.decay, a.peakiness - b.peakiness };
    float sum = 0.0f;
    for (auto v : d)
        sum += v * v;
    return sum;
}
} // namespace

// Appends to byRole without clearing it; a null only means every role. Packs come first, then user
// kits, and that order shows in the lists.
void LibraryIndex::collectChoices (ChoicesByRole& byRole, const Role* only)
{
    const auto wanted = [only] (Role r) { return isValidRole (r) && (only == nullptr || r == *only); };
    for (const auto& p : packs)
    {
        const auto& m = p.pack->getManifest();
        if (hasFullPack (m.packId))
            continue;
        for (const auto& s : m.samples)
        {
            // The browser asks for every sound at once: one key serves both lookups.
            const auto key = joinedKey (m.packId, s.id);
            const auto found = heardKinds.find (key);
            const auto heard = found != heardKinds.end() ? found->second : SoundKind::unknown;
            const juce::String heardRole = soundKindRow (heard).roleId;
            Role role;
            // A heard kind moves the sound to its own role; if its row names no role, the
            // manifest's role stands. Filtering by role here spares unwanted sounds the work of
            // identify.
            if (! roleFromId (heard != SoundKind::unknown && heardRole.isNotEmpty() ? heardRole : s.role, role) || ! wanted (role))
                continue;
            const auto cached = identityCache.find (key);
            const auto i = cached != identityCache.end() ? cached->second : identify (m.packId, s.id);
            // Sounds that do not fit are listed too, with fits false; fittingSamplesForRole is
            // what removes them. The index relies on wanted having checked the role.
            byRole[(size_t) role].push_back ({ m.packId, s.id, s.name, m.packName, i.kind, fitsRole (i.kind, i.loop, i.conf, role),
                                               i.loop, i.conf });
        }
    }
    for (const auto& kit : userKits)
        for (const auto& s : kit.samples)
        {
            const auto role = effectiveRole (s);
            if (! wanted (role))
                continue;
            SoundKind kind;
            bool loop;
            float conf;
            effectiveKind (s, kind, loop, conf);
            byRole[(size_t) role].push_back ({ kit.id, s.id, s.name, kit.name, kind, fitsRole (kind, loop, conf, role), loop, conf });
        }
}

std::vector<LibraryIndex::SampleChoice> LibraryIndex::samplesForRole (Role role)
{
    if (! isValidRole (role))
        return {};
    ChoicesByRole byRole;
    collectChoices (byRole, &role);
    // An element of a local is not moved on return by itself; without std::move the whole list
    // would be copied.
    return std::move (byRole[(size_t) role]);
}

LibraryIndex::ChoicesByRole LibraryIndex::samplesByRole()
{
    ChoicesByRole byRole;
    collectChoices (byRole, nullptr);
    return byRole;
}

std::vector<LibraryIndex::SampleChoice> LibraryIndex::fittingSamplesForRole (Role role)
{
    auto choices = samplesForRole (role);
    choices.erase (std::remove_if (choices.begin(), choices.end(), [] (const SampleChoice& c) { return ! c.fits; }),
                   choices.end());
    return choices;
}

std::vector<LibraryIndex::SampleChoice> LibraryIndex::similarSamples (Role role, const juce::String& id,
                                                                      const juce::String& sampleId, bool fittingOnly)
{
    auto candidates = fittingOnly ? fittingSamplesForRole (role) : samplesForRole (role);
    const auto reference = toneOf (id, sampleId); // a copy: the cache grows below
    std::vector<std::pair<float, SampleChoice>> ranked;
    for (auto& c : candidates)
        if (! (c.packId == id && c.sampleId == sampleId))
            ranked.emplace_back (toneDistance (reference, toneOf (c.packId, c.sampleId)), std::move (c));
    // Stable, so equal distances keep library order. If the reference has no valid profile, every
    // distance is 1e9 and the list stays as collected.
    std::stable_sort (ranked.begin(), ranked.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<SampleChoice> ordered;
    for (auto& r : ranked)
        ordered.push_back (std::move (r.second));
    return ordered;
}

// User kits are looked at first and are not cached, so an edited kit answers with its new values
// at once. An id that belongs to a user kit never falls through to the packs, even if the sound is
// missing.
SoundIdentity LibraryIndex::identify (const juce::String& id, const juce::String& sampleId)
{
    if (const auto* kit = findUserKit (id))
    {
        for (const auto& s : kit->samples)
            if (s.id == sampleId)
                return userSoundIdentity (s);
        return {};
    }

    const auto key = joinedKey (id, sampleId);
    if (const auto cached = identityCache.find (key); cached != identityCache.end())
        return cached->second;

    SoundIdentity i;
    if (const auto heard = heardKind (id, sampleId); heard != SoundKind::unknown)
    {
        i.kind = heard;
        i.conf = 1.0f;
        i.loop = heard == SoundKind::loop;
        i.source = analysis::kindsource::user;
    }
    else if (const auto* sample = findPackSample (id, sampleId))
    {
        i = identityFromManifest (*sample);
    }
    // A sound found nowhere is stored as well, with a default identity, until its entry is erased
    // or the cache cleared.
    identityCache[key] = i;
    return i;
}

void LibraryIndex::setHeardKinds (std::map<juce::String, SoundKind> kinds)
{
    heardKinds = std::move (kinds);
    // Cached identities may rest on the old heard kinds, so all of them go; each is worked out
    // again when next asked for.
    identityCache.clear();
}

SoundKind LibraryIndex::heardKind (const juce::String& id, const juce::String& sampleId) const
{
    const auto found = heardKinds.find (joinedKey (id, sampleId));
    return found != heardKinds.end() ? found->second : SoundKind::unknown;
}

std::shared_ptr<SampleData> LibraryIndex::loadSample (const juce::String& id, const juce::String& sampleId)
{
    if (auto* pack = findPackFile (id))
        return pack->loadSample (sampleId);
    if (const auto* kit = findUserKit (id))
        for (const auto& s : kit->samples)
            if (s.id == sampleId)
                return juce::File::isAbsolutePath (s.path) ? fileCache.loadFile (juce::File (s.path)) : nullptr;
    return {};
}

// Measures a sound on first use by loading it whole. The reference points into toneCache, so it
// must not be held across refreshSample for the same sound.
const ToneProfile& LibraryIndex::toneOf (const juce::String& id, const juce::String& sampleId)
{
    const auto key = joinedKey (id, sampleId);
    if (const auto cached = toneCache.find (key); cached != toneCache.end())
        return cached->second;
    const auto sound = loadSample (id, sampleId);
    // A failed load is cached as a default profile, so a missing file is not tried again on every
    // ranking.
    return toneCache[key] = sound != nullptr ? analysis::toneProfile (*sound) : ToneProfile {};
}

// To be called when a sound's audio has changed. Newly decoded audio is handed to fileCache before
// the tone entry goes, and a null one leaves fileCache as it is.
void LibraryIndex::refreshSample (const juce::String& id, const juce::String& sampleId, const juce::String& path,
                                  std::shared_ptr<SampleData> decoded)
{
    if (decoded != nullptr)
        fileCache.keep (path, std::move (decoded));
    const auto key = joinedKey (id, sampleId);
    toneCache.erase (key);
    identityCache.erase (key);
}
} // namespace dusker
