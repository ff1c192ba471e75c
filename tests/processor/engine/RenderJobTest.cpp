/*
 * Follows an export's sounds and settings from the live engine to a finished run. fillExportJob
 * copies the snapshot and takes a share of each sound in the kit, renderSettingsFor binds those
 * shares into a kit the run owns, and RenderCapture records what a run writes. Ownership is
 * watched through use counts and weak pointers, so a test can tell exactly which holder keeps a
 * sound alive. The sounds carry distinct first samples, and slots are compared by pointer, which
 * shows sharing rather than copying.
 */
#include <gtest/gtest.h>
#include "library/SoundBank.h"
#include "processor/engine/ExportJob.h"
#include "processor/engine/RenderCapture.h"
#include <memory>

using namespace dusker;

namespace
{
// A 16-sample mono sound whose first sample is its mark. The clear matters because setSize alone
// need not zero the new memory.
std::shared_ptr<SampleData> sound (float value)
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (1, 16);
    s->buffer.clear();
    s->buffer.setSample (0, 0, value);
    return s;
}

// Fills every slot with a sound of its own: with base 1, lane 5 is marked 6 and layer slot 23 is
// marked 124. The offset of 100 keeps lane marks and layer marks apart.
std::unique_ptr<LoadedKit> fullKit (float base)
{
    auto kit = std::make_unique<LoadedKit>();
    for (int i = 0; i < LoadedKit::laneCount; ++i)
        kit->samples[(size_t) i] = sound (base + (float) i);
    for (int j = 0; j < 2 * LoadedKit::laneCount; ++j)
        kit->layerSamples[(size_t) j] = sound (base + 100.0f + (float) j);
    kit->kitId = "k";
    return kit;
}

// Counts the slots that hold a sound; each comparison adds 0 or 1, so an empty job gives 0.
int heldSlots (const ExportJob& job)
{
    int n = 0;
    for (const auto& s : job.layerA)
        n += s != nullptr;
    for (const auto& s : job.layerBC)
        n += s != nullptr;
    return n;
}
} // namespace

TEST (ExportJob, StartsFromTheRenderDefaults)
{
    const ExportJob job;
    EXPECT_EQ (job.takeName, "TAKE 1");
    EXPECT_EQ (job.bpm, 90.0);
    EXPECT_EQ (job.sampleRate, 44100.0);
    EXPECT_FLOAT_EQ (job.duckRelease, 0.12f);
    EXPECT_EQ (job.stateHash, 0u);
    EXPECT_EQ (job.feel.humanizeSeed, 0x9e3779b97f4a7c15ull);
    EXPECT_EQ (job.feel.chanceSeed, 0x2545f4914f6cdd1dull);
    EXPECT_TRUE (job.master.ageOn && job.master.glueOn && job.master.tapeOn && job.master.limiterOn);
    EXPECT_FALSE (job.master.reverbOn);
    EXPECT_EQ (job.padReverb.division, 4);
    EXPECT_EQ (heldSlots (job), 0);

    const RenderSettings settings;
    EXPECT_EQ (settings.blockSize, 512);
    EXPECT_FALSE (settings.dry);
    EXPECT_FALSE (settings.canRender());
    EXPECT_FALSE (settings.cancelled()); // an empty test never cancels
}

TEST (ExportJob, FillSharesThePublishedSoundsButNotTheKitPointer)
{
    const auto kit = fullKit (1.0f);
    EngineSnapshot snap;
    snap.kit = kit.get();
    snap.laneCount = 3;
    snap.lanes[2].role = 4;

    ExportJob empty;
    // Without a kit the snapshot is still copied, and only the sounds stay out.
    fillExportJob (empty, snap, nullptr);
    EXPECT_EQ (heldSlots (empty), 0);
    EXPECT_EQ (empty.snapshot.laneCount, 3);

    ExportJob job;
    fillExportJob (job, snap, kit.get());
    // 12 lane sounds and 24 layer sounds. The job's snapshot drops its raw kit pointer, since the
    // job keeps the sounds alive but not the kit.
    EXPECT_EQ (heldSlots (job), 36);
    EXPECT_EQ (job.snapshot.kit, nullptr);
    EXPECT_EQ (job.snapshot.lanes[2].role, 4);
    EXPECT_EQ (job.layerA[5], kit->samples[5]);
    EXPECT_EQ (job.layerBC[23], kit->layerSamples[23]);

    const ExportJob copy = job;
    EXPECT_EQ (copy.layerBC[7], job.layerBC[7]);
    // The three holders are the kit, the job and its copy. Refilling the job below takes away one
    // of them, and the copy keeps its own share.
    EXPECT_EQ (job.layerBC[7].use_count(), 3);

    fillExportJob (job, snap, nullptr); // refilling without a kit lets go of every sound
    EXPECT_EQ (heldSlots (job), 0);
    EXPECT_EQ (copy.layerBC[7].use_count(), 2);
}

