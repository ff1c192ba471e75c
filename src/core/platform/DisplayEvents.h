#pragma once
// JUCE reads the X server's events only when its connection has bytes waiting; events that some
// other Xlib call has already taken off the connection stay in Xlib's queue until the next one
// arrives, and a close request or a ping of the window manager can wait there indefinitely
// (the manager then takes the program for hung). Called a few times a second, this sends the
// window a message of no meaning whenever events wait, and its arrival makes JUCE read them all.
namespace dusker::platform
{
// nativeWindow: the window's native handle (ComponentPeer::getNativeHandle). Nothing happens
// on other systems.
void wakeQueuedDisplayEvents (void* nativeWindow);
} // namespace dusker::platform
