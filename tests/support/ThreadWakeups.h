#pragma once
// How often the process's threads of one name, or the calling thread, have slept and been woken
// (their voluntary switches, from /proc/self/task), summed; -1 where the system has no such files
// or no thread has that name. Use: #include "ThreadWakeups.h".
#include <juce_core/juce_core.h>

namespace dusker::testsupport
{
// The voluntary switches a thread's status file tells; -1 when it tells none.
inline long long wakeupsIn (const juce::File& status)
{
    juce::StringArray lines;
    lines.addLines (status.loadFileAsString());
    for (const auto& line : lines)
        if (line.startsWith ("voluntary_ctxt_switches:"))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    return -1;
}

inline long long ownWakeups()
{
#if JUCE_LINUX
    return wakeupsIn (juce::File ("/proc/thread-self/status"));
#else
    return -1;
#endif
}

inline long long threadWakeups (const juce::String& name)
{
    long long total = -1;
#if JUCE_LINUX
    for (const auto& task : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*", juce::File::findDirectories))
    {
        if (task.getFile().getChildFile ("comm").loadFileAsString().trim() != name.substring (0, 15))
            continue;
        const auto wakes = wakeupsIn (task.getFile().getChildFile ("status"));
        if (wakes >= 0)
            total = juce::jmax (total, 0ll) + wakes;
    }
#endif
    return total;
}
} // namespace dusker::testsupport
