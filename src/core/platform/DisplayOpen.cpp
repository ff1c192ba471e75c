#include "core/platform/DisplayOpen.h"
#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

namespace dusker::platform
{
#if JUCE_LINUX
bool displayOpens()
{
    // libX11 is the library JUCE itself loads at run time; the program does not link it.
    juce::DynamicLibrary x11;
    if (! x11.open ("libX11.so.6"))
        return false;
    using OpenDisplay = Display* (*) (const char*);
    using CloseDisplay = int (*) (Display*);
    const auto open = (OpenDisplay) x11.getFunction ("XOpenDisplay");
    const auto close = (CloseDisplay) x11.getFunction ("XCloseDisplay");
    if (open == nullptr || close == nullptr)
        return false;
    auto* display = open (nullptr);
    if (display == nullptr)
        return false;
    close (display);
    return true;
}
#else
bool displayOpens()
{
    return true;
}
#endif
} // namespace dusker::platform
