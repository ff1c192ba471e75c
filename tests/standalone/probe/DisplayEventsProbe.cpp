// A window of its own on the display it is given, and a message loop that never runs dry, as
// painting slower than a frame keeps it: another client sizes the window, and the window must
// take the size within a second while the messages go on. Prints what it saw; exits 0 when the
// size arrived in time, 1 when it did not, 2 when it could not run.
#include "MessageLoop.h"
#include "core/platform/DisplayEvents.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <X11/Xlib.h>
#include <iostream>

namespace
{
// Reads the waiting events as the standalone window's own timer does.
struct Reader final : juce::Timer
{
    void timerCallback() override { dusker::platform::readWaitingDisplayEvents(); }
};

// Messages that each post the next before they end, a few milliseconds of work apiece, until
// the deadline: the loop never finds its queue empty in between.
struct Flood
{
    juce::uint32 until = 0;
    std::function<void()> onEach;
    bool running = true;

    void post()
    {
        juce::MessageManager::callAsync ([this] {
            onEach();
            if (juce::Time::getMillisecondCounter() < until)
                post();
            else
                running = false;
            juce::Thread::sleep (3);
        });
    }
};

int probe (Display* other)
{
    juce::Component window;
    window.setBounds (40, 40, 300, 200);
    window.addToDesktop (0);
    window.setVisible (true);
    if (window.getPeer() == nullptr)
        return 2;
    const auto handle = (Window) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();
    dusker::testsupport::runMessageLoopUntil ([] { return false; }, 300);

    Reader reader;
    reader.startTimer (50);
    Flood flood;
    flood.until = juce::Time::getMillisecondCounter() + 1500;
    juce::uint32 askedAt = 0, seenAt = 0;
    flood.onEach = [&] {
        if (askedAt == 0)
        {
            askedAt = juce::Time::getMillisecondCounter();
            XMoveResizeWindow (other, handle, 60, 60, 420, 260);
            XSync (other, False);
        }
        if (seenAt == 0 && window.getWidth() == 420 && window.getHeight() == 260)
            seenAt = juce::Time::getMillisecondCounter();
    };
    flood.post();
    dusker::testsupport::runMessageLoopUntil ([&] { return ! flood.running; }, 10000);
    reader.stopTimer();
    if (seenAt == 0)
    {
        std::cout << "the window took no new size while the messages went on: it is " << window.getWidth() << " x "
                  << window.getHeight() << "\n";
        return 1;
    }
    std::cout << "the window took its new size " << (seenAt - askedAt) << " ms after it was asked\n";
    return seenAt - askedAt < 1000 ? 0 : 1;
}
} // namespace

int main()
{
    // The other client, which also makes the atoms a window manager would have made: JUCE looks
    // them up once, and without them its windows are made with none.
    auto* other = XOpenDisplay (nullptr);
    if (other == nullptr)
        return 2;
    for (const auto* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE",
                              "WM_CHANGE_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (other, atom, False);
    XSync (other, False);
    int result = 2;
    {
        const juce::ScopedJuceInitialiser_GUI gui;
        result = probe (other);
    }
    XCloseDisplay (other);
    return result;
}
