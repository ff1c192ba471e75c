// The user declaring what a sound is: pack sounds go to the shared identities store, user kit
// sounds to their kit file, and the lanes playing the sound move to the kind's role.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "processor/SoundIdentities.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr const char* packId = "test.kinds";
constexpr const char* userKitId = "user.0123456789abcdef0123456789abcdef";

// Gives each test a processor with one pack (kick k, snare s), one user kit (u1, u2) and an open
// session whose six lanes refer to those sounds in different ways. A test calls setSoundKind and
// then looks at the lanes, the library and the files to see which of them followed.
class SoundKindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pack is written before the processor is made from the content folder, so that it is
        // there to be found.
        ASSERT_NE (writeTestPack (content, packId, { { "k", "kick", "KICK", 0.5f }, { "s", "snare", "SNARE", 0.5f } }), juce::File());
        p = std::make_unique<DuskerProcessor> (content);
        UserKit kit;
        kit.id = userKitId;
        kit.name = "MINE";
        for (const auto* id : { "u1", "u2" })
        {
            UserSample s;
            s.id = id;
            s.name = id;
            s.role = Role::kick;
            // Both rows start with a tom override, so a cleared override (-1) can be told from an
            // untouched one.
            s.override = (int) Role::tom;
            const auto file = root.root().getChildFile (juce::String (id) + ".wav");
            ASSERT_TRUE (writeTestWav (file, 0.5f));
            s.path = file.getFullPathName();
            kit.samples.push_back (s);
        }
        ASSERT_TRUE (fieldsOf (*p).library.putUserKit (kit));

        // 0: the kit's kick, 1: the pack's kick by name, 2: an outside file, 3: layer A off,
        // 4: the user kit's u1, 5: the pack's snare.
        SessionState s;
        // ns switches layer A off: lane 3 is lane 1 with only this flag changed.
        auto add = [&] (Role role, SampleRef ref, bool ns)
        {
            auto lane = makeLane (role);
            lane.sample = ref;
            lane.ns = ns;
            s.pattern.lanes.push_back (lane);
        };
        // With an empty reference the lane has no sound of its own; what it plays follows from its
        // role and the kit chosen below.
        add (Role::kick, {}, false);
        add (Role::kick, { packId, "k", {}, false }, false);
        // This is the very file behind u1, but named by path alone, without a kit or sample id.
        add (Role::kick, { {}, {}, root.root().getChildFile ("u1.wav").getFullPathName(), true }, false);
        add (Role::kick, { packId, "k", {}, false }, true);
        add (Role::kick, { userKitId, "u1", {}, false }, false);
        add (Role::snare, { packId, "s", {}, false }, false);
        s.packId = packId;
        s.kitId = "k1";
        p->openSession (std::move (s), true);
    }

    // The roles in lane order, so one comparison shows both the lanes that should move and those
    // that should stay.
    std::vector<Role> roles() const
    {
        std::vector<Role> out;
        for (const auto& lane : fieldsOf (*p).pattern.lanes)
            out.push_back (lane.role);
        return out;
    }

    // The order of these members matters: content is built from root, and p, declared last, is
    // destroyed first, while its folders still exist.
    test::TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Plugin").getChildFile ("Resources").getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
};
} // namespace

