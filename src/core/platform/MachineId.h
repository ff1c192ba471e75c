#pragma once
// The system's own identifier of this computer, the first choice for the device identity.
#include <juce_core/juce_core.h>

namespace dusker::platform
{
// The computer's identifier, or empty when the system has none. On Linux this is derived from the
// machine id of systemd and D-Bus (JUCE's Linux device id hashes only the processor model where
// the firmware tables cannot be read, so different computers would share it).
juce::String hardwareDeviceId();

#if JUCE_LINUX
// The identifier for this program derived from a machine-id file, in the way systemd derives
// application-specific ids (HMAC-SHA256 keyed with the machine id, version-4 bits set), as 32
// lower-case hexadecimal digits: the machine id itself is not to be handed out. Empty when the
// file is missing or does not hold a machine id.
juce::String machineIdFrom (const juce::File& machineIdFile);
#endif
} // namespace dusker::platform
