// Start-up over a temporary data root and factory content, and the edit commit's sound steps:
// kit loading on open, reload when a lane's sound changes, heard kinds, layer normalisation.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr const char* factoryId = "test.factory";

// Fills the pack form of a reference: pack id, sample id, an empty path and a false external flag.
// A loose file uses the other two fields instead, as the clap.wav lane further down does.
SampleRef packSound (const juce::String& sampleId, const juce::String& packId = factoryId)
{
    return { packId, sampleId, {}, false };
}

// SetUp() writes only the factory pack; the processor is made by start(), so a test can first put
// more packs or a declared-kinds file into the data root. kit() and lane() dereference p, so
// start() must run before either.
class KitSoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each sound has its own peak, so a loaded buffer's magnitude tells which one it is: 0.5
        // is kick1, 0.75 is kick2. The quiet sound would need a gain of 1 / 0.0005 = 2000, well
        // past the limit of 100.
        ASSERT_NE (writeTestPack (content, factoryId,
                                  { { "kick1", "kick", "BIG KICK", 0.5f },
                                    { "snare1", "snare", "SNAP", 0.25f },
                                    { "hat1", "closedHat", "TICK", 0.8f },
                                    { "kick2", "kick", "SUB", 0.75f },
                                    { "quiet", "perc", "WHISPER", 0.0005f } }),
                   juce::File());
    }

    void start() { p = std::make_unique<DuskerProcessor> (content); }

    // Opens a session of the three default lanes, sounding, on the factory kit.
    void openFactoryKit()
    {
        SessionState s;
        s.pattern = defaultPattern();
        // Lanes of the default pattern start with ns set, which silences their own sound, so it is
        // cleared here.
        for (auto& l : s.pattern.lanes)
            l.ns = false;
        s.packId = factoryId;
        s.kitId = "k1";
        p->openSession (std::move (s), true);
    }

    // Asks the bank on each call, so a check made after a reload sees the generation that is
    // current by then.
    const LoadedKit& kit() const { return *fieldsOf (*p).soundBank.getCurrent(); }
    Lane& lane (size_t i) { return fieldsOf (*p).pattern.lanes[i]; }

    // Member order matters: content is initialised from root, and p, declared last, is destroyed
    // first, so the processor is gone before its temporary folder object is.
    test::TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Plugin").getChildFile ("Resources").getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
};
} // namespace

TEST_F (KitSoundsTest, StartUpFindsTheFactoryKitAndASessionLoadsIt)
{
    start();
    ASSERT_NE (fieldsOf (*p).library.findPackKit (factoryId, "k1"), nullptr);
    EXPECT_EQ (fieldsOf (*p).library.packSource (factoryId), PackSource::factory);
    // A new instance plays the default lanes with an empty kit until a kit is loaded.
    EXPECT_EQ (kit().samples[0], nullptr);

    openFactoryKit();
    EXPECT_EQ (kit().kitName, "TEST KIT");
    EXPECT_EQ (kit().packId, factoryId);
    EXPECT_EQ (kit().sampleIds[0], "kick1");
    EXPECT_EQ (kit().sampleIds[1], "snare1");
    EXPECT_EQ (kit().sampleIds[2], "hat1");
    // A fatal check, because the magnitude test below dereferences the first sample.
    for (size_t i = 0; i < 3; ++i)
        ASSERT_NE (kit().samples[i], nullptr);
    EXPECT_NEAR (kit().samples[0]->buffer.getMagnitude (0, 0, 4410), 0.5f, 1e-4f);
    EXPECT_TRUE (p->loadedKitMatchesLanes());
    // Compares addresses: the published snapshot must point at the bank's own current kit, not at
    // an equal one.
    EXPECT_EQ (fieldsOf (*p).snapshots.pickUp()->kit, &kit());
}

