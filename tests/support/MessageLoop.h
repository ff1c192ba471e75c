#pragma once
// Running the message loop while a test waits for timers or asynchronous calls.
#include <functional>

namespace dusker::testsupport
{
// Runs the message loop until the condition holds or the time is up; whether it held.
bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMs = 2000);
// Runs the message loop for that long as a program's loop runs, asleep until a message comes,
// so that the thread wakes only for what wakes a program.
void runMessageLoopAsleep (int ms);
} // namespace dusker::testsupport
