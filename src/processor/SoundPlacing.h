#pragma once
// Where a placed sound goes: as a new lane, into an empty lane, over one of a lane's layers A,
// B and C, or as an extra layer of a sounding lane. Library sounds, chops and the user's files
// all end here, each with its target placement.
#include "core/PatternModel.h"

namespace dusker
{
struct SoundPlacement
{
    enum class Mode : std::int32_t
    {
        replace = 0, // over a layer in use
        layer = 1,   // into a free layer of a lane that already sounds
        load = 2,    // into layer A of a lane without a sound
        newLane = 3
    };
    Mode mode = Mode::newLane;
    std::int32_t lane = -1;
    std::int32_t layer = 0;

    bool operator== (const SoundPlacement& o) const noexcept { return mode == o.mode && lane == o.lane && layer == o.layer; }
};

// What a placing did: refused with its caption, or committed on the lane (a new one or not).
struct PlacementOutcome
{
    bool committed = false;
    bool newLane = false;
    int lane = -1;
    juce::String caption;
};

namespace placing
{
inline juce::String layerLetter (int layer) { return juce::String::charToString ((juce::juce_wchar) ('A' + juce::jlimit (0, 2, layer))); }
bool layerInUse (const Lane& lane, int layer) noexcept;
int layersInUse (const Lane& lane) noexcept;
// Whether the placement fits the pattern as it is; a new lane only needs room in the rack.
bool fits (const PatternModel& pattern, const SoundPlacement& placement);
// Writes the sound where the placement says (a new lane gets its index in placement.lane):
// the layer's reference and name, and for an added layer a fresh shape, the blend shared
// with the other layers and its bit on every hit. Whether it added a layer.
bool write (PatternModel& pattern, SoundPlacement& placement, const SampleRef& ref, Role role, const juce::String& name);
} // namespace placing
} // namespace dusker
