#pragma once
// The device token of the account sign-in, shared by every service of the process: empty while
// no device is signed in. Held in memory only; it is never written to a file or the log.
#include <juce_core/juce_core.h>

namespace dusker::online
{
juce::String currentDeviceToken();
void setCurrentDeviceToken (const juce::String& token);
} // namespace dusker::online
