#pragma once
// Whether the program has a display to open its window on. Without one JUCE's window code on X11
// goes on with no connection and faults at the first window, so the program asks first.
namespace dusker::platform
{
// True on systems whose desktop is always there; on X11 true when the display DISPLAY names
// accepts a connection.
bool displayOpens();
} // namespace dusker::platform
