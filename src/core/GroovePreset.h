#pragma once
// A named one-bar groove with a family and a tempo, one 16-step pattern per lane role: the
// record analysis results, groove banks and the processor pass around.
#include "core/Hit.h"
#include "core/Role.h"
#include <array>
#include <utility>
#include <vector>
#include <juce_core/juce_core.h>

namespace dusker
{
// One bar of one role, a step per entry.
using RolePattern = std::array<StepHits, stepsPerBar>;

struct GroovePreset
{
    GroovePreset() = default;
    // Fourteen empty patterns, then each given part copied into its role's pattern; parts of a
    // role outside 0..13 are left out.
    GroovePreset (juce::String presetId, juce::String presetName, std::int32_t family, double tempo,
                  const std::vector<std::pair<Role, RolePattern>>& parts);

    juce::String id;    // "ds.plain"
    juce::String name;  // "PLAIN WRAP"
    std::int32_t genre = 0;  // GrooveStyle
    double bpm = 90.0;
    std::array<RolePattern, roleCount> patterns;  // in role order
};
} // namespace dusker
