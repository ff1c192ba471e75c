#pragma once
// The hosted plug-in's window on the test's display: real pointer events sent with xdotool, and
// the display's errors answered as a host answers them.
#include <juce_core/juce_core.h>
#include <X11/Xlib.h>

namespace dusker::hosttest
{
// Real pointer events on the display, as a user's hand makes them.
inline bool pointer (const juce::StringArray& steps)
{
    juce::StringArray args { "xdotool" };
    args.addArray (steps);
    juce::ChildProcess xdotool;
    return xdotool.start (args) && xdotool.waitForProcessToFinish (10000) && xdotool.getExitCode() == 0;
}

// Without a window manager some window properties name atoms nobody made, which Xlib's default
// answer would end the process for.
struct QuietXErrors
{
    QuietXErrors() : previous (XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; })) {}
    ~QuietXErrors() { XSetErrorHandler (previous); }
    XErrorHandler previous;
};
} // namespace dusker::hosttest
