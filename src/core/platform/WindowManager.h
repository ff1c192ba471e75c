#pragma once
// Whether a window manager runs on the desktop, which decides who draws a window's title bar:
// the system with one, the program itself without (a bare X server has no title bars at all).
namespace dusker::platform
{
// Always true on Windows and macOS. On X11 true when some client of the display redirects the
// root window's children, as every window manager must; false without a display.
bool windowManagerRunning();
} // namespace dusker::platform