TEST (ExportJob, KeepsItsSoundsAfterTheSoundBankFreesTheirGeneration)
{
    SoundBank bank;
    bank.publish (fullKit (1.0f));
    const LoadedKit* first = bank.getCurrent();
    // Weak pointers watch the sounds without keeping them alive, so expired() turns true as soon
    // as the last real holder lets go.
    const std::weak_ptr<SampleData> kick = first->samples[0];
    const std::weak_ptr<SampleData> layerC = first->layerSamples[23];

    // The job is filled while the first generation is still published, because the next publish
    // may free the kit that first points to. It is const from here on, so binding must work
    // without changing it.
    auto job = std::make_shared<const ExportJob> ([&] {
        ExportJob j;
        fillExportJob (j, EngineSnapshot {}, first);
        return j;
    }());

    bank.oldestInUse = first->generation + 1; // the audio thread has moved on
    bank.publish (fullKit (50.0f));
    ASSERT_EQ (bank.keptGenerations(), 1u);
    ASSERT_FALSE (kick.expired());
    // The mark of lane 0 in the first kit, 1 + 0; the second kit would give 50.
    EXPECT_EQ (job->layerA[0]->buffer.getSample (0, 0), 1.0f);

    // A run binds the sounds into its own kit, whose ids and generation stay its own.
    LoadedKit runKit;
    runKit.kitId = "own";
    const auto settings = renderSettingsFor (*job, runKit, false);
    EXPECT_TRUE (settings.canRender());
    EXPECT_EQ (runKit.samples[0], job->layerA[0]);
    EXPECT_EQ (runKit.kitId, "own");
    EXPECT_EQ (runKit.generation, 0u);

    // The settings point at the job and are not used after this.
    job.reset();
    EXPECT_FALSE (kick.expired());        // the run's kit still holds it
    runKit = LoadedKit {};
    EXPECT_TRUE (kick.expired());
    EXPECT_TRUE (layerC.expired());
}

TEST (ExportJob, BindingReplacesEverySoundTheKitHeld)
{
    auto old = fullKit (1.0f);
    const std::weak_ptr<SampleData> oldA = old->samples[3], oldC = old->layerSamples[9];
    const auto fresh = fullKit (7.0f);
    ExportJob job;
    fillExportJob (job, EngineSnapshot {}, fresh.get());
    // Binding must write empty slots as well: lane 11 of the old kit had a sound and has to end up
    // null.
    job.layerA[11] = nullptr; // a lane without a sound empties its slot too

    job.bindSamples (*old);
    EXPECT_TRUE (oldA.expired());
    EXPECT_TRUE (oldC.expired());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (old->samples[(size_t) i], job.layerA[(size_t) i]);
    for (int j = 0; j < 24; ++j)
        EXPECT_EQ (old->layerSamples[(size_t) j], job.layerBC[(size_t) j]);
    // Binding touches the sounds alone, so the kit keeps its id.
    EXPECT_EQ (old->kitId, "k");
}

TEST (RenderSettings, ARunCopiesTheJobAndADryRunDropsTheMasterEffects)
{
    // The values differ from the defaults, so a setting that was not copied shows up. The reverb
    // is switched on because it starts off, and a dry run has to turn it off with the other
    // effects.
    ExportJob job;
    job.bpm = 123.5;
    job.sampleRate = 48000.0;
    job.duckRelease = 0.3f;
    job.feel.swing = 0.4f;
    job.padReverb.size = 0.9f;
    job.master.masterGain = -4.0f;
    job.master.reverbOn = true;
    for (const bool dry : { false, true })
    {
        SCOPED_TRACE (dry ? "dry" : "with effects");
        LoadedKit kit;
        const auto s = renderSettingsFor (job, kit, dry);
        EXPECT_EQ (s.job, &job);
        EXPECT_EQ (s.kit, &kit);
        EXPECT_EQ (s.bpm, 123.5);
        EXPECT_EQ (s.sampleRate, 48000.0);
        EXPECT_FLOAT_EQ (s.duckRelease, 0.3f);
        EXPECT_FLOAT_EQ (s.feel.swing, 0.4f);
        EXPECT_FLOAT_EQ (s.padReverb.size, 0.9f);
        EXPECT_FLOAT_EQ (s.master.masterGain, -4.0f);
        EXPECT_EQ (s.dry, dry);
        const bool anyOn = s.master.ageOn || s.master.glueOn || s.master.tapeOn || s.master.reverbOn
                           || s.master.limiterOn;
        // With effects at least one of the five is on; dry, all five must be off.
        EXPECT_EQ (anyOn, ! dry);
        EXPECT_EQ (s.laneNames, nullptr);
    }
}

