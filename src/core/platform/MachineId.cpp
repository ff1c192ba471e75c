/*
 * Gives the computer's identifier as text. Windows takes JUCE's own; Linux checks the text of a
 * machine-id file, uses its bytes as the HMAC key over the application id and writes part of the
 * digest as hexadecimal digits. An unusable file gives an empty string, which makes
 * hardwareDeviceId try the second place.
 */
#include "core/platform/MachineId.h"
#include "core/Utf8Check.h"
#include <juce_cryptography/juce_cryptography.h>

namespace dusker::platform
{
#if JUCE_WINDOWS
juce::String hardwareDeviceId()
{
    return juce::SystemStats::getUniqueDeviceID();
}
#elif JUCE_LINUX
namespace
{
// This program's application id for deriving its id from the machine id.
constexpr const char* applicationId = "94f78f55cc41404dbed6817b10c500b6";

juce::MemoryBlock hexBytes (const juce::String& hex)
{
    juce::MemoryBlock bytes;
    bytes.loadFromHexString (hex);
    return bytes;
}

// The key is padded with zeros to the 64-byte block, so it may not be longer than that; a machine
// id gives 16 bytes.
juce::MemoryBlock hmacSha256 (const juce::MemoryBlock& key, const juce::MemoryBlock& message)
{
    constexpr size_t blockSize = 64;
    jassert (key.getSize() <= blockSize);
    uint8_t inner[blockSize] {}, outer[blockSize] {};
    for (size_t i = 0; i < blockSize; ++i)
    {
        const auto k = i < key.getSize() ? static_cast<uint8_t> (key[i]) : uint8_t { 0 };
        inner[i] = k ^ 0x36;
        outer[i] = k ^ 0x5c;
    }

    juce::MemoryBlock innerInput (inner, blockSize);
    innerInput.append (message.getData(), message.getSize());
    const auto innerDigest = juce::SHA256 (innerInput).getRawData();

    juce::MemoryBlock outerInput (outer, blockSize);
    outerInput.append (innerDigest.getData(), innerDigest.getSize());
    return juce::SHA256 (outerInput).getRawData();
}
} // namespace

juce::String machineIdFrom (const juce::File& machineIdFile)
{
    const auto text = utf8::readTextFile (machineIdFile, 4096);
    if (! text.has_value())
        return {};

    const auto machineId = text->trim().toLowerCase();
    // Rejects placeholder text such as "uninitialized", which has 13 characters.
    if (machineId.length() != 32 || ! machineId.containsOnly ("0123456789abcdef"))
        return {};

    auto digest = hmacSha256 (hexBytes (machineId), hexBytes (applicationId));
    auto* id = static_cast<uint8_t*> (digest.getData());
    // Sets the version and variant bits of a UUID: 0xa7 in byte 6 becomes 0x47, and 0xff in byte 8
    // becomes 0xbf.
    id[6] = static_cast<uint8_t> ((id[6] & 0x0f) | 0x40);
    id[8] = static_cast<uint8_t> ((id[8] & 0x3f) | 0x80);
    // Only the first 16 of the digest's 32 bytes are used.
    return juce::String::toHexString (id, 16, 0);
}

juce::String hardwareDeviceId()
{
    const auto id = machineIdFrom (juce::File ("/etc/machine-id"));
    return id.isNotEmpty() ? id : machineIdFrom (juce::File ("/var/lib/dbus/machine-id"));
}
#else
 #error "No device identifier for this system"
#endif
} // namespace dusker::platform
