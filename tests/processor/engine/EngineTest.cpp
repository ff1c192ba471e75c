/*
 * Drives Engine through a small rig: each test puts sounds and hits into a snapshot, renders
 * blocks, and then reads the output, the captured stems and gains, the voices or the queues. Tests
 * share no state, as each builds its own rig. Many expected numbers are sample positions: at the
 * rig's default settings a block has 512 samples at 48 kHz and a step lasts 6000, so step 1 starts
 * at sample 6000 and a bar ends at 96000.
 */
#include <gtest/gtest.h>
#include "AllocationWatch.h"
#include "EngineTestSupport.h"
#include "VoiceTestSupport.h"
#include "core/LaneFactory.h"
#include "processor/SnapshotBuild.h"
#include "processor/engine/HitScheduling.h"
#include <cmath>

using namespace dusker;

namespace
{
// Largest absolute sample over the channels; 0 for a buffer without samples.
float peak (const juce::AudioBuffer<float>& b)
{
    float p = 0.0f;
    for (int c = 0; c < b.getNumChannels(); ++c)
        p = juce::jmax (p, b.getMagnitude (c, 0, b.getNumSamples()));
    return p;
}

// Counts the voices of one lane, or of all lanes for a negative number. Voices in their closing
// fade are included, so tests of a cut render some blocks before counting.
int activeVoices (const Engine& e, int lane = -1)
{
    int count = 0;
    for (const auto& v : e.voices.voices)
        count += v.active && (lane < 0 || v.params.lane == lane) ? 1 : 0;
    return count;
}

// Voices not cut or released: a cut voice stays active for its short fade.
int soundingVoices (const Engine& e)
{
    int count = 0;
    for (const auto& v : e.voices.voices)
        count += v.active && ! v.released ? 1 : 0;
    return count;
}

// Empties the queue, so a second call returns only hits that came in between.
std::vector<HitEvent> drain (Engine& e)
{
    std::vector<HitEvent> out;
    HitEvent h;
    while (e.hitEvents.pop (h))
        out.push_back (h);
    return out;
}
} // namespace

TEST (EngineTest, OnlyBlocksUpToThePreparedSizeRender)
{
    test::EngineRig rig;
    rig.setSound (0, test::constantSound (48000));
    rig.addHit (0, 0);
    // No samples at all, and one more than the rig was prepared for.
    for (int n : { 0, 513 })
    {
        juce::AudioBuffer<float> out (2, n);
        out.clear();
        // A mark in the buffer: if it is still the peak afterwards, the refused block was neither
        // cleared nor added to.
        if (n > 0)
            out.setSample (0, 0, 0.25f);
        const auto before = rig.engine->audioTimeNs;
        rig.engine->render (out, rig.inputs (n));
        EXPECT_EQ (rig.engine->audioTimeNs, before) << n;
        if (n > 0)
        {
            EXPECT_EQ (peak (out), 0.25f);
        }
    }
    EXPECT_TRUE (rig.capture.hits.empty());
    rig.render (512);
    EXPECT_GT (peak (rig.out), 0.1f);
    // 512 samples at 48 kHz are 10666667 ns, counted from zero because the refused blocks moved no
    // time.
    EXPECT_EQ (rig.engine->audioTimeNs, std::llround (512 / 48000.0 * 1e9));

    // Without prepare nothing renders at all.
    Engine fresh;
    juce::AudioBuffer<float> out (2, 1);
    fresh.render (out, rig.inputs (1));
    EXPECT_EQ (fresh.audioTimeNs, 0);
}

