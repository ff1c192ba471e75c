/*
 * Solves the easing curve and moves values over time. Clock passes elapsed milliseconds to its
 * tick from display refreshes, the timer steps in when they go quiet, and a tick that returns
 * false stops both sources. Toggle turns those milliseconds into progress along the curve, while
 * Glide knows no time and moves once per call.
 */
#include "ui/toolkit/Motion.h"
#include <cmath>
#include <limits>

namespace dusker
{
namespace
{
float bezier (float s, float a, float b) noexcept
{
    const float r = 1.0f - s;
    return 3.0f * r * r * s * a + 3.0f * r * s * s * b + s * s * s;
}

float bezierSlope (float s, float a, float b) noexcept
{
    const float r = 1.0f - s;
    return 3.0f * r * r * a + 6.0f * r * s * (b - a) + 3.0f * s * s * (1.0f - b);
}
} // namespace

// The curve gives x and y from a parameter s, so s is first solved for x = t and then put into y.
// Newton steps come first; halving takes over when the slope is flat or eight steps are not
// enough.
float CubicEase::apply (float t) const noexcept
{
    t = juce::jlimit (0.0f, 1.0f, t);
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;

    float s = t;
    bool solved = false;
    for (int i = 0; i < 8; ++i)
    {
        const float err = bezier (s, x1, x2) - t;
        if (std::abs (err) < 1.0e-5f) { solved = true; break; }
        const float d = bezierSlope (s, x1, x2);
        if (std::abs (d) < 1.0e-6f) break;
        s = juce::jlimit (0.0f, 1.0f, s - err / d);
    }
    if (! solved)
    {
        float lo = 0.0f, hi = 1.0f;
        s = t;
        for (int i = 0; i < 30; ++i)
        {
            const float x = bezier (s, x1, x2);
            if (std::abs (x - t) < 1.0e-5f) break;
            if (x < t) lo = s; else hi = s;
            s = 0.5f * (lo + hi);
        }
    }
    return bezier (s, y1, y2);
}

const CubicEase& standardEase() noexcept
{
    static const CubicEase ease { 0.4f, 0.0f, 0.2f, 1.0f };
    return ease;
}

bool Glide::step() noexcept
{
    if (juce::approximatelyEqual (value, target))
        return false;
    value += (target - value) * juce::jlimit (0.0f, 1.0f, rate);
    // Snapping the last 0.0001 ends a glide that would otherwise creep on. At rate 0.35 a move
    // from 0 to 1 shows 0.35, then 0.5775.
    if (std::abs (target - value) < 1.0e-4f)
        value = target;
    return true;
}

namespace libmotion
{
Clock::Clock (juce::Component& owner, Tick t)
    : tick (std::move (t)),
      refreshListener (owner, [this] { refreshed (running ? now() / 1000.0 : 0.0); })
{
}

Clock::~Clock()
{
    stopTimer();
    refreshListener.listen (false);
    tick = nullptr;
}

void Clock::start()
{
    if (running)
        return;
    running = true;
    lastVblankMs = -1.0;
    startMs = lastTimerMs = now();
    startTimerHz (60);
    refreshListener.listen (true);
}

void Clock::stop() { stopAll(); }

void Clock::stopAll()
{
    running = false;
    stopTimer();
    refreshListener.listen (false);
}

void Clock::refreshed (double timestampSeconds)
{
    if (! running)
    {
        lastVblankMs = -1.0;
        return;
    }
    const double wall = now();
    // The first refresh has no earlier timestamp, so its time is measured from start on the wall
    // clock.
    const double dt = lastVblankMs < 0.0 ? wall - startMs : timestampSeconds * 1000.0 - lastVblankMs;
    lastVblankMs = timestampSeconds * 1000.0;
    lastVblankWallMs = wall;
    if (! tick)
        return;
    if (! tick ((float) juce::jlimit (0.0, 34.0, dt)))
        stopAll();
}

void Clock::timerCallback()
{
    const double wall = now();
    const double dt = juce::jlimit (0.0, 34.0, wall - lastTimerMs);
    // Updated even while refreshes lead, so when the timer takes over its first tick covers one
    // interval, not the whole run.
    lastTimerMs = wall;
    // Refresh callbacks are alive: they drive the animation.
    if (wall - lastVblankWallMs < 60.0)
        return;
    if (tick && ! tick ((float) dt))
        stopAll();
}

void Toggle::set (bool on) noexcept
{
    if (running && target == on)
        return;
    const float eps = std::numeric_limits<float>::epsilon();
    if (! running && std::abs (value - (on ? 1.0f : 0.0f)) <= eps)
    {
        target = on;
        return;
    }
    target = on;
    running = true;
    // Looks for the progress at which the new direction shows the present value. Reversing to off
    // at 0.3 needs an ease of 0.7, since 1 - 0.7 is 0.3 again.
    const float v = juce::jlimit (0.0f, 1.0f, on ? value : 1.0f - value);
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < 40; ++i)
    {
        const float mid = 0.5f * (lo + hi);
        if (standardEase().apply (mid) >= v) hi = mid; else lo = mid;
    }
    progress = 0.5f * (lo + hi);
}

bool Toggle::step (float dtMs, float inMs, float outMs) noexcept
{
    if (! running)
        return false;
    const float duration = target ? inMs : outMs;
    progress = duration > 0.0f ? juce::jmin (1.0f, progress + dtMs / duration) : 1.0f;
    const float e = standardEase().apply (progress);
    value = target ? e : 1.0f - e;
    // The landing call returns false although value has just changed, so a caller that draws it
    // must still handle the end state.
    if (progress >= 1.0f)
    {
        running = false;
        value = target ? 1.0f : 0.0f;
        return false;
    }
    return true;
}
} // namespace libmotion
} // namespace dusker
