// The traits the pattern generator gets for each lane (pitch ranks among lanes of a role from
// real pack sounds of known pitch, a roll's tom fill in pitch order) and the lane sound queries.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "grooves/roll/RollOperations.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr const char* traitsPackId = "test.toms";

class LaneTraitsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last number of each entry is the pitch in Hz. The toms are listed out of pitch
        // order, so a rank cannot come from their position. "low" is the first tom and the one the
        // kit plays for that role; there is no snare, so a snare lane without its own sound stays
        // silent.
        ASSERT_NE (writeTestPack (content, traitsPackId,
                                  { { "low", "tom", "LOW TOM", 0.5f, 180.0f },
                                    { "high", "tom", "HIGH TOM", 0.5f, 420.0f },
                                    { "mid", "tom", "MID TOM", 0.5f, 270.0f },
                                    { "kick1", "kick", "KICK", 0.5f, 60.0f } }),
                   juce::File());
        p = std::make_unique<DuskerProcessor> (content);
    }

    // Opens a session of one lane per sample id ("" = the kit's sound for the role).
    void open (std::initializer_list<std::pair<Role, const char*>> lanes)
    {
        SessionState s;
        for (const auto& [role, sample] : lanes)
        {
            auto lane = makeLane (role);
            lane.ns = false;
            // Tests the first character, so an empty string leaves the reference at its default
            // and the lane falls back on the kit.
            if (*sample != 0)
                lane.sample = { traitsPackId, sample, {}, false };
            s.pattern.lanes.push_back (lane);
        }
        s.packId = traitsPackId;
        s.kitId = "k1";
        p->openSession (std::move (s), true);
    }

    test::TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Plugin").getChildFile ("Resources").getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
};

// Collects the rank of each lane in rack order: 0 is the highest pitch and -1 means not ranked.
std::vector<int> ranks (const std::vector<LaneTraits>& traits)
{
    std::vector<int> out;
    for (const auto& t : traits)
        out.push_back (t.pitchClass);
    return out;
}
} // namespace

TEST_F (LaneTraitsTest, LanesOfARoleAreRankedByTheirSoundsPitch)
{
    // The toms on lanes 0, 1 and 3 have 180, 420 and 270 Hz, so they rank 2, 0 and 1.
    open ({ { Role::tom, "low" }, { Role::tom, "high" }, { Role::kick, "" }, { Role::tom, "mid" }, { Role::snare, "" } });
    // The snare lane has no sound in this kit; the single kick is not ranked.
    EXPECT_EQ (ranks (p->laneTraits (120.0)), (std::vector<int> { 2, 0, -1, 1, -1 }));
    // Three toms and the kick make four entries, keyed by pack id, colon, sample id. The kick is
    // measured although it gets no rank.
    ASSERT_EQ (fieldsOf (*p).soundMeasures.size(), 4u);
    EXPECT_NEAR (fieldsOf (*p).soundMeasures[juce::String (traitsPackId) + ":high"].pitchHz, 420.0f, 20.0f);
    EXPECT_NEAR (fieldsOf (*p).soundMeasures[juce::String (traitsPackId) + ":low"].pitchHz, 180.0f, 10.0f);
    // 0.1 s at 120 BPM is under one step: one.
    EXPECT_EQ (p->laneTraits (120.0)[0].decay, 1);

    // A lane without a sound of its own plays the kit's tom (the low one) and ranks with it.
    fieldsOf (*p).pattern.lanes[1].sample = {};
    // These fields are changed without a commit, and laneTraits() still follows them because it
    // reads the pattern as it stands. Lanes 0 and 1 now share the 180 Hz tom, and the tie goes by
    // lane order: 1, then 2, behind the 270 Hz tom at 0.
    fieldsOf (*p).pattern.lanes[1].ns = false;
    EXPECT_EQ (ranks (p->laneTraits (120.0)), (std::vector<int> { 1, 2, -1, 0, -1 }));
    // Silencing a lane's own sound takes it out of the ranking and leaves its traits at their
    // defaults, so the two remaining toms move up to 0 and 1.
    fieldsOf (*p).pattern.lanes[3].ns = true;
    EXPECT_EQ (ranks (p->laneTraits (120.0)), (std::vector<int> { 0, 1, -1, -1, -1 }));
    EXPECT_EQ (p->laneTraits (120.0)[3], LaneTraits {});
    EXPECT_EQ (fieldsOf (*p).soundMeasures.size(), 4u); // each sound measured once
}

