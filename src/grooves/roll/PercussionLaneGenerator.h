#pragma once
// Percussion-mode lanes: the entry that rolls one lane, the instrument-style path, and the bar
// operations the ensemble path shares (nudging single hits, extra hits toward the end of the
// loop, free steps, and the hits written).
#include "grooves/roll/PercussionLanes.h"
#include "grooves/roll/RollRequest.h"
#include <array>

namespace dusker
{
struct PercussionBarTexts
{
    std::array<char, 16> main, busy, ghost;
};

struct InstrumentFigure
{
    std::uint16_t main = 0;
    std::uint16_t second = 0;
    float accent = 0.76f;
};

struct ExtraHitThresholds
{
    std::array<float, 16> threshold;
    float barFactor = 1.0f;
};

void generatePercussionLane (PatternModel& pattern, int laneIndex, std::uint64_t laneSeed, const RollRequest& request);
void generateEnsembleLane (PatternModel& pattern, int laneIndex, std::uint64_t laneSeed, const RollRequest& request,
                           const PercussionStyleSpec& spec);

InstrumentFigure instrumentFigure (PercussionStyle style, int bar, int w) noexcept;
void nudgeHits (PercussionBarTexts& texts, std::uint64_t laneSeed, int bar, std::uint16_t lockMask);
ExtraHitThresholds extraHitThresholds (const PercussionBarTexts& texts, std::uint64_t laneSeed, int bar, int bars,
                                       int rotation, float voiceFactor, std::uint16_t fillMask);
std::vector<int> freeSteps (const PercussionBarTexts& texts, std::uint16_t fillMask, int rotation, int from, int to,
                            std::uint64_t laneSeed);

// Writes a fill into the bar texts; the mask of filled steps among 12 to 15.
std::uint16_t applyFill (PercussionBarTexts& texts, const PartPatternSet& fill);

namespace percdraw
{
constexpr std::uint64_t G = 0x9e3779b97f4a7c15ull;
float u (std::uint64_t x) noexcept;
float unitAt (std::uint64_t seed, std::int32_t a, std::int32_t b) noexcept;
std::uint64_t stepKey (int s, int bar) noexcept;     // even bars share one set of draws, odd bars another
std::uint64_t absoluteKey (int s, int bar) noexcept;
// The request's tempo, or 100 when it is not a usable number.
double dragTempo (double tempo) noexcept;
// Appends a generated hit unless the step already holds 8.
void addHit (Lane& lane, int step, float offset, float gate, float velocity, std::uint8_t condition = 0);
} // namespace percdraw
} // namespace dusker
