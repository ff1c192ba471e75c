/*
 * Holds either a result or unread bytes, never both: publish and open each clear the other, and
 * current turns bytes into a result under the lock, so simultaneous callers restore it once.
 */
#include "processor/KeptAutoMix.h"

namespace dusker
{
void KeptAutoMix::publish (std::shared_ptr<const automix::Result> r)
{
    const juce::ScopedLock hold (lock);
    result = std::move (r);
    waiting.reset();
}

void KeptAutoMix::open (const juce::MemoryBlock& analysis)
{
    const juce::ScopedLock hold (lock);
    result = nullptr;
    waiting = analysis;
}

std::shared_ptr<const automix::Result> KeptAutoMix::current() const
{
    const juce::ScopedLock hold (lock);
    if (waiting.getSize() > 0)
    {
        result = automix::restoreResult (waiting);
        // Dropped even when restoring gave nothing, so unreadable bytes are not tried again.
        waiting.reset();
    }
    return result;
}

juce::var KeptAutoMix::savedForm() const
{
    const juce::ScopedLock hold (lock);
    if (waiting.getSize() > 0)
        return juce::var (waiting);
    if (result != nullptr && result->analysis.getSize() > 0)
        return juce::var (result->analysis);
    return {};
}
} // namespace dusker
