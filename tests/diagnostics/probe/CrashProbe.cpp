// A child program of the diagnostics tests that crashes on purpose: it opens a session in the
// given log the way the standalone program does, arms crash notes in the given folder, names what
// it is doing and then fails in the way asked for.
// Arguments: the log file, the notes folder, and "null", "abort", "overflow" or "throw".
// Prints its process id first.
#include "diagnostics/ActivityScope.h"
#include "diagnostics/CrashNotes.h"
#include "diagnostics/CrashWatch.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/SystemCalls.h"
#include <juce_events/juce_events.h>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace
{
// Deeper than any stack; volatile so the compiler keeps every frame.
int recurse (int depth)
{
    if (depth > 1 << 30)
        return 0;
    volatile char frame[4096];
    frame[depth % sizeof (frame)] = (char) depth;
    return recurse (depth + 1) + frame[0];
}
// A real write through a null pointer, not the sanitizers' report of one.
__attribute__ ((no_sanitize ("undefined", "address"))) void writeThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}
} // namespace

int main (int argc, char** argv)
{
    using namespace dusker::diagnostics;
    if (argc < 4)
        return 2;
    std::printf ("%d\n", currentProcessId());
    std::fflush (stdout);

    const juce::ScopedJuceInitialiser_GUI juce;
    DiagnosticsLog log { juce::File (juce::String::fromUTF8 (argv[1])) };
    CrashWatch::Setup setup;
    setup.log = &log;
    setup.notesFolder = juce::File (juce::String::fromUTF8 (argv[2]));
    setup.standalone = true;
    CrashWatch watch (setup);
    if (! crashNotesArmed())
        return 3;
    log.write ("session opened");

    const juce::String mode (argv[3]);
    const ActivityScope doing ("loading a kit");
    if (mode == "null")
        writeThroughNull();
    else if (mode == "abort")
        std::abort();
    else if (mode == "overflow")
        return recurse (0);
    else if (mode == "throw")
        throw std::runtime_error ("the kit file\nis broken");
    return 4;
}
