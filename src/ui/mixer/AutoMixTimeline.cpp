/*
 * Moves a run from waiting to its timed stages: resultIn() or skip() sets the clock running, and
 * the next advance() turns its seconds into a stage and reports the change.
 */
#include "ui/mixer/AutoMixTimeline.h"

namespace dusker
{
void AutoMixTimeline::reset()
{
    *this = AutoMixTimeline {};
}

int AutoMixTimeline::stageNow() const noexcept
{
    if (! running)
        return 2;
    if (time < 0.3f)
        return 2;
    if (time < 1.2f)
        return 6;
    if (time < 2.3f)
        return 7;
    if (time < skipTime)
        return 8;
    return 9;
}

void AutoMixTimeline::resultIn()
{
    if (running || stage == 0)
        return;
    if (heard || skipRequested)
    {
        running = true;
        time = skipRequested ? skipTime : 0.0f;
    }
    else
        stage = 1;
}

void AutoMixTimeline::skip (bool hasResult)
{
    // Kept even when no result is in yet, so that a later resultIn() starts the clock at 3.3 s,
    // which gives stage 9 at once.
    skipRequested = true;
    if (! running)
    {
        if (hasResult && stage != 0)
        {
            running = true;
            time = skipTime;
        }
    }
    else if (stage != 9)
        time = skipTime;
}

bool AutoMixTimeline::advance (int ms)
{
    if (stage == 0)
        return false;
    if (running)
        time += (float) ms / 1000.0f;
    const int next = running ? stageNow() : stage;
    if (next == stage)
        return false;
    stage = next;
    return true;
}
} // namespace dusker
