#include "diagnostics/ActivityScope.h"
#include <atomic>

namespace dusker::diagnostics
{
namespace
{
// Read from the watchdog thread and from a crash handler, so only ever a plain atomic pointer.
std::atomic<const char*> activity { nullptr };
} // namespace

const char* currentActivity() noexcept
{
    return activity.load (std::memory_order_acquire);
}

ActivityScope::ActivityScope (const char* label) noexcept
    : previous (activity.exchange (label, std::memory_order_acq_rel))
{
}

ActivityScope::~ActivityScope()
{
    activity.store (previous, std::memory_order_release);
}
} // namespace dusker::diagnostics
