/*
 * Checks how landed pieces are grouped into kits, when a kit is built, and when it is given up or
 * let go. Tests make pieces with piece(), store them through land() and pass the registry to
 * buildReadyKits, which calls the writer and records the result. What has been built is kept in
 * the registry, while failed tries are counted in a map the caller owns. That map must be the same
 * from call to call for the limit to work.
 */
#include "OnlineFixtures.h"
#include "online/PhoneKits.h"

using namespace dusker;

namespace
{
const char* const kitId = "0f8fad5b-d9cb-469f-a165-70867728950e";

juce::String uuid (int n) { return juce::String::formatted ("%08x-4444-4555-8666-%012x", n, n); }

class PhoneKitsTest : public ::testing::Test
{
protected:
    // A landed piece of the kit with the given parts; its file is made in the "Phone" folder.
    PhoneLanded piece (int n, const char* part, const juce::StringArray& parts, bool kitHasCover = false, bool isCover = false)
    {
        PhoneLanded e;
        e.id = uuid (n);
        e.name = isCover ? "" : part;
        e.file = phone().getChildFile ("piece " + juce::String (n) + (isCover ? ".png" : ".wav"));
        e.file.getParentDirectory().createDirectory();
        e.file.replaceWithText ("x");
        e.acked = true;
        e.inPhoneKit = false;
        e.part = isCover ? "" : part;
        e.isCover = isCover;
        e.memberOf.id = kitId;
        e.memberOf.name = "Street";
        e.memberOf.parts = parts;
        e.memberOf.cover = kitHasCover;
        // A higher number means an earlier recording: piece 1 gets second 08 and piece 2 gets
        // second 07. Tests rely on this to tell recording order from the order in the list.
        e.recordedAt = "2026-01-01T10:00:0" + juce::String (9 - n % 10) + "Z";
        // Landed just now, so a piece is neither settled nor stale unless a test sets this field
        // back.
        e.landedAt = juce::Time::getCurrentTime().toISO8601 (true);
        return e;
    }

    juce::Result land (std::vector<PhoneLanded> entries)
    {
        // The entries go in with one update and are added at the end, so their order is kept.
        return registry.updateRegistry ([&] (std::vector<PhoneLanded>& list) { list.insert (list.end(), entries.begin(), entries.end()); });
    }

    juce::File phone() const { return data.path().getChildFile ("Phone"); }

    testsupport::TempFolder data;
    // Must stay below data, since its initialiser reads data.path() and members are built in the
    // order they are declared.
    PhoneRegistry registry { data.path().getChildFile ("Phone inbox.json"), data.path().getChildFile ("Phone") };
    std::map<juce::String, int> failures;
};
} // namespace

