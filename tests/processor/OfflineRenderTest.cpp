/*
 * Checks that a loop rendered offline sounds like the same loop played live. Tests load a pattern
 * into a processor, capture it in an ExportJob, turn the job into render settings, and render a
 * mix, stems or files from those. A loop with conditions is rendered over enough passes for it to
 * repeat, and whatever rings past the end is added back onto the start. A job holds the state at
 * the moment it was made, so a direct change to the pattern needs patternChanged and then a new
 * job. The two RenderPlan tests need no processor and check the arithmetic alone.
 */
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "OutsideReader.h"
#include "TempDataRoot.h"
#include "TempFolder.h"
#include "processor/OfflineRender.h"
#include "processor/ParameterLayout.h"
#include <cmath>
#include <cstring>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;
constexpr double bpm = 120.0;
constexpr int barSamples = 96000; // 16 steps of 6000 at 120 bpm and 48 kHz

// Compares the first two channels, so both buffers need at least two. Different lengths start the
// result at 1.0e9, which fails any tolerance used here, even if the shared part is identical.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float d = a.getNumSamples() == b.getNumSamples() ? 0.0f : 1.0e9f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < std::min (a.getNumSamples(), b.getNumSamples()); ++i)
            d = std::max (d, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return d;
}

void setParameter (DuskerProcessor& p, const char* id, float value)
{
    auto* parameter = fieldsOf (p).parameters.getParameter (id);
    // The value is given in the parameter's own units, such as 120 for bpm, and converted to the 0
    // to 1 range that JUCE hosts use.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// cond is a numeric code. The RenderPlan cases show the ones that matter here: 1 is 1st of 2, 2 is
// 2nd of 2, 3 is 1st of 4 and 7 is not 1st of 4, while 0 and 6 need no extra pass.
Hit hitWith (std::uint8_t cond, float chance = 1.0f)
{
    Hit h;
    h.cond = cond;
    h.p = chance;
    return h;
}

// Kick on the beats; a snare "1ST OF 2" and "NOT 1ST OF 4"; hats at chance 0.5 and "1ST OF 4",
// and a last hat whose long sound rings over the loop end.
PatternModel conditionalBeat()
{
    auto pattern = plainLoop ({ Role::kick, Role::snare, Role::closedHat }, 1);
    for (int s = 0; s < 16; s += 4)
        pattern.lanes[0].steps[(size_t) s].push_back (Hit {});
    pattern.lanes[1].steps[4].push_back (hitWith (1));
    pattern.lanes[1].steps[12].push_back (hitWith (7));
    for (int s = 2; s < 16; s += 2)
        pattern.lanes[2].steps[(size_t) s].push_back (hitWith (0, 0.5f));
    // Step 6 already has a hit at chance 0.5 from the loop above, so it now holds two hits with
    // different rules.
    pattern.lanes[2].steps[6].push_back (hitWith (3));
    pattern.lanes[2].steps[15].push_back (Hit {});
    return pattern;
}

// A sound long enough to ring from the last step over the loop end.
juce::AudioBuffer<float> longTone (int lane)
{
    // The sound is 0.4 s, or 19200 samples, and a step is 6000, so a hit on step 15 rings 13200
    // samples past the loop end. The pitch grows with the lane number, which keeps lanes apart in
    // a mix. The lane's short tone is added at the front and has to fit in that length.
    auto tone = laneTone (lane, rate);
    juce::AudioBuffer<float> sound (1, (int) (rate * 0.4));
    sound.clear();
    for (int i = 0; i < sound.getNumSamples(); ++i)
        sound.setSample (0, i, 0.5f * std::sin ((float) i * 0.05f * (float) (lane + 1)) * std::exp (-(float) i / 8000.0f));
    sound.addFrom (0, 0, tone, 0, 0, tone.getNumSamples());
    return sound;
}

class OfflineRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p->setRateAndBufferSizeDetails (rate, blockSize);
        p->prepareToPlay (rate, blockSize);
        p->setPlayHead (&head);
        setParameter (*p, paramid::bpm, (float) bpm);
    }
    // head is declared after p and so is destroyed before it. Clearing the pointer here keeps the
    // processor from holding the address of a play head that is gone.
    void TearDown() override { p->setPlayHead (nullptr); }

    // Sounds are written under the test's own data root, and longTone is passed as the function
    // that makes each lane's sound.
    void load (PatternModel pattern) { loadLoop (*p, std::move (pattern), rate, root.root().getChildFile ("sounds"), longTone); }

    std::unique_ptr<ExportJob> job()
    {
        // Each call captures the processor's state afresh, so a test that mutes or solos a lane
        // asks for another job instead of reusing the first.
        auto j = std::make_unique<ExportJob>();
        p->makeExportJob (*j);
        return j;
    }

    test::TempDataRoot root;
    std::unique_ptr<DuskerProcessor> p = std::make_unique<DuskerProcessor>();
    ScriptedPlayHead head;
};
} // namespace

