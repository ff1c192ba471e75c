#include "diagnostics/CrashWatch.h"
#include "core/PluginScannerHost.h"
#include "core/SharedInstance.h"
#include "core/StoppableWorker.h"
#include "diagnostics/DiagnosticsLog.h"

namespace dusker::diagnostics
{
namespace
{
constexpr int heartbeatMs = 250;
constexpr int stopWaitMs = 150;

// Wakes once a second and keeps the last heartbeat count it saw; what a stalled count means
// is the crash notes' business.
class HangWatchdog : public juce::Thread
{
public:
    explicit HangWatchdog (const std::atomic<std::uint64_t>& b) : juce::Thread ("Tolva hang watchdog"), beats (b) {}

    void run() override
    {
        while (! threadShouldExit())
        {
            lastSeen = beats.load();
            wait (1000);
        }
    }

private:
    const std::atomic<std::uint64_t>& beats;
    std::uint64_t lastSeen = 0;
};
} // namespace

CrashWatch::CrashWatch()
    : active (! isPluginScannerHost() && DiagnosticsLog::instance().isUsable())
{
    if (! active)
        return;
    startTimer (heartbeatMs);
    watchdog = std::make_unique<HangWatchdog> (beats);
    watchdog->startThread (juce::Thread::Priority::low);
}

CrashWatch::~CrashWatch()
{
    stopTimer();
    stopOrPark (watchdog, stopWaitMs);
}

void CrashWatch::noteTeardown()
{
    teardownNoted = true;
    if (active)
        DiagnosticsLog::instance().sessionTeardown();
}

void CrashWatch::timerCallback()
{
    // Breadcrumbs reach the file about twice a second.
    if (++beats % 2 == 0)
        DiagnosticsLog::instance().drainBreadcrumbs();
}

std::shared_ptr<CrashWatch> CrashWatch::shared() { return SharedInstance<CrashWatch>::get(); }
bool CrashWatch::alive() { return SharedInstance<CrashWatch>::alive(); }
} // namespace dusker::diagnostics
