#pragma once
// The per-user base folders that the program's own folders live under. Windows has a local and a
// roaming application data folder; on Linux both are the XDG data folder, since the support files
// and the sound library are user data, not configuration, and Linux has no roaming profile.
#include <juce_core/juce_core.h>

namespace dusker::platform
{
// The user's local (not roaming) application data folder; empty when it cannot be resolved.
juce::File localAppDataFolder();

// The user's roaming application data folder; empty when it cannot be resolved.
juce::File roamingAppDataFolder();
} // namespace dusker::platform
