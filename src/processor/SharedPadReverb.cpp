/*
 * Passes a set of settings between two threads without a lock: store holds the version odd while
 * it writes the fields, and takeChanged keeps its copy only when the version was even before the
 * reads and the same after them.
 */
#include "processor/SharedPadReverb.h"

namespace dusker
{
void SharedPadReverb::store (const PadReverbSettings& s) noexcept
{
    // An odd version marks a write in progress.
    const auto v = version.load (std::memory_order_relaxed);
    version.store (v + 1, std::memory_order_relaxed);
    // Orders the odd version ahead of the fields, so a reader that sees a new field also sees the
    // version move.
    std::atomic_thread_fence (std::memory_order_release);
    size.store (s.size, std::memory_order_relaxed);
    damp.store (s.damp, std::memory_order_relaxed);
    preDelay.store (s.preDelay, std::memory_order_relaxed);
    width.store (s.width, std::memory_order_relaxed);
    sync.store (s.sync, std::memory_order_relaxed);
    division.store (s.division, std::memory_order_relaxed);
    version.store (v + 2, std::memory_order_release);
}

bool SharedPadReverb::takeChanged (PadReverbSettings& s) noexcept
{
    const auto before = version.load (std::memory_order_acquire);
    // noneTaken is odd and so never equals an even version, which lets even the initial settings
    // at version 0 be taken once.
    if ((before & 1u) != 0 || before == taken)
        return false;
    PadReverbSettings read;
    read.size = size.load (std::memory_order_relaxed);
    read.damp = damp.load (std::memory_order_relaxed);
    read.preDelay = preDelay.load (std::memory_order_relaxed);
    read.width = width.load (std::memory_order_relaxed);
    read.sync = sync.load (std::memory_order_relaxed);
    read.division = division.load (std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_acquire);
    if (version.load (std::memory_order_relaxed) != before)
        return false; // written meanwhile: the next block takes it
    taken = before;
    s = read;
    return true;
}
} // namespace dusker
