#include "diagnostics/CrashNotes.h"
#include <juce_core/juce_core.h>
#include <atomic>

namespace dusker::diagnostics
{
namespace
{
// Plain static storage: the crash handler reads it in a failing process.
std::atomic<bool> armed { false };
std::atomic<juce::Thread::ThreadID> audioThread { nullptr };
} // namespace

void noteAudioThread() noexcept
{
    if (armed.load (std::memory_order_acquire))
        audioThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
}
} // namespace dusker::diagnostics
