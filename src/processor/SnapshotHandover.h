#pragma once
// The triple buffer that hands engine snapshots from the one writer (the message thread) to
// the one reader (the audio thread). The only shared word holds the middle slot and a fresh
// bit and changes only by atomic exchange; the reader never locks, allocates or copies.
#include "processor/EngineSnapshot.h"
#include <atomic>
#include <memory>

namespace dusker
{
// A stamp no other snapshot has had in this process (never 0): two snapshots with the same
// non-zero stamp hold the same hits, so the audio thread can skip comparing them.
std::uint64_t freshHitsStamp() noexcept;

// For a snapshot built for one offline render and never written while it plays: stamps it
// once built, so the render trusts its hits instead of comparing them every block.
void sealForRender (EngineSnapshot& snapshot) noexcept;

class SnapshotHandover
{
public:
    SnapshotHandover();

    // Writer: the slot to build the next snapshot into.
    EngineSnapshot& writeTarget() noexcept { return slots[(size_t) writeSlot]; }
    // Writer: numbers and stamps the built snapshot and makes it the newest; returns its sequence.
    std::int32_t publish() noexcept;
    std::int32_t publishCount() const noexcept { return published; }

    // Reader, once at the start of a block: the newest complete snapshot, or null before
    // the first publish has been picked up.
    const EngineSnapshot* pickUp() noexcept;

private:
    static constexpr std::uint32_t fresh = 4;

    std::unique_ptr<EngineSnapshot[]> storage;
    EngineSnapshot* slots;
    int writeSlot = 0;                   // writer only
    int readSlot = 1;                    // reader only
    std::atomic<std::uint32_t> middleWord { 2 };
    bool haveSnapshot = false;           // reader only
    std::int32_t published = 0;          // writer only
};
} // namespace dusker
