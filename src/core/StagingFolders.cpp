#include "core/StagingFolders.h"
#include "core/platform/DurableFile.h"

namespace dusker
{
namespace
{
// The process named after the id's dot; 0 for a name of an older version.
int writerOf (const juce::String& name)
{
    const auto process = name.fromLastOccurrenceOf (".", false, false);
    return name.indexOfChar (1, '.') > 0 && process.isNotEmpty() && process.containsOnly ("0123456789") ? process.getIntValue() : 0;
}

bool isStale (const juce::String& name, juce::Time modified)
{
    const auto now = juce::Time::getCurrentTime();
    // A process id may be used again: a day-old folder is stale whoever holds the id now.
    if (const auto writer = writerOf (name); writer > 0)
        return (writer != platform::currentProcessId() && ! platform::processRuns (writer))
            || modified < now - juce::RelativeTime::days (1);
    return modified < now - juce::RelativeTime::hours (1);
}
} // namespace

juce::String stagingFolderName (const juce::String& prefix)
{
    return prefix + juce::Uuid().toString() + "." + juce::String (platform::currentProcessId());
}

int sweepStaleStagingFolders (const juce::File& folder, const juce::String& prefix)
{
    int deleted = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, prefix + "*", juce::File::findDirectories))
        if (! entry.getFile().isSymbolicLink() && isStale (entry.getFile().getFileName(), entry.getModificationTime())
            && entry.getFile().deleteRecursively())
            ++deleted;
    return deleted;
}
} // namespace dusker
