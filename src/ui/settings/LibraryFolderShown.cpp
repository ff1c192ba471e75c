/*
 * Adds up the bytes of the sync's records, counting a negative size as zero, and passes the
 * folder's path, that total and the volume's free space to the settings.
 */
#include "ui/settings/LibraryFolderShown.h"

namespace dusker
{
void showLibraryFolder (SettingsOverlay& settings, const LibrarySync& sync)
{
    const auto folder = sync.installDirectory();
    juce::int64 synced = 0;
    for (const auto& record : sync.records())
        synced += juce::jmax ((juce::int64) 0, record.bytes);
    settings.setLibraryFolder (folder.getFullPathName(), synced, folder.getBytesFreeOnVolume());
}
} // namespace dusker
