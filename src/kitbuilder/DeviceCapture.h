#pragma once
// Records one input channel of an audio device (a microphone) on its own, apart from the
// host's audio, and ends the capture with a short message when the device fails or leaves.
// One capture in the whole process records at a time. Beside it: listing and naming inputs.
#include "kitbuilder/CaptureSource.h"
#include "kitbuilder/MicAccess.h"
#include <atomic>
#include <functional>
#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

namespace dusker::kit
{
// Makes the platform's input device type; tests hand in one of their own.
using InputDeviceTypeFactory = std::function<std::unique_ptr<juce::AudioIODeviceType>()>;

struct InputChoice
{
    juce::String name;
    int channel = 0;
    juce::StringArray channelNames;
};

struct InputDevice
{
    juce::String name;
    bool bluetooth = false;
    juce::StringArray channelNames;
};

class DeviceCapture : public CaptureSource, private juce::AudioIODeviceCallback, private juce::AsyncUpdater
{
public:
    static inline const juce::String allowTheMic { juce::CharPointer_UTF8 ("ALLOW THE MIC") };
    static inline const juce::String micInUse { juce::CharPointer_UTF8 ("THE MIC IS RECORDING IN ANOTHER TOLVA") };
    static inline const juce::String noMicHere { juce::CharPointer_UTF8 ("NO MIC HERE — DROP A FILE") };
    static inline const juce::String noMicFound { juce::CharPointer_UTF8 ("NO MIC FOUND — DROP A FILE") };
    static inline const juce::String wouldNotOpen { juce::CharPointer_UTF8 ("THE MIC WOULDN'T OPEN") };
    static inline const juce::String micStopped { juce::CharPointer_UTF8 ("THE MIC STOPPED") };
    static inline const juce::String disconnected { juce::CharPointer_UTF8 ("THE MIC WAS DISCONNECTED") };

    DeviceCapture (const juce::String& inputName, int channel, InputDeviceTypeFactory factory = {});
    ~DeviceCapture() override;

    juce::String start (CaptureSink* sink) override;
    void stop() override;
    bool isRunning() const override;
    double getSampleRate() override;
    juce::String getLabel() override;

    // Detaches and tells the sink the error.
    void release (const juce::String& error);
    const InputChoice& getInput() const noexcept { return input; }

    // The capture that records now, process-wide.
    static std::atomic<DeviceCapture*> owner;

private:
    class ListWatch;

    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override {}
    void audioDeviceError (const juce::String& message) override;
    void handleAsyncUpdate() override;
    void deviceListChanged();
    CaptureSink* detach();
    void freeOwner() noexcept;

    InputChoice input;
    InputDeviceTypeFactory makeType;
    std::unique_ptr<juce::AudioIODeviceType> deviceType;
    std::unique_ptr<juce::AudioIODevice> device;
    std::atomic<CaptureSink*> liveSink { nullptr };
    CaptureSink* sink = nullptr;
    juce::CriticalSection errorLock;
    juce::String pendingError;
    std::unique_ptr<ListWatch> listWatch;

    JUCE_DECLARE_NON_COPYABLE (DeviceCapture)
};

// The platform's shared input device type; none when this machine has no audio layer.
std::unique_ptr<juce::AudioIODeviceType> makeInputDeviceType();

std::vector<InputDevice> listInputs (bool withChannelNames, const InputDeviceTypeFactory& factory = {});
juce::String preferredInput (const std::vector<InputDevice>& inputs);
juce::String defaultInput (const InputDeviceTypeFactory& factory = {});
bool isBluetoothInput (const juce::String& name);
juce::String micLabel (const juce::String& name);
juce::String channelLabel (const juce::StringArray& channelNames, int index);
juce::String inputLabel (const juce::String& name, const juce::StringArray& channelNames, int index);
} // namespace dusker::kit
