#pragma once
// Running the message loop while a test waits for timers or asynchronous calls.
#include <functional>

namespace dusker::testsupport
{
// Runs the message loop until the condition holds or the time is up; whether it held.
bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMs = 2000);
} // namespace dusker::testsupport
