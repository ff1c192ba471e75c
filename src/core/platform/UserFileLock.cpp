/*
 * Holds one exclusive lock from construction to destruction: a named mutex on Windows, a flock on
 * an open file elsewhere. Callers ask isHeld afterwards, since a failed or timed-out attempt
 * throws nothing.
 */
#include "core/platform/UserFileLock.h"

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/file.h>
 #include <unistd.h>
#endif

namespace dusker::platform
{
UserFileLock::UserFileLock (const juce::File& lockFile, int timeoutMs)
{
#if JUCE_WINDOWS
    // A named mutex lives in the user's own session namespace.
    lock = std::make_unique<juce::InterProcessLock> (lockFile.getFileName());
    held = lock->enter (timeoutMs);
    opened = true;
#else
    fd = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    opened = true;
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    for (;;)
    {
        if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
        {
            held = true;
            return;
        }
        // The clock is checked after an attempt, so a timeout of 0 or less still tries once.
        if (juce::Time::getMillisecondCounter() >= end)
            return;
        juce::Thread::sleep (2);
    }
#endif
}

UserFileLock::~UserFileLock()
{
#if JUCE_WINDOWS
    if (held)
        lock->exit();
#else
    // Tests fd, not held: after a timeout the file is open though unlocked.
    if (fd >= 0)
        ::close (fd); // closing the descriptor releases the flock
#endif
}
} // namespace dusker::platform