TEST (EngineTest, AnAuditionSoundsWithTheTransportStoppedAndItsTailsDecay)
{
    test::EngineRig rig;
    rig.playing = false;
    rig.setSound (0, test::constantSound (4800, 0.5f));
    rig.addHit (0, 0);
    rig.snapshot->lanes[0].reverbSend = 0.7f;
    auto in = rig.inputs (480);
    in.auditionLane = 0;
    rig.render (in, 480);
    EXPECT_GT (peak (rig.out), 0.1f);
    const auto hits = drain (*rig.engine);
    ASSERT_EQ (hits.size(), 1u);
    // An audition belongs to no step of the pattern, which the event shows as -1.
    EXPECT_EQ (hits[0].step, -1);
    EXPECT_EQ (rig.capture.hits.size(), 1u);
    EXPECT_FALSE (rig.capture.hits[0].patternHit);
    const auto word = rig.engine->playheadWord.load();
    EXPECT_EQ (word >> 32, 1u);
    // The lower 32 bits hold the place in the sound, scaled to 16777215: 480 of 4800 samples give
    // 0.1.
    EXPECT_NEAR ((double) (word & 0xFFFFFFFFu) / 16777215.0, 0.1, 0.01);

    // The pattern is not scheduled; once the sound has ended only the reverb tail remains
    // and it fades away.
    rig.renderBlocks (10, 480);
    // The ten blocks cover the sound's remaining 4320 samples. The hit on step 0 would have added
    // to the count had the pattern been scheduled.
    EXPECT_EQ (rig.capture.hits.size(), 1u);
    EXPECT_EQ (activeVoices (*rig.engine), 0);
    EXPECT_EQ (rig.engine->playheadWord.load(), 0u);
    rig.render (480);
    const float tail = peak (rig.out);
    EXPECT_GT (tail, 1e-4f);
    // Four seconds, in which the tail must fall to less than a tenth.
    rig.renderBlocks (400, 480);
    EXPECT_LT (peak (rig.out), tail * 0.1f);
}

TEST (EngineTest, ARemovedLaneRingsOutWithoutItsStripPanOrSend)
{
    test::EngineRig rig (4);
    rig.setSound (3, test::constantSound (48000, 0.5f));
    rig.snapshot->lanes[3].panLeft = 0.0f;
    rig.snapshot->lanes[3].reverbSend = 1.0f;
    auto in = rig.inputs (256);
    in.auditionLane = 3;
    rig.render (in, 256);
    // With panLeft at 0 the lane is heard only on the right.
    EXPECT_NEAR (rig.out.getMagnitude (0, 0, 256), 0.0f, 1e-6f);

    // Lane 3 is now outside the snapshot while its voice still has most of its second to play.
    rig.snapshot->laneCount = 1;
    juce::AudioBuffer<float> reverb (2, 256);
    in = rig.inputs (256);
    in.reverbReturn = &reverb;
    rig.render (in, 256);
    EXPECT_NEAR (rig.out.getSample (0, 100), 0.405f, 0.01f); // 0.81 gain, no pan any more
    // Stems are captured one block after another, so the second block starts at 256. The stem
    // keeps the level of 0.5, without the output's gain.
    EXPECT_GT (rig.capture.stems[3].getMagnitude (0, 256, 256), 0.4f);
    // 51200 samples, more than the whole sound, so the voice has ended by itself.
    rig.renderBlocks (200, 256);
    EXPECT_EQ (activeVoices (*rig.engine), 0);
}

TEST (EngineTest, ASilentLaneAdvancesItsVoicesButContributesNothing)
{
    test::EngineRig rig;
    rig.setSound (0, test::constantSound (48000));
    rig.addHit (0, 0);
    rig.snapshot->lanes[0].levelSilent = true;
    // A full send, so that a lane leaking into the reverb would be heard in the output as well.
    rig.snapshot->lanes[0].reverbSend = 1.0f;
    rig.renderBlocks (4);
    EXPECT_EQ (peak (rig.out), 0.0f);
    EXPECT_EQ (rig.capture.stems[0].getMagnitude (0, 0, 2048), 0.0f);
    ASSERT_EQ (activeVoices (*rig.engine), 1);
    // Four blocks of 512: the voice has moved on as if it were heard, so it would continue at the
    // right place.
    EXPECT_EQ (rig.engine->voices.voices[0].age, 2048);
}

