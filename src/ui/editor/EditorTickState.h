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
// A short one-shot animation.
struct Countdown
{
    int total = 1;
    int elapsed = 1;
    bool running = false;
    float fade() const noexcept;
    void advance (int dt) noexcept;
};

struct TickState
{
    double lastTickMs = -1.0;
    int lastDt = 0;
    std::uint64_t ticks = 0;
    bool focusGrabbed = false;
    bool wheelGesture = false;
    std::uint32_t wheelGestureStartMs = 0;

    juce::String shownKitName;
    std::uint64_t laneTitleHash = 0;
    bool laneTitlesKnown = false;
    int shownTempo = -1;
    int shownPlayStep = -1;
    bool playing = false;
    bool shownMute = false, shownBypass = false;
    float shownGain = 0.0f, shownBalance = 0.5f;
    bool masterKnown = false;
    std::optional<std::array<float, 4>> headerTuple; // tempo, swing, humanize, playing
    int shownRecordSteps = 0;
    bool canUndo = false, canRedo = false;

    float masterPeakDb = -120.0f;
    int masterPeakHoldMs = 0;
    std::array<float, 2> masterLevels { 0.0f, 0.0f };

    // What the tick handed on this frame, for the parts of the window that show it.
    std::uint32_t padFlashMask = 0;
    std::array<float, 12> padFlashLevel {};
    int learnedLane = -1;
    int learnedSlot = -1;
    juce::String strayNoteCaption;
    std::uint64_t repaints = 0; // header, footer and kit chip repaints asked for

    std::uint64_t lastBounceHash = 0;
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

// Note text of the learn strip and the stray-note caption: "36 · C1", or "—" from 128 on.
juce::String noteText (int note);

// The master peak readout's ballistics: one tick of dt ms over the previous levels.
void stepMasterPeak (TickState& t, float previousLeft, float previousRight, bool muted, int dt);
} // namespace dusker::editor
