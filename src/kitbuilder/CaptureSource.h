#pragma once
// A live source of captured audio (the host's input or an audio device) that delivers to a
// sink it does not own; the sink must outlive every source attached to it.
#include "kitbuilder/CaptureSink.h"

namespace dusker::kit
{
class CaptureSource
{
public:
    virtual ~CaptureSource() = default;

    // Attaches the sink and starts delivering; empty on success, else the message to show.
    virtual juce::String start (CaptureSink* sink) = 0;
    // Ends delivery, detaches the sink and tells it the end was asked for.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // The rate of the delivered audio, 0 while none is set.
    virtual double getSampleRate() = 0;
    // The upper-case text naming the source in the interface.
    virtual juce::String getLabel() = 0;
};
} // namespace dusker::kit
