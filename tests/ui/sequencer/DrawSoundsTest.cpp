// Rolling a lane's sounds on a fixed synthetic library: a role's sounds come round in a cycle,
// an 808 kick lane keeps to 808s, a stack roll of one or three sounds reshapes the layers and
// hits, and a role with no sound or a single one says so without an undo step.
#include <gtest/gtest.h>
#include "RollLibrary.h"
#include "TestPacks.h"
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "ui/sequencer/SoundDraws.h"
#include "ui/sequencer/SoundPlacement.h"
#include <set>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
class DrawRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (testsupport::writeRollPacks (content, testsupport::rollPacks (true)));
        p = std::make_unique<DuskerProcessor> (content);
    }
    Lane& open (Role role, const juce::String& packId, const juce::String& sampleId)
    {
        SessionState s;
        s.pattern.lanes = { makeLane (role) };
        s.packId = "dusker.core";
        s.kitId = "core";
        p->openSession (std::move (s), true);
        auto& lane = fieldsOf (*p).pattern.lanes[0];
        lane.sample = { packId, sampleId, {}, false };
        lane.steps = {};
        for (int s = 0; s < 16; s += 4)
            lane.steps[(size_t) s].push_back (Hit {});
        p->patternChanged();
        return lane;
    }
    juce::String sound() const { return fieldsOf (*p).pattern.lanes[0].sample.packId + ":" + fieldsOf (*p).pattern.lanes[0].sample.sampleId; }
    juce::String label() const { return fieldsOf (*p).undoHistory.newest()->label; }

    test::TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
    RollDraw draw { 7 };
};
} // namespace

TEST_F (DrawRig, ARolesSoundsComeRoundInACycle)
{
    for (std::uint64_t seed : { 1u, 2u, 3u })
    {
        SCOPED_TRACE (seed);
        fieldsOf (*p).rollPools.clear();
        draw = RollDraw (seed);
        open (Role::snare, "dusker.core", "c_snare");
        std::vector<juce::String> sounds { sound() };
        for (int roll = 0; roll < 12; ++roll)
        {
            const auto name = fieldsOf (*p).pattern.lanes[0].name.toUpperCase();
            const auto out = sounddraw::rollLayer (*p, 0, 0, draw);
            ASSERT_TRUE (out.committed);
            EXPECT_EQ (label(), "ROLL " + name);
            sounds.push_back (sound());
            EXPECT_NE (sounds[sounds.size() - 1], sounds[sounds.size() - 2]); // never the one playing
        }
        // Every sound has its turn before any comes back.
        const std::set<juce::String> all (sounds.begin(), sounds.end());
        ASSERT_GE (all.size(), 3u);
        const std::set<juce::String> firstRound (sounds.begin(), sounds.begin() + (long) all.size());
        EXPECT_EQ (firstRound.size(), all.size());
    }
}

TEST_F (DrawRig, KickLanesKeepTheirKindAndASingleSoundIsSaid)
{
    // An 808 lane keeps to 808s. The library's one playable 808 is drawn, with the word that
    // it is the only one; drawn again it is the one playing, and nothing changes.
    open (Role::kick, "trap.gold", "t_808");
    const int before = fieldsOf (*p).undoHistory.undoCount();
    const auto first = sounddraw::rollLayer (*p, 0, 0, draw);
    EXPECT_TRUE (first.committed);
    EXPECT_EQ (first.caption, "ONLY ONE KICK HERE");
    EXPECT_EQ (fieldsOf (*p).library.identify (fieldsOf (*p).pattern.lanes[0].sample.packId, fieldsOf (*p).pattern.lanes[0].sample.sampleId).kind,
               SoundKind::kick808);
    const auto drawn = sound();
    const auto again = sounddraw::rollLayer (*p, 0, 0, draw);
    EXPECT_FALSE (again.committed);
    EXPECT_EQ (again.caption, "ONLY ONE KICK HERE");
    EXPECT_EQ (sound(), drawn);
    EXPECT_EQ (fieldsOf (*p).undoHistory.undoCount(), before + 1);
    // A plain kick lane never draws the 808 while other kicks exist.
    open (Role::kick, "dusker.core", "c_kick");
    for (int roll = 0; roll < 10; ++roll)
    {
        ASSERT_TRUE (sounddraw::rollLayer (*p, 0, 0, draw).committed);
        EXPECT_NE (fieldsOf (*p).library.identify (fieldsOf (*p).pattern.lanes[0].sample.packId, fieldsOf (*p).pattern.lanes[0].sample.sampleId).kind,
                   SoundKind::kick808);
    }

    // A library of one cowbell: the cowbell lane is told it has the only one, a snare lane that
    // there is none, and neither leaves an undo step.
    p.reset();
    const auto single = root.root().getChildFile ("Single");
    testsupport::writeTestPack (single, "one.bell", { { "cb1", "cowbell", "COW", 0.5f } });
    p = std::make_unique<DuskerProcessor> (single);
    open (Role::cowbell, "one.bell", "cb1");
    const int steps = fieldsOf (*p).undoHistory.undoCount();
    const auto only = sounddraw::rollStack (*p, 0, 1, draw);
    EXPECT_FALSE (only.committed);
    EXPECT_EQ (only.caption, "ONLY ONE COWBELL HERE");
    EXPECT_EQ (sounddraw::rollLayer (*p, 0, 0, draw).caption, "ONLY ONE COWBELL HERE");
    EXPECT_EQ (sound(), "one.bell:cb1");
    EXPECT_EQ (fieldsOf (*p).undoHistory.undoCount(), steps);
    open (Role::snare, "one.bell", "cb1");
    const int opened = fieldsOf (*p).undoHistory.undoCount();
    EXPECT_EQ (sounddraw::rollStack (*p, 0, 2, draw).caption, "NO SNARE SOUNDS HERE");
    EXPECT_EQ (fieldsOf (*p).undoHistory.undoCount(), opened);
    // Out of range and unused layers do nothing.
    EXPECT_TRUE (sounddraw::rollLayer (*p, 3, 0, draw).caption.isEmpty());
    EXPECT_TRUE (sounddraw::rollLayer (*p, 0, 2, draw).caption.isEmpty());

    struct Word
    {
        Role role;
        const char* word;
    };
    for (const auto& w : { Word { Role::perc, "PERC" }, Word { Role::closedHat, "CLOSED HAT" }, Word { Role::openHat, "OPEN HAT" },
                           Word { Role::snare, "SNARE" } })
        EXPECT_EQ (sounddraw::drawRoleWord (w.role), w.word);
}

