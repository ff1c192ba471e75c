/*
 * Gives the diagnostics a process id, a test whether a process still runs and an append to a
 * shared file, once with Windows calls and once with POSIX ones, of which a build compiles one
 * set. No state is kept between calls: an append opens the file, writes and closes it.
 */
#include "diagnostics/SystemCalls.h"
#include "core/platform/PrivateFiles.h"

#include <algorithm>

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <cerrno>
 #include <fcntl.h>
 #include <signal.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace dusker::diagnostics
{
#if JUCE_WINDOWS
int currentProcessId() noexcept
{
    return (int) GetCurrentProcessId();
}

bool isProcessAlive (int pid) noexcept
{
    if (pid <= 0)
        return false;
    const auto process = OpenProcess (SYNCHRONIZE, FALSE, (DWORD) pid);
    if (process == nullptr)
        return false;
    // A process that has ended can still be opened while a handle to it remains. Its handle is
    // signalled once it ends, so a wait of 0 ms that times out means it runs.
    const bool running = WaitForSingleObject (process, 0) == WAIT_TIMEOUT;
    CloseHandle (process);
    return running;
}

bool appendToFile (const juce::File& file, const char* data, size_t size)
{
    // Append-only access makes every WriteFile land at the current end of the file.
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), FILE_APPEND_DATA,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    while (ok && size > 0)
    {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so a piece is at most 1 GiB.
        const auto chunk = (DWORD) std::min<size_t> (size, 1u << 30);
        ok = WriteFile (handle, data, chunk, &written, nullptr) != 0 && written > 0;
        data += written;
        size -= written;
    }
    CloseHandle (handle);
    return ok;
}
#else
int currentProcessId() noexcept
{
    return (int) getpid();
}

// Signal 0 tests for the process without sending anything. The pid is checked first because kill
// reads 0 and negative values as groups of processes.
bool isProcessAlive (int pid) noexcept
{
    // EPERM: it runs, under another user.
    return pid > 0 && (kill ((pid_t) pid, 0) == 0 || errno == EPERM);
}

bool appendToFile (const juce::File& file, const char* data, size_t size)
{
    const int fd = open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, platform::privateFileMode);
    if (fd < 0)
        return false;
    // A log an older version made for everyone to read becomes the user's alone too.
    fchmod (fd, platform::privateFileMode);
    bool ok = true;
    while (ok && size > 0)
    {
        const auto written = write (fd, data, size);
        // A signal came before any byte was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        if (ok)
        {
            data += written;
            size -= (size_t) written;
        }
    }
    close (fd);
    return ok;
}
#endif
} // namespace dusker::diagnostics
