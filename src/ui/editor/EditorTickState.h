#pragma once
// What the editor's 60 Hz tick keeps from one frame to the next: the clock, the values last
// drawn (compared every frame so only what changed repaints) and the knob gesture of the roll
// knobs. Message thread only.
#include "core/PatternModel.h"
#include <juce_core/juce_core.h>
#include <cstdint>
#include <optional>

namespace dusker::editor
{
struct TickState
{
    double lastTickMs = -1.0;
    int lastDt = 0;
    std::uint64_t ticks = 0;
    bool focusGrabbed = false;
    bool wheelGesture = false;
    std::uint32_t wheelGestureStartMs = 0;

    std::uint64_t laneTitleHash = 0;
    bool laneTitlesKnown = false;
    std::optional<std::uint64_t> vinylEdits; // the processor's edit count the vinyl last drew
    bool playing = false;
    bool shownMute = false;
    bool masterKnown = false;
    std::optional<std::array<float, 4>> headerTuple; // tempo, swing, humanize, playing

    // What the tick handed on this frame, for the parts of the window that show it.
    std::uint32_t padFlashMask = 0;
    std::array<float, 12> padFlashLevel {};
    juce::String strayNoteCaption;
    std::uint64_t repaints = 0; // header repaints asked for
};

struct KnobGesture
{
    float density = -1.0f, ghosts = -1.0f, weird = -1.0f; // the remembered values
    bool active = false;
    int quietMs = 0;
    int reshapes = 0;
    std::optional<juce::String> label;
};

// Lane titles' fingerprint: changes when a lane is added, removed, renamed, changes role, kind
// or duplicate number, never when only steps change.
std::uint64_t laneTitleHash (const PatternModel& pattern);
} // namespace dusker::editor
