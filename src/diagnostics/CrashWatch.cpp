/*
 * Watches the current run and finds out how earlier runs ended. The constructor reads earlier
 * sessions from the log, opens its own, arms crash notes in the standalone app, and starts a timer
 * and a watchdog thread that share one atomic heartbeat; the destructor stops both and then closes
 * the session. consumeFinding offers an earlier crash once, while recent searches the log again at
 * each call. In the plug-in scanner, or without a usable log, the constructor returns early and
 * none of this is started.
 */
#include "diagnostics/CrashWatch.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/PluginScannerHost.h"
#include "core/ProgramVersion.h"
#include "core/SharedInstance.h"
#include "core/Utf8Check.h"
#include "core/WorkerParking.h"
#include "core/platform/OwnModule.h"
#include "diagnostics/ActivityScope.h"
#include "diagnostics/CrashNotes.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/HangCheck.h"
#include "diagnostics/SystemCalls.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace dusker::diagnostics
{
namespace
{
constexpr int heartbeatMs = 250;
constexpr int stopWaitMs = 150;
constexpr juce::int64 dayMs = 24 * 3600 * 1000LL;
constexpr juce::int64 offerWithinMs = 7 * dayMs;
constexpr juce::int64 notesKeptMs = 30 * dayMs;
constexpr int tailBytes = 61440;
// The log is trimmed as it grows; a larger one is not this program's.
constexpr juce::int64 maxLogBytes = 67108864;

double highResolutionMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

juce::File consentFile()
{
    return dataFile ("crash-reports.txt");
}

void pruneCrashNotes (const juce::File& folder)
{
    const auto cutoff = juce::Time::getCurrentTime() - juce::RelativeTime::milliseconds (notesKeptMs);
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "crash-*.txt"))
        if (f.getLastModificationTime() < cutoff)
            f.deleteFile();
}

CrashWatch::Setup programSetup()
{
    CrashWatch::Setup s;
    s.scanner = isPluginScannerHost();
    s.standalone = hostKindOfBuild() == "Standalone" && juce::JUCEApplicationBase::isStandaloneApp();
    return s;
}
} // namespace

// Wakes twice a second and logs when the heartbeat has stayed away for more than 6 s, and when
// it comes back. Holds the heartbeat itself, so it can outlive the watch when parked.
class CrashWatch::Watchdog : public juce::Thread
{
public:
    Watchdog (std::shared_ptr<std::atomic<double>> b, DiagnosticsLog& l, std::function<double()> c, int w)
        : juce::Thread ("Tolva hang watch"), beat (std::move (b)), log (l), clock (std::move (c)), wakeMs (w)
    {
    }

    ~Watchdog() override { signalThreadShouldExit(); }

    void run() override
    {
        HangCheck check (clock());
        while (! threadShouldExit())
        {
            // The wait ends at its timeout or at the destructor's notify. The second exit test
            // keeps a woken thread from stepping the check and writing to the log after it was
            // asked to stop.
            wait (wakeMs);
            if (threadShouldExit())
                break;
            if (const auto line = check.step (clock(), beat->load(), currentActivity()); line.isNotEmpty())
                log.write (line);
        }
    }

private:
    std::shared_ptr<std::atomic<double>> beat;
    DiagnosticsLog& log;
    std::function<double()> clock;
    int wakeMs;
};

CrashWatch::CrashWatch() : CrashWatch (programSetup()) {}

