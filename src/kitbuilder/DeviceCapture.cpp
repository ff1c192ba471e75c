/*
 * Opens one channel of an input device and passes its blocks to the sink. The static owner is the
 * process-wide claim: start takes it, and each later failure in start, like detach, gives it back.
 * The sink is held twice, as a plain pointer for the controlling side and as an atomic for the
 * device callback. A stop, a device error and a lost device all go through detach, so the device
 * is silent before the sink hears of the end. The free functions list and label inputs.
 */
#include "kitbuilder/DeviceCapture.h"

namespace dusker::kit
{
std::atomic<DeviceCapture*> DeviceCapture::owner { nullptr };

namespace
{
// A factory handed in wins over the platform's; either may return null, which callers check.
std::unique_ptr<juce::AudioIODeviceType> typeFrom (const InputDeviceTypeFactory& factory)
{
    return factory != nullptr ? factory() : makeInputDeviceType();
}
} // namespace

class DeviceCapture::ListWatch : public juce::AudioIODeviceType::Listener
{
public:
    explicit ListWatch (DeviceCapture& c) : capture (c) {}
    void audioDeviceListChanged() override { capture.deviceListChanged(); }

private:
    DeviceCapture& capture;
};

DeviceCapture::DeviceCapture (const juce::String& inputName, int channel, InputDeviceTypeFactory factory)
    : makeType (std::move (factory))
{
    input.name = inputName;
    input.channel = std::max (0, channel);
}

DeviceCapture::~DeviceCapture()
{
    // Cancelled first, so a queued error cannot be handled while the object is being torn down.
    cancelPendingUpdate();
    detach(); // the sink is not told
    // The device type still holds a pointer to the watch, so it is removed there before it is
    // freed.
    if (listWatch != nullptr && deviceType != nullptr)
        deviceType->removeListener (listWatch.get());
    listWatch.reset();
}

void DeviceCapture::freeOwner() noexcept
{
    // The exchange clears the claim only if this capture holds it, so detaching one that never
    // started leaves another's recording alone. It needs a local copy because a failed exchange
    // overwrites the expected value.
    auto* self = this;
    owner.compare_exchange_strong (self, nullptr);
}

juce::String DeviceCapture::start (CaptureSink* newSink)
{
    if (isRunning())
        return {};
    // Asked before the claim is taken, so a refusal has nothing to give back.
    if (mic::status() != 0)
        return mic::deniedHint().isNotEmpty() ? mic::deniedHint() : allowTheMic;
    DeviceCapture* none = nullptr;
    if (! owner.compare_exchange_strong (none, this))
        return micInUse;

    if (deviceType == nullptr)
        deviceType = typeFrom (makeType);
    if (deviceType == nullptr)
    {
        freeOwner();
        return noMicHere;
    }
    // The device type must be scanned before it can be asked for names or devices.
    deviceType->scanForDevices();
    const auto names = deviceType->getDeviceNames (true);
    // A chosen input that is gone is replaced by the preferred one. The channel goes back to 0
    // because its index belonged to the other device; getInput then reports the replacement.
    if (input.name.isEmpty() || ! names.contains (input.name))
    {
        std::vector<InputDevice> listed;
        for (const auto& name : names)
            listed.push_back ({ name, isBluetoothInput (name), {} });
        input.name = preferredInput (listed);
        input.channel = 0;
    }
    if (input.name.isEmpty() || ! names.contains (input.name))
    {
        freeOwner();
        return noMicFound;
    }

    device.reset (deviceType->createDevice ({}, input.name));
    if (device == nullptr)
    {
        freeOwner();
        return wouldNotOpen;
    }
    input.channelNames = device->getInputChannelNames();
    // An index past the device's channels falls back to the first: with 2 names, channel 3 becomes
    // 0. The floor of 1 lets channel 0 stand on a device that names none.
    if (input.channel >= std::max (input.channelNames.size(), 1))
        input.channel = 0;

    juce::BigInteger inputs;
    // Only the chosen channel is opened, which is why the callback finds it at inputs[0] whatever
    // its index on the device.
    inputs.setBit (input.channel);
    const auto error = device->open (inputs, {}, device->getCurrentSampleRate(), device->getCurrentBufferSizeSamples());
    if (error.isNotEmpty())
    {
        device->close();
        device.reset();
        input.channelNames.clear();
        freeOwner();
        return wouldNotOpen;
    }

    sink = newSink;
    // Set before the device starts, because starting calls audioDeviceAboutToStart, which begins
    // the sink through this pointer.
    liveSink.store (newSink);
    // The device type outlives a single capture, so the watch is added once and serves later
    // starts too.
    if (listWatch == nullptr)
    {
        listWatch = std::make_unique<ListWatch> (*this);
        deviceType->addListener (listWatch.get());
    }
    device->start (this);
    return {};
}

// Hands back the sink it let go, or null when none was attached, so that the caller can tell it
// the reason. A second call gets null, and the sink is told of its end once.
CaptureSink* DeviceCapture::detach()
{
    auto* was = sink;
    // Cleared before the device stops, so callbacks that start from now on deliver nothing.
    liveSink.store (nullptr);
    sink = nullptr;
    if (device != nullptr)
    {
        // Stopping waits for the callback to return, so the sink is unused from here on.
        device->stop();
        device->close();
        device.reset();
    }
    input.channelNames.clear();
    freeOwner();
    return was;
}

void DeviceCapture::stop()
{
    if (auto* was = detach())
        was->endCapture ({});
}

void DeviceCapture::release (const juce::String& error)
{
    if (auto* was = detach())
        was->endCapture (error);
}

bool DeviceCapture::isRunning() const
{
    return device != nullptr && liveSink.load() != nullptr;
}

double DeviceCapture::getSampleRate()
{
    return device != nullptr ? device->getCurrentSampleRate() : 0.0;
}

juce::String DeviceCapture::getLabel()
{
    auto label = micLabel (input.name);
    if (device != nullptr && input.channelNames.size() > 1)
        label << juce::String (juce::CharPointer_UTF8 (" · ")) << channelLabel (input.channelNames, input.channel < input.channelNames.size() ? input.channel : 0);
    return label;
}

void DeviceCapture::audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs,
                                                      float* const* outputs, int numOutputs, int numSamples,
                                                      const juce::AudioIODeviceCallbackContext&)
{
    // The callback owns the content of the output buffers; left untouched, they could play
    // whatever they held.
    for (int c = 0; c < numOutputs; ++c)
        if (outputs[c] != nullptr)
            juce::FloatVectorOperations::clear (outputs[c], numSamples);
    if (auto* target = liveSink.load(); target != nullptr && numInputs > 0 && inputs[0] != nullptr)
        target->pushSamples (inputs[0], numSamples);
}

