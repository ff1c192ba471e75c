#pragma once
// Files only their user may read: the support folder holds the log, crash notes and the device
// id. On Linux and macOS a file becomes 0600 and a folder 0700; on Windows the per-user data
// folder is already the user's alone, so nothing changes there.
#include <juce_core/juce_core.h>

namespace dusker::platform
{
// The mode a fresh private file is created with (for open (2) where no File is at hand).
constexpr int privateFileMode = 0600;

// True when the file or folder is now for its owner alone (always on Windows); false when it is
// missing or its mode could not be set.
bool keepPrivate (const juce::File& item);
} // namespace dusker::platform