CrashWatch::CrashWatch (Setup s) : setup (std::move (s)), heartbeat (std::make_shared<std::atomic<double>> (0.0))
{
    ownImages.names = { "Tolva", "Tolva.vst3", "Tolva.exe" };
    ownImages.bundleId = "com.quorrelaudio.tolva";
    if (! setup.clock)
        setup.clock = highResolutionMs;
    if (setup.scanner)
        return;
    log = setup.log != nullptr ? setup.log : &DiagnosticsLog::instance();
    if (! log->isUsable())
        return;
    if (setup.notesFolder == juce::File())
        setup.notesFolder = supportFolder().getChildFile ("Crash notes");

    active = true;
    setParkedExitReporter (noteParkedWorkersAtExit);
    // A renamed plug-in file would not match the fixed names, so the name of the module that holds
    // this code is added.
    if (const auto module = platform::ownModuleFile().getFileName(); module.isNotEmpty() && ! ownImages.names.contains (module))
        ownImages.names.add (module);

    version = programVersionText();
    hostKind = setup.standalone ? juce::String ("Standalone") : hostKindOfBuild();
    if (hostKind == "Standalone")
        hostName = "Tolva";
    else
        hostName = juce::PluginHostType().getHostDescription();
    osName = juce::SystemStats::getOperatingSystemName();
    cpuModel = juce::SystemStats::getCpuModel().trim();

    // Read before sessionOpen writes this run's entry; the other way round, this run could be
    // taken for an earlier one, since readRuns does not skip its own pid.
    earlierRuns = readRuns (false);
    log->sessionOpen ("Tolva " + juce::StringArray { version, hostKind, hostName, osName, cpuModel }.joinIntoString (" | "));
    int unclean = 0;
    for (const auto& run : earlierRuns)
        unclean += run.idle ? 0 : 1;
    if (unclean > 0)
        log->write ("!! " + juce::String (unclean) + " earlier run(s) did not close cleanly");

    if (hostKind == "Standalone" && setup.standalone)
        log->write (armCrashNotes (setup.notesFolder) ? "crash notes on" : "crash notes could not be set up");
    pruneCrashNotes (setup.notesFolder);

    // The heartbeat is created as 0.0, so it is set before the watchdog starts; otherwise the
    // first check could take the gap since 0 for a hang.
    heartbeat->store (setup.clock());
    startTimer (heartbeatMs);
    watchdog = std::make_unique<Watchdog> (heartbeat, *log, setup.clock, setup.watchdogWakeMs);
    watchdog->startThread (juce::Thread::Priority::low);
}

CrashWatch::~CrashWatch()
{
    stopTimer();
    if (watchdog != nullptr)
    {
        watchdog->signalThreadShouldExit();
        watchdog->notify();
        // The notify above cuts the watchdog's sleep short so that it can end within 150 ms. If it
        // does not, or teardownForced rules out waiting, parkWorker gets the thread. It holds its
        // own share of the heartbeat and its own clock, but only a reference to the log, which
        // must therefore outlive it.
        if (teardownForced() || ! watchdog->waitForThreadToExit (stopWaitMs))
            parkWorker (watchdog);
        watchdog.reset();
    }
    if (active)
        log->sessionClose();
}

std::vector<SessionRun> CrashWatch::readRuns (bool includeNoted) const
{
    const auto file = log->file();
    if (! file.existsAsFile())
        return {};
    // The process's own pid is not skipped: a plug-in unloaded and loaded again in the same host
    // leaves an earlier session with this very pid.
    const int self = currentProcessId();
    // Another process still running (a second host) is not an earlier run.
    const auto skip = [self] (int pid) { return pid != self && isProcessAlive (pid); };
    return parseSessionLog (utf8::readTextFile (file, maxLogBytes).value_or (juce::String()), skip, includeNoted);
}

void CrashWatch::noteTeardown()
{
    ++teardowns;
    if (active)
        log->sessionTeardown();
}

void CrashWatch::timerCallback()
{
    // JUCE runs timer callbacks on the message thread, so a blocked message thread stops the beat,
    // and that is what the watchdog notices.
    heartbeat->exchange (setup.clock());
    // Breadcrumbs reach the file about twice a second.
    if (ticks++ % 2 == 1)
        log->drainBreadcrumbs();
}

CrashFinding CrashWatch::buildFinding (const SessionRun& run) const
{
    return findCrashEvidence (run, setup.notesFolder, ownImages, werFolders());
}

std::optional<CrashFinding> CrashWatch::newestQualifying (const std::vector<SessionRun>& runs) const
{
    const auto cutoff = juce::Time::currentTimeMillis() - offerWithinMs;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
    {
        if (run->lastSeen < cutoff)
            continue;
        auto finding = buildFinding (*run);
        // A run that was not idle qualifies even without a crash record. An idle one needs a
        // record with the program's own code on the stack; without it the search goes on to the
        // run before.
        if (! run->idle || (finding.note.found && finding.note.ownOnStack))
            return finding;
    }
    return std::nullopt;
}

