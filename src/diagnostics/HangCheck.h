#pragma once
// The hang watchdog's judgement, apart from its thread and clock: given the time of each wake-up
// and the message thread's last heartbeat, says when a hang passes 6 s and when it ends.
#include <juce_core/juce_core.h>

namespace dusker::diagnostics
{
class HangCheck
{
public:
    static constexpr double hangAfterMs = 6000.0;
    static constexpr double wakeGapMs = 1500.0; // a longer gap: the computer slept

    explicit HangCheck (double startMs) : last (startMs), resumed (startMs) {}

    // The line to log at this wake-up ("HANG …" or "HANG OVER …"), or empty. doing may be null.
    juce::String step (double nowMs, double beat, const char* doing);

private:
    double last, resumed;
    bool hang = false;
    double hangBeat = 0.0;
};
} // namespace dusker::diagnostics
