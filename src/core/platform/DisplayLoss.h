#pragma once
// When the connection to the display ends (the X server stops, or a desktop cuts the program
// off with xkill), Xlib ends the process on the spot, inside whatever call noticed it. With
// this, the process closes in order instead, as JUCE's own handler of that error already asks.
namespace dusker::platform
{
// Call once the program's display is open; false when this system's Xlib cannot do it (and
// on other systems, where there is nothing to do).
bool closeInOrderWhenDisplayLost();
} // namespace dusker::platform
