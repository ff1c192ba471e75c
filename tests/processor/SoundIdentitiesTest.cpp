/*
 * Covers the JSON store of declared sound kinds, whose members under "sounds" are keyed
 * "pack:sound": what is read, what is refused, how it is rewritten and how processes take turns.
 * The tests work on a file in a temporary root through readSoundIdentities and
 * updateSoundIdentities. Where a second process is needed, startChild runs this program again with
 * its job in an environment variable, and the SoundIdentitiesChild test carries the job out.
 */
#include <gtest/gtest.h>
#include "core/ProcessLock.h"
#include "PaddedJson.h"
#include "TempDataRoot.h"
#include "processor/SoundIdentities.h"
#include "ChildTests.h"
#include <functional>

using namespace dusker;

TEST (SoundIdentities, ReadsOnlyKnownKindIdsFromASoundsObject)
{
    test::TempDataRoot root;
    const auto file = root.root().getChildFile ("Sound identities.json");
    EXPECT_TRUE (readSoundIdentities (file).empty()); // missing

    struct Case { const char* name; const char* text; size_t count; };
    // Of the five members in the last case two count: "Kick" differs in its capital, 3 is no
    // string, and "unknown" is the same as no declaration.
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
    // The same JSON with little padding gives its one entry, so the refusal above comes from the
    // size and not from the text.
    ASSERT_TRUE (test::writePaddedJson (file, R"({"sounds": {"p1:s12": "snareGhost"}})", 4096));
    EXPECT_EQ (readSoundIdentities (file).size(), 1u);
}

namespace
{
// A child copy of this test program plays another instance: "write|file|pack|count" declares
// count kinds, retrying while the store is busy; "hold|file|marker" takes the store's lock,
// creates the marker and keeps the lock until the marker is deleted (at most 20 s).
constexpr const char* childJobVariable = "TOLVA_IDENTITIES_CHILD";

// The filter limits the child to the job test; without it the child would run the store tests too
// and start children of its own.
bool startChild (juce::ChildProcess& child, const juce::String& job)
{
    return test::startChildTests (child, childJobVariable, job, "SoundIdentitiesChild.*");
}
} // namespace

TEST (SoundIdentitiesChild, RunsTheJobItWasGiven)
{
    // In an ordinary run the variable is unset, the list is empty and the test skips itself. No
    // quote characters are given, so spaces and quotes in a path are kept, but a path must not
    // contain "|".
    const auto job = juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable (childJobVariable, {}), "|", "");
    if (job.size() < 3)
        GTEST_SKIP() << "only run as a child of the store tests";
    const juce::File file (job[1]);
    if (job[0] == "write")
    {
        for (int i = 0; i < job[3].getIntValue(); ++i)
        {
            auto r = updateSoundIdentities (file, job[2], "s" + juce::String (i), SoundKind::kick);
            // Only the busy message is tried again, up to 50 times; another error ends the loop
            // and fails the assertion. The text is compared whole, so it must change here when the
            // message does.
            for (int tries = 0; r.failed() && r.getErrorMessage() == "Sound identities are busy. Try again." && tries < 50; ++tries)
                r = updateSoundIdentities (file, job[2], "s" + juce::String (i), SoundKind::kick);
            ASSERT_TRUE (r.wasOk()) << r.getErrorMessage();
        }
    }
    else if (job[0] == "hold")
    {
        // This is the lock updateSoundIdentities takes for the same file. It is held as long as
        // the object lives, so the wait for the marker has to stay inside this block.
        const HeldProcessLock lock (lockFileBeside (file, soundIdentitiesLockName (file)), 5000);
        ASSERT_TRUE (lock.isHeld());
        const juce::File marker (job[2]);
        // Created only once the lock is held, because the parent takes the marker as proof that
        // the store is locked.
        ASSERT_TRUE (marker.create().wasOk());
        test::waitFor ([&] { return ! marker.exists(); }, 20000);
    }
}

TEST (SoundIdentities, DeclaringWritesOneSortedMemberAndKindZeroRemovesIt)
{
    test::TempDataRoot root;
    // The folder does not exist yet, so the first declaration has to make it as well.
    const auto file = root.root().getChildFile ("new folder").getChildFile ("Sound identities.json");
    ASSERT_TRUE (updateSoundIdentities (file, "p1", "s12", SoundKind::snareGhost).wasOk());
    // Compares the whole text, which pins the CRLF line ends, the two-space indents and the
    // missing line end after the last brace.
    EXPECT_EQ (file.loadFileAsString(), "{\r\n  \"sounds\": {\r\n    \"p1:s12\": \"snareGhost\"\r\n  }\r\n}");
    ASSERT_TRUE (updateSoundIdentities (file, "p0", "b", SoundKind::rideBell).wasOk());
    // p0:b was declared second but stands first: members are sorted by key, not appended.
    EXPECT_LT (file.loadFileAsString().indexOf ("p0:b"), file.loadFileAsString().indexOf ("p1:s12"));
    ASSERT_TRUE (updateSoundIdentities (file, "p1", "s12", SoundKind::unknown).wasOk());
    ASSERT_TRUE (updateSoundIdentities (file, "p0", "b", SoundKind::unknown).wasOk());
    // Removing the last member keeps the file, with an empty "sounds" object.
    EXPECT_EQ (file.loadFileAsString(), "{\r\n  \"sounds\": {\r\n  }\r\n}");
    EXPECT_TRUE (readSoundIdentities (file).empty());
    // The lock's file is the user's own, beside the store, not in the shared temporary folder.
    EXPECT_TRUE (lockFileBeside (file, soundIdentitiesLockName (file)).existsAsFile());
    for (const auto* shared : { "/tmp", "/var/tmp" })
        EXPECT_FALSE (juce::File (shared).getChildFile (soundIdentitiesLockName (file)).exists()) << shared;
}