TEST_F (KitSoundsTest, StartUpAddsSyncedUserAndChopsPacksAndDeclaredKinds)
{
    const auto data = root.dataRoot();
    // The folder decides the source a pack is listed under: Library gives synced, Packs gives
    // legacy, Chops gives mine. Everything has to be on disk before start(), since the checks
    // follow construction directly.
    writeTestPack (data.getChildFile ("Library"), "test.synced", { { "s1", "kick", "S", 0.5f } });
    writeTestPack (data.getChildFile ("Packs"), "test.legacy", { { "l1", "kick", "L", 0.5f } });
    // A user pack whose id the factory already has is skipped.
    writeTestPack (data.getChildFile ("Packs").getChildFile ("dup"), factoryId, { { "other", "kick", "O", 0.5f } });
    const auto chops = writeTestPack (data.getChildFile ("Chops"), "user.chops", { { "c1", "perc", "C", 0.5f } });
    // The pack's name on disk no longer resembles its id, yet it is still found as user.chops
    // below.
    ASSERT_TRUE (chops.moveFileTo (chops.getSiblingFile ("MY CHOPS.pack")));
    // Keys are pack id, colon, sample id. Only the kick2 entry is usable; the wrong case in
    // "Kick", the number 7 and the word "unknown" must all end as SoundKind::unknown without
    // spoiling the valid entry.
    ASSERT_TRUE (data.getChildFile ("Sound identities.json")
                     .replaceWithText (R"({"sounds": {"test.factory:kick2": "snare", "test.factory:kick1": "Kick",
                                                      "test.factory:hat1": 7, "test.factory:snare1": "unknown"}})"));
    start();

    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.synced"), PackSource::synced);
    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.legacy"), PackSource::legacy);
    EXPECT_EQ (fieldsOf (*p).library.packSource ("user.chops"), PackSource::mine);
    EXPECT_NE (fieldsOf (*p).library.findPackSample (factoryId, "kick1"), nullptr);
    // The duplicate pack is skipped whole: its extra sample is not merged into the factory pack.
    EXPECT_EQ (fieldsOf (*p).library.findPackSample (factoryId, "other"), nullptr);

    EXPECT_EQ (fieldsOf (*p).library.heardKind (factoryId, "kick2"), SoundKind::snare);
    for (auto id : { "kick1", "hat1", "snare1" })
        EXPECT_EQ (fieldsOf (*p).library.heardKind (factoryId, id), SoundKind::unknown) << id;

    // A declared kind sets a lane's heard kind only on a lane of that role.
    openFactoryKit();
    // The same sound, declared a snare, goes to the kick lane and the snare lane, so only the role
    // differs between the two results.
    lane (0).sample = packSound ("kick2");
    lane (1).sample = packSound ("kick2");
    p->patternChanged();
    EXPECT_EQ (lane (0).heardKind, SoundKind::unknown);
    EXPECT_EQ (lane (1).heardKind, SoundKind::snare);
}

TEST_F (KitSoundsTest, ALaneWhoseSoundChangedGetsItInANewGeneration)
{
    start();
    openFactoryKit();
    const auto first = kit().generation;

    lane (0).steps[4].push_back (Hit {});
    p->patternChanged();
    EXPECT_EQ (kit().generation, first); // hits alone reload nothing

    // One changed reference gives the whole kit a new generation, in which the untouched lanes
    // keep their ids.
    lane (0).sample = packSound ("kick2");
    p->patternChanged();
    EXPECT_GT (kit().generation, first);
    EXPECT_EQ (kit().sampleIds[0], "kick2");
    ASSERT_NE (kit().samples[0], nullptr);
    EXPECT_NEAR (kit().samples[0]->buffer.getMagnitude (0, 0, 4410), 0.75f, 1e-4f);
    EXPECT_EQ (kit().sampleIds[1], "snare1"); // the rest keep the kit's sounds

    const auto wav = root.root().getChildFile ("loose").getChildFile ("clap.wav");
    ASSERT_TRUE (writeTestWav (wav, 0.5f));
    // An external sound has empty ids, its full path and the flag set. The loaded kit identifies
    // it by "ext:" followed by that path.
    lane (1).sample = { {}, {}, wav.getFullPathName(), true };
    lane (2).layerOn[0] = true;
    lane (2).layerRefs[0] = packSound ("kick1");
    p->patternChanged();
    EXPECT_EQ (kit().sampleIds[1], "ext:" + wav.getFullPathName());
    EXPECT_NE (kit().samples[1], nullptr);
    // Added layers lie two to a lane, so the first added layer of lane 2 is at 2 * 2 + 0 = 4.
    EXPECT_EQ (kit().layerSampleIds[4], "kick1");
    EXPECT_NE (kit().layerSamples[4], nullptr);

    // Forced: the same texts, but a new generation.
    const auto before = kit().generation;
    // The flag works once: the commit that honours it also clears it, otherwise each later commit
    // would reload too.
    fieldsOf (*p).reloadSamples = true;
    p->patternChanged();
    EXPECT_GT (kit().generation, before);
    EXPECT_FALSE (fieldsOf (*p).reloadSamples);
}

