#pragma once
// The device fingerprint tells the backend which computer a request comes from: "sha256:" and
// the lower-case hexadecimal SHA-256 of the first available identifier: the system's computer
// identifier, else a random one kept in "tolva.devid" in the support folder, else a text made of
// the computer's name, system, processor and network addresses. Nothing is cached.
#include <juce_core/juce_core.h>

namespace dusker
{
// The fingerprint of this computer; empty when no identifier is available.
juce::String deviceFingerprint();

// "sha256:" and the lower-case hexadecimal SHA-256 of the identifier's UTF-8 bytes.
juce::String fingerprintOf (const juce::String& identifier);

// The identifier to hash when the system's own identifier is hardwareId: hardwareId itself when
// not empty (then "tolva.devid" is neither read nor created), else readOrCreateDeviceId, else
// machineIdentity.
juce::String deviceIdentifier (const juce::String& hardwareId);

// The identifier kept in "tolva.devid", created with a new random UUID when the file is missing
// or unusable; empty when the file cannot be located or written.
juce::String readOrCreateDeviceId();

// Computer name, system name, processor model and vendor, processor count and the sorted
// network adapter addresses, joined with "|" (empty parts dropped).
juce::String machineIdentity();
} // namespace dusker