TEST (RenderSettings, CancelAndStemNames)
{
    ExportJob job;
    job.snapshot.laneCount = 4;
    // Lanes 0 and 2 share a role, so the second of them gets a number: KICK, then KICK 1.
    const int roles[] = { 0, 1, 0, 2 };
    for (int i = 0; i < 4; ++i)
        job.snapshot.lanes[(size_t) i].role = roles[i];
    LoadedKit kit;
    auto s = renderSettingsFor (job, kit, false);

    int asked = 0;
    // Answers false twice and then true, so the third result shows that the test is asked again on
    // each call.
    s.isCancelled = [&] { return ++asked > 2; };
    EXPECT_FALSE (s.cancelled());
    EXPECT_FALSE (s.cancelled());
    EXPECT_TRUE (s.cancelled());

    EXPECT_EQ (s.stemName (0), "KICK");
    EXPECT_EQ (s.stemName (1), "SNARE");
    EXPECT_EQ (s.stemName (2), "KICK 1");

    job.laneNames[2] = "BIG KICK";
    // Names count only once the settings point at them; until then stemName goes by role.
    s.laneNames = &job.laneNames;
    EXPECT_EQ (s.stemName (2), "BIG KICK");
}

TEST (RenderCapture, WritesOnlyWithinTheRoomItsOwnerMade)
{
    RenderCapture capture;
    // Makes room for two lanes, 1000 samples, two hits and three blocks. The four blocks of 400
    // below run past each of the last three limits.
    capture.reserve (2, 1000, 2, 3);
    EXPECT_TRUE (capture.covers (1));
    EXPECT_FALSE (capture.covers (2));
    EXPECT_EQ (capture.stems[0].getNumSamples(), 1000);
    EXPECT_EQ (capture.stems[5].getNumSamples(), 0);

    juce::AudioBuffer<float> lane (2, 400);
    lane.clear();
    lane.setSample (0, 0, 0.5f);
    lane.setSample (1, 399, -0.5f);
    for (int b = 0; b < 4; ++b)
    {
        capture.logHit ({ 0, capture.writePosition + 7, 0.8f, b % 3, true });
        capture.storeStem (0, lane, 400);
        capture.storeDuckGain (1, 399, 0.25f);
        if (b == 0)
        {
            EXPECT_FALSE (capture.overflow);
        }
        capture.endBlock (400);
    }
    EXPECT_TRUE (capture.overflow);
    ASSERT_EQ (capture.hits.size(), 2u);
    // The second block starts at 400, so its hit lands at 400 + 7. The hits of the last two blocks
    // find no room.
    EXPECT_EQ (capture.hits[1].position, 407);
    EXPECT_EQ (capture.blockLengths, (std::vector<std::int32_t> { 400, 400, 400 }));
    // The position counts all four blocks, 4 * 400, though only three lengths were kept.
    EXPECT_EQ (capture.writePosition, 1600);

    // Stems: blocks 0 and 1 fit, block 2 (800..1199) does not and is left out.
    EXPECT_EQ (capture.stems[0].getSample (0, 400), 0.5f);
    EXPECT_EQ (capture.stems[0].getSample (1, 799), -0.5f);
    EXPECT_EQ (capture.stems[0].getSample (0, 800), 0.0f);
    EXPECT_EQ (capture.duckGains[1][399], 0.25f);
    // Offset 399 of the second block. In the third block it would be 1199, past the end, so
    // nothing is written and the size stays 1000. Untouched gains read 1, which is no ducking.
    EXPECT_EQ (capture.duckGains[1][799], 0.25f);
    EXPECT_EQ (capture.duckGains[1][0], 1.0f);
    EXPECT_EQ (capture.duckGains[1].size(), 1000u);

    // A clear lane buffer clears its stretch.
    capture.writePosition = 0;
    lane.clear();
    capture.storeStem (0, lane, 400);
    EXPECT_EQ (capture.stems[0].getSample (0, 0), 0.0f);
    capture.storeStem (7, lane, 400); // not captured: no effect, no crash

    // Reserving again starts a new capture: the overflow mark, the hits and the position all go
    // back.
    capture.reserve (1, 10, 1, 1);
    EXPECT_FALSE (capture.overflow);
    EXPECT_TRUE (capture.hits.empty());
    EXPECT_EQ (capture.writePosition, 0);
}
