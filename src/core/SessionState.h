#pragma once
// What the host session saves, written and read as the "DUSKER_SESSION" tree. A short-lived
// value, never shared between threads; the automatic mix's analysis travels beside the tree.
#include "core/PadReverbSettings.h"
#include "core/PatternModel.h"
#include "core/RollSettings.h"
#include "core/Take.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
enum class PadMap : std::int32_t
{
    gm = 0,
    chromatic = 1,
    mpc = 2
};

struct MidiLink
{
    juce::String param;
    std::int32_t cc = 0; // 0..127
};

struct SessionState
{
    PatternModel pattern;
    juce::ValueTree userKits { "USER_KITS" };
    juce::MemoryBlock autoMixAnalysis;     // not in the tree: stored beside it
    PadReverbSettings reverb;
    juce::String packId;
    juce::String kitId;
    std::int32_t grooveIndex = -1;         // kept and written back unchanged
    juce::String grooveName { "TAKE 1" };
    juce::StringArray favourites;
    std::uint64_t masterSeed = 0;
    std::uint64_t humanizeSeed = 0;
    std::uint64_t probSeed = 0;
    std::array<float, patternlimit::maxLanes> duck {};       // lane i's duck amount for lanes without a source
    float snap = 1.0f;                     // note grid in steps (1 = 1/16), 0 = FREE
    float uiScale = 1.5f;
    std::int32_t pageBars = 2;
    std::int32_t countIn = 1;
    bool recReplace = false;
    float recStrength = 1.0f;
    bool syncTempo = true;
    bool clickOn = false;
    float clickLevel = 0.6f;
    float clickDiv = 4.0f;
    bool padFixedVel = false;
    float padVel = 0.85f;
    float repeatRate = 1.0f;
    std::int32_t midiChannel = 0;
    std::int32_t velCurve = 1;
    bool copyImportedSamples = false;      // a tree without the key reads as true
    std::vector<Take> takes;
    std::int32_t currentTake = -1;
    std::int32_t rollNumber = 1;
    std::int32_t varyPercent = 25;
    bool varySounds = false;
    RollWithMap rollWith;
    RollSettings recipe;
    std::int32_t padMap = static_cast<std::int32_t> (PadMap::gm);
    std::vector<MidiLink> midiLinks;
};

constexpr std::int32_t maxMidiCc = 127;
} // namespace dusker
