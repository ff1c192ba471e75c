#pragma once
// When the welcome tour tries again to reach the library: doubling waits with jitter, capped.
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
};
} // namespace dusker
