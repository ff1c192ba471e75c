#pragma once
// Guards for file paths that arrive from outside (saved sessions, kit files, take packs):
// such a path may only name an ordinary sound or picture file, never a device, a network
// share or a system folder.
#include <juce_core/juce_core.h>

namespace dusker
{
// False for device paths ("/dev/", "\\.\" and "//./" at the start); true otherwise.
bool isPlainFilePath (const juce::String& path);

// The full check for a path read from outside: an absolute path by the platform's rule that
// is no device path, no network or "\\?\" form and no "//" path, that does not lie, once made
// canonical (links followed), under /dev, /proc or /sys, and that, when it exists, is a
// regular file. A missing file is accepted, so a session keeps its reference to a sound that
// is only absent on this machine.
bool isSafeOutsidePath (const juce::String& path);
} // namespace dusker
