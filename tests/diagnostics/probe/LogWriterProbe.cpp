// A child program of the diagnostics tests: appends numbered lines to a log file as a process of
// its own, so that several processes write to one file at the same moment.
// Arguments: the log file, a tag, the number of lines, and a file whose appearance starts the
// writing, so that all children write at the same time.
#include "diagnostics/DiagnosticsLog.h"
#include <cstdlib>

int main (int argc, char** argv)
{
    if (argc < 5)
        return 2;
    dusker::diagnostics::DiagnosticsLog log { juce::File (juce::String::fromUTF8 (argv[1])) };
    const auto tag = juce::String::fromUTF8 (argv[2]);
    const int count = std::atoi (argv[3]);
    const auto payload = juce::String::repeatedString ("x", 30);
    const juce::File go (juce::String::fromUTF8 (argv[4]));
    for (int waited = 0; ! go.exists(); ++waited)
    {
        if (waited > 10000)
            return 3;
        juce::Thread::sleep (1);
    }
    for (int i = 0; i < count; ++i)
        log.write (tag + " " + juce::String (i) + " " + payload);
    return 0;
}
