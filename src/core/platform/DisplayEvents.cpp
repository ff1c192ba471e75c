#include "core/platform/DisplayEvents.h"
#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include <juce_gui_basics/juce_gui_basics.h>
#endif

namespace dusker::platform
{
#if JUCE_LINUX
void wakeQueuedDisplayEvents (void* nativeWindow)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr || nativeWindow == nullptr)
        return;
    auto* x11 = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    if (x11->xEventsQueued (display, QueuedAlready) == 0)
        return;
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = (::Window) (juce::pointer_sized_uint) nativeWindow;
    e.xclient.message_type = x11->xInternAtom (display, "TOLVA_WAKE", False);
    e.xclient.format = 32;
    x11->xSendEvent (display, e.xclient.window, False, NoEventMask, &e);
    x11->xFlush (display);
}
#else
void wakeQueuedDisplayEvents (void*) {}
#endif
} // namespace dusker::platform
