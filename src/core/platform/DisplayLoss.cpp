#include "core/platform/DisplayLoss.h"
#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include <juce_gui_basics/juce_gui_basics.h>
#endif

namespace dusker::platform
{
#if JUCE_LINUX
namespace
{
// Returning, instead of exiting, leaves the display marked as broken: later calls on it fail at
// once, and the message loop ends as JUCE's handler asked.
void keepRunning (Display*, void*) {}
} // namespace

bool closeInOrderWhenDisplayLost()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return false;
    // Since libX11 1.7; JUCE opens the library at run time, and so does this.
    static juce::DynamicLibrary x11;
    if (! x11.open ("libX11.so.6"))
        return false;
    using SetExitHandler = void (*) (Display*, void (*) (Display*, void*), void*);
    const auto setExitHandler = (SetExitHandler) x11.getFunction ("XSetIOErrorExitHandler");
    if (setExitHandler == nullptr)
        return false;
    setExitHandler (display, keepRunning, nullptr);
    return true;
}
#else
bool closeInOrderWhenDisplayLost()
{
    return false;
}
#endif
} // namespace dusker::platform