TEST (EngineTest, DuckingFollowsTheSourceLanesHits)
{
    test::EngineRig rig (2);
    rig.engine->dryRender = true;
    rig.setSound (0, test::constantSound (100));
    rig.setSound (1, test::constantSound (480000));
    // Lane 1 holds a steady sound for the gain to act on; lane 0 triggers the duck at step 1,
    // sample 6000.
    rig.addHit (1, 0);
    rig.addHit (0, 1, 0.5f);
    auto& ducked = rig.snapshot->lanes[1];
    ducked.duckSrc = 0;
    ducked.duckAmt = 0.8f;
    float depths[12] {};
    const auto block = [&]
    {
        auto in = rig.inputs (512);
        in.duckDepths = depths;
        rig.render (in, 512);
    };
    for (int i = 0; i < 24; ++i)
        block();
    const auto& gains = rig.capture.duckGains[1];
    EXPECT_FLOAT_EQ (gains[5999], 1.0f);
    // The envelope jumps to the hit's velocity of 0.5, and the amount of 0.8 makes the gain 0.6.
    // The release then lets it rise again.
    EXPECT_FLOAT_EQ (gains[6000], 1.0f - 0.5f * 0.8f); // attack 0: at once
    EXPECT_LT (gains[6000], gains[6100]);
    EXPECT_LT (gains[6100], 1.0f);

    // Blocks without a source hit let the envelope decay.
    const float before = depths[1];
    block();
    EXPECT_GT (before, 0.0f);
    EXPECT_LT (depths[1], before);

    // An attack time ramps the envelope up instead.
    test::EngineRig slow (2);
    slow.engine->dryRender = true;
    slow.setSound (0, test::constantSound (100));
    slow.setSound (1, test::constantSound (480000));
    slow.addHit (1, 0);
    slow.addHit (0, 1, 1.0f);
    slow.snapshot->lanes[1].duckSrc = 0;
    slow.snapshot->lanes[1].duckAmt = 1.0f;
    slow.snapshot->lanes[1].duckAtk = 0.01f; // 480 samples
    slow.renderBlocks (14);
    // 240 samples into an attack of 480 the envelope is at one half, and so is the gain with an
    // amount of 1.
    EXPECT_NEAR (slow.capture.duckGains[1][6240], 0.5f, 0.01f);

    // With FX bypass nothing ducks.
    test::EngineRig bypass (2);
    bypass.engine->fxBypass = true;
    bypass.setSound (0, test::constantSound (100));
    bypass.setSound (1, test::constantSound (480000));
    bypass.addHit (0, 1);
    bypass.snapshot->lanes[1].duckSrc = 0;
    bypass.snapshot->lanes[1].duckAmt = 1.0f;
    bypass.renderBlocks (14);
    // Sample 6000 is where the source's hit lands, and the gain must still be exactly 1 there.
    EXPECT_FLOAT_EQ (bypass.capture.duckGains[1][6000], 1.0f);
}

TEST (EngineTest, FxBypassKeepsTheReverbRunningButDropsItsOutput)
{
    test::EngineRig rig;
    rig.setSound (0, test::constantSound (2000));
    rig.addHit (0, 0);
    rig.snapshot->lanes[0].reverbSend = 1.0f;
    juce::AudioBuffer<float> lanes[12];
    juce::AudioBuffer<float>* outs[12] {};
    lanes[0].setSize (2, 512);
    outs[0] = &lanes[0];
    juce::AudioBuffer<float> reverb (2, 512);
    const auto block = [&]
    {
        auto in = rig.inputs (512);
        in.reverbReturn = &reverb;
        in.laneOutputs = outs;
        rig.render (in, 512);
    };
    // The 2000 samples of the sound end within these 2048, so what bypass has to remove afterwards
    // is the reverb's tail.
    for (int i = 0; i < 4; ++i)
        block();
    EXPECT_GT (peak (reverb), 0.0f);

    rig.engine->fxBypass = true;
    for (int i = 0; i < 3; ++i)
    {
        block();
        EXPECT_EQ (peak (reverb), 0.0f);
        // Lane 0 is the only lane with a sound, so without the reverb the output must equal that
        // lane's own output exactly.
        for (int s = 0; s < 512; ++s)
            ASSERT_EQ (rig.out.getSample (0, s), lanes[0].getSample (0, s));
    }
}

