#pragma once
// A file's modification time to the resolution the file system keeps. JUCE gives whole seconds
// on Linux, so two writes within one second would look unchanged to a cache keyed on the time.
#include <juce_core/juce_core.h>

namespace dusker::platform
{
// Nanoseconds since 1970; 0 when the file is missing.
juce::int64 modificationTimeNanos (const juce::File& file);
} // namespace dusker::platform
