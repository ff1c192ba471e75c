#include "core/platform/FileTimes.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace dusker::platform
{
juce::int64 modificationTimeNanos (const juce::File& file)
{
#if JUCE_WINDOWS
    // The system keeps 100 ns steps and JUCE reads them to the millisecond.
    return file.exists() ? file.getLastModificationTime().toMilliseconds() * 1000000 : 0;
#else
    struct stat info {};
    if (stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return 0;
 #if JUCE_MAC || JUCE_IOS
    const auto& t = info.st_mtimespec;
 #else
    const auto& t = info.st_mtim;
 #endif
    return (juce::int64) t.tv_sec * 1000000000 + (juce::int64) t.tv_nsec;
#endif
}
} // namespace dusker::platform
