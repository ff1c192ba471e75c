#pragma once
// A lock shared by every process of this user, tried for at most a given time and left when the
// holder goes out of scope. Its file lies in the user's own folders (beside the file it guards,
// or in the support folder), never in the temporary folder every account shares, where another
// account could hold it.
#include "core/platform/UserFileLock.h"

namespace dusker
{
class HeldProcessLock
{
public:
    // The lock named so in the support folder.
    HeldProcessLock (const juce::String& name, int timeoutMs);
    // The lock carried by the file (its folder is made when missing).
    HeldProcessLock (const juce::File& lockFile, int timeoutMs);

    bool isHeld() const noexcept { return lock.isHeld(); }
    // False when the lock's file could not be made (a folder that cannot be written).
    bool fileOpened() const noexcept { return lock.fileOpened(); }

private:
    platform::UserFileLock lock;
    JUCE_DECLARE_NON_COPYABLE (HeldProcessLock)
};

// The hidden file in the folder that carries the named lock.
juce::File lockFileIn (const juce::File& folder, const juce::String& name);

// The same beside the guarded file.
juce::File lockFileBeside (const juce::File& guarded, const juce::String& name);
} // namespace dusker
