#pragma once
// One sound start inside a block, and the fixed table of them the render fills every block.
// The table never grows: producers stop adding once it is full.
#include "processor/engine/VoiceParams.h"
#include <array>

namespace dusker
{
struct VoiceEvent
{
    std::int32_t offset = 0;      // sample in the block
    std::int32_t lane = 0;
    float velocity = 0.0f;        // after feel and humanize, 0.05..1
    VoiceParams params;
    bool follow = false;          // first layer of an audition: the editor follows its voice
    std::int32_t step = -1;       // first layer event only
    std::int32_t hitIndex = -1;   // first layer event only
    float position = 0.0f;        // steps
    bool wrapped = false;         // reached across the loop seam
    std::uint64_t seed = 0;       // hand variation seed and coordinates
    std::int32_t coordA = 0;
    std::int32_t coordB = 0;
};

struct EventTable
{
    static constexpr int capacity = 256;
    std::array<VoiceEvent, capacity> events;
    int count = 0;

    bool full() const noexcept { return count >= capacity; }
    // The next event, reset: slots past the count may hold what an earlier block or a
    // compaction left there. The caller checks full() first.
    VoiceEvent& add() noexcept
    {
        auto& event = events[(size_t) count++];
        event = VoiceEvent {};
        return event;
    }
};

// A pad, MIDI note or note-repeat hit played live in this block.
struct LiveHit
{
    std::int32_t offset = 0;      // samples into the block
    std::int32_t lane = 0;
    float velocity = 0.8f;
};

struct LiveHitList
{
    static constexpr int capacity = 32;
    std::array<LiveHit, capacity> hits;
    int count = 0;

    bool add (const LiveHit& hit) noexcept
    {
        if (count >= capacity)
            return false;
        hits[(size_t) count++] = hit;
        return true;
    }
};
} // namespace dusker
