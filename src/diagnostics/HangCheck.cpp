#include "diagnostics/HangCheck.h"
#include <algorithm>

namespace dusker::diagnostics
{
juce::String HangCheck::step (double now, double beat, const char* doing)
{
    // A watchdog that itself did not run for long does not count the pause as silence.
    if (now - last > wakeGapMs)
        resumed = now;
    last = now;

    if (hang)
    {
        if (beat <= hangBeat)
            return {};
        hang = false;
        return "HANG OVER  after " + juce::String ((beat - hangBeat) / 1000.0, 1) + " s";
    }
    if (beat <= 0.0) // the timer has never ticked
        return {};
    const double silence = now - std::max (resumed, beat);
    if (silence <= hangAfterMs)
        return {};
    hang = true;
    hangBeat = beat;
    return "HANG  message thread silent " + juce::String (silence / 1000.0, 1) + " s  doing: "
         + (doing != nullptr ? juce::String (doing) : juce::String ("nothing"));
}
} // namespace dusker::diagnostics
