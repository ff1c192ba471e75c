#pragma once
// Runs the editor's 60 Hz tick on its window's display refresh, so that the tick and the
// window's repaint share one wake-up of the message thread. A refresh faster than 60 Hz runs
// the tick on as many refreshes as keep it at 60 a second. While no refresh arrives (no window
// yet, or the window went away) the tick's own 60 Hz timer runs it instead. A display that
// tells no refresh rate is taken as 60 Hz (again on every refresh, as JUCE lists the displays
// anew when they change), so the window refreshes no more often than the tick needs.
// While the transport is stopped and nothing in the window has asked to be repainted for a
// while, the tick rests: it lets go of the refresh (so the window's refresh can stop) and its
// timer runs it at a lower rate, which still sees a host start playback. The first repaint
// anything asks for (a hover, a key, a drop, a meter, an animation, the play-head) takes the
// refresh back at once.
#include "ui/toolkit/RefreshListener.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker::editor
{
class TickPacer final : private juce::Timer
{
public:
    // The tick is the fallback timer's own callback; playing says whether the transport runs;
    // the clock gives milliseconds.
    TickPacer (juce::Component& window, juce::Timer& fallback, std::function<void()> tick, std::function<bool()> playing,
               std::function<double()> clockMs = [] { return juce::Time::getMillisecondCounterHiRes(); });
    ~TickPacer() override;
    TickPacer (const TickPacer&) = delete;
    TickPacer& operator= (const TickPacer&) = delete;

    void start();
    void stop();

    // One refresh of the window's display: the first takes over from the timer, and the tick
    // runs when its 60 Hz slot has come.
    void refreshArrived();
    bool followsRefresh() const noexcept { return onRefresh; }
    // Something in the window asked to be repainted.
    void repaintAsked();
    bool rests() const noexcept { return resting; }
    bool listensForRefresh() const noexcept { return refresh.isListening(); }

    static constexpr double periodMs = 1000.0 / 60.0;
    // How long the refresh may stay away before the timer takes the tick back, and how often
    // that is checked: seldom, since each check wakes the message thread on its own (winding a
    // one-shot back on every refresh costs more, in lock hand-overs with JUCE's timer thread).
    static constexpr int refreshLostMs = 100, watchMs = 1000;
    bool watchesRefresh() const noexcept { return isTimerRunning(); }
    // How long the window stays without a repaint before the stopped tick rests, and its rate
    // then: a host's start shows within two frames.
    static constexpr double quietMs = 500.0;
    static constexpr int restingHz = 30;

private:
    void timerCallback() override;
    void rest();
    void wake();

    juce::Component& window;
    juce::Timer& fallback;
    std::function<void()> tick;
    std::function<bool()> playing;
    std::function<double()> clockMs;
    bool running = false, onRefresh = false, resting = false;
    double lastRefreshMs = 0.0, nextTickMs = 0.0, lastRepaintMs = 0.0;
    RefreshListener refresh;
};
} // namespace dusker::editor
