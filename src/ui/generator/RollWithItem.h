#pragma once
// One kit or collection that rolls may use, as the band and the roll-with shelf show it.
#include <array>
#include <cstdint>
#include <juce_core/juce_core.h>

namespace dusker
{
// Sound counts by: kick, snare, hats, cymbals, tom, shaker, percussion, rim, clap, cowbell,
// effect, ambiance.
constexpr int rollWithCountSlots = 12;

struct RollWithItem
{
    juce::String id;   // "pack:kit name" or "collection:" + name
    juce::String name;
    std::uint32_t colour = 0xffb07a2a;
    std::array<int, rollWithCountSlots> counts {};
    bool isCollection = false;
};
} // namespace dusker
