#pragma once
// The pieces interface animations share: a frame clock that ticks once per display refresh (with
// a 60 Hz timer fallback), the one easing curve, a two-way eased on/off value and a glide.
// Message thread only.
#include "ui/toolkit/RefreshListener.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
// A cubic Bezier from (0,0) to (1,1) given by its two inner control points.
struct CubicEase
{
    float x1 = 0.4f, y1 = 0.0f, x2 = 0.2f, y2 = 1.0f;
    float apply (float t) const noexcept;
};

// The curve every eased animation uses: (0.4, 0.0, 0.2, 1.0).
const CubicEase& standardEase() noexcept;

// First-order glide: each step covers `rate` of the remaining distance.
struct Glide
{
    float value = 0.0f;
    float target = 0.0f;
    float rate = 0.2f;
    bool step() noexcept;
};

namespace libmotion
{
class Clock final : private juce::Timer
{
public:
    using Tick = std::function<bool (float elapsedMs)>;
    Clock (juce::Component& owner, Tick tick);
    ~Clock() override;

    void start();
    void stop();
    bool isRunning() const noexcept { return running; }

    // Time source in milliseconds; tests replace it to step the clock by hand.
    std::function<double()> now = [] { return juce::Time::getMillisecondCounterHiRes(); };

    // The display refresh callback, with the refresh timestamp in seconds.
    void refreshed (double timestampSeconds);
    // The fallback timer's callback.
    void timerCallback() override;

private:
    void stopAll();

    Tick tick;
    // Listens only while the clock runs, so a window with nothing moving can rest.
    RefreshListener refreshListener;
    bool running = false;
    double lastVblankMs = -1.0;
    double lastTimerMs = 0.0;
    double startMs = 0.0;
    double lastVblankWallMs = -1.0e9;
};

// An eased on/off value that can reverse mid-way without a jump.
struct Toggle
{
    float value = 0.0f;
    bool target = false;
    bool running = false;
    float progress = 0.0f;

    void set (bool on) noexcept;
    bool step (float dtMs, float inMs, float outMs) noexcept;
};
} // namespace libmotion
} // namespace dusker
