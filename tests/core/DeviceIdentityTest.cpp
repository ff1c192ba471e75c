/*
 * Checks how a device identifier is found and how a fingerprint is made from it. A usable machine
 * id comes first and leaves the disk alone; without one, an identifier stored in the devid file is
 * read, or created and kept; if that file cannot be used, a description of the machine takes its
 * place. The fixture's temporary data root holds the devid file, and the machine-id files are
 * written by the tests and passed in by path.
 */
#include "TempDataRoot.h"
#include "core/DeviceIdentity.h"
#include "core/platform/MachineId.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
class DeviceIdentity : public ::testing::Test
{
protected:
    juce::File devid() const { return temp.supportFolder().getChildFile ("tolva.devid"); }
    void writeDevid (const juce::String& text) const { ASSERT_TRUE (test::writeTextFile (devid(), text)); }

    test::TempDataRoot temp;
};

// Accepts only the lower-case form of 36 characters with dashes at 8, 13, 18 and 23. Index 14
// opens the third group and holds the UUID version, where 4 means randomly generated.
bool isDashedUuid (const juce::String& id)
{
    if (id.length() != 36)
        return false;
    for (int i = 0; i < id.length(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : ! juce::String ("0123456789abcdef").containsChar (id[i]))
            return false;
    }
    return id[14] == '4';
}
} // namespace

TEST (DeviceFingerprint, IsTheLowerCaseSha256OfTheUtf8Bytes)
{
    // Digests as printed by sha256sum of the bytes alone.
    EXPECT_EQ (fingerprintOf ("abc"), "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The two letters after "gr" take two bytes each in UTF-8, so the digest covers six bytes for
    // four characters.
    EXPECT_EQ (fingerprintOf (juce::String::fromUTF8 ("gr\xc3\xbc\xc3\x9f")),
               "sha256:0be03191333143d96baa686cb1084f775f1d73d7d580b35367694594f4904c48");
    // The prefix "sha256:" has 7 characters and the digest 64 hexadecimal digits, 71 together.
    EXPECT_EQ (fingerprintOf ("abc").length(), 71);
}

TEST_F (DeviceIdentity, MachineIdGivesAnIdentifierForThisProgramAndLeavesTheDevidFileAlone)
{
    const auto machineId = temp.root().getChildFile ("machine-id");
    // Mixed letter case and the trailing line feed must both be accepted around the 32 digits.
    ASSERT_TRUE (machineId.replaceWithText ("0123456789ABCDEF0123456789abcdef\n"));
    // The same as: systemd-id128 machine-id --app-specific=94f78f55cc41404dbed6817b10c500b6
    const auto id = platform::machineIdFrom (machineId);
    EXPECT_EQ (id, "b69c2f5122d14c6694f70c4e67aee1e4");

    // An identifier that is not empty is returned unchanged, and not even the support folder is
    // made on the way.
    EXPECT_EQ (deviceIdentifier (id), id);
    EXPECT_FALSE (devid().exists());
    EXPECT_FALSE (devid().getParentDirectory().exists());
}

TEST_F (DeviceIdentity, UnusableMachineIdFilesGiveNothing)
{
    struct Case
    {
        const char* name;
        const char* text;
    };
    // "short" has 31 digits, one too few. "not hex" has the right length of 32 but ends in g, so
    // length and alphabet are tested apart.
    const Case cases[] = { { "empty", "" },
                           { "uninitialized", "uninitialized\n" },
                           { "short", "0123456789abcdef0123456789abcde\n" },
                           { "not hex", "0123456789abcdef0123456789abcdeg\n" } };
    const auto file = temp.root().getChildFile ("machine-id");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (file.replaceWithText (c.text));
        EXPECT_EQ (platform::machineIdFrom (file), "");
    }
    EXPECT_EQ (platform::machineIdFrom (temp.root().getChildFile ("missing")), "");
}

TEST_F (DeviceIdentity, WithoutAHardwareIdTheDevidFileIsCreatedOnceAndKept)
{
    const auto first = deviceIdentifier ({});
    EXPECT_TRUE (isDashedUuid (first)) << first;
    ASSERT_TRUE (devid().existsAsFile());
    EXPECT_EQ (devid().loadFileAsString(), first) << "the identifier alone, no byte-order mark";

    // The first identifier is random, so an equal second one can only come from the file.
    EXPECT_EQ (deviceIdentifier ({}), first);
    EXPECT_EQ (fingerprintOf (deviceIdentifier ({})), fingerprintOf (first));
}

TEST_F (DeviceIdentity, StoredIdentifierIsTrimmedAndUpTo128Characters)
{
    // 128 is the longest length accepted, and it is counted after trimming: the spaces and line
    // breaks around the text do not use it up.
    const auto id128 = juce::String::repeatedString ("k", 128);
    writeDevid ("\r\n\r\n  " + id128 + "  \r\n\r\n");
    EXPECT_EQ (readOrCreateDeviceId(), id128);

    struct Case
    {
        const char* name;
        juce::String text;
    };
    const Case unusable[] = { { "129 characters", juce::String::repeatedString ("k", 129) },
                              { "empty", "" },
                              { "white space", " \r\n\t " } };
    for (const auto& c : unusable)
    {
        SCOPED_TRACE (c.name);
        writeDevid (c.text);
        const auto fresh = readOrCreateDeviceId();
        EXPECT_TRUE (isDashedUuid (fresh)) << fresh;
        EXPECT_EQ (devid().loadFileAsString(), fresh) << "the unusable identifier is replaced";
    }
}

TEST_F (DeviceIdentity, UnwritableDevidFallsBackToTheMachineIdentity)
{
    // A folder in the file's place: it cannot be read as an identifier nor replaced.
    ASSERT_TRUE (devid().createDirectory().wasOk());
    // An empty result is the sign of failure that lets deviceIdentifier() go on to the machine's
    // description.
    EXPECT_EQ (readOrCreateDeviceId(), "");

    const auto identity = machineIdentity();
    EXPECT_EQ (deviceIdentifier ({}), identity);
    EXPECT_TRUE (identity.contains (juce::SystemStats::getOperatingSystemName())) << identity;
    EXPECT_FALSE (identity.contains ("||"));
}
