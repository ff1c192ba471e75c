// Loading a library kit as the current kit and putting its sounds on the lanes, on packs written
// by the pack writer and a user kit.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include <set>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr const char* userKitId = "user.00000000000000000000000000000abc";

class KitLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (writeTestPack (content.getChildFile ("a"), "test.a",
                                  { { "ak", "kick", "A KICK", 0.5f }, { "as", "snare", "A SNARE", 0.5f },
                                    { "ah", "closedHat", "A HAT", 0.5f }, { "ash", "shaker", "A SHAKER", 0.5f } }),
                   juce::File());
        ASSERT_NE (writeTestPack (content.getChildFile ("b"), "test.b",
                                  { { "bk", "kick", "B KICK", 0.5f }, { "bs", "snare", "B SNARE", 0.5f },
                                    { "bh", "closedHat", "B HAT", 0.5f } }),
                   juce::File());
        ASSERT_NE (writeTestPack (content.getChildFile ("c"), "test.c",
                                  { { "ck", "kick", "C KICK", 0.5f }, { "ch", "closedHat", "C HAT", 0.5f } }),
                   juce::File());
        p = std::make_unique<DuskerProcessor> (content);
        UserKit kit;
        kit.id = userKitId;
        kit.name = "MINE";
        UserSample s;
        s.id = "uk";
        s.name = "MY KICK";
        s.role = Role::kick;
        const auto file = root.root().getChildFile ("uk.wav");
        ASSERT_TRUE (writeTestWav (file, 0.5f));
        s.path = file.getFullPathName();
        kit.samples.push_back (s);
        ASSERT_TRUE (fieldsOf (*p).library.putUserKit (kit));

        // 0 kick (kit), 1 snare locked (kit), 2 shaker (kit), 3 hat with its own sound,
        // 4 ambiance, 5 kick sound-locked.
        SessionState st;
        for (auto role : { Role::kick, Role::snare, Role::shaker, Role::closedHat, Role::ambiance, Role::kick })
        {
            auto lane = makeLane (role);
            lane.ns = false;
            st.pattern.lanes.push_back (lane);
        }
        st.pattern.lanes[1].locked = true;
        st.pattern.lanes[3].sample = { "test.b", "bh", {}, false };
        st.pattern.lanes[5].lockSound = true;
        st.packId = "test.a";
        st.kitId = "k1";
        p->openSession (std::move (st), true);
    }

    int rowOf (const juce::String& packId) const { return fieldsOf (*p).library.indexOfKit (packId, packId.startsWith ("user.") ? packId : "k1"); }

    std::vector<juce::String> playing() const
    {
        std::vector<juce::String> out;
        const auto* kit = fieldsOf (*p).soundBank.getCurrent();
        for (size_t i = 0; i < fieldsOf (*p).pattern.lanes.size(); ++i)
            out.push_back (kit != nullptr && kit->samples[i] != nullptr ? kit->sampleIds[i] : juce::String ("-"));
        return out;
    }

    test::TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Plugin").getChildFile ("Resources").getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
};
} // namespace

TEST_F (KitLoadingTest, LoadingAKitChangesWhatLanesWithoutTheirOwnSoundPlay)
{
    EXPECT_EQ (playing(), (std::vector<juce::String> { "ak", "as", "ash", "bh", "-", "ak" }));
    EXPECT_EQ (p->currentKitIndex(), rowOf ("test.a"));

    for (int bad : { -1, (int) fieldsOf (*p).library.getKits().size() })
    {
        EXPECT_FALSE (p->loadKit (bad));
        EXPECT_EQ (fieldsOf (*p).kitPackId, "test.a");
    }

    const auto edits = fieldsOf (*p).editCount;
    ASSERT_TRUE (p->loadKit (rowOf ("test.b")));
    EXPECT_EQ (fieldsOf (*p).kitPackId, "test.b");
    EXPECT_EQ (fieldsOf (*p).kitId, "k1");
    EXPECT_EQ (p->currentKitIndex(), rowOf ("test.b"));
    // Kit b has no shaker: that lane is silent; nothing was committed.
    EXPECT_EQ (playing(), (std::vector<juce::String> { "bk", "bs", "-", "bh", "-", "bk" }));
    EXPECT_EQ (fieldsOf (*p).editCount, edits);

    // A user kit's row reloads the lanes without the pack kit loader.
    ASSERT_TRUE (p->loadKit (rowOf (userKitId)));
    EXPECT_EQ (fieldsOf (*p).kitPackId, userKitId);
    EXPECT_EQ (p->currentKitIndex(), rowOf (userKitId));
    EXPECT_EQ (playing()[0], "uk");
    EXPECT_EQ (playing()[3], "bh");
}

