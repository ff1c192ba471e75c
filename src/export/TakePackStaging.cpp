#include "export/TakePackStaging.h"

namespace dusker::takepack
{
int sweepStaleStaging (const juce::File& folder)
{
    const auto before = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1.0);
    int deleted = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, ".build-*", juce::File::findDirectories))
        if (! entry.getFile().isSymbolicLink() && entry.getModificationTime() < before && entry.getFile().deleteRecursively())
            ++deleted;
    return deleted;
}
} // namespace dusker::takepack