TEST_F (PhoneKitsTest, AKitIsReadyOnlyWhenEveryPieceItExpectsHasLanded)
{
    // Parts are counted, not just looked up: kk asks for two pieces that are both kicks.
    const juce::StringArray ks { "kicks", "snares" }, kk { "kicks", "kicks" };
    struct Case
    {
        const char* name;
        // A function rather than a list, because piece() writes a file and each case should do so
        // when it runs.
        std::function<std::vector<PhoneLanded>()> pieces;
        bool ready;
    };
    // A cover has to match what the kit says both ways: one that is missing and one that is not
    // expected each hold the kit back. Kicks and snares for kk have the right total of two but one
    // kick too few. An old landing time can stand in for the acknowledgement, but nothing makes up
    // for a missing file.
    const Case cases[] = {
        { "both parts and the cover", [&] { return std::vector<PhoneLanded> { piece (1, "kicks", ks, true), piece (2, "snares", ks, true), piece (3, "", ks, true, true) }; }, true },
        { "cover missing", [&] { return std::vector<PhoneLanded> { piece (1, "kicks", ks, true), piece (2, "snares", ks, true) }; }, false },
        { "a cover the kit does not expect", [&] { return std::vector<PhoneLanded> { piece (1, "kicks", ks), piece (2, "snares", ks), piece (3, "", ks, false, true) }; }, false },
        { "kicks twice", [&] { return std::vector<PhoneLanded> { piece (1, "kicks", kk), piece (2, "kicks", kk) }; }, true },
        { "kicks and snares for two kicks", [&] { return std::vector<PhoneLanded> { piece (1, "kicks", kk), piece (2, "snares", kk) }; }, false },
        { "not acknowledged yet", [&] { auto p = piece (1, "kicks", { "kicks" }); p.acked = false; return std::vector<PhoneLanded> { p }; }, false },
        { "not acknowledged but settled", [&] { auto p = piece (1, "kicks", { "kicks" }); p.acked = false; p.landedAt = "2026-01-01T00:00:00.000Z"; return std::vector<PhoneLanded> { p }; }, true },
        { "a file gone", [&] { auto p = piece (1, "kicks", { "kicks" }); p.file = phone().getChildFile ("gone.wav"); return std::vector<PhoneLanded> { p }; }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto kits = groupPhoneKits (c.pieces(), juce::Time::getCurrentTime());
        ASSERT_EQ (kits.size(), 1u);
        EXPECT_EQ (kits[0].ready, c.ready);
    }
    // Members are ordered by when they were recorded.
    const auto kits = groupPhoneKits ({ piece (1, "kicks", ks), piece (2, "snares", ks) }, juce::Time::getCurrentTime());
    EXPECT_EQ (kits[0].members[0].id, uuid (2));
}

TEST_F (PhoneKitsTest, EachKitIsBuiltOnceAndOnlyWhenTheRegistrySaysSo)
{
    const juce::StringArray parts { "kicks", "snares" };
    ASSERT_TRUE (land ({ piece (1, "kicks", parts, true), piece (2, "snares", parts, true), piece (3, "", parts, true, true) }).wasOk());
    std::vector<PhoneKitRequest> written;
    const PhoneKitWriter writer = [&] (const PhoneKitRequest& r)
    {
        written.push_back (r);
        return juce::String();
    };
    EXPECT_EQ (buildReadyKits (registry, writer, failures), 1);
    ASSERT_EQ (written.size(), 1u);
    EXPECT_EQ (written[0].kitId, kitId);
    EXPECT_EQ (written[0].name, "Street");
    // Three pieces landed, but the cover travels in its own field and leaves two takes.
    ASSERT_EQ (written[0].takes.size(), 2u);
    EXPECT_EQ (written[0].takes[0].category, "snares"); // recorded first
    EXPECT_EQ (written[0].cover, phone().getChildFile ("piece 3.png"));
    // The first call marked the kit as built in the registry, so this one finds nothing to write.
    EXPECT_EQ (buildReadyKits (registry, writer, failures), 0);
    EXPECT_EQ (written.size(), 1u);

    const auto kits = groupPhoneKits (registry.landed(), juce::Time::getCurrentTime());
    EXPECT_TRUE (kits[0].built);
    // Built and opened are separate states, and the kit counts as unopened until the second is
    // set.
    EXPECT_FALSE (kits[0].opened);
    EXPECT_EQ (registry.unopenedKitCount(), 1);
    EXPECT_EQ (kits[0].builtId(), juce::String ("user.built.") + kitId);
}

TEST_F (PhoneKitsTest, KitNamesAreCleanedAsTheirPiecesNamesAre)
{
    auto one = piece (1, "kicks", { "kicks" });
    // 0x85 is a control character and 0x202e reverses the direction of the text after it. Together
    // they give way to one space, so the two words don't run into each other.
    one.memberOf.name = "Street" + juce::String::charToString (0x85) + juce::String::charToString (0x202e) + "kroY";
    // 0xd800 is half of a surrogate pair and no character by itself, so it is dropped and "Mo"
    // remains.
    one.memberOf.artist = juce::String ("Mo") + juce::String::charToString (0xd800);
    const auto kits = groupPhoneKits ({ one }, juce::Time::getCurrentTime());
    ASSERT_EQ (kits.size(), 1u);
    EXPECT_EQ (kits[0].name, "Street kroY");
    EXPECT_EQ (kits[0].artist, "Mo");
}

TEST_F (PhoneKitsTest, FailedWritesAndRecordsAreCountedAndGiveUpAfterThree)
{
    ASSERT_TRUE (land ({ piece (1, "kicks", { "kicks" }) }).wasOk());
    int calls = 0;
    const PhoneKitWriter failing = [&] (const PhoneKitRequest&)
    {
        ++calls;
        return juce::String ("COULD NOT SAVE THE KIT");
    };
    // Five rounds but three calls: at a count of three the kit is skipped before the writer is
    // reached.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (buildReadyKits (registry, failing, failures), 0);
    EXPECT_EQ (calls, 3);
    EXPECT_EQ (failures[juce::String ("kit:") + kitId], 3);

    // A kit whose registry update fails is not counted as built, so it is not built again
    // and again without a limit either.
    failures.clear();
    int writes = 0;
    const PhoneKitWriter breakingTheRecords = [&] (const PhoneKitRequest&)
    {
        ++writes;
        // Spoiling the registry file while the kit is being written makes the update that follows
        // fail. The writer itself reports success, so the count of 1 below comes from the record
        // and not from the write.
        registry.file().replaceWithText ("[]");
        return juce::String();
    };
    EXPECT_EQ (buildReadyKits (registry, breakingTheRecords, failures), 0);
    EXPECT_EQ (failures[juce::String ("kit:") + kitId], 1);
}

TEST_F (PhoneKitsTest, StaleIncompleteKitsAreLetGoWithTheirFiles)
{
    // One of two parts has landed, so the kit can't be built, and at 49 hours it is old enough to
    // be let go.
    auto old = piece (1, "kicks", { "kicks", "snares" });
    old.landedAt = (juce::Time::getCurrentTime() - juce::RelativeTime::hours (49)).toISO8601 (true);
    auto recent = piece (2, "kicks", { "kicks", "snares" });
    // A separate kit id keeps this fresh piece from being grouped with the stale one.
    recent.memberOf.id = "11111111-2222-4333-8444-555555555555";
    PhoneLanded loose = piece (3, "kicks", {});
    // Without a kit the piece is an ordinary recording, which neither the clearing of stale kits
    // nor letKitGo may touch.
    loose.memberOf = {};
    ASSERT_TRUE (land ({ old, recent, loose }).wasOk());
    // The writer is empty here, and stale kits are still let go without one.
    EXPECT_EQ (buildReadyKits (registry, {}, failures), 0);
    const auto left = registry.landed();
    ASSERT_EQ (left.size(), 2u);
    EXPECT_EQ (left[0].id, uuid (2));
    EXPECT_FALSE (old.file.exists());
    EXPECT_TRUE (recent.file.exists());
    // Asked for by id, a kit goes whatever its age, along with its entries and files.
    ASSERT_TRUE (letKitGo (registry, recent.memberOf.id).wasOk());
    EXPECT_EQ (registry.landed().size(), 1u);
    EXPECT_FALSE (recent.file.exists());
    EXPECT_TRUE (loose.file.exists());
}
