#pragma once
// The permission bits of a file or folder (0644, 0700 …), or -1 when it cannot be read; -1 on
// Windows, where files have no such bits.
#include <juce_core/juce_core.h>
#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace dusker::testsupport
{
inline int fileMode (const juce::File& item)
{
#if JUCE_WINDOWS
    (void) item;
    return -1;
#else
    struct stat s {};
    return stat (item.getFullPathName().toRawUTF8(), &s) == 0 ? (int) (s.st_mode & 07777) : -1;
#endif
}
} // namespace dusker::testsupport
