#pragma once
// The pending lane audition, one atomic word: bits 0-7 lane + 1 (0 = none), bit 8 restart,
// bits 32-63 the snapshot publish count when it was asked for. The audio thread takes it only
// with a snapshot at least that new, so a lane whose sound just changed plays the new sound.
#include <atomic>
#include <cstdint>

namespace dusker
{
class AuditionWord
{
public:
    struct Taken
    {
        int lane = -1;
        bool restart = false;
    };

    // Message thread. A lane above 254 (or negative) cancels a pending request; a later request
    // replaces one not yet taken.
    void request (int lane, bool restart, std::int32_t publishCount) noexcept;
    // Audio thread, once per block, with the block's snapshot sequence (0 without one).
    Taken take (std::int32_t snapshotSequence) noexcept;

    std::atomic<std::uint64_t> word { 0 };
};
} // namespace dusker
