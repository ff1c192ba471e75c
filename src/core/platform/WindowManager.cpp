/*
 * Asks the X server whether a client has claimed control over the root window's children; other
 * systems get a constant answer. The Xlib functions are looked up by name in a library opened for
 * this one call, and a missing library, function or display gives false.
 */
#include "core/platform/WindowManager.h"
#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

namespace dusker::platform
{
#if JUCE_LINUX
bool windowManagerRunning()
{
    // libX11 is the library JUCE itself loads at run time; the program does not link it.
    juce::DynamicLibrary x11;
    if (! x11.open ("libX11.so.6"))
        return false;
    using OpenDisplay = Display* (*) (const char*);
    using CloseDisplay = int (*) (Display*);
    using RootWindow = Window (*) (Display*);
    using GetAttributes = Status (*) (Display*, Window, XWindowAttributes*);
    const auto open = (OpenDisplay) x11.getFunction ("XOpenDisplay");
    const auto close = (CloseDisplay) x11.getFunction ("XCloseDisplay");
    const auto root = (RootWindow) x11.getFunction ("XDefaultRootWindow");
    const auto attributes = (GetAttributes) x11.getFunction ("XGetWindowAttributes");
    if (open == nullptr || close == nullptr || root == nullptr || attributes == nullptr)
        return false;
    auto* display = open (nullptr);
    if (display == nullptr)
        return false;
    XWindowAttributes a {};
    // The server grants SubstructureRedirectMask on a window to one client at a time, and
    // all_event_masks joins the masks of all clients. A zero status means the attributes were not
    // read.
    const bool managed = attributes (display, root (display), &a) != 0 && (a.all_event_masks & SubstructureRedirectMask) != 0;
    close (display);
    return managed;
}
#else
bool windowManagerRunning()
{
    return true;
}
#endif
} // namespace dusker::platform
