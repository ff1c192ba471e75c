#pragma once
// Small functions the page's edits use on the live loop: a lane's title, repeats inside a step,
// velocity scaling, the starter beat, normalise toggles, and the grid, multiplier, kind-group
// and accent tables. They change nothing but what they are given.
#include "core/PatternModel.h"
#include "ui/shared/NoteRef.h"
#include "ui/shared/TitleCase.h"
#include <array>

namespace dusker
{
juce::String laneTitle (const Lane& lane);

// Re-divides the step into count (1..8) equal hits, keeping the old hits' values in time order.
void setStepRepeats (StepHits& hits, int count);

struct ScaledHits
{
    NoteRefs hits;         // the selected hits that exist
    bool changed = false;
};
// Scales the velocities of the selected hits, the factor limited so that none leaves 0.01..1.
ScaledHits scaleHitVelocities (std::vector<Lane>& lanes, const NoteRefs& refs, float factor, int stepCount);

// The first-run beat on the first kick, snare, closed-hat and open-hat lanes.
void seedStarterBeat (PatternModel& pattern);

// Flips one layer's normalise flag (0..2) or, negative, all layers in use; the undo label.
juce::String toggleNormalize (Lane& lane, int layer, const juce::String& name);

double validTimeMultiplier (double value) noexcept;
double stepScaleFor (double value) noexcept;

struct GridValue
{
    const char* label;
    float steps;
};
constexpr std::array<GridValue, 6> gridValues { { { "1/4", 4.0f }, { "1/8", 2.0f }, { "1/16", 1.0f },
                                                  { "1/32", 0.5f }, { "1/16T", 0.6667f }, { "FREE", 0.0f } } };
// The row of the grid table within 0.001 of the value, else the row of "1/16".
int gridIndexOf (float steps) noexcept;

int partGroup (Role role) noexcept;
std::uint32_t genreAccent (const juce::String& key, const juce::String& genre);
} // namespace dusker
