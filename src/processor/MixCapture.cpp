#include "processor/MixCapture.h"
#include <algorithm>

namespace dusker
{
std::int64_t MixCapture::arm (int stepCount) noexcept
{
    // A pass still being heard ends here: its next block sees the new generation.
    ++generation;
    steps = std::max (1, stepCount);
    progress = 0.0f;
    const auto number = request.fetch_add (1) + 1;
    // Last, so the audio thread sees the steps and the number with it.
    state = armed;
    return number;
}

void MixCapture::stop() noexcept
{
    state = idle;
    ++generation;
    progress = 0.0f;
}

void MixCapture::advance (bool playing, double stepsThisBlock) noexcept
{
    if (int expected = armed; state.compare_exchange_strong (expected, listening))
    {
        // Read after the state: the editor writes them before it arms.
        heardFor = request.load();
        heardGeneration = generation.load();
        heard = 0.0;
        progress = 0.0f;
    }
    if (state.load() != listening || generation.load() != heardGeneration || ! playing)
        return;

    const int wanted = std::max (1, steps.load());
    heard += std::max (0.0, stepsThisBlock);
    const bool done = heard >= (double) wanted;
    progress = done ? 1.0f : (float) (heard / wanted);
    // A stop that came meanwhile wins: its reset is not overwritten.
    if (generation.load() != heardGeneration)
    {
        progress = 0.0f;
        return;
    }
    if (done)
    {
        queue.push ({ heardFor, (float) heard });
        int expected = listening;
        state.compare_exchange_strong (expected, idle);
    }
}

bool takeCaptureFor (MixCapture::Queue& queue, MixCaptureEntry& out, std::int64_t request) noexcept
{
    bool found = false;
    MixCaptureEntry entry;
    for (int i = 0; i < MixCapture::queueLength && queue.pop (entry); ++i)
        if (request != 0 && entry.request == request)
        {
            out = entry;
            found = true;
        }
    return found;
}
} // namespace dusker