TEST_F (DrawRig, AStackRollReshapesTheLayersAndHits)
{
    struct Case
    {
        const char* name;
        bool withBC;
        int count;
        std::array<float, 3> levels;
        int hitsLeft;
        std::uint8_t mask;
        const char* caption;
    };
    const Case cases[] {
        { "one sound over A, B and C", true, 1, { 1.0f, 0.0f, 0.0f }, 4, 0b111, "ROLLED 1 SOUND FOR " },
        { "three sounds over A alone", false, 3, { 1.0f / 3, 1.0f / 3, 1.0f / 3 }, 4, 0b111, "ROLLED 3 SOUNDS FOR " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& lane = open (Role::snare, "dusker.core", "c_snare");
        lane.attack = 0.2f;
        if (c.withBC)
        {
            lane.layerOn = { true, true };
            lane.layerRefs = { SampleRef { "lofi.dust", "l_snare", {}, false }, SampleRef { "trap.gold", "t_snare", {}, false } };
            lane.steps[2].push_back (Hit {});
            lane.steps[2].back().ly = 0b110; // sounds only on B and C
            for (int s = 0; s < 16; s += 4)
                lane.steps[(size_t) s].back().ly = 0b111;
        }
        else
            for (int s = 0; s < 16; s += 4)
                lane.steps[(size_t) s].back().ly = 0b001;
        p->patternChanged();
        const auto title = laneNameWithNumber (lane).toUpperCase();
        const auto out = sounddraw::rollStack (*p, 0, c.count, draw);
        ASSERT_TRUE (out.committed);
        EXPECT_EQ (out.caption, c.caption + title);
        EXPECT_EQ (label(), "ROLL A " + title + " STACK");
        const auto& after = fieldsOf (*p).pattern.lanes[0];
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (after.layerMix[(size_t) k], c.levels[(size_t) k], 1e-6f) << "layer " << k;
        int hits = 0;
        for (const auto& step : after.steps)
            for (const auto& hit : step)
            {
                ++hits;
                EXPECT_EQ (hit.ly, c.mask);
            }
        EXPECT_EQ (hits, c.hitsLeft);
        EXPECT_EQ (after.layerOn[0], c.count > 1);
        if (c.count == 3)
        {
            EXPECT_FLOAT_EQ (after.shapes[1].attack, 0.2f); // B and C take A's shape
            EXPECT_FLOAT_EQ (after.shapes[2].attack, 0.2f);
            const std::set<juce::String> sounds { after.sample.sampleId, after.layerRefs[0].sampleId, after.layerRefs[1].sampleId };
            EXPECT_EQ (sounds.size(), 3u);
        }
        else
            EXPECT_TRUE (after.layerRefs[0].isEmpty());
    }
}

TEST_F (DrawRig, ALibrarySoundLoadsOnLayerBOrC)
{
    auto& lane = open (Role::snare, "dusker.core", "c_snare");
    lane.name = "Crack";
    lane.layerOn = { true, false };
    lane.layerRefs[0] = { "lofi.dust", "l_snare", {}, false };
    p->patternChanged();
    const auto out = loadSoundAsLayer (*p, 0, 1, "dusker.core", "c_snare_b", "Snare two");
    EXPECT_TRUE (out.committed);
    EXPECT_EQ (label(), "SNARE TWO AS LAYER B OF CRACK");
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].layerRefs[0].sampleId, "c_snare_b");
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].layerNames[0], "Snare two");
    const int steps = fieldsOf (*p).undoHistory.undoCount();
    EXPECT_EQ (loadSoundAsLayer (*p, 0, 1, "dusker.core", "no_such_sound", "X").caption,
               "Could not load this sound. Your pattern is unchanged.");
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].layerRefs[0].sampleId, "c_snare_b");
    // Layer C is off, layer A is not the band's to step, and lane 4 does not exist.
    for (auto [l, k] : { std::pair { 0, 2 }, std::pair { 0, 0 }, std::pair { 4, 1 } })
        EXPECT_FALSE (loadSoundAsLayer (*p, l, k, "dusker.core", "c_snare_b", "X").committed);
    EXPECT_EQ (fieldsOf (*p).undoHistory.undoCount(), steps);
}
