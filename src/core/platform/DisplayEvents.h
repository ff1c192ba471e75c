#pragma once
// JUCE reads the X server's events only when its message loop finds the connection readable
// between messages. Events that another Xlib call has already taken off the connection stay in
// Xlib's queue until more bytes arrive, and while painting takes longer than a frame the loop
// runs one message after another and never looks at the connection: a close request, a window
// manager's resize or its ping can wait for many seconds (the manager then takes the program
// for hung). Called a few times a second, this hands every waiting event to JUCE's reader.
namespace dusker::platform
{
// Nothing happens on other systems.
void readWaitingDisplayEvents();
} // namespace dusker::platform
