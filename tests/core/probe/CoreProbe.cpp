// A small program that the core tests run as a child process, for what only shows in a process
// of its own: what happens at exit, values read once per process, and running as a plain user.
// It prints what it saw on standard output, and "probe ended" when it ended normally.
#include "core/DataFolders.h"
#include "core/WorkerParking.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#if ! JUCE_WINDOWS
 #include <unistd.h>
#endif

namespace
{
class SleepingThread : public juce::Thread
{
public:
    explicit SleepingThread (int milliseconds) : juce::Thread ("probe sleeper"), milliseconds_ (milliseconds) {}
    void run() override { juce::Thread::sleep (milliseconds_); }

private:
    int milliseconds_;
};

// Blocks the way a stuck network call does: it never looks at threadShouldExit.
class StuckThread : public juce::Thread
{
public:
    StuckThread() : juce::Thread ("probe stuck") {}
    void run() override
    {
        for (;;)
            juce::Thread::sleep (10);
    }
};

std::atomic<int> reports { 0 };

void park (std::unique_ptr<juce::Thread> thread, bool start)
{
    if (start)
        thread->startThread();
    dusker::parkWorker (thread);
}

void actAsStandalone()
{
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
}

void printReport (bool allEnded, int elapsedMilliseconds)
{
    ++reports;
    std::printf ("report %d %d\n", allEnded ? 1 : 0, elapsedMilliseconds);
    std::fflush (stdout);
}

// Each exit run that reports parks a short-lived thread, so the next registered run has one to
// wait for and reports too: the number of reports is then the number of registered runs.
void reportAndParkAnother (bool allEnded, int elapsedMilliseconds)
{
    printReport (allEnded, elapsedMilliseconds);
    park (std::make_unique<SleepingThread> (20), true);
}

void printReportCount()
{
    // The last report parks one more thread; it must end before the static destructors run.
    dusker::awaitParkedWorkers (5000);
    std::printf ("reports %d\n", reports.load());
    std::fflush (stdout);
}

int parkRegistrations (bool standalone)
{
    if (standalone)
        actAsStandalone();
    // JUCE makes its thread bookkeeping on first use and destroys it at exit; made now, it
    // outlives the exit runs below, which start threads.
    juce::Thread::getCurrentThread();
    std::atexit (printReportCount); // registered first, so it runs after every exit wait
    dusker::setParkedExitReporter (reportAndParkAnother);
    for (int i = 0; i < 9; ++i)
        park (std::make_unique<SleepingThread> (300), true);
    return 0;
}

int parkExitEnds()
{
    actAsStandalone();
    dusker::setParkedExitReporter (printReport);
    park (std::make_unique<SleepingThread> (0), false);
    park (std::make_unique<SleepingThread> (100), true);
    return 0;
}

int parkExitNever()
{
    actAsStandalone();
    dusker::setParkedExitReporter (printReport);
    park (std::make_unique<StuckThread>(), true);
    park (std::make_unique<StuckThread>(), true);
    return 0;
}

int teardownForced()
{
    std::printf ("forced %d\n", dusker::teardownForced() ? 1 : 0);
    return 0;
}

// As root every folder can be written; a plain user meets the permissions.
int supportFolderAsUser()
{
#if ! JUCE_WINDOWS
    if (geteuid() == 0 && (setgid (65534) != 0 || setuid (65534) != 0))
    {
        std::printf ("cannot drop privileges\n");
        return 2;
    }
#endif
    const auto message = dusker::ensureWritableFolder (dusker::defaultSupportFolder());
    std::printf ("ensure '%s'\nfolder %s\n", message.toRawUTF8(),
                 dusker::supportFolder().getFullPathName().toRawUTF8());
    return 0;
}
} // namespace

// The last words of a probe that ended normally; a crash at exit loses them. Registered first,
// this runs after every other exit handler and static destructor.
void printEnded()
{
    std::printf ("probe ended\n");
    std::fflush (stdout);
}

int main (int argc, char** argv)
{
    std::atexit (printEnded);
    const auto command = juce::String (argc > 1 ? argv[1] : "");
    if (command == "park-registrations")
        return parkRegistrations (argc > 2 && std::strcmp (argv[2], "standalone") == 0);
    if (command == "park-exit-ends")
        return parkExitEnds();
    if (command == "park-exit-never")
        return parkExitNever();
    if (command == "teardown-forced")
        return teardownForced();
    if (command == "support-folder-as-user")
        return supportFolderAsUser();
    std::fprintf (stderr, "unknown command\n");
    return 1;
}