TEST_F (LaneTraitsTest, ARollsTomFillRunsFromTheHighestTomDown)
{
    open ({ { Role::kick, "kick1" }, { Role::tom, "low" }, { Role::tom, "mid" }, { Role::tom, "high" } });
    RollRequest request;
    request.fills = 1.0f;
    request.tempo = 120.0;
    // Traits are matched to lanes by index, so they must come from the same rack that is rolled
    // below.
    request.laneTraits = p->laneTraits (120.0);
    ASSERT_EQ (ranks (request.laneTraits), (std::vector<int> { -1, 2, 1, 0 }));

    int filled = 0;
    // Not every seed puts a hit on all three toms in the last bar. Such seeds are skipped, and the
    // search ends after five usable ones or at seed 399.
    for (std::uint64_t seed = 1; seed < 400 && filled < 5; ++seed)
    {
        // Rolls a copy, so each seed starts from the pattern as it was opened.
        auto pattern = fieldsOf (*p).pattern;
        rollPattern (pattern, request, seed);
        const int last = pattern.bars - 1;
        auto firstStep = [&] (size_t lane) {
            for (int s = 0; s < 16; ++s)
                if (! pattern.lanes[lane].steps[(size_t) (last * 16 + s)].empty())
                    return s;
            // 99 is beyond any step of a bar and marks a lane with no hit in it.
            return 99;
        };
        const int high = firstStep (3), mid = firstStep (2), low = firstStep (1);
        if (high == 99 || mid == 99 || low == 99)
            continue;
        SCOPED_TRACE (seed);
        ++filled;
        EXPECT_LT (high, mid);
        EXPECT_LT (mid, low);
    }
    // Without this the test would pass even if no seed had produced a full fill and nothing had
    // been compared.
    EXPECT_GT (filled, 0);
}

