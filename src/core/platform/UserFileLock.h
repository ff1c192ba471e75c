#pragma once
// A cross-process lock kept as a file in one of the user's own folders rather than in a temp
// folder every user shares, so another account can neither hold it nor plant a link in its place.
// On Linux the file is opened without following links, readable by the user alone, and locked
// with flock, which also keeps two instances inside one process apart.
#include <juce_core/juce_core.h>

namespace dusker::platform
{
class UserFileLock
{
public:
    // Tries for at most timeoutMs to take the lock named by the file (created when missing).
    UserFileLock (const juce::File& lockFile, int timeoutMs);
    ~UserFileLock();

    bool isHeld() const noexcept { return held; }
    // False when the lock file could not even be opened (a folder that cannot be written), as
    // opposed to another holder keeping it.
    bool fileOpened() const noexcept { return opened; }

private:
#if JUCE_WINDOWS
    std::unique_ptr<juce::InterProcessLock> lock;
#else
    int fd = -1;
#endif
    bool held = false, opened = false;
    JUCE_DECLARE_NON_COPYABLE (UserFileLock)
};
} // namespace dusker::platform