TEST (EngineTest, AChangedAnalysisRequestDiscardsTheHalfFilledBlock)
{
    test::EngineRig rig;
    rig.setSound (0, test::makeSound (96000, 48000.0, [] (int i) { return (float) (i % 1000) / 1000.0f; }));
    rig.addHit (0, 0);
    rig.engine->dryRender = true;
    rig.engine->requestAnalysis (1, 0);
    // 1536 samples, short of the 2048 that fill an analysis block, so nothing is ready yet.
    rig.renderBlocks (3);
    EXPECT_EQ (rig.engine->analysisBlocks.ready(), 0);

    rig.engine->requestAnalysis (1, 0); // same lane, a new generation
    const auto word = rig.engine->analysisRequest.load();
    rig.renderBlocks (3);
    // Together 3072 samples have gone by. A block would be ready if the first 1536 had been kept
    // across the new request.
    EXPECT_EQ (rig.engine->analysisBlocks.ready(), 0);
    rig.render (512);
    ASSERT_EQ (rig.engine->analysisBlocks.ready(), 1);
    AnalysisBlock block;
    ASSERT_TRUE (rig.engine->analysisBlocks.pop (block));
    // The block carries the request it was made for, so a reader can tell it from one made for an
    // earlier request.
    EXPECT_EQ (block.request, word);
    EXPECT_EQ (block.sampleRate, 48000.0);
    // Collection started afresh at sample 1536, where the second request took effect.
    EXPECT_FLOAT_EQ (block.left[0], rig.capture.stems[0].getSample (0, 1536));
    EXPECT_FLOAT_EQ (block.right[2047], rig.capture.stems[0].getSample (1, 1536 + 2047));

    // The fourth waiting block is dropped; a layer request taps that layer alone.
    rig.renderBlocks (40);
    // The 40 blocks would fill ten analysis blocks, but no more than three wait in the queue.
    EXPECT_EQ (rig.engine->analysisBlocks.ready(), 3);
    // Clears out the blocks of the old request; otherwise the pop below would return one of those.
    while (rig.engine->analysisBlocks.pop (block)) {}
    rig.engine->requestAnalysis (1, 2); // layer B: silent here
    rig.renderBlocks (8);
    ASSERT_TRUE (rig.engine->analysisBlocks.pop (block));
    EXPECT_EQ (*std::max_element (block.left.begin(), block.left.end()), 0.0f);
}

TEST (EngineTest, HistoryWindowsFollowTheRate)
{
    struct Case
    {
        double rate;
        int window;
    };
    // 129 and 282 samples both come to about 340 windows a second. At 8 kHz that would need only
    // some 23 samples, but the window is 32.
    for (const auto& c : { Case { 44100.0, 129 }, Case { 8000.0, 32 }, Case { 96000.0, 282 } })
    {
        SCOPED_TRACE (c.rate);
        test::EngineRig rig (2, c.rate, 512);
        EXPECT_EQ (rig.engine->historyWindow, c.window);
        EXPECT_DOUBLE_EQ (rig.engine->historyRate, c.rate / c.window);
        rig.setSound (0, test::constantSound (100000, 0.5f, c.rate));
        rig.addHit (0, 0);
        rig.engine->dryRender = true;
        // With a window of 129 the blocks are 193 and 194 samples, so the second window starts in
        // one block and ends in the next.
        rig.render (c.window + c.window / 2); // three windows in two blocks
        rig.render (3 * c.window - (c.window + c.window / 2));
        // Lanes without a sound, and those beyond the rig's two, must write points as well.
        for (int lane = 0; lane < 12; ++lane)
            EXPECT_EQ (rig.engine->laneHistory[(size_t) lane].writeCount, 3u) << lane;
        EXPECT_FLOAT_EQ (rig.engine->laneHistory[0].points[1], 0.5f);
        EXPECT_EQ (rig.engine->laneHistory[1].points[1], 0.0f);
        // The samples make exactly three windows, so the next one starts from nothing.
        EXPECT_EQ (rig.engine->historyPosition, 0);
    }
    EXPECT_NEAR (44100.0 / 129, 341.86, 0.01);
}