TEST (RenderPlan, PassesTempoBlocksAndMultiplier)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> conds;
        int passes;
        double bpm;
        int block;
        double multiplier;
        int expectPasses;
        double expectBpm;
        int expectBlock;
    };
    // Zero or negative passes mean work out the number: the longest condition cycle decides, so
    // 1st of 4 beside 2nd of 2 gives 4. A positive number is kept, even 3 for a cycle of 2. The
    // last two cases show the limits: tempo is held between 20 and 999 bpm, and a block of 16 is
    // raised to 32.
    const Case cases[] = {
        { "no conditions", { 0, 6 }, 0, 120.0, 512, 1.0, 1, 120.0, 512 },
        { "1st of 2", { 1 }, 0, 120.0, 512, 1.0, 2, 120.0, 512 },
        { "1st of 4", { 3 }, 0, 120.0, 512, 1.0, 4, 120.0, 512 },
        { "not 1st of 4 with 2nd of 2", { 7, 2 }, -1, 120.0, 512, 1.0, 4, 120.0, 512 },
        { "three passes asked", { 1 }, 3, 120.0, 512, 1.0, 3, 120.0, 512 },
        { "slow tempo and tiny block", {}, 0, 10.0, 16, 1.0, 1, 20.0, 32 },
        { "fast tempo, double time", {}, 0, 2000.0, 512, 2.0, 1, 999.0, 512 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ExportJob job;
        job.snapshot.laneCount = 1;
        job.snapshot.bars = 2;
        job.snapshot.timeMultiplier = c.multiplier;
        for (size_t i = 0; i < c.conds.size(); ++i)
        {
            // Each condition goes on a step of its own, with count set to 1 so that its hit is
            // part of the step.
            auto& step = job.snapshot.lanes[0].steps[i];
            step.hits[0].cond = c.conds[i];
            step.count = 1;
        }
        job.snapshot.lanes[0].muted = true; // muted lanes count as well
        LoadedKit kit;
        auto s = renderSettingsFor (job, kit, false);
        s.passes = c.passes;
        s.bpm = c.bpm;
        s.sampleRate = 48000.0;
        s.blockSize = c.block;
        const auto plan = makeRenderPlan (s);
        EXPECT_EQ (plan.passes, c.expectPasses);
        EXPECT_EQ (plan.bpm, c.expectBpm);
        EXPECT_EQ (plan.blockSize, c.expectBlock);
        // At 120 bpm a step is 15 / 120 * 48000 = 6000 samples. At 999 bpm with multiplier 2 it is
        // about 1441.44, so steps need not be whole samples.
        EXPECT_DOUBLE_EQ (plan.samplesPerStep, 15.0 / c.expectBpm * 48000.0 * c.multiplier);
        EXPECT_EQ (plan.loopSteps, 32);
        EXPECT_EQ (plan.tailSamples, (int) std::llround (plan.samplesPerStep * 16));
        // One more start than there are passes, since the list also holds the end of the last
        // pass.
        ASSERT_EQ (plan.passStarts.size(), (size_t) c.expectPasses + 1);
        // The product is rounded, not each step: 32 * 1441.44 gives 46126, while 32 steps rounded
        // to 1441 would give 46112 and drift from the tempo.
        EXPECT_EQ (plan.passStarts[1], (int) std::llround (32 * plan.samplesPerStep));
        EXPECT_EQ (plan.totalSamples, plan.loopEnd + plan.tailSamples);
    }
    // A snapshot without lanes or hits still needs one pass, not zero.
    EngineSnapshot empty;
    EXPECT_EQ (passesUntilRepeat (empty), 1);
}

