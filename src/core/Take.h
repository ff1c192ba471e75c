#pragma once
// One kept take: its pattern, saved parameter values, pad reverb, generator amounts, the two
// humanize seeds (so its humanize repeats), roll settings, tempo, number and name.
#include "core/PadReverbSettings.h"
#include "core/PatternModel.h"
#include "core/RollSettings.h"
#include <juce_core/juce_core.h>

namespace dusker
{
constexpr std::uint64_t defaultHumanizeSeed = 0x9e3779b97f4a7c15ull;
constexpr std::uint64_t defaultProbSeed = 0x2545f4914f6cdd1dull;

struct Take
{
    PatternModel pattern;
    juce::NamedValueSet mixer;     // saved parameter values by parameter id ("TakeMixer")
    PadReverbSettings reverb;
    float density = 0.5f;
    float ghosts = 0.35f;
    float weird = 0.0f;
    float swing = 0.16f;
    float humanize = 0.12f;
    std::uint64_t humanizeSeed = defaultHumanizeSeed;
    std::uint64_t probSeed = defaultProbSeed;
    RollSettings roll;
    double bpm = 0.0;              // 0 = none
    std::int32_t number = 1;
    juce::String name;             // empty: shown as displayName()

    // "TAKE " and the number when the take has no name.
    juce::String displayName() const { return name.isNotEmpty() ? name : "TAKE " + juce::String (number); }
};
} // namespace dusker
