#pragma once
// A stand-in output for a machine with no sound device: one stereo device whose own thread
// calls the callback at the real-time pace of its buffer size, with no input, and whose output
// goes nowhere. The standalone program opens it only when no real device opens, so its play
// clock still runs.
#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

namespace dusker::platform
{
// The device type's name, as the audio settings list it.
inline constexpr const char* silentDeviceTypeName = "Silent";

std::unique_ptr<juce::AudioIODeviceType> makeSilentDeviceType();

// When the manager has no open device with output channels, adds the silent type to it and
// opens its device, without making it the choice the manager saves. True when it did.
bool openSilentDeviceIfNone (juce::AudioDeviceManager& manager);

// Whether the device is the silent stand-in, whose output nobody hears.
bool isSilentDevice (const juce::AudioIODevice* device) noexcept;
} // namespace dusker::platform
