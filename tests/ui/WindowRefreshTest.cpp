// A real window: its refresh timer rests while no refresh listener is attached and nothing waits
// to be painted, so the message thread sleeps; a repaint asked for then is painted at once, and a
// listener attached then gets its refreshes at the display's rate. The cases run on a display of
// their own, since other tests' windows, pointer moves and keys on a shared one wake the thread.
#include "ChildTests.h"
#include "MessageLoop.h"
#include "ThreadWakeups.h"
#include "editor/EditorOnScreen.h"
#include "ui/toolkit/RefreshListener.h"
#include <gtest/gtest.h>
#include <optional>

using namespace dusker;

namespace
{
constexpr const char* childJob = "TOLVA_WINDOW_REFRESH_CHILD";

struct CountedWindow final : juce::Component
{
    int paints = 0;
    CountedWindow() { setOpaque (true); }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::darkgrey);
    }
};

// How often the message thread woke over that long.
long long wakeupsOver (int ms)
{
    const auto before = testsupport::ownWakeups();
    testsupport::runMessageLoopAsleep (ms);
    return testsupport::ownWakeups() - before;
}

struct WindowRig
{
    // What else wakes this process's message thread in a second, before the window opens: the
    // timer that ends each wait, and whatever an earlier test in the same process left running.
    const long long others = wakeupsOver (1000);
    std::shared_ptr<void> quietDisplay = test::quietXErrors();
    CountedWindow window;
    int refreshes = 0;
    RefreshListener listener { window, [this] { ++refreshes; } };

    WindowRig()
    {
        window.setBounds (40, 40, 320, 200);
        window.addToDesktop (0);
        window.setVisible (true);
    }
    ~WindowRig() { window.removeFromDesktop(); }

    bool onScreen() const { return window.getPeer() != nullptr; }
    // At rest, a second wakes the thread hardly more often than before the window was there;
    // at the display's rate it would wake about 60 times more. A loaded machine, or another
    // test's window taking the display's focus, adds a few.
    ::testing::AssertionResult rests() const
    {
        const auto woke = wakeupsOver (1000);
        if (woke <= others + 15)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "woke " << woke << " times in a second, against " << others << " before the window";
    }
};

// Run only as a child of the test at the end, on the display it was given.
struct WindowRefreshChild : ::testing::Test
{
    std::optional<WindowRig> r;

    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable (childJob, {}).isEmpty())
            GTEST_SKIP();
        if (testsupport::ownWakeups() < 0)
            GTEST_SKIP() << "no thread counts on this system";
        r.emplace();
        if (! r->onScreen())
            GTEST_SKIP() << "no display";
    }

    // The window paints what it first shows and then has nothing left to do; its painting image
    // is let go three seconds after its last paint, which wakes the thread once more.
    void settle()
    {
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return r->window.paints > 0; }, 5000));
        testsupport::runMessageLoopAsleep (3500);
    }
};
} // namespace

TEST_F (WindowRefreshChild, AtRestNothingWakesTheMessageThreadAndARepaintIsPaintedAtOnce)
{
    settle();
    auto& w = r->window;
    const auto paints = w.paints;
    EXPECT_TRUE (r->rests());
    EXPECT_EQ (w.paints, paints);

    const auto asked = juce::Time::getMillisecondCounterHiRes();
    w.repaint();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return w.paints > paints; }, 1000))
        << "a repaint asked for while the refresh rests is painted";
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - asked, 100.0) << "without waiting for a frame of its own";
    // Once it is painted the window rests again, bar the image's later letting go.
    testsupport::runMessageLoopAsleep (200);
    EXPECT_TRUE (r->rests());
}

TEST_F (WindowRefreshChild, AListenerAttachedToARestingWindowGetsItsRefreshesUntilItLetsGo)
{
    settle();
    EXPECT_TRUE (r->rests());

    r->listener.listen (true);
    EXPECT_TRUE (r->listener.isAttached());
    testsupport::runMessageLoopAsleep (1000);
    // The display's rate, or 100 Hz where it tells none; a loaded machine drops some.
    EXPECT_GE (r->refreshes, 40);
    EXPECT_LE (r->refreshes, 110);

    // Letting go inside a refresh, as a clock that has finished does.
    RefreshListener* self = nullptr;
    int lastRefreshes = 0;
    RefreshListener once { r->window, [&] { ++lastRefreshes; self->listen (false); } };
    self = &once;
    once.listen (true);
    r->listener.listen (false);
    testsupport::runMessageLoopAsleep (300);
    EXPECT_EQ (lastRefreshes, 1);
    const auto refreshes = r->refreshes;
    EXPECT_TRUE (r->rests()) << "with no listener left the refresh rests again";
    EXPECT_EQ (r->refreshes, refreshes);
}

TEST_F (WindowRefreshChild, AListenerFollowsItsComponentOntoANewWindow)
{
    r->listener.listen (true);
    r->window.removeFromDesktop();
    r->window.addToDesktop (0);
    r->window.setVisible (true);
    const auto before = r->refreshes;
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return r->refreshes > before + 10; }, 3000));
    EXPECT_TRUE (r->listener.isAttached());
}

TEST (WindowRefresh, RestsWakesAndFollowsItsListenersOnADisplayOfItsOwn)
{
    if (! test::onPath ("xvfb-run"))
        GTEST_SKIP() << "needs xvfb-run";
    juce::ChildProcess child;
    ASSERT_TRUE (test::startChildTestsOnOwnDisplay (child, childJob, "1", "WindowRefreshChild.*"));
    const auto output = child.readAllProcessOutput();
    ASSERT_TRUE (child.waitForProcessToFinish (120000));
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("[  PASSED  ] 3 tests")) << output;
}
