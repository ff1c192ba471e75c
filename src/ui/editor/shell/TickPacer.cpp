#include "ui/editor/shell/TickPacer.h"
#include "core/platform/RefreshRate.h"

namespace dusker::editor
{
namespace
{
// A refresh this early still takes its slot: refresh clocks jitter around their period.
constexpr double earlyMs = 2.0;
} // namespace

TickPacer::TickPacer (juce::Component& window, juce::Timer& fallbackTimer, std::function<void()> tickFn,
                      std::function<double()> clock)
    : fallback (fallbackTimer), tick (std::move (tickFn)), clockMs (std::move (clock)),
      refresh (&window, [this] { refreshArrived(); })
{
    // Before the window's peer exists, so it starts at the rate it is given here.
    platform::fillMissingRefreshRates();
}

TickPacer::~TickPacer()
{
    stop();
}

void TickPacer::start()
{
    running = true;
    onRefresh = false;
    fallback.startTimerHz (60);
}

void TickPacer::stop()
{
    running = false;
    onRefresh = false;
    fallback.stopTimer();
    stopTimer();
}

void TickPacer::refreshArrived()
{
    platform::fillMissingRefreshRates();
    if (! running)
        return;
    const double now = clockMs();
    lastRefreshMs = now;
    if (! onRefresh)
    {
        onRefresh = true;
        fallback.stopTimer();
        startTimer (watchMs);
        nextTickMs = now;
    }
    if (now < nextTickMs - earlyMs)
        return;
    // Slots keep their 60 Hz grid, so a 100 Hz refresh ticks on six of every ten; after a
    // stall the grid starts again rather than catching up in a burst.
    nextTickMs += periodMs;
    if (nextTickMs < now)
        nextTickMs = now + periodMs;
    tick();
}

void TickPacer::timerCallback()
{
    if (clockMs() - lastRefreshMs <= refreshLostMs)
        return;
    onRefresh = false;
    stopTimer();
    fallback.startTimerHz (60);
}
} // namespace dusker::editor
