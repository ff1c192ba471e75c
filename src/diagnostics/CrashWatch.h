#pragma once
// The process-wide crash watch: a heartbeat on the message thread and a hang watchdog thread
// that sees whether the heartbeat keeps coming. Shared by every processor of the process.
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

    // Called by the last processor of the process before its teardown.
    void noteTeardown() noexcept { teardownNoted = true; }
    bool hasNotedTeardown() const noexcept { return teardownNoted; }

    // Heartbeats seen on the message thread so far.
    std::uint64_t heartbeats() const noexcept { return beats.load(); }

private:
    void timerCallback() override { ++beats; }

    std::atomic<std::uint64_t> beats { 0 };
    std::atomic<bool> teardownNoted { false };
    std::unique_ptr<juce::Thread> watchdog;
};
} // namespace dusker::diagnostics
