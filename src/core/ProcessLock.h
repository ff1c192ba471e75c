#pragma once
// A named lock shared by every process on the machine, tried for at most a given time and left
// when the holder goes out of scope.
#include <juce_core/juce_core.h>

namespace dusker
{
class HeldProcessLock
{
public:
    HeldProcessLock (const juce::String& name, int timeoutMs) : lock (name), held (lock.enter (timeoutMs)) {}
    ~HeldProcessLock()
    {
        if (held)
            lock.exit();
    }
    bool isHeld() const noexcept { return held; }

private:
    juce::InterProcessLock lock;
    const bool held;
    JUCE_DECLARE_NON_COPYABLE (HeldProcessLock)
};
} // namespace dusker
