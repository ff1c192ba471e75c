#include "ui/editor/shell/TickPacer.h"
#include "core/platform/RefreshRate.h"

namespace dusker::editor
{
namespace
{
// A refresh this early still takes its slot: refresh clocks jitter around their period.
constexpr double earlyMs = 2.0;

// JUCE tells nothing else when a component below the window asks to be repainted: every such
// request passes through the window's cached image, which paints the window as it would paint
// itself without one.
class RepaintWatch final : public juce::CachedComponentImage
{
public:
    RepaintWatch (juce::Component& c, TickPacer& p) : window (c), pacer (p) {}

    void paint (juce::Graphics& g) override { window.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        pacer.repaintAsked();
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        if (! area.isEmpty())
            pacer.repaintAsked();
        return true;
    }
    void releaseResources() override {}

private:
    juce::Component& window;
    TickPacer& pacer;
};
} // namespace

TickPacer::TickPacer (juce::Component& w, juce::Timer& fallbackTimer, std::function<void()> tickFn,
                      std::function<bool()> playingFn, std::function<double()> clock)
    : window (w), fallback (fallbackTimer), tick (std::move (tickFn)), playing (std::move (playingFn)),
      clockMs (std::move (clock)), refresh (w, [this] { refreshArrived(); })
{
    // Before the window's peer exists, so it starts at the rate it is given here.
    platform::fillMissingRefreshRates();
    window.setCachedComponentImage (new RepaintWatch (window, *this));
}

TickPacer::~TickPacer()
{
    stop();
    window.setCachedComponentImage (nullptr);
}

void TickPacer::start()
{
    running = true;
    wake();
}

void TickPacer::stop()
{
    running = false;
    onRefresh = false;
    resting = false;
    fallback.stopTimer();
    stopTimer();
    refresh.listen (false);
}

void TickPacer::refreshArrived()
{
    platform::fillMissingRefreshRates();
    if (! running || resting)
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
    if (running && ! resting && ! playing() && clockMs() - lastRepaintMs >= quietMs)
        rest();
}

void TickPacer::repaintAsked()
{
    lastRepaintMs = clockMs();
    if (running && resting)
        wake();
}

void TickPacer::rest()
{
    resting = true;
    onRefresh = false;
    stopTimer();
    refresh.listen (false);
    fallback.startTimerHz (restingHz);
}

void TickPacer::wake()
{
    resting = false;
    onRefresh = false;
    lastRepaintMs = clockMs();
    fallback.startTimerHz (60);
    refresh.listen (true);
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
