/*
 * Sets the loop length of a pattern and fills bars that hold nothing yet by repeating the old
 * loop, in the live lanes and in the saved pages alike. Shortening only lowers the bar count and
 * erases no steps.
 */
#include "processor/PatternBars.h"

namespace dusker
{
namespace
{
void repeatBars (LaneSteps& steps, int from, int to, int oldBars)
{
    for (int bar = from; bar < to; ++bar)
        for (int s = 0; s < stepsPerBar; ++s)
            steps[(size_t) (bar * stepsPerBar + s)] = steps[(size_t) ((bar % oldBars) * stepsPerBar + s)];
}
} // namespace

void setBars (PatternModel& pattern, int bars)
{
    const int target = juce::jlimit (1, maxBars, bars);
    const int old = juce::jlimit (1, maxBars, (int) pattern.bars);
    // With an old length of 2, 3 bars retained and a target of 4, only bar 3 is written, from bar
    // 1.
    const int retained = juce::jlimit (old, (int) patternlimit::maxRetainedBars,
                                       std::max ((int) pattern.retainedBars, (int) pattern.bars));

    for (auto& lane : pattern.lanes)
        repeatBars (lane.steps, retained, target, old);
    for (int page = 0; page < patternlimit::pageCount; ++page)
        if (pattern.pageSaved[(size_t) page])
            for (auto& steps : pattern.pages[(size_t) page])
                repeatBars (steps, retained, target, old);

    pattern.bars = target;
    pattern.retainedBars = std::max (retained, target);
}
} // namespace dusker
