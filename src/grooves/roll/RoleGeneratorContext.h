#pragma once
// What every role generator works with: the pattern being rolled, the request, the style and
// the roll's state. Each generator writes one bar of one lane through a StepBar.
#include "grooves/roll/GeneratorState.h"
#include "grooves/roll/StepBar.h"
#include <array>

namespace dusker
{
using StepFlags = std::array<bool, stepsPerBar>;

struct RoleGeneratorContext
{
    PatternModel& pattern;
    const RollRequest& request;
    const GrooveStyleSpec& style;
    const GeneratorState& state;

    // Shared steps of the generators.
    std::vector<int> barBackbeatSteps (int bar) const;
    std::vector<int> backbeatStepsWithEvents (int bar) const;
    StepFlags strongKickSteps (int bar, int excludedLaneIndex) const;
    int rollHitsForTempo (int limit) const noexcept;
    void clearUnderTomFill (int bar, StepBar& buffer) const;
    // Steps where another lane of the role holds an every-pass hit at least this loud.
    StepFlags laneHitSteps (Role role, int bar, int excludedLaneIndex, float minVelocity) const;
    void write (Lane& lane, int bar, const StepBar& buffer) const;

    // The role generators: one bar of the lane.
    void generateKick (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generateSnare (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar);
    void generateClosedHat (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generateOpenHat (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generateShaker (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generateRim (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generateClap (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generateCowbell (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generateRide (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generateCrash (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generateTom (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generatePerc (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
    void generateEffect (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);

    int snareLaneRank (int laneIndex) const;
    void alternateWithOpenHat (int bar, StepBar& buffer) const;
    const PercussionPart* findPercussionPart (const Lane& lane) const;
    void playPercussionPart (const Lane& lane, const PercussionPart& part, std::uint64_t laneSeed, int bar,
                             StepBar& buffer) const;
    StepFlags snareBusySteps (int bar) const;
    void playSnareFill (int bar, int kind, std::uint64_t barSeed, StepBar& buffer, const StepFlags& kickSteps,
                        bool big) const;

    // The generator of the lane's role; false for a role that has none.
    bool generateRoleBar (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal);
};

// The accent velocity of a hat step, the same in every bar of a lane.
float hatVelocity (const GrooveStyleSpec& style, std::uint64_t seed, int step, bool accentOn, int grid);

// 16 step characters of a pattern text: spaces and "|" skipped, rests (".") after its end.
std::array<char, stepsPerBar> stepCharacters (const char* text) noexcept;
// Plays four velocities in every beat of the bar; soft ones thin out at low density.
void stampBeatShape (const float (&shape)[4], std::uint64_t laneSeed, float density, bool evenOnly,
                     const StepFlags& blocked, StepBar& buffer);
// The built-in figures of a perc lane for its sound kind.
const std::vector<StepFigure>& percFiguresFor (SoundKind kind);
// Ending kinds 4 and 9 cut the end of the bar.
void cutEnding (StepBar& buffer, int kind) noexcept;

// Bit i set: step i of the bar plays.
std::uint16_t onsetMask (const StepBar& bar) noexcept;
bool maskHas (std::uint16_t mask, int step) noexcept;
bool stepPlays (const StepBar& bar, int step) noexcept;
void emptyStep (StepBar& bar, int step) noexcept;
} // namespace dusker
