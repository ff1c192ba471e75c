#include "kitbuilder/platform/KitFolderLock.h"
#include "core/FileReplace.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <fcntl.h>
 #include <sys/file.h>
 #include <unistd.h>
#endif

namespace dusker::kit
{
bool KitFolderLock::acquire (const juce::File& folder)
{
    if (isHeld() && folder == heldFolder)
        return true;
    release();
    if (! makeFolder (folder))
        return false;
    const auto path = folder.getChildFile (fileName).getFullPathName();
#if JUCE_WINDOWS
    // No sharing: a second open of the file fails while this handle lives.
    auto h = CreateFileW (path.toWideCharPointer(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    handle = (std::intptr_t) h;
#else
    // flock belongs to the open file description, so two instances in one process exclude
    // each other as well as two processes do.
    const int fd = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    if (::flock (fd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close (fd);
        return false;
    }
    handle = fd;
#endif
    heldFolder = folder;
    return true;
}

void KitFolderLock::release() noexcept
{
    if (! isHeld())
        return;
#if JUCE_WINDOWS
    CloseHandle ((HANDLE) handle);
#else
    ::close ((int) handle);
#endif
    handle = invalid;
    heldFolder = juce::File();
}
} // namespace dusker::kit
