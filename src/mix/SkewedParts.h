#pragma once
// Two serial passes over a block in parts, where the second pass over a part waits on the first
// pass over the whole part (through the work between them): the second pass over one part runs
// in the same loop as the first pass over the next, so that their chains, which wait on nothing
// of each other's, run side by side. Each pass still meets the frames in order.
#include <algorithm>

namespace dusker
{
// first (i, k) and second (i, k) take a frame's place in its part and in the block; between
// (start, length) runs after a part's first pass, after (start, length) after its second.
template <int Part, typename First, typename Between, typename Second, typename After>
inline void runSkewedParts (int samples, First&& first, Between&& between, Second&& second, After&& after)
{
    int length = std::min (Part, samples);
    for (int i = 0; i < length; ++i)
        first (i, i);
    between (0, length);
    for (int start = 0; start < samples; start += Part)
    {
        const int next = start + Part;
        const int nextLength = std::max (0, std::min (Part, samples - next));
        int i = 0;
        for (; i < nextLength; ++i)
        {
            first (i, next + i);
            second (i, start + i);
        }
        for (; i < length; ++i)
            second (i, start + i);
        after (start, length);
        if (nextLength > 0)
            between (next, nextLength);
        length = nextLength;
    }
}
} // namespace dusker
