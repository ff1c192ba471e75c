#pragma once
// The consumer of captured audio (the take recorder): told when a source starts delivering at
// a rate, handed mono pieces on the thread that produces them, and told when the source ends.
#include <juce_core/juce_core.h>

namespace dusker::kit
{
class CaptureSink
{
public:
    virtual ~CaptureSink() = default;

    virtual void beginCapture (double sampleRate) = 0;
    // Runs on the producing thread (the host's audio thread or a device callback): it must
    // neither lock nor allocate.
    virtual void pushSamples (const float* samples, int count) = 0;
    // The error is empty when the end was asked for, else a short upper-case reason.
    virtual void endCapture (const juce::String& error) = 0;
};
} // namespace dusker::kit