TEST (RenderPlan, FoldAddsEveryLaterPieceOntoTheStart)
{
    // Ten samples over a loop of four, so the tail is longer than the loop and wraps twice. Sample
    // i lands on i % 4, which makes 1 + 5 + 9 = 15 at the start.
    juce::AudioBuffer<float> source (1, 10);
    for (int i = 0; i < 10; ++i)
        source.setSample (0, i, (float) (i + 1));
    const auto folded = foldLoopTail (source, 4); // 1..4 + 5..8 + 9,10
    ASSERT_EQ (folded.getNumSamples(), 4);
    const float expected[] = { 1 + 5 + 9, 2 + 6 + 10, 3 + 7, 4 + 8 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (folded.getSample (0, i), expected[i]);
}

TEST_F (OfflineRenderTest, TheMixEqualsPlaybackOverEveryPassWithTheTailFoldedOn)
{
    setParameter (*p, paramid::fxBypass, 1.0f); // the live master chain runs block by block
    load (conditionalBeat());
    const auto j = job();
    ASSERT_EQ (passesUntilRepeat (j->snapshot), 4);

    // Playback: four passes from the loop start, then the host stops and the sounds ring out.
    juce::AudioBuffer<float> live (2, 5 * barSamples);
    live.clear();
    for (int at = 0; at < live.getNumSamples(); at += blockSize)
    {
        // Each block's position from its first sample, not summed, so no rounding error
        // moves a hit into the next pass.
        const bool playing = at < 4 * barSamples;
        // The position is in quarter notes: sample 96000 / 48000 * 120 / 60 is 4.0, the start of
        // the second bar. Once stopped it stays at 16.0, the end of the fourth pass.
        head.set (bpm, std::min (at, 4 * barSamples) / rate * bpm / 60.0, playing);
        // The processor needs a buffer with all its output channels, but the mix compared here is
        // the first two.
        juce::AudioBuffer<float> buffer (p->getTotalNumOutputChannels(), blockSize);
        juce::MidiBuffer midi;
        p->processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            live.copyFrom (ch, at, buffer, ch, 0, blockSize);
    }
    // Playback gets the same folding as the render: its fifth bar, the ring-out, is added onto the
    // first.
    const auto heard = foldLoopTail (live, 4 * barSamples);
    LoadedKit kit;
    const auto settings = renderSettingsFor (*j, kit, false);
    const auto mix = renderLoop (settings);
    ASSERT_EQ (mix.getNumSamples(), 4 * barSamples);
    EXPECT_GT (mix.getMagnitude (0, 0, mix.getNumSamples()), 0.1f);
    EXPECT_LT (largestDifference (mix, heard), 1e-5f);
    // The last hat rings over the loop end and is heard at the start.
    EXPECT_GT (mix.getMagnitude (0, 0, 200) + mix.getMagnitude (1, 0, 200), 0.0f);
    // Checks the unfolded playback as well, to show that there really is sound past the loop end
    // for the folding to move.
    EXPECT_GT (live.getMagnitude (0, 4 * barSamples, 200), 1e-3f);

    // The passes differ: conditions and chance play on their own passes.
    juce::AudioBuffer<float> first (2, barSamples), second (2, barSamples);
    for (int ch = 0; ch < 2; ++ch)
    {
        // These are the second and third passes. The first is left out because it carries the
        // folded tail, which alone would make it differ. The snare with 1st of 2 is silent in the
        // second pass and plays in the third, so they must differ whatever the chance hits do.
        first.copyFrom (ch, 0, mix, ch, barSamples, barSamples);
        second.copyFrom (ch, 0, mix, ch, 2 * barSamples, barSamples);
    }
    EXPECT_GT (largestDifference (first, second), 0.01f);
}

// An export job is sealed once made, so its render trusts the hits instead of comparing them
// every block; with the stamp cleared it compares them and must give the same bytes.
TEST_F (OfflineRenderTest, ASealedJobRendersTheSameBytesAsOneComparedEveryBlock)
{
    // Swing, humanize and a lane nudge are all turned on so that both ways of rendering also have
    // to agree on shifted hits.
    setParameter (*p, paramid::swing, 0.4f);
    setParameter (*p, paramid::humanize, 0.7f);
    auto pattern = conditionalBeat();
    pattern.lanes[0].nudge = 0.2f;
    load (pattern);
    const auto sealed = job();
    const auto again = job();
    // Zero means not sealed, so a made job must have another value, and two jobs made from the
    // same unchanged pattern still get different stamps.
    EXPECT_NE (sealed->snapshot.hitsStamp, 0u);
    EXPECT_NE (again->snapshot.hitsStamp, sealed->snapshot.hitsStamp);
    // A copy of the sealed job, so the stamp is the one thing that differs between the two
    // renders.
    auto compared = std::make_unique<ExportJob> (*sealed);
    compared->snapshot.hitsStamp = 0;

    const auto sameBytes = [] (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumSamples() != b.getNumSamples() || a.getNumChannels() != b.getNumChannels())
            return false;
        // memcmp compares bits, not values, so even 0.0 against -0.0 counts as a difference. This
        // is stricter than the tolerance used against live playback.
        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
                return false;
        return true;
    };
    // A pass of 96000 samples is a whole number of blocks at 32 but not at 333 or 512, so some
    // blocks run across the end of a pass.
    for (const int block : { 32, 333, 512 })
    {
        SCOPED_TRACE (block);
        LoadedKit kitA, kitB;
        auto a = renderSettingsFor (*sealed, kitA, false);
        auto b = renderSettingsFor (*compared, kitB, false);
        a.blockSize = b.blockSize = block;
        const auto mixA = renderLoop (a), mixB = renderLoop (b);
        ASSERT_EQ (mixA.getNumSamples(), 4 * barSamples);
        EXPECT_GT (mixA.getMagnitude (0, 0, mixA.getNumSamples()), 0.1f);
        EXPECT_TRUE (sameBytes (mixA, mixB));
        const auto stemsA = renderStems (a), stemsB = renderStems (b);
        ASSERT_EQ (stemsA.size(), stemsB.size());
        for (size_t i = 0; i < stemsA.size(); ++i)
            EXPECT_TRUE (sameBytes (stemsA[i].buffer, stemsB[i].buffer)) << stemsA[i].name;
    }
}

