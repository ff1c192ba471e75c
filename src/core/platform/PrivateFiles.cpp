/*
 * Sets owner-only modes with chmod, a folder keeping the execute bit needed to enter it; Windows
 * only checks existence.
 */
#include "core/platform/PrivateFiles.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace dusker::platform
{
bool keepPrivate (const juce::File& item)
{
#if JUCE_WINDOWS
    return item.exists();
#else
    const auto mode = item.isDirectory() ? 0700 : privateFileMode;
    return item.exists() && chmod (item.getFullPathName().toRawUTF8(), (mode_t) mode) == 0;
#endif
}
} // namespace dusker::platform