TEST (EngineTest, ChokeGroupsAndRetriggerCutEarlierSounds)
{
    test::EngineRig rig (3);
    rig.engine->dryRender = true;
    // Ten seconds long, so no voice here ends by itself and each one missing was cut.
    for (int lane = 0; lane < 3; ++lane)
        rig.setSound (lane, test::constantSound (480000));
    // Lanes 0 and 1 share a choke group, so a hit on one cuts the other; lane 2 cuts only its own
    // earlier sound.
    rig.snapshot->lanes[0].choke = 2;
    rig.snapshot->lanes[1].choke = 2;
    rig.snapshot->lanes[2].retrig = true;
    rig.addHit (0, 0);
    rig.addHit (2, 0);
    rig.renderBlocks (2);
    EXPECT_EQ (activeVoices (*rig.engine), 2);
    // Only 1024 samples have been rendered, so step 1 at 6000 is still ahead when these hits are
    // added.
    rig.addHit (1, 1);
    rig.addHit (2, 1);
    // Brings the total to 11264 samples, which leaves time for the fades after step 1 and stays
    // short of step 2.
    rig.renderBlocks (20);
    EXPECT_EQ (activeVoices (*rig.engine, 0), 0);
    EXPECT_EQ (activeVoices (*rig.engine, 1), 1);
    EXPECT_EQ (activeVoices (*rig.engine, 2), 1);
}

TEST (EngineTest, SixtyFourVoicesAreTheLimitAndTheNewestHitsSound)
{
    test::EngineRig rig (12);
    rig.engine->dryRender = true;
    for (int lane = 0; lane < 12; ++lane)
    {
        rig.setSound (lane, test::constantSound (480000, 0.01f));
        // 192 hits of ten seconds each, three times as many as there are voices.
        for (int s = 0; s < 16; ++s)
            rig.addHit (lane, s);
    }
    // 95744 samples: past the last step at 90000 but before the bar repeats at 96000, so each hit
    // is scheduled once.
    rig.renderBlocks (187); // almost the whole bar
    EXPECT_EQ (activeVoices (*rig.engine), 64);
    std::uint64_t newest = 0;
    for (const auto& v : rig.engine->voices.voices)
        newest = std::max (newest, v.serial);
    // The voice with the last serial handed out is still there, so it was not an arriving hit that
    // gave way.
    EXPECT_EQ (newest + 1, rig.engine->voices.nextSerial);
    EXPECT_EQ (rig.capture.hits.size(), 12u * 16u);
}

