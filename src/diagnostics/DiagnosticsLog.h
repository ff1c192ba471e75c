#pragma once
// The program's one record of what happened in a session: "diagnostics.log" in the support
// folder, appended to by every instance and the standalone program, each line tagged with the
// local time and the process id. Threads that must not block (the audio thread) leave
// breadcrumbs in a lock-free ring instead, which the message thread later turns into lines.
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <cstdint>

namespace dusker::diagnostics
{
class DiagnosticsLog
{
public:
    static constexpr std::uint32_t ringSize = 128;
    static constexpr juce::int64 trimAboveBytes = 65536; // a file of exactly this size stays
    static constexpr int keptBytes = 32768;

    // A log on the given file; the empty File makes a log that does nothing. The program uses
    // instance(); a separate log is for writing to a file of one's own choice.
    explicit DiagnosticsLog (const juce::File& logFile);

    DiagnosticsLog (const DiagnosticsLog&) = delete;
    DiagnosticsLog& operator= (const DiagnosticsLog&) = delete;

    // The process-wide log on "diagnostics.log" of the data folders, resolved when first asked
    // for and never destroyed, so exit handlers and parked threads can still write.
    static DiagnosticsLog& instance();

    // Appends one line and trims the file. Any thread but the audio thread.
    void write (const juce::String& text);

    // Records a step for the next drain: label must be text that lives for the whole process
    // (a literal; null gives no line), values not needed are 0. Any thread: no lock, no
    // allocation, no system call but the high-resolution counter.
    void breadcrumb (const char* label, double a = 0.0, double b = 0.0, double c = 0.0, double d = 0.0) noexcept;

    // Turns the breadcrumbs recorded since the last drain into lines, in one append.
    void drainBreadcrumbs();

    // The session markers a later session reads to tell how this one ended. Teardown and close
    // drain first, so pending breadcrumbs come before the marker.
    void sessionOpen (const juce::String& details);
    void sessionNoted (const juce::String& text);
    void sessionTeardown();
    void sessionClose();

    juce::File file() const { return logFile; }
    bool isUsable() const noexcept { return usable; }

private:
    // Written by any thread, read by the drain: sequence (number + 1) is stored last and
    // cleared first, so a copy taken while the slot is rewritten is recognised.
    struct Slot
    {
        std::atomic<std::uint32_t> sequence { 0 };
        std::atomic<const char*> label { nullptr };
        std::atomic<double> a { 0.0 }, b { 0.0 }, c { 0.0 }, d { 0.0 };
        std::atomic<juce::int64> ticks { 0 };
    };

    void append (const juce::String& text);
    void trim();

    std::array<Slot, ringSize> ring;
    std::atomic<std::uint32_t> written { 0 };
    std::uint32_t drained = 0;
    juce::CriticalSection lock;
    juce::File logFile;
    bool usable = false;
};
} // namespace dusker::diagnostics
