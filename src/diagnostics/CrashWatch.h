#pragma once
// The process-wide crash watch, shared by every processor of the process. At start it reads the
// diagnostics log back for earlier runs that did not end cleanly, opens this run's session, arms
// crash notes in the standalone program and prunes old ones; while it lives, a 4 Hz heartbeat on
// the message thread brings the breadcrumbs into the log and a watchdog thread logs hangs of the
// message thread. It answers the crash offer and the report forms with what it found.
#include "diagnostics/CrashRecords.h"
#include "diagnostics/SessionLog.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace dusker::diagnostics
{
class DiagnosticsLog;

class CrashWatch : private juce::Timer
{
public:
    // Where the watch works; the program's watch takes the process's log and folders, tests
    // give their own.
    struct Setup
    {
        DiagnosticsLog* log = nullptr; // null: the process's log
        juce::File notesFolder;        // "Crash notes" in the support folder
        bool scanner = false;          // a plug-in scanner: the watch stays inactive
        bool standalone = false;       // the standalone program: crash notes are armed
        std::function<double()> clock; // ms of the high-resolution counter
        int watchdogWakeMs = 500;
    };

    CrashWatch();
    explicit CrashWatch (Setup setup);
    ~CrashWatch() override;

    // The process's watch, made when none is alive.
    static std::shared_ptr<CrashWatch> shared();
    static bool alive();

    // False in a plug-in scanner and without a usable diagnostics log: then there is no
    // heartbeat, no watchdog and nothing is logged.
    bool isActive() const noexcept { return active; }

    // Called by every processor's destructor: the pending breadcrumbs and "SESSION TEARDOWN".
    void noteTeardown();
    int teardownsNoted() const noexcept { return teardowns; }

    // The earlier crash or hang to offer, at most once per watch.
    std::optional<CrashFinding> consumeFinding();
    // Marks every earlier run as dealt with ("SESSION NOTED").
    void noteEarlierRuns();
    // The most recent crash or hang of an earlier run within 7 days, offered before or not.
    std::optional<CrashFinding> recent();
    // The breadcrumbs drained, then the last 61440 bytes of the log.
    juce::String logTail();
    CrashFinding buildFinding (const SessionRun& run) const;

    const std::vector<SessionRun>& earlier() const noexcept { return earlierRuns; }
    // The running process's host texts: version, host kind, host name, system, processor.
    juce::StringArray hostInformation() const { return { version, hostKind, hostName, osName, cpuModel }; }
    const OwnImages& images() const noexcept { return ownImages; }

    std::uint32_t heartbeats() const noexcept { return (std::uint32_t) ticks; }

    class Watchdog;

private:
    void timerCallback() override;
    std::vector<SessionRun> readRuns (bool includeNoted) const;
    std::optional<CrashFinding> newestQualifying (const std::vector<SessionRun>& runs) const;

    Setup setup;
    DiagnosticsLog* log = nullptr;
    bool active = false;
    bool offerConsumed = false;
    int ticks = 0;
    int teardowns = 0;
    std::vector<SessionRun> earlierRuns;
    OwnImages ownImages;
    juce::String version, hostKind, hostName, osName, cpuModel;
    std::shared_ptr<std::atomic<double>> heartbeat;
    std::unique_ptr<juce::Thread> watchdog;
};

// The crash-report consent: true when the program asks after a crash (the default).
bool readCrashConsent();
void writeCrashConsent (bool ask);

// The exit logger of the worker parking.
void noteParkedWorkersAtExit (bool allEnded, int elapsedMs);

// The host kind of this build: "VST3", "Standalone", "AU", "AAX" or "Other".
juce::String hostKindOfBuild();
} // namespace dusker::diagnostics
