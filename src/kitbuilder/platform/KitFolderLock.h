#pragma once
// The lock that keeps two instances (in one process or two) from writing one kit: a lock
// file in the kit folder held with an exclusive, non-blocking file lock while the kit is open.
#include <juce_core/juce_core.h>

namespace dusker::kit
{
class KitFolderLock
{
public:
    KitFolderLock() = default;
    ~KitFolderLock() { release(); }
    KitFolderLock (KitFolderLock&& other) noexcept { swap (other); }
    KitFolderLock& operator= (KitFolderLock&& other) noexcept
    {
        release();
        swap (other);
        return *this;
    }
    void swap (KitFolderLock& other) noexcept
    {
        std::swap (handle, other.handle);
        std::swap (heldFolder, other.heldFolder);
    }

    // Takes the lock of the folder (creating the folder), giving up any other; true when held.
    // Taking the folder already held is a no-op that succeeds.
    bool acquire (const juce::File& folder);
    void release() noexcept;
    bool isHeld() const noexcept { return handle != invalid; }
    const juce::File& folder() const noexcept { return heldFolder; }

    static constexpr const char* fileName = ".open.lock";

private:
    static constexpr std::intptr_t invalid = -1;
    std::intptr_t handle = invalid;
    juce::File heldFolder;
};
} // namespace dusker::kit
