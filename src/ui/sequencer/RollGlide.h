#pragma once
// The glide of a roll: for 330 ms every hit moves from where it was to where it now is, hits
// that vanish fade out toward the nearest new hit and hits with nothing to come from fade in.
// The step grids and the vinyl view draw its frame while it runs.
#include "core/PatternModel.h"
#include <vector>

namespace dusker
{
// A hit laid out for drawing, its feel included.
struct PlacedHit
{
    std::int32_t step = 0;
    std::int32_t index = 0;
    float position = 0.0f;     // steps from the loop start
    float length = 1.0f;       // steps
    float velocity = 1.0f;
    float probability = 1.0f;
    float opacity = 1.0f;
};

using PlacedLanes = std::vector<std::vector<PlacedHit>>;

class RollGlide
{
public:
    static constexpr int durationMsAfterBuild = 330;

    void build (const PlacedLanes& before, const PlacedLanes& after, int steps);
    std::vector<PlacedHit> laneAt (int lane) const;
    PlacedLanes frame() const;
    // Adds the tick's milliseconds; false once it has ended.
    bool advance (int ms);
    void stop();
    bool isRunning() const noexcept { return running; }
    int getSteps() const noexcept { return steps; }

private:
    struct Transition
    {
        PlacedHit from, to;
    };
    std::vector<std::vector<Transition>> lanes;
    int durationMs = 1, elapsedMs = 1;
    bool running = false;
    int steps = 16;
};
} // namespace dusker
