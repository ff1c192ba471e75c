#pragma once
// The signals by which a desktop, a terminal or a session manager asks a program to end
// (SIGTERM, SIGINT and SIGHUP on Linux), turned into a call on the message thread, so that the
// program saves and closes as it does when its window is closed.
#include <functional>

namespace dusker::platform
{
// From now on the first of these signals calls onQuit on the message thread (a later call
// replaces it); a second one of the same kind ends the process at once, so a close that hangs
// can still be ended. False when the handlers could not be installed, and on other systems.
bool catchQuitSignals (std::function<void()> onQuit);
} // namespace dusker::platform
