#include "core/platform/ThreadPriority.h"
#include <juce_core/juce_core.h>
#if JUCE_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace dusker::platform
{
void lowerCurrentThreadBelowAudio() noexcept
{
#if JUCE_LINUX
    // On Linux niceness belongs to the thread named by its id.
    setpriority (PRIO_PROCESS, (id_t) syscall (SYS_gettid), 19);
#endif
}
} // namespace dusker::platform
