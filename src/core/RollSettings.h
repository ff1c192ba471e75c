#pragma once
// How the machine rolls patterns: the recipe of the session and of each kept take, and the
// roll-with choices (per generation key, the kits or collections new sounds come from).
#include <cstdint>
#include <map>
#include <juce_core/juce_core.h>

namespace dusker
{
struct RollSettings
{
    std::int32_t family = 0;          // GrooveStyle 0..7
    std::int32_t variant = -1;        // style within the family; -1 = any style
    float fills = 0.5f;               // 0..1
    float leanSwing = 0.0f;           // -1..1
    float leanTolva = 0.0f;           // -1..1
    float leanLoose = 0.0f;           // -1..1
    float hit = 0.0f;                 // -1..1
    bool colour = true;               // the colour deck ("DECK ON" / "DECK OFF")
    bool tempoLock = true;            // loading a groove keeps the tempo
    bool autoDucking = true;
    std::uint8_t generationMode = 0;  // 0 groove style, 1 percussion
    std::uint8_t percussionStyle = 0; // PercussionStyle 0..28
    std::int32_t bars = 0;            // 0..4, 0 = chosen by the editor
};

namespace rolllimit
{
constexpr std::uint8_t percussionMode = 1;
constexpr int percussionStyleCount = 29;
constexpr std::int32_t maxBars = 4;
constexpr int maxRollWithSources = 3;
} // namespace rolllimit

// Generation key -> at most three source keys ("pack:kit" or "collection:" + name),
// ordered by plain text comparison.
using RollWithMap = std::map<juce::String, juce::StringArray>;
} // namespace dusker
