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

namespace mic
{
int status()
{
    return 0;
}

void request (std::function<void (bool)> done)
{
    juce::MessageManager::callAsync ([done = std::move (done)] {
        if (done != nullptr)
            done (true);
    });
}

void openSettings()
{
#if JUCE_WINDOWS
    juce::URL ("ms-settings:privacy-microphone").launchInDefaultBrowser();
#endif
}

juce::String deniedHint()
{
    return {};
}
} // namespace mic
} // namespace dusker::kit
