#pragma once
// Fixes every hit's start on an integer sample grid that runs on from block to block, so the
// hit windows of consecutive blocks meet exactly however the host's position was rounded: a
// block takes the hits whose grid sample lies in its own half-open range. The grid follows
// the host through whole-loop relocations, carries the window edge across tempo changes and
// small drifts, and starts afresh at a jump.
#include "processor/SequencerClock.h"
#include <cstdint>

namespace dusker
{
class HitGrid
{
public:
    // Places the block on the grid: fills the reading's grid fields. loopSteps is the
    // snapshot's loop length; jump forces a fresh start at the block.
    void place (ClockReading& clock, int n, double loopSteps, bool jump) noexcept;
    void forget() noexcept { running = false; }

private:
    bool running = false;
    double origin = 0.0;          // absolute step of grid sample 0
    double samplesPerStep = 0.0;
    std::int64_t next = 0;        // grid sample where the next block should start
};
} // namespace dusker
