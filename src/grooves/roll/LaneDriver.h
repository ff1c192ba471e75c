#pragma once
// Writes the hits of one lane for one roll: the role's generator bar by bar, and when the lane
// comes out empty a sibling copy, retries with an adjusted state, escalation and a fallback.
#include "grooves/roll/RoleGeneratorContext.h"

namespace dusker
{
void generateLane (PatternModel& pattern, int laneIndex, std::uint64_t laneSeed, const RollRequest& request,
                   const GeneratorState& state);

void generateRoleSteps (PatternModel& pattern, int laneIndex, std::uint64_t laneSeed, const RollRequest& request,
                        const GeneratorState& state, bool usePlan);

bool copyFromSibling (Lane& lane, int laneIndex, PatternModel& pattern, const GeneratorState& state);
void fallbackPart (const RoleGeneratorContext& context, Lane& lane, int laneIndex, std::uint64_t laneSeed);
void placeFallbackHits (StepBar& bar, const StepFlags& blocked, const std::vector<int>& steps, float low, float high,
                        std::uint64_t laneSeed, const GrooveStyleSpec& style);

// Steps a roll writes and tests: bars x 16, at most the lane's 128.
int generatedStepCount (const GeneratorState& state) noexcept;
bool laneHasHits (const Lane& lane, const GeneratorState& state) noexcept;
int roleOrdinalOf (const PatternModel& pattern, int laneIndex) noexcept;
} // namespace dusker