TEST_F (KitLoadingTest, ApplyingAKitReplacesLayerAOfTheLanesItMay)
{
    ASSERT_TRUE (p->loadKit (rowOf ("test.b")));
    fieldsOf (*p).pattern.lanes[0].sample = { "test.a", "as", {}, false }; // a sound of its own
    p->applyKitToLanes (true);
    const std::vector<std::pair<const char*, const char*>> spared {
        { "test.b", "bk" }, { "", "" }, { "test.b", "" }, { "test.b", "bh" }, { "", "" }, { "", "" } };
    for (size_t i = 0; i < spared.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (fieldsOf (*p).pattern.lanes[i].sample.packId, i == 0 ? "test.a" : spared[i].first);
        EXPECT_EQ (fieldsOf (*p).pattern.lanes[i].sample.sampleId, i == 0 ? "as" : spared[i].second);
    }

    p->applyKitToLanes (false);
    const std::vector<std::pair<const char*, const char*>> all {
        { "test.b", "bk" }, { "test.b", "bs" }, { "test.b", "" }, { "test.b", "bh" }, { "", "" }, { "test.b", "bk" } };
    for (size_t i = 0; i < all.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (fieldsOf (*p).pattern.lanes[i].sample.packId, all[i].first);
        EXPECT_EQ (fieldsOf (*p).pattern.lanes[i].sample.sampleId, all[i].second);
    }
    EXPECT_EQ (playing(), (std::vector<juce::String> { "bk", "bs", "-", "bh", "-", "bk" }));
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].name, "B KICK");
}

TEST_F (KitLoadingTest, AKitThisLibraryLacksIsNamed)
{
    EXPECT_EQ (p->unknownKitId(), "");
    SessionState st;
    st.pattern.lanes.push_back (makeLane (Role::kick));
    st.packId = "gone.pack";
    st.kitId = "k9";
    p->openSession (std::move (st), true);
    EXPECT_EQ (p->unknownKitId(), "gone.pack");
    EXPECT_EQ (p->currentKitIndex(), -1);
    ASSERT_TRUE (p->loadKit (rowOf (userKitId)));
    EXPECT_EQ (p->unknownKitId(), "");
}

TEST_F (KitLoadingTest, TheKitRollPicksByTheSeedWithinTheScope)
{
    RollScope scope;
    scope.restricted = true;
    scope.kitKeys = { "test.a:k1", "test.b:k1", "test.c:k1" };
    for (std::uint64_t seed : { 0u, 1u, 2u, 77u })
        EXPECT_FALSE (p->rollKit (scope, seed)) << seed; // the current kit is in the scope
    EXPECT_EQ (fieldsOf (*p).kitPackId, "test.a");

    // The genre's kits: one without a snare is never rolled.
    scope.kitKeys = { "test.b:k1", "test.c:k1" };
    for (std::uint64_t seed : { 0u, 1u, 2u, 3u })
    {
        SCOPED_TRACE (seed);
        p->loadKit (rowOf ("test.a"));
        ASSERT_TRUE (p->rollKit (scope, seed));
        EXPECT_EQ (fieldsOf (*p).kitPackId, "test.b");
    }
    // The shaker lane still plays kit a's shaker; the locked lane keeps the kit's sound.
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[2].sample, (SampleRef { "test.a", "ash", {}, false }));
    EXPECT_EQ (playing()[2], "ash");
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].sample, (SampleRef { "test.b", "bk", {}, false }));

    // The user's own choice may be any kit; the same seed gives the same kit.
    scope.userChosen = true;
    std::set<juce::String> picked;
    for (std::uint64_t seed : { 0u, 1u, 0u, 1u })
    {
        SCOPED_TRACE (seed);
        ASSERT_TRUE (p->loadKit (rowOf ("test.a")));
        ASSERT_TRUE (p->rollKit (scope, seed));
        picked.insert (juce::String (seed) + fieldsOf (*p).kitPackId);
    }
    EXPECT_EQ (picked, (std::set<juce::String> { "0test.b", "1test.c" }));
}

