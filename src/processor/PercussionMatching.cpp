/*
 * Works out what a lane's or library sound is, and picks an audible, not yet used library sound
 * for a part of a percussion plan. gather sorts the library's fitting sounds into one bucket per
 * kind and a list of loops, and the picks then search those. Picking does not mark a sound as
 * used: the caller passes the choice to use, or the same sound can be picked again. gather adds to
 * the lists without emptying them.
 */
#include "processor/PercussionMatching.h"
#include "analysis/KindFromNames.h"

#include <cmath>

namespace dusker
{
SoundIdentity identifyLaneRef (LibraryIndex& library, const SampleRef& ref)
{
    if (ref.isExternal)
    {
        const auto& path = ref.externalPath;
        // A path that is not absolute becomes an empty File, because juce::File expects absolute
        // paths.
        const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
        return analysis::decideKind (analysis::kindFromFileName (file), std::nullopt, std::nullopt, std::nullopt);
    }
    return library.identify (ref.packId, ref.sampleId);
}

bool identityFitsPercussion (bool loopsAllowed, const SoundIdentity& identity)
{
    return identity.conf >= 0.6f && identity.kind != SoundKind::unknown && (loopsAllowed || ! identity.loop)
           && isPercussionKind (identity.kind);
}

juce::String soundIdentityKey (const LibraryIndex& library, const SampleRef& ref)
{
    // The order of these steps decides which references count as the same sound. An external file
    // and a user kit sample at the same path share a "file:" key, and pack samples with equal
    // hashes share a "hash:" key. Pack and sample id are the last resort.
    if (ref.isExternal)
        return "file:" + juce::File (ref.externalPath).getFullPathName();
    if (const auto* kit = library.findUserKit (ref.packId))
        for (const auto& s : kit->samples)
            if (s.id == ref.sampleId)
                return "file:" + juce::File (s.path).getFullPathName();
    if (const auto* sample = library.findPackSample (ref.packId, ref.sampleId); sample != nullptr && sample->sha256.isNotEmpty())
        return "hash:" + sample->sha256;
    return libraryKey (ref.packId, ref.sampleId);
}

bool sourcesAllow (const RollScope* scope, const Candidate& c)
{
    return scope == nullptr || ! scope->restricted || scope->packIds.contains (c.packId);
}

std::shared_ptr<SampleData> PercussionMatcher::decode (const SampleRef& ref)
{
    if (ref.isEmpty())
        return {};
    if (ref.isExternal)
        return library.getFileCache().loadFile (juce::File (ref.externalPath));
    return library.loadSample (ref.packId, ref.sampleId);
}

double PercussionMatcher::playableLength (const SampleRef& ref)
{
    if (ref.isEmpty())
        return 0.0;
    const auto key = soundIdentityKey (library, ref);
    if (const auto cached = lengths.find (key); cached != lengths.end())
        return cached->second;
    // Stays 0 when the sound cannot be decoded, is empty or peaks at 0.0000001 or below. That 0 is
    // cached too, so a failing sound is not decoded again.
    double seconds = 0.0;
    if (const auto sound = decode (ref))
    {
        const auto& b = sound->buffer;
        if (sound->sampleRate > 0.0 && b.getNumChannels() > 0 && b.getNumSamples() > 0 && ! b.hasBeenCleared())
        {
            float peak = 0.0f;
            for (int ch = 0; ch < b.getNumChannels(); ++ch)
                peak = std::max (peak, b.getMagnitude (ch, 0, b.getNumSamples()));
            if (std::isfinite (peak) && peak > 0.0000001f)
                seconds = b.getNumSamples() / sound->sampleRate;
        }
    }
    lengths[key] = seconds;
    return seconds;
}

void PercussionMatcher::gather (const RollScope* scope)
{
    std::set<juce::String> seen;
    const bool loopsAllowed = plan.allowsLoops();
    for (int r = 0; r < roleCount; ++r)
        for (auto& c : library.samplesForRole (static_cast<Role> (r)))
        {
            const auto identity = library.identify (c.packId, c.sampleId);
            // A loop passes even when the plan does not list its kind, since loops are matched by
            // a rule's acceptsLoops and not by kind.
            if (! identityFitsPercussion (loopsAllowed, identity) || ! sourcesAllow (scope, c)
                || (! identity.loop && ! plan.hasKind (identity.kind)))
                continue;
            // One sound can turn up under several roles; insert reports false from the second time
            // on. The key is recorded after the filters, so a copy from a refused pack does not
            // block the same sound from an allowed one.
            if (! seen.insert (soundIdentityKey (library, refOf (c))).second)
                continue;
            c.kind = identity.kind;
            if (identity.loop)
                loops.push_back (std::move (c));
            else
                buckets[(size_t) validSoundKind (identity.kind)].push_back (std::move (c));
        }
}

std::optional<Candidate> PercussionMatcher::pickForPart (int part, std::optional<SoundKind> kind)
{
    // The kinds are in order of preference, so a later one is reached only when the earlier
    // buckets gave nothing. Loops come last, and only when no particular kind was asked for.
    for (auto k : plan.kindsOf (part))
    {
        if (kind.has_value() && k != *kind)
            continue;
        if (auto found = pickFromList (bucket (k), false, part))
            return found;
    }
    if (! kind.has_value())
        if (const auto* rule = plan.ruleOf (part); rule != nullptr && rule->acceptsLoops)
            return pickFromList (loops, true, part);
    return std::nullopt;
}

std::optional<Candidate> PercussionMatcher::pickFromList (const std::vector<Candidate>& list, bool loopsMode, int part)
{
    if (list.empty())
        return std::nullopt;
    // Walks the list once from a drawn start, wrapping at the end: with 5 entries and start 3 the
    // order is 3, 4, 0, 1, 2. An empty list returned earlier and so uses up no draw.
    const auto start = draw.below (list.size());
    const auto& kinds = plan.kindsOf (part);
    const auto* rule = plan.ruleOf (part);
    for (size_t i = 0; i < list.size(); ++i)
    {
        const auto& c = list[(size_t) ((start + i) % list.size())];
        const auto ref = refOf (c);
        if (usedKeys.count (soundIdentityKey (library, ref)) != 0)
            continue;
        const double seconds = playableLength (ref);
        if (seconds <= 0.0)
            continue;
        const bool listed = std::find (kinds.begin(), kinds.end(), c.kind) != kinds.end();
        bool accepted;
        // Without a rule the kind list alone decides. Parts for risers and for the family other
        // need the rule's minLength; in the remaining parts a listed kind of the family other must
        // be shorter than 1.2 seconds.
        if (rule == nullptr)
            accepted = ! loopsMode && listed;
        else if (loopsMode)
            accepted = rule->acceptsLoops;
        else if (rule->family == PercussionFamily::risers || rule->family == PercussionFamily::other)
            accepted = listed && seconds >= rule->minLength;
        else
            accepted = listed && (seconds < 1.2 || percussionFamily (c.kind) != PercussionFamily::other);
        if (accepted)
            return c;
    }
    return std::nullopt;
}
} // namespace dusker
