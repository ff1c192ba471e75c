#pragma once
// The effect's line keeps its values before the tanh curve, which is taken as they are read:
// where a run of reads a fixed delay behind the write position starts, and one read of that
// run on its own, with the run's operations, so that a pass may read single values as needed.
#include "mix/FastMath.h"
#include <algorithm>

namespace dusker::curvedreads
{
struct Start
{
    int index;      // the line's place the run's first read starts from
    float fraction; // towards the place after it, the same for the whole run
};

inline Start startOf (int length, int write, double delaySamples) noexcept
{
    double position = (double) write - std::clamp (delaySamples, 1.0, (double) length - 2.0);
    if (position < 0.0)
        position += length;
    const int i0 = (int) position;
    return { i0, (float) (position - i0) };
}

// The run's read k samples from its start (k below the line's length).
inline float at (const float* line, int length, Start start, int k) noexcept
{
    const int j = start.index + k >= length ? start.index + k - length : start.index + k;
    const float a = fastmath::tanh (line[j]);
    const float b = fastmath::tanh (line[j + 1 < length ? j + 1 : 0]);
    return a + (b - a) * start.fraction;
}
} // namespace dusker::curvedreads