TEST (FillLaneTraits, RanksHighestFirstWhereARoleHasTwoPitches)
{
    struct Case
    {
        const char* name;
        std::vector<Role> roles;
        std::vector<float> pitches;
        std::vector<int> expect;
    };
    // Pitches are handed in directly, so no sound is needed. A pitch of 0 means none was found and
    // is not ranked: 0, 200 and 300 give -1, 1 and 0. Roles are ranked separately: toms at 100 and
    // 150 give 1 and 0, and so do kicks at 50 and 70. A lane beyond the end of the pitch list
    // stays at -1.
    const Case cases[] = {
        { "two kicks", { Role::kick, Role::kick }, { 60.0f, 45.0f }, { 0, 1 } },
        { "a single kick", { Role::kick, Role::snare }, { 60.0f, 200.0f }, { -1, -1 } },
        { "an unpitched snare is left out", { Role::snare, Role::snare, Role::snare }, { 0.0f, 200.0f, 300.0f }, { -1, 1, 0 } },
        { "equal pitches keep lane order", { Role::tom, Role::tom, Role::tom }, { 200.0f, 300.0f, 200.0f }, { 1, 0, 2 } },
        { "roles ranked apart", { Role::tom, Role::kick, Role::tom, Role::kick }, { 100.0f, 50.0f, 150.0f, 70.0f }, { 1, 1, 0, 0 } },
        { "fewer pitches than lanes", { Role::tom, Role::tom, Role::tom }, { 100.0f, 150.0f }, { 1, 0, -1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PatternModel pattern;
        pattern.lanes.clear();
        for (auto r : c.roles)
            pattern.lanes.push_back (makeLane (r));
        // One entry per lane has to exist beforehand, as fillLaneTraits() writes into the vector
        // it is given.
        std::vector<LaneTraits> traits (c.roles.size());
        fillLaneTraits (pattern, c.pitches, traits);
        EXPECT_EQ (ranks (traits), c.expect);
    }
}

TEST_F (LaneTraitsTest, LaneSoundQueries)
{
    const auto wav = root.root().getChildFile ("outside.wav");
    ASSERT_TRUE (writeTestWav (wav, 0.5f));
    open ({ { Role::tom, "high" }, { Role::tom, "gone" }, { Role::snare, "" }, { Role::tom, "" }, { Role::kick, "" }, { Role::tom, "" } });
    auto& lanes = fieldsOf (*p).pattern.lanes;
    lanes[3].sample = { {}, {}, wav.getFullPathName(), true };
    lanes[4].sample = { {}, {}, root.root().getChildFile ("nowhere.wav").getFullPathName(), true };
    lanes[5].ns = true;
    // layerOn and layerRefs count only the added layers, so index 0 here is layer 1 in
    // layerHasSound(), where layer 0 is the lane's own sound. On lane 0 the unknown pack sound
    // gives layer 1 nothing, while the external path counts for layer 2 although no such file
    // exists.
    lanes[0].layerOn = { true, true };
    lanes[0].layerRefs = { SampleRef { traitsPackId, "gone", {}, false }, SampleRef { {}, {}, "/no/such/file.wav", true } };
    lanes[1].layerOn = { true, false };
    lanes[1].layerRefs[0] = { traitsPackId, "mid", {}, false };
    lanes[2].layerRefs[0] = { traitsPackId, "mid", {}, false }; // switched off
    p->patternChanged();

    struct Case
    {
        const char* name;
        int lane;
        juce::String sample, pack;
        bool missing;
        std::array<bool, 3> layers;
    };
    const juce::String pid (traitsPackId);
    // Only an external file that is gone counts as missing; an unknown pack sound is replaced by
    // the kit's and does not. A lane whose role the kit cannot fill still reports the kit's pack
    // id, but an empty sample id. Silenced lanes and indexes outside the rack give empty answers.
    const Case cases[] = {
        { "own pack sound", 0, "high", pid, false, { true, false, true } },
        { "unknown pack sound plays the kit's", 1, "low", pid, false, { true, true, false } },
        { "a role the kit has no sound for", 2, "", pid, false, { false, false, false } },
        { "external file", 3, "ext:" + wav.getFullPathName(), "", false, { true, false, false } },
        { "external file that is gone", 4, "ext:" + root.root().getChildFile ("nowhere.wav").getFullPathName(), "", true, { true, false, false } },
        { "layer A off", 5, "", "", false, { false, false, false } },
        { "beyond the rack", 6, "", "", false, { false, false, false } },
        { "before the rack", -1, "", "", false, { false, false, false } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (p->laneSampleIdAt (c.lane), c.sample);
        EXPECT_EQ (p->lanePackIdAt (c.lane), c.pack);
        EXPECT_EQ (p->laneSoundMissing (c.lane), c.missing);
        for (int layer = 0; layer < 3; ++layer)
            EXPECT_EQ (p->layerHasSound (c.lane, layer), c.layers[(size_t) layer]) << "layer " << layer;
        // Layers run from 0 to 2, so 3 is the first index out of range.
        EXPECT_FALSE (p->layerHasSound (c.lane, 3));
    }
    EXPECT_TRUE (p->isSamplePlayable (traitsPackId, "mid"));
    EXPECT_FALSE (p->isSamplePlayable (traitsPackId, "gone"));
    EXPECT_FALSE (p->isSamplePlayable ("no.pack", "mid"));
}

TEST_F (LaneTraitsTest, InputAndDuckReleaseQueries)
{
    EXPECT_TRUE (p->hasActiveInput());
    p->getBus (true, 0)->enable (false);
    EXPECT_FALSE (p->hasActiveInput());

    auto* param = fieldsOf (*p).parameters.getParameter ("duckRelease");
    ASSERT_NE (param, nullptr);
    // Sets both ends of the parameter and converts them with its own range, so the test holds
    // whatever limits that range has.
    for (float normalised : { 0.0f, 1.0f })
    {
        param->setValueNotifyingHost (normalised);
        EXPECT_FLOAT_EQ (p->duckRelease(), fieldsOf (*p).parameters.getParameterRange ("duckRelease").convertFrom0to1 (normalised));
    }
}

TEST_F (LaneTraitsTest, AnExternalSoundHandedInIsPlayedAndMeasuredAgain)
{
    // The file on disk is 0.1 s long; the sound handed in for it (as if just re-recorded) 1 s.
    const auto file = root.root().getChildFile ("take.wav");
    ASSERT_TRUE (writeTestWav (file, 0.5f));
    open ({ { Role::tom, "" } });
    fieldsOf (*p).pattern.lanes[0].sample = { {}, {}, file.getFullPathName(), true };
    p->patternChanged();
    EXPECT_FALSE (p->laneSoundMissing (0));
    // A step at 120 BPM lasts 0.125 s, so 0.1 s counts as one. This call also stores the file's
    // measurement, which the handed-in sound must later displace.
    EXPECT_EQ (p->laneTraits (120.0)[0].decay, 1);

    auto sound = std::make_shared<SampleData>();
    sound->buffer.setSize (1, 44100);
    sound->buffer.clear();
    // One non-zero sample followed by silence: the 8 steps expected below come from the buffer's
    // length, 1 s / 0.125 s, and not from how long it is audible.
    sound->buffer.setSample (0, 0, 0.5f);
    // A null sound is refused, and the one stored by the next call is unaffected by it.
    EXPECT_FALSE (p->cacheExternalSample (file, nullptr));
    ASSERT_TRUE (p->cacheExternalSample (file, sound));
    // The old measurement has to go along with the old sound, otherwise the lane would keep the
    // decay of the 0.1 s file.
    EXPECT_EQ (fieldsOf (*p).soundMeasures.count ("file:" + file.getFullPathName()), 0u);
    p->patternChanged(); // nothing else changed, yet the lane's sound is reloaded
    // Compares pointers: the lane plays the very object handed in, not a fresh read of the shorter
    // file on disk.
    EXPECT_EQ (fieldsOf (*p).soundBank.getCurrent()->samples[0], sound);
    EXPECT_EQ (p->laneTraits (120.0)[0].decay, 8); // one second at 120 BPM

    EXPECT_EQ (p->librarySoundsForRole (Role::tom).size(), 3u);
    EXPECT_FALSE (p->soundChoicesForRole (Role::tom).empty());
}