TEST (EngineTest, HitEventsCarryTheirSoundingTime)
{
    test::EngineRig rig (2);
    rig.setSound (0, test::constantSound (100));
    rig.setSound (1, test::constantSound (100));
    rig.addHit (0, 1, 0.7f);
    rig.addHit (1, 1).velocity = 0.0f; // still 0.05 after limiting
    rig.snapshot->lanes[0].nudgeMs = 10.0f;
    rig.snapshot->lanes[1].nudgeMs = 250.0f; // limited to 100
    rig.snapshot->lanes[1].layers[0].gain = 0.0f; // silent: no event
    rig.renderBlocks (20);
    const auto hits = drain (*rig.engine);
    ASSERT_EQ (hits.size(), 1u);
    EXPECT_EQ (hits[0].lane, 0);
    EXPECT_EQ (hits[0].step, 1);
    EXPECT_EQ (hits[0].hitIndex, 0);
    EXPECT_FLOAT_EQ (hits[0].velocity, 0.7f);
    // Step 1 is at 6000 / 48000 s, which is 125 ms, and the nudge adds 10 ms.
    EXPECT_NEAR ((double) hits[0].timeNs, 125000000.0 + 10000000.0, 10.0); // the block clock rounds per block
    EXPECT_EQ (rig.engine->publishedTimeNs.load(), rig.engine->audioTimeNs);
}

TEST (EngineTest, AnAmbianceBedIsResumedMidSoundAfterARelocation)
{
    struct Case
    {
        int soundSamples;
        bool resumed;
    };
    // After the jump the hit would be 336000 samples old: the longer sound is still playing at
    // that point, the shorter one is over.
    for (const auto& c : { Case { 480000, true }, Case { 300000, false } })
    {
        SCOPED_TRACE (c.soundSamples);
        test::EngineRig rig;
        rig.engine->ambianceEnabled = rig.engine->seamTracking = true;
        rig.engine->dryRender = true;
        rig.snapshot->lanes[0].role = ambianceRole;
        rig.setSound (0, test::constantSound (c.soundSamples, 0.5f));
        rig.addHit (0, 0).cond = 3; // first of four passes
        rig.renderBlocks (4);
        ASSERT_EQ (rig.capture.hits.size(), 1u);

        // Jump to pass 3, step 8: the pass-0 hit started 56 steps (336000 samples) ago.
        rig.seek (3 * 16 + 8);
        rig.render (512);
        if (! c.resumed)
        {
            EXPECT_EQ (rig.capture.hits.size(), 1u);
            // Counts sounding voices, because the voice cut by the jump may still be fading.
            EXPECT_EQ (soundingVoices (*rig.engine), 0);
            continue;
        }
        ASSERT_EQ (rig.capture.hits.size(), 2u);
        // The resumed bed is captured as a hit of its own but not as a pattern hit, since pass 3
        // does not play it.
        EXPECT_FALSE (rig.capture.hits[1].patternHit);
        ASSERT_EQ (soundingVoices (*rig.engine), 1);
        for (const auto& v : rig.engine->voices.voices)
            if (v.active && ! v.released)
            {
                // The voice starts at the age it would have had and has since rendered one more
                // block.
                EXPECT_NEAR ((double) v.age, 336000.0 + 512.0, 2.0);
            }
        EXPECT_GT (peak (rig.out), 0.4f);
    }
}

TEST (EngineTest, AnAmbianceBedRestartsWhenItsContentChangesAndGlidesWhenItsLevelDoes)
{
    test::EngineRig rig;
    rig.engine->ambianceEnabled = rig.engine->seamTracking = true;
    rig.engine->dryRender = true;
    rig.snapshot->lanes[0].role = ambianceRole;
    rig.setSound (0, test::constantSound (960000, 0.5f));
    rig.addHit (0, 0);
    rig.renderBlocks (20);
    ASSERT_EQ (activeVoices (*rig.engine), 1);

    rig.snapshot->lanes[0].layers[0].gain = 0.5f;
    rig.renderBlocks (40);
    // The voice goes on without a new hit while its level moves to half of 0.5. The whole test
    // stays under 96000 samples, so the loop does not add hits either.
    EXPECT_EQ (rig.capture.hits.size(), 1u);
    EXPECT_NEAR (rig.out.getSample (0, 511), 0.25f, 0.01f);

    // A new pitch changes what is played, not only how loud, so the bed has to start again.
    rig.snapshot->lanes[0].layers[0].pitchRatio = 0.5f;
    rig.renderBlocks (20);
    ASSERT_EQ (rig.capture.hits.size(), 2u); // resumed part-way with the new settings
    // The old voice has finished its fade by now and only its replacement is left.
    EXPECT_EQ (activeVoices (*rig.engine), 1);

    rig.snapshot->lanes[0].muted = true;
    rig.renderBlocks (4);
    EXPECT_EQ (activeVoices (*rig.engine), 0);
}

