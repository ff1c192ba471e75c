#pragma once
// Ambiance beds (role 13) are long sounds: the tracker cuts them when the transport jumps or
// stops, restarts them when their content changes and glides them when only their level does.
#include "processor/EngineSnapshot.h"
#include "processor/SequencerClock.h"
#include <array>

namespace dusker
{
class Engine;
struct LoadedKit;

struct AmbianceOutcome
{
    bool discontinuity = false;           // playing, and the position is not where the last block ended
    std::array<std::int32_t, 12> restart {}; // lanes to start again after the pattern is scheduled
    int restartCount = 0;
};

AmbianceOutcome trackAmbiance (Engine& engine, const EngineSnapshot& snapshot, const LoadedKit* kit,
                               const ClockReading& clock) noexcept;
} // namespace dusker
