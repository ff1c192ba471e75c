/*
 * Places the default library folder beside the sync's records file.
 */
#include "online/LibraryFolders.h"

namespace dusker
{
juce::File defaultLibraryFolder (const LibrarySync& sync)
{
    return sync.recordsFile().getParentDirectory().getChildFile ("Library");
}
} // namespace dusker
