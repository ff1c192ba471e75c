#pragma once
// The system's side of the microphone permission (see kitbuilder/MicAccess.h).
#include <juce_core/juce_core.h>
#include <functional>

namespace dusker::kit::mic::platform
{
int status();
bool canAsk();
void request (std::function<void (bool)> answer);
void openSettings();
juce::String deniedHint();
} // namespace dusker::kit::mic::platform
