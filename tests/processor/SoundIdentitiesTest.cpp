#include <gtest/gtest.h>
#include "PaddedJson.h"
#include "TempDataRoot.h"
#include "processor/SoundIdentities.h"

using namespace dusker;

TEST (SoundIdentities, ReadsOnlyKnownKindIdsFromASoundsObject)
{
    test::TempDataRoot root;
    const auto file = root.root().getChildFile ("Sound identities.json");
    EXPECT_TRUE (readSoundIdentities (file).empty()); // missing

    struct Case { const char* name; const char* text; size_t count; };
    const Case cases[] = {
        { "array", "[]", 0 },
        { "not json", "sounds: p1:s12", 0 },
        { "sounds not an object", R"({"sounds": ["p1:s12"]})", 0 },
        { "kinds", R"({"sounds": {"p1:s12": "snareGhost", "p1:a": "Kick", "p1:b": 3, "p1:c": "unknown", "p1:d": "rideBell"}})", 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (file.replaceWithText (c.text));
        const auto kinds = readSoundIdentities (file);
        EXPECT_EQ (kinds.size(), c.count);
        if (c.count == 2)
        {
            EXPECT_EQ (kinds.at ("p1:s12"), SoundKind::snareGhost);
            EXPECT_EQ (kinds.at ("p1:d"), SoundKind::rideBell);
        }
    }
}

// The store is shared with other programs: one past 64 MiB is refused unread, though it holds
// well-formed JSON (padded with spaces).
TEST (SoundIdentities, AStorePast64MiBIsNotRead)
{
    test::TempDataRoot root;
    const auto file = root.root().getChildFile ("Sound identities.json");
    ASSERT_TRUE (test::writePaddedJson (file, R"({"sounds": {"p1:s12": "snareGhost"}})", 64 * 1024 * 1024 + 1));
    EXPECT_TRUE (readSoundIdentities (file).empty());
    ASSERT_TRUE (test::writePaddedJson (file, R"({"sounds": {"p1:s12": "snareGhost"}})", 4096));
    EXPECT_EQ (readSoundIdentities (file).size(), 1u);
}
