#pragma once
// The parts a percussion roll places for a style and density: per part the acceptable kinds,
// most wanted first, and for the ensemble styles one rule per part. Pure; any thread.
#include "core/Lane.h"
#include "core/PercussionFamily.h"

#include <vector>

namespace dusker
{
struct PercussionPartRule
{
    PercussionFamily family = PercussionFamily::shakers;
    float minLength = 0.0f; // seconds
    bool acceptsLoops = false;
};

struct PercussionPlan
{
    std::vector<std::vector<SoundKind>> parts;
    std::int32_t count = 0;       // part p uses list p modulo the number of lists
    bool reversed = false;        // everything but risers plays reversed
    std::vector<PercussionPartRule> rules; // empty for the built-in recipes

    bool allowsLoops() const noexcept;
    bool hasKind (SoundKind kind) const noexcept;
    const std::vector<SoundKind>& kindsOf (int part) const noexcept;
    const PercussionPartRule* ruleOf (int part) const noexcept;
    // Whether a sound of the kind and length serves part p as its rule says; a part of a plan
    // without rules takes any kind of its list.
    bool partAccepts (int part, SoundKind kind, bool loop, double seconds, bool reversedLane) const noexcept;
};

PercussionPlan buildPercussionPlan (int style, float density);

// Whether the lane's present sound serves some part of the plan.
bool laneFitsPlan (const PercussionPlan& plan, const Lane& lane, SoundKind kind, bool loop, double seconds);

inline bool isReversedLane (const Lane& lane) noexcept { return lane.reverse || lane.masterReverse; }
} // namespace dusker
