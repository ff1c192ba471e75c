#include "processor/engine/HitGrid.h"
#include <cmath>

namespace dusker
{
void HitGrid::place (ClockReading& clock, int n, double loopSteps, bool jump) noexcept
{
    clock.gridded = false;
    clock.carriesEdge = false;
    if (! clock.playing || ! (clock.samplesPerStep > 0.0) || n < 1)
    {
        running = false;
        return;
    }
    const double L = loopSteps;
    const double sps = clock.samplesPerStep;
    const double now = (double) clock.pass * L + clock.position;

    bool carryEdge = false;
    double edge = 0.0;
    if (running && ! jump)
    {
        // The host may relocate by whole loops (a cycle as long as the pattern) without a jump.
        const double expected = origin + (double) next / samplesPerStep;
        const double loops = std::round ((now - expected) / L);
        const double drift = now - expected - loops * L;
        if (std::abs (drift) < 0.5)
        {
            origin += loops * L;
            if (sps == samplesPerStep && std::abs (drift) * sps < 0.5)
            {
                clock.gridded = true;
                clock.gridOrigin = origin;
                clock.gridFirst = next;
                next += n;
                return;
            }
            // A new tempo, or the host moved by more than rounding: the grid starts at the host's
            // position, and the window starts where the last one ended.
            carryEdge = true;
            edge = origin + ((double) next - 0.5) / samplesPerStep;
        }
    }

    running = true;
    origin = now;
    samplesPerStep = sps;
    next = n;
    clock.gridded = true;
    clock.gridOrigin = now;
    clock.gridFirst = 0;
    clock.carriesEdge = carryEdge;
    clock.windowStart = edge;
}
} // namespace dusker
