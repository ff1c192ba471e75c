#pragma once
// One undoable state of the machine, built by the processor's captureUndoState; the undo
// history holds at most maxUndoSteps beside a redo history.
#include "core/PadReverbSettings.h"
#include "core/PatternModel.h"
#include "core/RollSettings.h"
#include "core/SharedTakes.h"
#include "core/MasterSettings.h"

namespace dusker
{
constexpr int maxUndoSteps = 64;

struct UndoSnapshot
{
    MasterSettings master;
    PatternModel pattern;
    SharedTakes takes;             // as they stood: restored as copies, never edited
    std::int32_t currentTake = -1;
    std::int32_t rollNumber = 1;
    PadReverbSettings reverb;
    juce::String takeName;
    std::uint64_t humanizeSeed = 0;
    std::uint64_t probSeed = 0;
    float density = 0.5f;
    float ghosts = 0.35f;
    float swing = 0.16f;
    float humanize = 0.12f;
    float weird = 0.0f;
    float bpm = 92.0f;
    std::int32_t duckTrigger = 0;
    juce::String packId;
    juce::String kitId;
    RollSettings roll;
    bool varySounds = false;
    RollWithMap rollWith;
    std::int32_t padMap = 0;
    juce::String label;            // the action's name shown for undo
};
} // namespace dusker
