#pragma once
// How often the process's threads of one name have slept and been woken (their voluntary
// switches, from /proc/self/task), summed; -1 where the system has no such files or no thread
// has that name. Use: #include "ThreadWakeups.h".
#include <juce_core/juce_core.h>

namespace dusker::testsupport
{
inline long long threadWakeups (const juce::String& name)
{
    long long total = -1;
#if JUCE_LINUX
    for (const auto& task : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*", juce::File::findDirectories))
    {
        if (task.getFile().getChildFile ("comm").loadFileAsString().trim() != name.substring (0, 15))
            continue;
        juce::StringArray lines;
        lines.addLines (task.getFile().getChildFile ("status").loadFileAsString());
        for (const auto& line : lines)
            if (line.startsWith ("voluntary_ctxt_switches:"))
                total = juce::jmax (total, 0ll) + line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    }
#endif
    return total;
}
} // namespace dusker::testsupport