TEST (SoundIdentities, AFileThatCannotBeReadIsKeptAsItIs)
{
    test::TempDataRoot root;
    const auto file = root.root().getChildFile ("Sound identities.json");
    struct Case { const char* name; std::string bytes; };
    // The byte ff cannot occur in UTF-8. Apart from it the third case is well-formed, so it shows
    // that bad encoding alone is enough to refuse.
    const Case cases[] = {
        { "array", "[]" },
        { "not json", "sounds: p1:s12" },
        { "not UTF-8", "{\"sounds\": {\"p1:a\": \"kick\xff\"}}" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (file.replaceWithData (c.bytes.data(), c.bytes.size()));
        // Compared as raw bytes, since decoding the invalid byte to a string could hide a change
        // to it.
        juce::MemoryBlock before;
        ASSERT_TRUE (file.loadFileAsData (before));
        const auto r = updateSoundIdentities (file, "p1", "s12", SoundKind::kick);
        EXPECT_EQ (r.getErrorMessage(), "Could not read sound identities. The file was kept.");
        juce::MemoryBlock after;
        ASSERT_TRUE (file.loadFileAsData (after));
        EXPECT_EQ (before, after);
    }

    // A store whose folder cannot be made names why.
    const auto blocked = root.root().getChildFile ("a file");
    ASSERT_TRUE (blocked.replaceWithText ("x"));
    // The parent "folder" is an ordinary file here, so it cannot be created. Only the presence of
    // a message is checked, not its wording.
    const auto r = updateSoundIdentities (blocked.getChildFile ("Sound identities.json"), "p1", "s12", SoundKind::kick);
    EXPECT_TRUE (r.failed());
    EXPECT_TRUE (r.getErrorMessage().isNotEmpty());
    EXPECT_EQ (blocked.loadFileAsString(), "x");
}

// Two other programs writing at once: each re-reads the file under the lock, so none of the
// 2 × 60 declarations is lost.
TEST (SoundIdentities, TwoProcessesWritingAtOnceLoseNoEntry)
{
    test::TempDataRoot root;
    const auto file = root.root().getChildFile ("Sound identities.json");
    constexpr int each = 60;
    juce::ChildProcess a, b;
    ASSERT_TRUE (startChild (a, "write|" + file.getFullPathName() + "|pa|" + juce::String (each)));
    // Started before the first is waited for, so that the two can overlap. Each writes under its
    // own pack id, so no keys collide and the total must be exactly 120.
    ASSERT_TRUE (startChild (b, "write|" + file.getFullPathName() + "|pb|" + juce::String (each)));
    ASSERT_TRUE (a.waitForProcessToFinish (60000));
    ASSERT_TRUE (b.waitForProcessToFinish (60000));
    EXPECT_EQ (a.getExitCode(), 0u);
    EXPECT_EQ (b.getExitCode(), 0u);
    const auto kinds = readSoundIdentities (file);
    EXPECT_EQ (kinds.size(), (size_t) 2 * each);
    for (const auto* pack : { "pa", "pb" })
        for (int i = 0; i < each; ++i)
            EXPECT_EQ (kinds.count (juce::String (pack) + ":s" + juce::String (i)), 1u) << pack << i;
}

TEST (SoundIdentities, ALockHeldByAnotherProcessGivesTheBusyMessage)
{
    test::TempDataRoot root;
    const auto file = root.root().getChildFile ("Sound identities.json");
    ASSERT_TRUE (updateSoundIdentities (file, "p1", "s1", SoundKind::kick).wasOk());
    const auto before = file.loadFileAsString();
    const auto marker = root.root().getChildFile ("holding");
    juce::ChildProcess holder;
    ASSERT_TRUE (startChild (holder, "hold|" + file.getFullPathName() + "|" + marker.getFullPathName()));
    ASSERT_TRUE (test::waitFor ([&] { return marker.exists(); }, 20000));

    const auto started = juce::Time::getMillisecondCounter();
    const auto r = updateSoundIdentities (file, "p1", "s2", SoundKind::snare);
    // The update waits for the lock before it gives up. The counter is unsigned, so the difference
    // stays right even if it wraps between the two readings.
    EXPECT_GE (juce::Time::getMillisecondCounter() - started, 450u);
    EXPECT_EQ (r.getErrorMessage(), "Sound identities are busy. Try again.");
    EXPECT_EQ (file.loadFileAsString(), before);

    ASSERT_TRUE (marker.deleteFile());
    // The holder lets go after it sees the marker gone; waiting for its exit makes sure the lock
    // is free for the next update.
    ASSERT_TRUE (holder.waitForProcessToFinish (20000));
    EXPECT_TRUE (updateSoundIdentities (file, "p1", "s2", SoundKind::snare).wasOk());
    // s1 from the start and s2 from the second attempt; the busy attempt left nothing behind.
    EXPECT_EQ (readSoundIdentities (file).size(), 2u);
}
