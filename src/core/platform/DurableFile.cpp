/*
 * Writes new files, renames them into place and answers whether a folder can be written to and a
 * process runs, once with Windows calls and once with POSIX ones. A NewFile takes writes at given
 * offsets until syncAndClose compares the length and closes it. A rename can then give the file
 * its final name, and syncFolder follows for the folder's own entry.
 */
#include "core/platform/DurableFile.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <cerrno>
 #include <csignal>
 #include <cstdio>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace dusker::platform
{
#if JUCE_WINDOWS
NewFile::NewFile (const juce::File& file)
{
    // FileOutputStream would open an existing file and continue at its end, so one that exists is
    // left alone and the object stays closed.
    if (! file.exists())
        stream = std::make_unique<juce::FileOutputStream> (file);
    if (stream != nullptr && ! stream->openedOk())
        stream.reset();
}

NewFile::~NewFile() = default;

bool NewFile::isOpen() const noexcept { return stream != nullptr; }

bool NewFile::writeAt (juce::int64 offset, const void* data, size_t size)
{
    return stream != nullptr && stream->setPosition (offset) && stream->write (data, size) && stream->getStatus().wasOk();
}

bool NewFile::syncAndClose (juce::int64 expectedLength)
{
    if (stream == nullptr)
        return false;
    stream->flush();
    // The file and the status are taken while the stream still exists; the size is read after
    // reset has closed it.
    const auto file = stream->getFile();
    const bool ok = stream->getStatus().wasOk();
    stream.reset();
    return ok && file.getSize() == expectedLength;
}

bool renameOver (const juce::File& from, const juce::File& target)
{
    return MoveFileExW (from.getFullPathName().toWideCharPointer(), target.getFullPathName().toWideCharPointer(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0;
}

bool renameNoReplace (const juce::File& from, const juce::File& target, bool& exists)
{
    exists = false;
    if (MoveFileExW (from.getFullPathName().toWideCharPointer(), target.getFullPathName().toWideCharPointer(),
                     MOVEFILE_WRITE_THROUGH)
        != 0)
        return true;
    // Tells a name that is already taken from every other failure, so the caller can choose
    // another name.
    exists = GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS;
    return false;
}

// Both renames above pass MOVEFILE_WRITE_THROUGH, which returns only once the move is done on the
// disk.
bool syncFolder (const juce::File&) { return true; }

bool canWriteIn (const juce::File& folder) { return folder.hasWriteAccess(); }

int currentProcessId() { return (int) GetCurrentProcessId(); }

bool processRuns (int processId)
{
    auto* process = OpenProcess (SYNCHRONIZE, FALSE, (DWORD) processId);
    // Access denied means that a process with this id exists but may not be opened, so it counts
    // as running.
    if (process == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED;
    // A process handle is signalled when the process ends, so a wait of 0 ms that times out means
    // it still runs.
    const bool running = WaitForSingleObject (process, 0) == WAIT_TIMEOUT;
    CloseHandle (process);
    return running;
}
#else
// O_EXCL makes the open fail when the name exists, even as a symbolic link, so no existing file is
// written to.
NewFile::NewFile (const juce::File& file)
    : fd (::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644))
{
}

NewFile::~NewFile()
{
    if (fd >= 0)
        ::close (fd);
}

bool NewFile::isOpen() const noexcept { return fd >= 0; }

bool NewFile::writeAt (juce::int64 offset, const void* data, size_t size)
{
    auto* bytes = static_cast<const char*> (data);
    while (size > 0 && fd >= 0)
    {
        // pwrite may take only a part: if 60 of 100 bytes at offset 0 are written, the next round
        // writes 40 at offset 60.
        const auto n = ::pwrite (fd, bytes, size, (off_t) offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // a short write is followed by the error that cut it
        bytes += n;
        offset += n;
        size -= (size_t) n;
    }
    return size == 0;
}

bool NewFile::syncAndClose (juce::int64 expectedLength)
{
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat (fd, &info) == 0 && (juce::int64) info.st_size == expectedLength;
    // The call stands before the && so that it runs even when the length was wrong; the same order
    // below makes sure the descriptor is closed.
    ok = ::fsync (fd) == 0 && ok;
    ok = ::close (fd) == 0 && ok;
    // Keeps the destructor from closing the number again, which may belong to another file by
    // then.
    fd = -1;
    return ok;
}

bool renameOver (const juce::File& from, const juce::File& target)
{
    return ::rename (from.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
}

bool renameNoReplace (const juce::File& from, const juce::File& target, bool& exists)
{
    // A second name for the file fails when the target exists; then the first name goes.
    exists = false;
    if (::link (from.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        exists = errno == EEXIST;
        return false;
    }
    ::unlink (from.getFullPathName().toRawUTF8());
    return true;
}

bool syncFolder (const juce::File& folder)
{
    const int dir = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const bool ok = ::fsync (dir) == 0 || errno == EINVAL; // some filesystems cannot sync a folder
    ::close (dir);
    return ok;
}

bool canWriteIn (const juce::File& folder)
{
    // access() answers for the real user and knows a read-only mount even for root.
    return ::access (folder.getFullPathName().toRawUTF8(), W_OK) == 0;
}

int currentProcessId() { return (int) ::getpid(); }

bool processRuns (int processId)
{
    // Signal 0 only checks and sends nothing; EPERM means the process exists but may not be
    // signalled. Ids of 0 and below are ruled out first, because kill takes them for groups of
    // processes.
    return processId > 0 && (::kill ((pid_t) processId, 0) == 0 || errno == EPERM);
}
#endif
} // namespace dusker::platform
