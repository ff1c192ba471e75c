#pragma once
// JUCE's window on Linux repaints on a timer at the display's refresh rate, or at 100 Hz when
// the display tells none (a virtual display, some remote desktops). The window's content moves
// at most 60 times a second, so there 40 of every 100 wake-ups would do nothing but dispatch.
// A display that tells no rate is taken as 60 Hz instead; a display's own rate is kept.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::platform
{
constexpr double assumedRefreshHz = 60.0;

// Gives every display without a usable rate (none, not finite, or not above 0 Hz once rounded
// as JUCE rounds it) the assumed one; true when any changed.
bool fillMissingRefreshRates (juce::Array<juce::Displays::Display>& displays);

// The same on JUCE's own list of displays. JUCE lists them again when the displays change,
// so this is called again after that; it is cheap when there is nothing to fill.
bool fillMissingRefreshRates();
} // namespace dusker::platform
