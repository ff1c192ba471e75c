#pragma once
// The process-wide crash watch: a heartbeat on the message thread that also brings the
// breadcrumbs into the diagnostics log, and a hang watchdog thread that sees whether the
// heartbeat keeps coming. Shared by every processor of the process.
#include <juce_events/juce_events.h>
#include <atomic>
#include <memory>

namespace dusker::diagnostics
{
class CrashWatch : private juce::Timer
{
public:
    CrashWatch();
    ~CrashWatch() override;

    // The process's watch, made when none is alive.
    static std::shared_ptr<CrashWatch> shared();
    static bool alive();

    // False in a plug-in scanner and without a usable diagnostics log: then there is no
    // heartbeat, no watchdog and nothing is logged.
    bool isActive() const noexcept { return active; }

    // Called by the last processor of the process before its teardown: the pending breadcrumbs
    // and "SESSION TEARDOWN" go to the log.
    void noteTeardown();
    bool hasNotedTeardown() const noexcept { return teardownNoted; }

    // Heartbeats seen on the message thread so far.
    std::uint64_t heartbeats() const noexcept { return beats.load(); }

private:
    void timerCallback() override;

    bool active = false;
    std::atomic<std::uint64_t> beats { 0 };
    std::atomic<bool> teardownNoted { false };
    std::unique_ptr<juce::Thread> watchdog;
};
} // namespace dusker::diagnostics
