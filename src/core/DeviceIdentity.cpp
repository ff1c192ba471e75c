#include "core/DeviceIdentity.h"
#include "core/DataFolders.h"
#include "core/FileReplace.h"
#include "core/Utf8Check.h"
#include "core/platform/MachineId.h"
#include "core/platform/PrivateFiles.h"
#include <juce_cryptography/juce_cryptography.h>

namespace dusker
{
namespace
{
constexpr int maxStoredIdLength = 128;
// A longer file cannot hold a usable identifier; it is not read whole.
constexpr juce::int64 storedIdFileBytes = 65536;
} // namespace

juce::String deviceFingerprint()
{
    const auto id = deviceIdentifier (platform::hardwareDeviceId());
    return id.isEmpty() ? juce::String() : fingerprintOf (id);
}

juce::String fingerprintOf (const juce::String& identifier)
{
    return "sha256:" + juce::SHA256 (identifier.toUTF8()).toHexString().toLowerCase();
}

juce::String deviceIdentifier (const juce::String& hardwareId)
{
    if (hardwareId.isNotEmpty())
        return hardwareId;
    if (auto stored = readOrCreateDeviceId(); stored.isNotEmpty())
        return stored;
    return machineIdentity();
}

juce::String readOrCreateDeviceId()
{
    const auto file = dataFile ("tolva.devid");
    if (file == juce::File())
        return {};

    if (const auto text = utf8::readTextFile (file, storedIdFileBytes))
    {
        const auto stored = text->trim();
        if (stored.isNotEmpty() && stored.length() <= maxStoredIdLength)
            return stored;
    }

    const auto fresh = juce::Uuid().toDashedString();
    if (! makeFolder (file.getParentDirectory()).wasOk())
        return {};
    return replaceFileText (file, fresh) && platform::keepPrivate (file) ? fresh : juce::String();
}

juce::String machineIdentity()
{
    juce::StringArray parts { juce::SystemStats::getComputerName(),
                              juce::SystemStats::getOperatingSystemName(),
                              juce::SystemStats::getCpuModel(),
                              juce::SystemStats::getCpuVendor(),
                              juce::String (juce::SystemStats::getNumCpus()) };

    juce::StringArray addresses;
    for (const auto& address : juce::MACAddress::getAllAddresses())
        if (! address.isNull())
            addresses.add (address.toString());
    addresses.sort (true);
    parts.addArray (addresses);

    juce::StringArray kept;
    for (const auto& part : parts)
        if (part.trim().isNotEmpty())
            kept.add (part);
    return kept.joinIntoString ("|");
}
} // namespace dusker
