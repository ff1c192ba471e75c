#pragma once
// Moving a file or folder to the user's trash so that the system's file manager can restore it.
// On Linux this is the freedesktop trash ($XDG_DATA_HOME/Trash with an info record per item,
// which JUCE's own moveToTrash does not write); elsewhere the system's recycle bin.
#include <juce_core/juce_core.h>

namespace dusker::platform
{
// True when the item is now in the trash; false when it is missing or could not be moved.
bool moveToTrash (const juce::File& item);

// The trash folder the items go to on Linux; empty elsewhere or without a data folder.
juce::File trashFolder();
} // namespace dusker::platform
