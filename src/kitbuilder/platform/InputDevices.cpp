/*
 * Picks the audio input backend at compile time: WASAPI in shared mode on Windows, ALSA on Linux
 * when built in, and null on other builds.
 */
#include "kitbuilder/DeviceCapture.h"

namespace dusker::kit
{
std::unique_ptr<juce::AudioIODeviceType> makeInputDeviceType()
{
#if JUCE_WINDOWS
    return std::unique_ptr<juce::AudioIODeviceType> (
        juce::AudioIODeviceType::createAudioIODeviceType_WASAPI (juce::WASAPIDeviceMode::shared));
#elif JUCE_LINUX && JUCE_ALSA
    return std::unique_ptr<juce::AudioIODeviceType> (juce::AudioIODeviceType::createAudioIODeviceType_ALSA());
#else
    return nullptr;
#endif
}
} // namespace dusker::kit