TEST_F (OfflineRenderTest, StemsSumToTheUnmasteredMixAndLeaveOutSilentLanes)
{
    auto pattern = conditionalBeat();
    pattern.lanes.push_back (plainLoop ({ Role::perc }, 1).lanes[0]); // sounds but never hit
    pattern.lanes[1].reverb = 0.6f;
    pattern.lanes[1].modules.reverbOn = true;
    load (pattern);
    const auto j = job();
    LoadedKit kit;
    const auto settings = renderSettingsFor (*j, kit, false);
    const auto stems = renderStems (settings);
    ASSERT_EQ (stems.size(), 4u); // three lanes and the reverb
    EXPECT_EQ (stems[0].lane, 0);
    EXPECT_EQ (stems[3].name, "REVERB");
    EXPECT_EQ (stems[3].lane, -1);

    // The sum is compared with the mix before the master stage, as mastering acts on the lanes
    // together and can't be split among stems.
    const auto mix = renderUnmasteredLoop (settings);
    juce::AudioBuffer<float> sum (2, mix.getNumSamples());
    sum.clear();
    for (const auto& stem : stems)
        for (int ch = 0; ch < 2; ++ch)
            sum.addFrom (ch, 0, stem.buffer, ch, 0, stem.buffer.getNumSamples());
    EXPECT_LT (largestDifference (sum, mix), 1e-4f);

    // Muted lanes and lanes not soloed give no stems.
    fieldsOf (*p).pattern.lanes[0].muted = true;
    p->patternChanged();
    auto muted = job();
    auto s2 = renderSettingsFor (*muted, kit, false);
    for (const auto& stem : renderStems (s2))
        EXPECT_NE (stem.lane, 0);
    // The kick is still muted from the step before, so the hat is now the one lane that may sound.
    fieldsOf (*p).pattern.lanes[2].solo = true;
    p->patternChanged();
    auto solo = job();
    auto s3 = renderSettingsFor (*solo, kit, true); // dry: no sends, no reverb stem
    const auto soloStems = renderStems (s3);
    ASSERT_EQ (soloStems.size(), 1u);
    EXPECT_EQ (soloStems[0].lane, 2);

    // Cancelled at once: no mix, no stems.
    auto cancelled = settings;
    // Answers yes the first time it is asked, so a render must give up before producing any
    // sample, and returns an empty result instead of a partial one.
    cancelled.isCancelled = [] { return true; };
    EXPECT_EQ (renderLoop (cancelled).getNumSamples(), 0);
    EXPECT_TRUE (renderStems (cancelled).empty());
    // A cancelled export leaves the file there was.
    TempFolder temp;
    const auto wav = temp.path().getChildFile ("loop.wav");
    ASSERT_TRUE (wav.replaceWithText ("old"));
    EXPECT_FALSE (renderLoopToWav (cancelled, wav));
    EXPECT_EQ (wav.loadFileAsString(), "old");
}

