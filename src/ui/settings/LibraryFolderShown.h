#pragma once
// The Files page's library folder as the sync has it now: its place, the bytes synced there and
// the room left, for the settings when they open and after the folder moved.
#include "online/LibrarySync.h"
#include "ui/settings/SettingsOverlay.h"

namespace dusker
{
void showLibraryFolder (SettingsOverlay& settings, const LibrarySync& sync);
} // namespace dusker
