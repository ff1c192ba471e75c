#pragma once
// A lane's (or the master's) self-contained dressing, run as one block by the rack's sound
// module: its own rack, EQ, saturation, dust and reverb amounts and a wet mix.
#include "core/LaneEQ.h"
#include "core/SoundModules.h"
#include <juce_core/juce_core.h>

namespace dusker
{
struct LaneDress
{
    // Copy and move are member by member.
    LaneDress() noexcept;

    SoundModules modules;  // a dress starts empty: mask 0, every flag off, no seats
    LaneEQ eq;
    float saturate = 0.0f; // 0..1
    float dust = 0.0f;     // 0..1
    float reverb = 0.0f;   // 0..1
    juce::String sound;    // id of the mix character that made the dress, empty when none
    float mix = 1.0f;      // wet amount 0..1

    // Whether the dress changes the sound; sound and mix do not count.
    bool isActive() const noexcept;
};
} // namespace dusker
