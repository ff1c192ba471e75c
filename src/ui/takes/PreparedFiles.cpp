/*
 * Deletes each staged file, then its own folder once nothing visible is left there.
 */
#include "ui/takes/PreparedFiles.h"

namespace dusker::exportsave
{
void removePrepared (const juce::Array<juce::File>& files, const juce::File& stagingFolder)
{
    for (const auto& file : files)
    {
        if (! file.isAChildOf (stagingFolder))
            continue;
        file.deleteFile();
        const auto parent = file.getParentDirectory();
        // The staging folder itself stays. Hidden leftovers don't count, hence the recursive
        // delete.
        if (parent != stagingFolder && parent.isAChildOf (stagingFolder)
            && parent.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*") == 0)
            parent.deleteRecursively();
    }
}
} // namespace dusker::exportsave
