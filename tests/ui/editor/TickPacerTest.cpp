// The editor's tick paced by the display refresh: 60 ticks a second whatever the refresh rate
// above it, the timer resting while the refresh drives, no burst after a stall; stopped and
// quiet, the tick lets go of the refresh and ticks slower until a repaint is asked for.
#include "MessageLoop.h"
#include "ui/editor/shell/TickPacer.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
struct IdleTimer final : juce::Timer
{
    void timerCallback() override {}
};

struct PacerRig
{
    juce::Component window;
    IdleTimer fallback;
    double nowMs = 5000.0;
    int ticks = 0;
    bool playing = true;
    editor::TickPacer pacer { window, fallback, [this] { ++ticks; }, [this] { return playing; }, [this] { return nowMs; } };

    // Refreshes at that rate for that long, with the clock jittering by up to a millisecond.
    void refreshFor (double hz, double ms)
    {
        const double end = nowMs + ms;
        for (int i = 0; nowMs < end; ++i)
        {
            nowMs += 1000.0 / hz + ((i % 3) - 1) * 0.9;
            pacer.refreshArrived();
        }
    }
};
} // namespace

TEST (TickPacer, TicksSixtyTimesASecondOnAnyRefreshFromSixtyUp)
{
    for (const double hz : { 60.0, 75.0, 100.0, 120.0, 144.0, 240.0 })
    {
        SCOPED_TRACE (hz);
        PacerRig r;
        r.pacer.start();
        EXPECT_TRUE (r.fallback.isTimerRunning()) << "no refresh has come yet";
        r.refreshFor (hz, 10000.0);
        EXPECT_FALSE (r.fallback.isTimerRunning()) << "the refresh drives the tick";
        EXPECT_TRUE (r.pacer.followsRefresh());
        EXPECT_NEAR (r.ticks, 600, 2);
    }
}

TEST (TickPacer, AStallStartsTheSlotsAgainWithoutABurst)
{
    PacerRig r;
    r.pacer.start();
    r.refreshFor (100.0, 1000.0);
    const int before = r.ticks;
    r.nowMs += 3000.0; // the message thread was busy
    r.pacer.refreshArrived();
    EXPECT_EQ (r.ticks, before + 1);
    r.refreshFor (100.0, 1000.0);
    EXPECT_NEAR (r.ticks, before + 61, 2);
}

TEST (TickPacer, NothingTicksOnceStopped)
{
    PacerRig r;
    r.pacer.start();
    r.refreshFor (60.0, 100.0);
    r.pacer.stop();
    const int before = r.ticks;
    r.refreshFor (60.0, 100.0);
    EXPECT_EQ (r.ticks, before);
    EXPECT_FALSE (r.fallback.isTimerRunning());
}

TEST (TickPacer, TheWatchTakesTheTickBackOnceTheRefreshStaysAway)
{
    PacerRig r;
    r.pacer.start();
    r.pacer.refreshArrived();
    ASSERT_TRUE (r.pacer.followsRefresh());
    EXPECT_TRUE (r.pacer.watchesRefresh());
    // Refreshes keep coming on the rig's clock: the watch leaves the tick to them.
    ASSERT_FALSE (testsupport::runMessageLoopUntil (
        [&]
        {
            r.nowMs += 10.0;
            r.pacer.refreshArrived();
            return r.fallback.isTimerRunning();
        },
        editor::TickPacer::watchMs + 300));
    EXPECT_TRUE (r.pacer.followsRefresh());
    // The refresh stays away: at its next look the watch hands the tick to the timer and rests.
    r.nowMs += editor::TickPacer::refreshLostMs + 1.0;
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return r.fallback.isTimerRunning(); }, editor::TickPacer::watchMs + 1000));
    EXPECT_FALSE (r.pacer.followsRefresh());
    EXPECT_FALSE (r.pacer.watchesRefresh());
}

// JUCE's window refreshes at the rate of the display it is on, or at 100 Hz when the display
// tells none: the pacer gives such a display 60 Hz before the window exists and again after
// JUCE lists the displays anew; a display's own rate stays.
TEST (TickPacer, ADisplayWithoutARateIsTakenAsSixtyHertzAgainAfterTheDisplaysAreListedAnew)
{
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays()).displays;
    if (displays.isEmpty())
        GTEST_SKIP() << "no display";
    const auto told = displays;
    PacerRig r;
    for (int i = 0; i < displays.size(); ++i)
    {
        const auto& own = told[i].verticalFrequencyHz;
        const bool usable = own.has_value() && juce::roundToInt (*own) > 0;
        EXPECT_EQ (displays[i].verticalFrequencyHz, usable ? own : std::optional<double> (60.0));
    }
    // What JUCE's fresh list of the displays holds: one without a rate, one with its own.
    displays.getReference (0).verticalFrequencyHz.reset();
    if (displays.size() < 2)
        displays.add (displays[0]);
    displays.getReference (1).verticalFrequencyHz = 144.0;
    r.pacer.start();
    r.pacer.refreshArrived();
    EXPECT_EQ (displays[0].verticalFrequencyHz, 60.0);
    EXPECT_EQ (displays[1].verticalFrequencyHz, 144.0);
    displays = told;
}

TEST (TickPacer, StoppedAndQuietItLetsGoOfTheRefreshUntilSomethingInTheWindowAsksForARepaint)
{
    PacerRig r;
    juce::Component child;
    r.window.setBounds (0, 0, 200, 100);
    child.setBounds (10, 10, 50, 20);
    r.window.addAndMakeVisible (child);
    r.window.setVisible (true);
    r.playing = false;
    r.pacer.start();
    EXPECT_TRUE (r.pacer.listensForRefresh());
    r.refreshFor (60.0, editor::TickPacer::quietMs - 50.0);
    EXPECT_FALSE (r.pacer.rests());
    r.refreshFor (60.0, 100.0);
    ASSERT_TRUE (r.pacer.rests());
    EXPECT_FALSE (r.pacer.listensForRefresh());
    EXPECT_FALSE (r.pacer.watchesRefresh());
    EXPECT_EQ (r.fallback.getTimerInterval(), 1000 / editor::TickPacer::restingHz) << "the timer ticks, slower";
    const int resting = r.ticks;
    r.refreshFor (60.0, 200.0);
    EXPECT_EQ (r.ticks, resting) << "a late refresh does not tick";

    // A child's repaint passes the window on its way to the screen.
    child.repaint();
    EXPECT_FALSE (r.pacer.rests());
    EXPECT_TRUE (r.pacer.listensForRefresh());
    EXPECT_EQ (r.fallback.getTimerInterval(), 1000 / 60) << "until the first refresh comes";
    r.refreshFor (60.0, 100.0);
    EXPECT_TRUE (r.pacer.followsRefresh());
    EXPECT_NEAR (r.ticks, resting + 6, 1);

    // A repaint on every tick, as an animation asks, keeps it from resting; so does playing.
    for (int i = 0; i < 60; ++i)
    {
        r.refreshFor (60.0, 20.0);
        r.pacer.repaintAsked();
    }
    EXPECT_FALSE (r.pacer.rests());
    r.playing = true;
    r.refreshFor (60.0, 2000.0);
    EXPECT_FALSE (r.pacer.rests());
    r.playing = false;
    r.refreshFor (60.0, 100.0);
    EXPECT_TRUE (r.pacer.rests()) << "stopped after a quiet time";

    r.pacer.stop();
    EXPECT_FALSE (r.pacer.rests());
    EXPECT_FALSE (r.fallback.isTimerRunning());
    r.window.removeChildComponent (&child);
}
