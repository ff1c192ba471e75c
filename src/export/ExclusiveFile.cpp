#include "export/ExclusiveFile.h"
#include <cerrno>
#include <cstdio>

namespace dusker
{
ExclusiveWrite writeNewFile (const juce::File& file, const void* data, size_t size)
{
    // "x": the open fails when the file exists (C11, and the Windows runtime's _wfopen).
#if JUCE_WINDOWS
    FILE* out = _wfopen (file.getFullPathName().toWideCharPointer(), L"wbx");
#else
    FILE* out = std::fopen (file.getFullPathName().toRawUTF8(), "wbx");
#endif
    if (out == nullptr)
        return errno == EEXIST ? ExclusiveWrite::exists : ExclusiveWrite::failed;
    const bool complete = std::fwrite (data, 1, size, out) == size;
    const bool closed = std::fclose (out) == 0;
    if (complete && closed)
        return ExclusiveWrite::written;
    file.deleteFile();
    return ExclusiveWrite::failed;
}
} // namespace dusker
