#pragma once
// When a failed request is tried again (the library's catalogue and first downloads, the welcome
// tour's reach for the library): doubling waits with jitter, capped.
#include <functional>
#include <juce_core/juce_core.h>

namespace dusker
{
struct RetryBackoff
{
    double base = 1000.0; // ms
    double cap = 60000.0; // ms
    int tries = 0;
    // A value in 0..1; JUCE's system random generator unless a test sets it.
    std::function<double()> random = [] { return juce::Random::getSystemRandom().nextDouble(); };

    // The time of the next try after now (ms); each call counts one more try.
    double next (double now);

    // For a caller that keeps the time of its next try here (0: none is due).
    double due = 0.0;
    void schedule (double now) { due = next (now); }
    void reset()
    {
        due = 0.0;
        tries = 0;
    }
    bool scheduled() const { return due > 0.0; }
};
} // namespace dusker