// The kit builder publishing a kit the lanes play: the lanes hear the new sound at once, and an
// empty genre list does not wipe the user's genres.
TEST_F (KitLoadingTest, APublishedKitInUseIsHeardAtOnce)
{
    auto kit = *fieldsOf (*p).library.findUserKit (userKitId);
    kit.genres = { "house" };
    ASSERT_TRUE (fieldsOf (*p).library.putUserKit (kit));
    fieldsOf (*p).pattern.lanes[0].sample = { userKitId, "uk", {}, false };
    p->patternChanged();
    ASSERT_NE (fieldsOf (*p).soundBank.getCurrent()->samples[0], nullptr);
    EXPECT_NEAR (fieldsOf (*p).soundBank.getCurrent()->samples[0]->buffer.getMagnitude (0, 100), 0.5f, 0.01f);

    const auto louder = root.root().getChildFile ("uk2.wav");
    ASSERT_TRUE (writeTestWav (louder, 0.9f));
    kit.genres.clear();
    kit.samples[0].path = louder.getFullPathName();
    const auto edits = fieldsOf (*p).editCount;
    ASSERT_TRUE (p->onBuiltKitReady (kit));
    EXPECT_EQ (fieldsOf (*p).library.findUserKit (userKitId)->genres, juce::StringArray { "house" });
    EXPECT_NEAR (fieldsOf (*p).soundBank.getCurrent()->samples[0]->buffer.getMagnitude (0, 100), 0.9f, 0.01f);
    EXPECT_GT (fieldsOf (*p).editCount, edits);
}

// The kit-chosen mark tells the editor not to place the first library kit by itself: a session
// naming a kit sets it (even a kit this library lacks), one without a kit leaves it as it was.
TEST_F (KitLoadingTest, ASessionWithAKitMarksTheKitChosen)
{
    struct Case { const char* name; std::vector<juce::String> sessionKits; bool chosen; };
    const Case cases[] = {
        { "a new instance", {}, false },
        { "a session without a kit", { "" }, false },
        { "a session with a kit", { "test.b" }, true },
        { "a kit this library lacks", { "gone.pack" }, true },
        { "a kit, then a session without one", { "test.b", "" }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DuskerProcessor fresh (content);
        for (const auto& packId : c.sessionKits)
        {
            SessionState st;
            st.pattern.lanes.push_back (makeLane (Role::kick));
            st.packId = packId;
            st.kitId = packId.isEmpty() ? juce::String() : juce::String ("k1");
            fresh.openSession (std::move (st), true);
        }
        EXPECT_EQ (fieldsOf (fresh).kitChosen, c.chosen);
    }
}

// The chosen kit outlives a restart whatever its lanes take from it: a session where no lane
// plays one of its sounds (all cleared, or only an ambiance bed) comes back with the same kit,
// and a kit chosen in such a session becomes the kit.
TEST_F (KitLoadingTest, TheKitComesBackWhenNoLaneTakesASoundOfIt)
{
    struct Case { const char* name; bool chosenAfter; std::function<void (DuskerProcessor&)> edit; };
    const Case cases[] = {
        { "everything cleared", false, [] (DuskerProcessor& q) { q.clearAll(); } },
        { "a kit chosen once everything was cleared", true, [] (DuskerProcessor& q) { q.clearAll(); } },
        { "only an ambiance lane", false, [] (DuskerProcessor& q) {
              fieldsOf (q).pattern.lanes.assign (1, makeLane (Role::ambiance));
              q.patternChanged();
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DuskerProcessor before (content);
        const int kit = fieldsOf (before).library.indexOfKit ("test.b", "k1");
        if (! c.chosenAfter)
            ASSERT_TRUE (before.loadKit (kit));
        c.edit (before);
        if (c.chosenAfter)
            ASSERT_TRUE (before.loadKit (kit));
        ASSERT_EQ (before.currentKitIndex(), kit);
        juce::MemoryBlock block;
        before.getStateInformation (block);
        DuskerProcessor restarted (content);
        restarted.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (fieldsOf (restarted).kitPackId, "test.b");
        EXPECT_EQ (restarted.currentKitIndex(), kit);
        EXPECT_EQ (fieldsOf (restarted).soundBank.getKitName(), fieldsOf (before).soundBank.getKitName());
    }
}