TEST (EngineTest, PrepareResetAndPadReverbSettings)
{
    test::EngineRig rig;
    rig.setSound (0, test::constantSound (48000));
    rig.addHit (0, 0);
    rig.renderBlocks (4);
    const auto generation = analysisrequest::generation (rig.engine->analysisRequest.load());
    const auto time = rig.engine->audioTimeNs;
    rig.engine->reset();
    // A reset drops the voices at once, without leaving them to fade.
    EXPECT_EQ (activeVoices (*rig.engine), 0);
    // Time runs on through a reset, so later hit times do not jump back.
    EXPECT_EQ (rig.engine->audioTimeNs, time);
    // The new generation makes analysis blocks from before the reset recognisable as old.
    EXPECT_EQ (analysisrequest::generation (rig.engine->analysisRequest.load()), generation + 1);
    EXPECT_EQ (rig.engine->laneHistory[0].points[0], 0.0f);
    // The points are cleared but the count is kept.
    EXPECT_GT (rig.engine->laneHistory[0].writeCount, 0u);

    PadReverbSettings s;
    // Size and damping are limited to 0 to 1 and the pre-delay to 500 ms.
    s.size = 2.0f;
    s.damp = -1.0f;
    s.width = 0.5f;
    s.preDelay = 900.0f;
    s.sync = false;
    rig.engine->setPadReverb (s);
    EXPECT_EQ (rig.engine->padReverbSize, 1.0f);
    EXPECT_EQ (rig.engine->padReverbDamping, 0.0f);
    EXPECT_EQ (rig.engine->padReverbPreDelayMs, 500.0f);
    // -1 stands for no sync; with sync on, 14 is limited to 9.
    EXPECT_EQ (rig.engine->padReverbDivision, -1);
    s.sync = true;
    s.division = 14;
    rig.engine->setPadReverb (s);
    EXPECT_EQ (rig.engine->padReverbDivision, 9);
}

TEST (EngineTest, RenderingTenSecondsAllocatesNothing)
{
    test::EngineRig rig (12);
    rig.engine->ambianceEnabled = rig.engine->seamTracking = true;
    rig.engine->skipSilentStrips = true;
    for (int lane = 0; lane < 12; ++lane)
    {
        auto& l = rig.snapshot->lanes[(size_t) lane];
        l.role = lane == 11 ? ambianceRole : lane;
        rig.setSound (lane, test::constantSound (12000 + 1000 * lane, 0.3f));
        rig.setSound (lane, test::constantSound (8000, 0.2f), 1);
        l.reverbSend = 0.4f;
        l.handOn = true;
        l.panLeft = 0.7f;
        l.modules.boomOn = l.modules.chorusOn = l.modules.glueOn = true;
        // Lanes start on step 0, 1 or 2 and hit each third step from there, so there are hits to
        // schedule throughout the bar.
        for (int s = lane % 3; s < 16; s += 3)
            rig.addHit (lane, s, 0.7f).chance = 0.6f;
    }
    rig.snapshot->lanes[2].duckSrc = 0;
    rig.snapshot->lanes[2].duckAmt = 0.6f;
    rig.feel.swing = 0.3f;
    rig.feel.humanize = 0.5f;
    juce::AudioBuffer<float> reverb (2, 512);
    LiveHitList live;
    live.add ({ 17, 4, 0.9f });
    float peaks[12], depths[12];
    rig.engine->requestAnalysis (3, 0);
    // One block before the watch begins, so what happens only on the first render is not counted.
    rig.render (512);

    test::resetWatchedAllocations();
    {
        // Watches until the end of this scope. The expectations stand outside it, as they may
        // allocate themselves.
        const test::WatchAllocations watch;
        // 937 blocks, just short of ten seconds.
        for (int i = 0; i < 48000 * 10 / 512; ++i)
        {
            auto in = rig.inputs (512);
            in.reverbReturn = &reverb;
            in.lanePeaks = peaks;
            in.duckDepths = depths;
            // Live hits, auditions and the jump below bring in paths that a plain loop would not
            // reach.
            in.liveHits = i % 7 == 0 ? &live : nullptr;
            in.auditionLane = i % 50 == 0 ? 5 : -1;
            rig.render (in, 512);
            if (i == 400)
                rig.seek (3.0); // a jump for the ambiance and seam trackers
        }
    }
    EXPECT_EQ (test::watchedAllocations(), 0);
    // Shows that the render had real work to do while it was watched.
    EXPECT_GT (rig.capture.hits.size(), 200u);
}

