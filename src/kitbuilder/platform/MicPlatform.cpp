#include "kitbuilder/platform/MicPlatform.h"
#include <juce_events/juce_events.h>

namespace dusker::kit::mic::platform
{
// Neither Windows nor Linux asks a desktop program for the microphone: access is always there.
int status()
{
    return 0;
}

bool canAsk()
{
    return false;
}

void request (std::function<void (bool)> answer)
{
    juce::MessageManager::callAsync ([answer = std::move (answer)] {
        if (answer != nullptr)
            answer (true);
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
} // namespace dusker::kit::mic::platform
