#pragma once
// Running the message loop in a test until a condition holds, for async calls and timers.
#include <functional>

namespace dusker::testsupport
{
// Dispatches messages until condition() is true; false when timeoutMs passed first.
bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMs = 2000);
} // namespace dusker::testsupport
