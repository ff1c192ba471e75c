/*
 * Checks for X events that are already waiting and, when there are some, runs the callback JUCE
 * registered for the display connection. Without a display it returns at once.
 */
#include "core/platform/DisplayEvents.h"
#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include <juce_gui_basics/juce_gui_basics.h>
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace dusker::platform
{
#if JUCE_LINUX
void readWaitingDisplayEvents()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return;
    auto* x11 = juce::X11Symbols::getInstance();
    int connection = -1;
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        // xPending also counts events already in Xlib's own queue, which watching the connection
        // alone would miss.
        if (x11->xPending (display) == 0)
            return;
        connection = x11->xConnectionNumber (display);
    }
    // Called after the block above has released the X lock.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
}
#else
void readWaitingDisplayEvents() {}
#endif
} // namespace dusker::platform