std::optional<CrashFinding> CrashWatch::consumeFinding()
{
    if (offerConsumed || ! active)
        return std::nullopt;
    // Set before the search, so a later call returns nothing even when this one finds no crash to
    // offer.
    offerConsumed = true;
    if (earlierRuns.empty())
        return std::nullopt;
    // A returned finding leaves the earlier runs unnoted until noteEarlierRuns is called. With
    // consent withheld, or nothing that qualifies, they are noted at once.
    if (readCrashConsent())
        if (auto finding = newestQualifying (earlierRuns))
            return finding;
    noteEarlierRuns();
    return std::nullopt;
}

void CrashWatch::noteEarlierRuns()
{
    if (! active)
        return;
    for (const auto& run : earlierRuns)
        log->sessionNoted ("pid " + juce::String (run.pid) + " opened " + run.openedText);
    earlierRuns.clear();
}

std::optional<CrashFinding> CrashWatch::recent()
{
    if (! active)
        return std::nullopt;
    // The live session counts too: a report sent after a freeze in it carries that freeze.
    return newestQualifying (readRuns (true));
}

juce::String CrashWatch::logTail()
{
    if (log == nullptr)
        return {};
    log->drainBreadcrumbs();
    juce::FileInputStream in (log->file());
    if (! in.openedOk())
        return {};
    in.setPosition (std::max<juce::int64> (0, in.getTotalLength() - tailBytes));
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, tailBytes);
    // The tail may start inside a character: its continuation bytes go before the check.
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    // A UTF-8 character has at most 4 bytes, so at most 3 continuation bytes can lead the tail. If
    // the cut splits the pair C3 A9, the tail starts with A9; A9 & C0 is 80, so one byte is
    // skipped.
    size_t skip = 0;
    while (skip < 3 && skip < bytes.getSize() && (data[skip] & 0xc0) == 0x80)
        ++skip;
    return utf8::toText (data + skip, bytes.getSize() - skip).value_or (juce::String());
}

std::shared_ptr<CrashWatch> CrashWatch::shared() { return SharedInstance<CrashWatch>::get(); }
bool CrashWatch::alive() { return SharedInstance<CrashWatch>::alive(); }

bool readCrashConsent()
{
    const auto file = consentFile();
    // Asking is the default: a missing, oversized or unreadable file gives true, and the word
    // "never" turns it off. Letter case and the line end that writeCrashConsent adds make no
    // difference.
    if (file == juce::File() || ! file.existsAsFile() || file.getSize() > 64)
        return true;
    return utf8::readTextFile (file, 64).value_or (juce::String()).trim().toLowerCase() != "never";
}

void writeCrashConsent (bool ask)
{
    const auto file = consentFile();
    // Consent is stored as the absence of the file; JUCE's deleteFile also reports success when
    // there is no file to delete.
    const bool kept = file != juce::File() && (ask ? file.deleteFile() : replaceFileText (file, "never\r\n"));
    DiagnosticsLog::instance().write (juce::String (ask ? "crash reports: ask after a crash" : "crash reports: don't ask")
                                      + (kept ? "" : " (not saved)"));
}

void noteParkedWorkersAtExit (bool allEnded, int elapsedMs)
{
    DiagnosticsLog::instance().write ((allEnded ? "exit waited for parked workers, ms " : "exit gave up on parked workers, ms ")
                                      + juce::String (elapsedMs));
}

juce::String hostKindOfBuild()
{
    switch (juce::PluginHostType::getPluginLoadedAs())
    {
        case juce::AudioProcessor::wrapperType_VST3:       return "VST3";
        case juce::AudioProcessor::wrapperType_Standalone: return "Standalone";
        case juce::AudioProcessor::wrapperType_AudioUnit:  return "AU";
        case juce::AudioProcessor::wrapperType_AAX:        return "AAX";
        default:                                           return "Other";
    }
}
} // namespace dusker::diagnostics