TEST_F (KitSoundsTest, LanesTakeTheKitsSoundNamesAfterAKitChangeIsUndone)
{
    start();
    openFactoryKit();
    for (size_t i = 0; i < 3; ++i)
        lane (i).name = "OLD";
    // Empty pack and kit ids select no kit. The commit then drops the loaded sounds and records
    // the change that undo() takes back.
    fieldsOf (*p).kitPackId = {};
    fieldsOf (*p).kitId = {};
    p->patternChanged();
    EXPECT_EQ (kit().samples[0], nullptr);
    p->undo();
    EXPECT_EQ (fieldsOf (*p).kitPackId, factoryId);
    EXPECT_EQ (kit().sampleIds[0], "kick1");
    // BIG KICK is the label kick1 has in the pack, so the name comes from the restored kit's sound
    // and not from "OLD" or the role's own "KICK".
    EXPECT_EQ (lane (0).name, "BIG KICK");
    EXPECT_EQ (lane (1).name, "SNAP");
}

TEST_F (KitSoundsTest, LayersAreNormalisedToTheirTrimmedPeak)
{
    start();
    openFactoryKit();
    // The gain is one over the peak of the trimmed part: 0.5 gives 2, 0.25 gives 4, and 0.0005
    // would give 2000 but stops at 100. A gain of 0 marks a row without an exact value; it only
    // has to exceed 20, which means a peak below 0.05 after the trimmed-off start.
    struct Case { const char* name; const char* sample; float trimStart; float gain; };
    const Case cases[] = {
        { "peak 0.5", "kick1", 0.0f, 2.0f },
        { "peak 0.25", "snare1", 0.0f, 4.0f },
        { "boost capped at 100", "quiet", 0.0f, 100.0f },
        { "a later region peaks lower", "kick1", 0.5f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        lane (0).sample = packSound (c.sample);
        lane (0).norm[0] = true;
        lane (0).trimStart = c.trimStart;
        p->patternChanged();
        if (c.gain > 0.0f)
            EXPECT_NEAR (lane (0).normGain[0], c.gain, c.gain * 1e-3f);
        else
            EXPECT_GT (lane (0).normGain[0], 20.0f);
    }

    // Layer B, and a layer without the flag.
    lane (1).layerOn[0] = true;
    // The indexes are one apart: norm[0] and normGain[0] belong to the lane's own sound, so the
    // layer in layerRefs[0] is normalised through norm[1]. With kick1's peak of 0.5 its gain is 2.
    lane (1).layerRefs[0] = packSound ("kick1");
    lane (1).norm[1] = true;
    p->patternChanged();
    EXPECT_NEAR (lane (1).normGain[1], 2.0f, 2e-3f);
    EXPECT_EQ (lane (1).normGain[0], 1.0f);

    // Repeated commits measure from the cache.
    const auto cached = fieldsOf (*p).peakCache.size();
    p->patternChanged();
    p->patternChanged();
    EXPECT_EQ (fieldsOf (*p).peakCache.size(), cached);
}

TEST_F (KitSoundsTest, LanesBeyondTheTwelfthGetNoSoundAndUnitGains)
{
    start();
    openFactoryKit();
    // Thirteen lanes put index 12 just past the twelve that get sounds. Its quiet sample would be
    // raised to 100 if it were measured, so a gain of 1 shows the lane is left out, while index 11
    // still gets the kit's kick.
    while (fieldsOf (*p).pattern.lanes.size() < 13)
        fieldsOf (*p).pattern.lanes.push_back (makeLane (Role::kick));
    lane (12).sample = packSound ("quiet");
    lane (12).norm[0] = true;
    p->patternChanged();
    EXPECT_EQ (lane (12).normGain[0], 1.0f);
    EXPECT_EQ (kit().sampleIds[11], "kick1");
}
