#pragma once
// Records the host's input: attaches its sink to the processor's host tap (one source per
// processor at a time), begins the sink at the host's rate as soon as the processor has been
// prepared, and ends the capture when the host changes its rate.
#include "kitbuilder/CaptureSource.h"
#include "kitbuilder/HostTap.h"
#include <juce_events/juce_events.h>

namespace dusker::kit
{
class DawCapture : public CaptureSource, private juce::Timer
{
public:
    static constexpr const char* alreadyRecording = "TOLVA'S INPUT IS ALREADY RECORDING";
    static constexpr const char* rateChanged = "THE DAW CHANGED ITS SAMPLE RATE";

    // The label names the host, upper case ("YOUR DAW" for one not known).
    DawCapture (HostTap& tap, juce::String label);
    // Detaches without telling the sink.
    ~DawCapture() override;

    juce::String start (CaptureSink* sink) override;
    void stop() override;
    bool isRunning() const override { return sink != nullptr; }
    double getSampleRate() override;
    juce::String getLabel() override { return label; }

    // Message thread, every 100 ms while attached.
    void timerCallback() override;

private:
    void detach() noexcept;

    HostTap* tap;
    juce::String label;
    CaptureSink* sink = nullptr;

    JUCE_DECLARE_NON_COPYABLE (DawCapture)
};
} // namespace dusker::kit