void DeviceCapture::audioDeviceAboutToStart (juce::AudioIODevice* d)
{
    if (auto* target = liveSink.load())
        target->beginCapture (d != nullptr ? d->getCurrentSampleRate() : 48000.0);
}

// May arrive on a thread of the device's own, where stopping the device could wait on itself. It
// therefore only notes the text under the lock and leaves the release to the message thread.
void DeviceCapture::audioDeviceError (const juce::String&)
{
    {
        const juce::ScopedLock sl (errorLock);
        pendingError = micStopped;
    }
    triggerAsyncUpdate();
}

void DeviceCapture::handleAsyncUpdate()
{
    juce::String error;
    {
        const juce::ScopedLock sl (errorLock);
        // Takes the text out and leaves an empty one, so the lock is not held while release stops
        // the device and calls the sink.
        std::swap (error, pendingError);
    }
    // An error that arrives after the capture has ended is dropped here.
    if (error.isNotEmpty() && device != nullptr)
        release (error);
}

void DeviceCapture::deviceListChanged()
{
    if (deviceType == nullptr || device == nullptr)
        return;
    // The names come from the last scan, so without a new one a device that left would still be
    // listed.
    deviceType->scanForDevices();
    if (! deviceType->getDeviceNames (true).contains (input.name))
        release (disconnected);
}

std::vector<InputDevice> listInputs (bool withChannelNames, const InputDeviceTypeFactory& factory)
{
    std::vector<InputDevice> list;
    auto type = typeFrom (factory);
    if (type == nullptr)
        return list;
    type->scanForDevices();
    for (const auto& name : type->getDeviceNames (true))
    {
        InputDevice entry { name, isBluetoothInput (name), {} };
        // Channel names need a device object for each input, so they are fetched only when asked
        // for; the device is created but not opened.
        if (withChannelNames)
            if (std::unique_ptr<juce::AudioIODevice> d (type->createDevice ({}, name)); d != nullptr)
                entry.channelNames = d->getInputChannelNames();
        list.push_back (entry);
    }
    return list;
}

// The first input not taken for Bluetooth, in the order given; if all are, the first of them. An
// empty list gives an empty name.
juce::String preferredInput (const std::vector<InputDevice>& inputs)
{
    for (const auto& entry : inputs)
        if (! entry.bluetooth)
            return entry.name;
    return inputs.empty() ? juce::String() : inputs.front().name;
}

juce::String defaultInput (const InputDeviceTypeFactory& factory)
{
    return preferredInput (listInputs (false, factory));
}

// Judged by the name alone, in any case: "USB Hands-Free" counts.
bool isBluetoothInput (const juce::String& name)
{
    const auto lower = name.toLowerCase();
    return lower.contains ("bluetooth") || lower.contains ("airpods") || lower.contains ("hands-free");
}

// Shortens a trailing "Microphone" and puts the rest in upper case: "Built-in Microphone" becomes
// "BUILT-IN MIC". Other names only change case.
juce::String micLabel (const juce::String& name)
{
    auto label = name;
    for (const char* word : { "Microphone", "microphone" })
        if (label.endsWith (word))
        {
            label = label.dropLastCharacters ((int) strlen (word)).trimEnd() + " MIC";
            break;
        }
    return label.toUpperCase();
}

juce::String channelLabel (const juce::StringArray& channelNames, int index)
{
    const auto name = index >= 0 && index < channelNames.size() ? channelNames[index] : juce::String();
    // Strips the generic words and spaces to see whether the name says more than a number. "Input
    // 2" leaves "2" and is labelled from its index, while "Front Left" is kept as "FRONT LEFT". An
    // index outside the list is labelled by number too.
    const auto rest = name.toLowerCase().replace ("input", "").replace ("channel", "").removeCharacters (" \t\r\n");
    if (rest.isEmpty() || rest.containsOnly ("0123456789"))
        return "INPUT " + juce::String (index + 1);
    return name.toUpperCase();
}

// The same form as getLabel, for an input that need not be open. The channel is added only when
// there are several, and an index out of range shows the first.
juce::String inputLabel (const juce::String& name, const juce::StringArray& channelNames, int index)
{
    auto label = micLabel (name);
    if (channelNames.size() > 1)
        label << juce::String (juce::CharPointer_UTF8 (" · ")) << channelLabel (channelNames, index >= 0 && index < channelNames.size() ? index : 0);
    return label;
}
} // namespace dusker::kit
