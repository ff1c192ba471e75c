#pragma once
// How a percussion roll judges sounds and chooses new ones: identities, the identity keys by
// which two references are the same sound, playable lengths (each sound decoded once per roll),
// and the seeded choice of a library candidate for a part of the plan.
#include "processor/PercussionPlan.h"
#include "processor/RollPicks.h"
#include "processor/RollScope.h"

#include <array>
#include <optional>
#include <set>

namespace dusker
{
using Candidate = LibraryIndex::SampleChoice;

SoundIdentity identifyLaneRef (LibraryIndex& library, const SampleRef& ref);
bool identityFitsPercussion (bool loopsAllowed, const SoundIdentity& identity);
juce::String soundIdentityKey (const LibraryIndex& library, const SampleRef& ref);
bool sourcesAllow (const RollScope* scope, const Candidate& c);
inline SampleRef refOf (const Candidate& c) { return { c.packId, c.sampleId, {}, false }; }

// The state one percussion roll shares between its steps; nothing outlives the roll.
class PercussionMatcher
{
public:
    PercussionMatcher (LibraryIndex& library, const PercussionPlan& plan, std::uint64_t seed)
        : library (library), plan (plan), draw (seed) {}

    std::shared_ptr<SampleData> decode (const SampleRef& ref);
    double playableLength (const SampleRef& ref);
    bool isPlayable (const SampleRef& ref) { return playableLength (ref) > 0.0; }

    // Every library sound that may serve the plan, once per identity key, by kind.
    void gather (const RollScope* scope);
    std::optional<Candidate> pickForPart (int part, std::optional<SoundKind> kind);
    std::optional<Candidate> pickFromList (const std::vector<Candidate>& list, bool loopsMode, int part);
    const std::vector<Candidate>& bucket (SoundKind kind) const { return buckets[(size_t) validSoundKind (kind)]; }
    const std::vector<Candidate>& loopList() const { return loops; }

    void use (const SampleRef& ref) { usedKeys.insert (soundIdentityKey (library, ref)); }
    double uniform() { return draw.uniform(); }

    LibraryIndex& library;
    const PercussionPlan& plan;

private:
    RollDraw draw;
    std::set<juce::String> usedKeys;
    std::array<std::vector<Candidate>, soundKindCount> buckets;
    std::vector<Candidate> loops;
    std::map<juce::String, double> lengths;
};
} // namespace dusker
