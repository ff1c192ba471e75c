#include "diagnostics/DiagnosticsLog.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/platform/PrivateFiles.h"
#include "core/Utf8Check.h"
#include "diagnostics/SystemCalls.h"
#include <algorithm>
#include <cstdio>

namespace dusker::diagnostics
{
namespace
{
// Local time with milliseconds and the UTC offset, e.g. 2025-03-04T21:07:09.045+01:00.
juce::String timeText (juce::Time time)
{
    return time.toISO8601 (true);
}

juce::String linePrefix (juce::Time time)
{
    return timeText (time) + "  [pid " + juce::String (currentProcessId()) + "]  ";
}

// Fixed three decimals and never an exponent, whatever the size.
juce::String valueText (double value)
{
    char text[400];
    std::snprintf (text, sizeof (text), "%.3f", value);
    return text;
}

juce::String breadcrumbValues (double a, double b, double c, double d)
{
    juce::String text;
    const double values[] = { a, b, c, d };
    const char* const names[] = { " a=", " b=", " c=", " d=" };
    for (int i = 0; i < 4; ++i)
        if (values[i] != 0.0) // NaN included
            text << names[i] << valueText (values[i]);
    return text;
}
} // namespace

DiagnosticsLog::DiagnosticsLog (const juce::File& f) : logFile (f), usable (f != juce::File()) {}

DiagnosticsLog& DiagnosticsLog::instance()
{
    // Never destroyed: the watchdog and exit handlers may still write while statics go away.
    static auto* const log = new DiagnosticsLog (dataFile ("diagnostics.log"));
    return *log;
}

void DiagnosticsLog::write (const juce::String& text)
{
    if (! usable)
        return;
    {
        // The time text reads the time zone, which the C library keeps without a lock the
        // sanitizers can see: one writer at a time.
        const juce::ScopedLock hold (lock);
        append (linePrefix (juce::Time::getCurrentTime()) + text + "\n");
    }
    trim();
}

void DiagnosticsLog::append (const juce::String& text)
{
    // One append-mode write per line or drain: other processes' lines land before or after it.
    const juce::ScopedLock hold (lock);
    appendToFile (logFile, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void DiagnosticsLog::trim()
{
    if (! usable)
        return;
    const juce::ScopedLock hold (lock);
    if (logFile.getSize() <= trimAboveBytes)
        return;

    // A damaged log (no UTF-8 text) starts again empty rather than being walked.
    auto kept = utf8::readTextFile (logFile, std::numeric_limits<juce::int64>::max()).value_or (juce::String());
    if (kept.getNumBytesAsUTF8() > (size_t) keptBytes)
    {
        kept = kept.substring (std::max (0, kept.length() - keptBytes));
        while (kept.getNumBytesAsUTF8() > (size_t) keptBytes && kept.length() >= 2)
            kept = kept.substring (std::max (1, kept.length() / 8));
    }
    if (const int lineFeed = kept.indexOfChar ('\n'); lineFeed >= 0)
        kept = kept.substring (lineFeed + 1);

    // A failed replace keeps the old file; the next write tries again.
    if (replaceFileText (logFile, "[log truncated " + timeText (juce::Time::getCurrentTime()) + "]\n" + kept))
        platform::keepPrivate (logFile); // the replacement is a new file, made with the usual mode
}

void DiagnosticsLog::breadcrumb (const char* label, double a, double b, double c, double d) noexcept
{
    const auto n = written.fetch_add (1, std::memory_order_relaxed);
    auto& slot = ring[n % ringSize];
    // Cleared first, so a drain copying this slot meanwhile sees the copy is not whole.
    slot.sequence.store (0, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    slot.label.store (label, std::memory_order_relaxed);
    slot.a.store (a, std::memory_order_relaxed);
    slot.b.store (b, std::memory_order_relaxed);
    slot.c.store (c, std::memory_order_relaxed);
    slot.d.store (d, std::memory_order_relaxed);
    slot.ticks.store (juce::Time::getHighResolutionTicks(), std::memory_order_relaxed);
    slot.sequence.store (n + 1, std::memory_order_release);
}

void DiagnosticsLog::drainBreadcrumbs()
{
    // Drains come from the message thread; the lock only keeps a stray second caller from
    // turning the same breadcrumbs into lines twice.
    const juce::ScopedLock hold (lock);
    const auto w = written.load (std::memory_order_acquire);
    if (w == drained)
        return;

    const std::uint32_t pending = w - drained;
    const std::uint32_t lost = pending > ringSize ? pending - ringSize : 0;
    std::uint32_t i = lost > 0 ? w - ringSize : drained;

    const auto nowTicks = juce::Time::getHighResolutionTicks();
    const double ticksPerMs = (double) juce::Time::getHighResolutionTicksPerSecond() / 1000.0;
    const auto nowMs = juce::Time::currentTimeMillis();

    juce::String text;
    if (lost > 0)
        text << "[" << juce::String (lost) << " breadcrumb(s) lost - ring wrapped before drain]\n";

    for (; i != w; ++i)
    {
        auto& slot = ring[i % ringSize];
        if (slot.sequence.load (std::memory_order_acquire) != i + 1)
            break; // its writer has not finished: it stays pending
        const auto* label = slot.label.load (std::memory_order_relaxed);
        const double a = slot.a.load (std::memory_order_relaxed);
        const double b = slot.b.load (std::memory_order_relaxed);
        const double c = slot.c.load (std::memory_order_relaxed);
        const double d = slot.d.load (std::memory_order_relaxed);
        const auto ticks = slot.ticks.load (std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_acquire);
        // Changed sequence: rewritten while copied. A writer 128 numbers on may also have
        // claimed the slot and be storing into it still; either way the copy is not whole.
        if (slot.sequence.load (std::memory_order_relaxed) != i + 1
            || written.load (std::memory_order_acquire) - i > ringSize)
        {
            const auto current = written.load (std::memory_order_acquire);
            text << "[breadcrumb ring lapped during drain - " << juce::String (current - i) << " event(s) discarded]\n";
            i = current;
            break;
        }
        if (label == nullptr)
            continue;
        const auto ms = ticksPerMs > 0.0 ? nowMs - (juce::int64) ((double) (nowTicks - ticks) / ticksPerMs) : nowMs;
        text << linePrefix (juce::Time (ms)) << label << breadcrumbValues (a, b, c, d) << "\n";
    }
    drained = i;

    if (text.isNotEmpty() && usable)
        append (text);
    trim();
}

void DiagnosticsLog::sessionOpen (const juce::String& details)
{
    write ("SESSION OPEN  " + details);
}

void DiagnosticsLog::sessionNoted (const juce::String& text)
{
    write ("SESSION NOTED  " + text);
}

void DiagnosticsLog::sessionTeardown()
{
    if (! usable)
        return;
    drainBreadcrumbs();
    write ("SESSION TEARDOWN");
}

void DiagnosticsLog::sessionClose()
{
    if (! usable)
        return;
    drainBreadcrumbs();
    write ("SESSION CLOSE");
}
} // namespace dusker::diagnostics