TEST_F (SoundKindTest, APackSoundsKindIsSharedAndItsLanesTakeTheRole)
{
    const auto edits = fieldsOf (*p).editCount;
    ASSERT_TRUE (p->setSoundKind (packId, "k", SoundKind::snareGhost));
    EXPECT_EQ (readSoundIdentities (fieldsOf (*p).identitiesFile).at (juce::String (packId) + ":k"), SoundKind::snareGhost);
    // The library in memory has to know the new kind at once, not only the file.
    EXPECT_EQ (fieldsOf (*p).library.heardKind (packId, "k"), SoundKind::snareGhost);
    // The lane that played the kit's kick now names it; outside files and lanes with layer A
    // off are not that sound.
    EXPECT_EQ (roles(), (std::vector<Role> { Role::snare, Role::snare, Role::kick, Role::kick, Role::kick, Role::snare }));
    // Had the reference stayed empty, the new snare role would make this lane play the kit's snare
    // instead of k.
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].sample, (SampleRef { packId, "k", {}, false }));
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].name, makeLane (Role::snare).name);
    EXPECT_GT (fieldsOf (*p).editCount, edits);

    // Kind 0 forgets the declaration and moves no lane.
    ASSERT_TRUE (p->setSoundKind (packId, "s", SoundKind::unknown));
    // This takes out the store's one entry. The call before it had nothing to remove, as s was
    // never declared, and still succeeds.
    ASSERT_TRUE (p->setSoundKind (packId, "k", SoundKind::unknown));
    EXPECT_TRUE (readSoundIdentities (fieldsOf (*p).identitiesFile).empty());
    EXPECT_EQ (roles(), (std::vector<Role> { Role::snare, Role::snare, Role::kick, Role::kick, Role::kick, Role::snare }));
}

TEST_F (SoundKindTest, AUserKitSoundsKindIsKeptInItsKit)
{
    ASSERT_TRUE (p->setSoundKind (userKitId, "u1", SoundKind::closedHat));
    const auto* kit = fieldsOf (*p).library.findUserKit (userKitId);
    ASSERT_NE (kit, nullptr);
    EXPECT_EQ (kit->samples[0].kindOverride, SoundKind::closedHat);
    // Declaring a kind clears the row's older role override; the checks on u2 below show that the
    // other row keeps its own.
    EXPECT_EQ (kit->samples[0].override, -1);
    EXPECT_EQ (kit->samples[1].kindOverride, SoundKind::unknown);
    EXPECT_EQ (kit->samples[1].override, (int) Role::tom);
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[4].role, Role::closedHat);
    EXPECT_FALSE (fieldsOf (*p).identitiesFile.exists()); // user kits keep their own word

    // The kit file on disk says so too.
    LibraryIndex reread;
    // A new index filled from the folder alone, so the answer cannot come from the processor's
    // memory.
    reread.loadUserKits (fieldsOf (*p).library.getKitsFolder());
    ASSERT_NE (reread.findUserKit (userKitId), nullptr);
    EXPECT_EQ (reread.findUserKit (userKitId)->samples[0].kindOverride, SoundKind::closedHat);
}

TEST_F (SoundKindTest, RefusalsChangeNothing)
{
    struct Case { const char* name; juce::String id, sample; const char* storeText; };
    // The case with a store text has to stay last: it leaves "[]" on disk, while the cases with
    // nullptr expect that no store file exists.
    const Case cases[] = {
        { "unknown pack sample", packId, "nope", nullptr },
        { "unknown pack", "no.such.pack", "k", nullptr },
        { "no row of the user kit", userKitId, "u9", nullptr },
        { "unreadable store", packId, "k", "[]" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (c.storeText != nullptr)
        {
            ASSERT_TRUE (test::writeTextFile (fieldsOf (*p).identitiesFile, c.storeText));
        }
        const auto edits = fieldsOf (*p).editCount;
        const auto before = roles();
        // Snare differs from the kick role of the lanes playing k and u1, so a change applied in
        // spite of the refusal would show in roles().
        EXPECT_FALSE (p->setSoundKind (c.id, c.sample, SoundKind::snare));
        EXPECT_EQ (roles(), before);
        EXPECT_EQ (fieldsOf (*p).editCount, edits);
        EXPECT_EQ (fieldsOf (*p).library.findUserKit (userKitId)->samples[0].kindOverride, SoundKind::unknown);
        if (c.storeText != nullptr)
        {
            // The unreadable store must also keep its text, not be replaced by a new one.
            EXPECT_EQ (fieldsOf (*p).identitiesFile.loadFileAsString(), c.storeText);
        }
        else
        {
            EXPECT_FALSE (fieldsOf (*p).identitiesFile.exists());
        }
    }
}