TEST_F (OfflineRenderTest, FilesAreReadByOutsideReaders)
{
    load (conditionalBeat());
    // This is set after load, so patternChanged has to pass it on before the job is made.
    fieldsOf (*p).pattern.timeMultiplier = 2.0;
    p->patternChanged();
    const auto j = job();
    LoadedKit kit;
    const auto settings = renderSettingsFor (*j, kit, false);
    TempFolder temp;
    const auto wav = temp.path().getChildFile ("loop.wav");
    ASSERT_TRUE (renderLoopToWav (settings, wav));
    const auto info = runTool ("sndfile-info", { wav.getFullPathName() });
    ASSERT_EQ (info.exitCode, 0u) << info.output;
    EXPECT_TRUE (info.output.contains ("Beats     : 8\n")) << info.output; // one pass, double time
    EXPECT_TRUE (info.output.contains ("Tempo     : 120.000000")) << info.output;
    EXPECT_EQ (runTool ("soxi", { "-b", wav.getFullPathName() }).output.trim(), "24");
    // Four passes of one bar at double length: 4 * 2 * 96000 = 768000 samples per channel.
    EXPECT_EQ (runTool ("soxi", { "-s", wav.getFullPathName() }).output.trim(), juce::String (4 * 2 * barSamples));

    const auto files = writeStems (settings, temp.path().getChildFile ("stems"));
    // No lane sends to the reverb here, so there are three lane files and no fourth. It has to be
    // an assertion that stops the test, because the loop below indexes three files.
    ASSERT_EQ (files.size(), 3);
    const char* names[] = { "stem_01_kick.wav", "stem_02_snare.wav", "stem_03_cl_hat.wav" };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (files[i].getFileName(), names[i]);
        EXPECT_EQ (runTool ("soxi", { "-c", files[i].getFullPathName() }).output.trim(), "2");
        EXPECT_EQ (runTool ("soxi", { "-b", files[i].getFullPathName() }).output.trim(), "24");
    }
}