TEST (EngineTest, ALoopBuiltFromThePatternPlaysTheSameHitsOnEveryRender)
{
    PatternModel pattern;
    pattern.lanes.clear();
    pattern.bars = 2;
    for (int i = 0; i < 3; ++i)
    {
        auto lane = makeLane (static_cast<Role> (i));
        for (int s = i; s < 32; s += 3)
        {
            Hit hit;
            // A chance below 1, so the seed decides which hits sound.
            hit.p = 0.6f;
            hit.v = 0.5f + 0.02f * s;
            lane.steps[(size_t) s].push_back (hit);
        }
        pattern.lanes.push_back (std::move (lane));
    }
    // Lane 1 already has a hit on step 4, so that step now holds two.
    pattern.lanes[1].steps[4].push_back (Hit { 0.5f }); // a roll hit half a step later

    // Builds a new rig for each run, so nothing but the pattern and the seed can make two runs
    // agree.
    const auto run = [&] (std::uint64_t chanceSeed)
    {
        auto rig = std::make_unique<test::EngineRig> (3);
        buildEngineSnapshot (pattern, *rig->snapshot, 0);
        for (int i = 0; i < 3; ++i)
            rig->setSound (i, test::makeSound (3000, 48000.0, [i] (int k) { return std::sin (0.01f * (i + 1) * k); }));
        rig->feel.swing = 0.4f;
        rig->feel.humanize = 0.7f;
        rig->feel.chanceSeed = chanceSeed;
        // 1500 blocks of 512 are exactly four passes of 32 steps.
        rig->renderBlocks (4 * 32 * 6000 / 512); // four passes
        return rig;
    };
    const auto a = run (3), b = run (3), c = run (4);
    ASSERT_EQ (a->snapshot->laneCount, 3);
    EXPECT_GT (a->capture.hits.size(), 20u);
    // Must stop the test, because the loop reads b's hits by a's count.
    ASSERT_EQ (a->capture.hits.size(), b->capture.hits.size());
    for (size_t i = 0; i < a->capture.hits.size(); ++i)
    {
        EXPECT_EQ (a->capture.hits[i].position, b->capture.hits[i].position);
        EXPECT_EQ (a->capture.hits[i].velocity, b->capture.hits[i].velocity);
    }
    // Checks each 97th sample of the left stems, and for exact equality.
    for (int lane = 0; lane < 3; ++lane)
        for (int s = 0; s < a->capture.writePosition; s += 97)
            ASSERT_EQ (a->capture.stems[(size_t) lane].getSample (0, s), b->capture.stems[(size_t) lane].getSample (0, s));
    // Seed 4 makes other choices, seen here as a different number of hits.
    EXPECT_NE (a->capture.hits.size(), c->capture.hits.size());

}
