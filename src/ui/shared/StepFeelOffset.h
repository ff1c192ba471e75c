#pragma once
// Where a hit plays inside its step once swing, the groove template, the lane's nudge and
// humanize are applied: the same arithmetic the engine schedules with, so the page draws and
// edits hits where they sound.
#include "core/Feel.h"
#include "core/Lane.h"
#include <cstdint>

namespace dusker
{
struct FeelInputs
{
    int step = 0;
    int slot = 0;               // the hit's feel index, or its index in the step
    int lane = 0;
    float swing = 0.0f;         // the "swing" parameter
    float swingOffset = 0.0f;
    float nudge = 0.0f;
    float humanize = 0.0f;      // the "humanize" parameter
    float humanizeTime = 1.0f;
    std::uint64_t humanizeSeed = 0;
    bool followsFeel = true;
    const Feel* feel = nullptr;
    int voiceGroup = 0;
    float humanizeOverride = -1.0f;
    bool pinned = false;
    float pinnedOffset = 0.0f;
};

// The offset in steps that the feel adds to the hit's own offset.
float stepFeelOffset (const FeelInputs& in) noexcept;

// The feel voice group of a role (ride with the hats, tom with the snare...).
int feelVoiceGroup (Role role) noexcept;

// The inputs for a hit of the lane, from the lane's own feel fields.
FeelInputs feelInputsFor (const Lane& lane, int laneIndex, int step, int slot, bool followsFeel, float swing,
                          float humanize, std::uint64_t seed, const Feel* feel) noexcept;
} // namespace dusker
