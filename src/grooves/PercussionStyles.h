#pragma once
// The vocabulary of percussion rolls: the percussion styles with their texts, the styles the
// picker offers, and the definitions of the ensemble styles (the parts that play together,
// their sounds, patterns, variations and fills, tempo range and feel).
#include "core/SoundKind.h"
#include "core/StyleNames.h"
#include <array>
#include <cstdint>
#include <vector>
#include <juce_core/juce_core.h>

namespace dusker
{
constexpr int firstEnsembleStyle = 18;
constexpr int ensembleStyleCount = 11;
constexpr int offeredPercussionStyleCount = 13;

// The sound family a part is written for; 0..6 follow the percussion family of a sound kind.
enum class PercussionVoice : std::uint8_t
{
    shakers = 0, handDrums, clicks, bells, toms, texture, riser, sparkle
};

// One playable set of step texts (16 or 32 characters, read modulo their length).
struct PartPatternSet
{
    const char* main = "";
    const char* busy = "";
    const char* ghost = "";
    std::int32_t weight = 1;  // below 2 counts as 1
};

struct PercussionStylePart
{
    PercussionVoice voice = PercussionVoice::shakers;
    std::vector<SoundKind> kinds;
    float minDensity = 0.0f;
    PartPatternSet pattern;
    PartPatternSet alternate;
    float level = 1.0f;
    float minSeconds = 0.0f;
    bool onLoops = false;
    std::vector<PartPatternSet> variations;
    std::vector<PartPatternSet> fills;
};

struct PercussionStyleSpec
{
    PercussionStyle style = PercussionStyle::afroHouse;
    std::vector<PercussionStylePart> parts;
    std::uint32_t steps = 16;
    float swing = 0.0f;
    float humanize = 0.06f;
    float shiftMs = 0.0f;
    double tempoMin = 90.0;
    double tempoMax = 110.0;
    double tempoDefault = 100.0;
    float levelDb = -11.0f;
    float reverb = 0.0f;
};

// The styles the picker lists, in its order; a position outside 0..12 is clamped.
const std::array<PercussionStyle, offeredPercussionStyleCount>& offeredPercussionStyles() noexcept;
PercussionStyle offeredPercussionStyle (int position) noexcept;

// The definition of an ensemble style (only the low byte of the value counts), or null for a
// style without one.
const PercussionStyleSpec* percussionStyleSpec (int style) noexcept;

// The eleven definitions in table order; called once by the first lookup.
std::vector<PercussionStyleSpec> buildPercussionStyles();
} // namespace dusker
