/*
 * Collects plain function pointers in a single Reaper, built by the first registration and
 * published through an atomic pointer. registerClear() reads that pointer without a lock and takes
 * creationLock only when it finds none. JUCE deletes the Reaper at shutdown, and its destructor
 * runs the callbacks in the order they were added.
 */
#include "ui/toolkit/ProcessCaches.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <vector>

namespace dusker::processcaches
{
namespace detail
{
class Reaper;
std::atomic<Reaper*> reaper { nullptr };
juce::CriticalSection creationLock;
bool creating = false;

class Reaper final : public juce::DeletedAtShutdown
{
public:
    ~Reaper() override
    {
        // The list is swapped out so that the callbacks run without the lock held.
        std::vector<ClearCallback> taken;
        {
            const juce::ScopedLock sl (lock);
            taken.swap (callbacks);
        }
        for (auto* cb : taken)
            cb();
        // The pointer is cleared only if it still names this reaper, so a newer one would stay
        // published.
        Reaper* self = this;
        reaper.compare_exchange_strong (self, nullptr);
    }

    void add (ClearCallback cb)
    {
        const juce::ScopedLock sl (lock);
        if (std::find (callbacks.begin(), callbacks.end(), cb) == callbacks.end())
            callbacks.push_back (cb);
    }

    int size() const
    {
        const juce::ScopedLock sl (lock);
        return (int) callbacks.size();
    }

private:
    juce::CriticalSection lock;
    std::vector<ClearCallback> callbacks;
};
} // namespace detail

void registerClear (ClearCallback callback)
{
    if (callback == nullptr)
        return;
    auto* r = detail::reaper.load (std::memory_order_acquire);
    if (r == nullptr)
    {
        const juce::ScopedLock sl (detail::creationLock);
        // Looked up again under the lock, since another thread may have built the reaper in the
        // meantime.
        r = detail::reaper.load (std::memory_order_acquire);
        if (r == nullptr)
        {
            // A registration made while the reaper is being built is dropped.
            if (detail::creating)
                return;
            // The lock is re-entrant, so it cannot stop a nested call on the same thread; this
            // flag does.
            detail::creating = true;
            r = new detail::Reaper();
            detail::reaper.exchange (r, std::memory_order_acq_rel);
            detail::creating = false;
        }
    }
    r->add (callback);
}

int registeredCount()
{
    const juce::ScopedLock sl (detail::creationLock);
    auto* r = detail::reaper.load (std::memory_order_acquire);
    return r != nullptr ? r->size() : 0;
}
} // namespace dusker::processcaches
