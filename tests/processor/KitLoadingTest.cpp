// Loading a library kit as the current kit and putting its sounds on the lanes, on packs written
// by the pack writer and a user kit.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"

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
        ASSERT_TRUE (p->library.putUserKit (kit));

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

    int rowOf (const juce::String& packId) const { return p->library.indexOfKit (packId, packId.startsWith ("user.") ? packId : "k1"); }

    std::vector<juce::String> playing() const
    {
        std::vector<juce::String> out;
        const auto* kit = p->soundBank.getCurrent();
        for (size_t i = 0; i < p->pattern.lanes.size(); ++i)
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

    for (int bad : { -1, (int) p->library.getKits().size() })
    {
        EXPECT_FALSE (p->loadKit (bad));
        EXPECT_EQ (p->kitPackId, "test.a");
    }

    const auto edits = p->editCount;
    ASSERT_TRUE (p->loadKit (rowOf ("test.b")));
    EXPECT_EQ (p->kitPackId, "test.b");
    EXPECT_EQ (p->kitId, "k1");
    EXPECT_EQ (p->currentKitIndex(), rowOf ("test.b"));
    // Kit b has no shaker: that lane is silent; nothing was committed.
    EXPECT_EQ (playing(), (std::vector<juce::String> { "bk", "bs", "-", "bh", "-", "bk" }));
    EXPECT_EQ (p->editCount, edits);

    // A user kit's row reloads the lanes without the pack kit loader.
    ASSERT_TRUE (p->loadKit (rowOf (userKitId)));
    EXPECT_EQ (p->kitPackId, userKitId);
    EXPECT_EQ (p->currentKitIndex(), rowOf (userKitId));
    EXPECT_EQ (playing()[0], "uk");
    EXPECT_EQ (playing()[3], "bh");
}

TEST_F (KitLoadingTest, ApplyingAKitReplacesLayerAOfTheLanesItMay)
{
    ASSERT_TRUE (p->loadKit (rowOf ("test.b")));
    p->pattern.lanes[0].sample = { "test.a", "as", {}, false }; // a sound of its own
    p->applyKitToLanes (true);
    const std::vector<std::pair<const char*, const char*>> spared {
        { "test.b", "bk" }, { "", "" }, { "test.b", "" }, { "test.b", "bh" }, { "", "" }, { "", "" } };
    for (size_t i = 0; i < spared.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (p->pattern.lanes[i].sample.packId, i == 0 ? "test.a" : spared[i].first);
        EXPECT_EQ (p->pattern.lanes[i].sample.sampleId, i == 0 ? "as" : spared[i].second);
    }

    p->applyKitToLanes (false);
    const std::vector<std::pair<const char*, const char*>> all {
        { "test.b", "bk" }, { "test.b", "bs" }, { "test.b", "" }, { "test.b", "bh" }, { "", "" }, { "test.b", "bk" } };
    for (size_t i = 0; i < all.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (p->pattern.lanes[i].sample.packId, all[i].first);
        EXPECT_EQ (p->pattern.lanes[i].sample.sampleId, all[i].second);
    }
    EXPECT_EQ (playing(), (std::vector<juce::String> { "bk", "bs", "-", "bh", "-", "bk" }));
    EXPECT_EQ (p->pattern.lanes[0].name, "B KICK");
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
