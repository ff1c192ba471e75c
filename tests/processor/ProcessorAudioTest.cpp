/*
 * Drives DuskerProcessor's audio callback block by block at 48 kHz and checks the sound on its
 * buses along with the state it publishes. Most tests load a loop, place the scripted play head,
 * call processBlock and then read internal fields through fieldsOf. hostBlock and run build
 * transport scripts that playThrough and renderOffline both consume, so live and offline output
 * can be compared sample by sample. The play head does not move by itself: a test has to set a new
 * position before each block. AuditionWord and OutputGate are also tested directly, without a
 * processor.
 */
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "TempDataRoot.h"
#include "processor/ParameterLayout.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;
constexpr double bpm = 120.0;
// A step spans 12.5 blocks of 480 samples, so step 1 starts in the middle of a block and step 4,
// at sample 24000, exactly on block 50.
constexpr int samplesPerStep = 6000; // 15 / 120 s at 48 kHz

HostBlock hostBlock (int samples, double ppq, double tempo = bpm, bool playing = true)
{
    HostBlock b;
    b.samples = samples;
    b.position.setBpm (tempo);
    b.position.setPpqPosition (ppq);
    b.position.setIsPlaying (playing);
    return b;
}

// Blocks of a running host transport from ppq, moving on by each block's length.
void run (std::vector<HostBlock>& blocks, double& ppq, int count, int samples = blockSize, double tempo = bpm)
{
    for (int i = 0; i < count; ++i)
    {
        blocks.push_back (hostBlock (samples, ppq, tempo));
        // ppq belongs to the caller, so a second call carries on where the first ended, even at
        // another tempo. At 120 BPM a block of 480 samples adds 480 / 48000 * 120 / 60 = 0.02
        // quarter notes.
        ppq += samples / rate * tempo / 60.0;
    }
}

// Looks at the first two channels only, over the shorter of the two lengths; extra samples in the
// longer buffer do not count as a difference.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float d = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < std::min (a.getNumSamples(), b.getNumSamples()); ++i)
            d = std::max (d, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return d;
}

void setParameter (DuskerProcessor& p, const char* id, float value)
{
    auto* parameter = fieldsOf (p).parameters.getParameter (id);
    // Callers pass the value in the parameter's own units, while the host interface takes 0 to 1,
    // hence the conversion.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Kick on every beat, snare on 4 and 12, hats on the off-beats, over one bar.
PatternModel beat()
{
    // Tests rely on this lane order: 0 is the kick, 1 the snare, 2 the hat. With lane buses
    // enabled their channel pairs start at 2, 4 and 6, after the main pair at 0.
    auto pattern = plainLoop ({ Role::kick, Role::snare, Role::closedHat }, 1);
    for (int s = 0; s < 16; s += 4)
        pattern.lanes[0].steps[(size_t) s].push_back (Hit {});
    for (int s : { 4, 12 })
        pattern.lanes[1].steps[(size_t) s].push_back (Hit {});
    for (int s = 2; s < 16; s += 4)
        pattern.lanes[2].steps[(size_t) s].push_back (Hit {});
    return pattern;
}

class AudioCallbackTest : public ::testing::Test
{
protected:
    void SetUp() override { prepare (*p, blockSize); }
    // head is declared after p and so is destroyed before it; detaching here keeps p from holding
    // a pointer to a dead play head.
    void TearDown() override { p->setPlayHead (nullptr); }

    // Buses are enabled before the rate is set and prepareToPlay runs, so that preparation sees
    // the final channel count. Each processor passed in gets the same head, which lets two of them
    // hear one timeline.
    void prepare (DuskerProcessor& processor, int block, bool laneBuses = false)
    {
        if (laneBuses)
            processor.enableAllBuses();
        processor.setRateAndBufferSizeDetails (rate, block);
        processor.prepareToPlay (rate, block);
        processor.setPlayHead (&head);
    }
    // Processes one buffer at the position head has now; calling it twice without head.set plays
    // the same position again. The new buffer's contents are undefined, so a test for silence also
    // shows that the callback wrote or cleared what it was given.
    juce::AudioBuffer<float> block (int n = blockSize)
    {
        juce::AudioBuffer<float> buffer (p->getTotalNumOutputChannels(), n);
        juce::MidiBuffer midi;
        p->processBlock (buffer, midi);
        return buffer;
    }

    juce::File sounds() const { return root.root().getChildFile ("sounds"); }

    // Declared first so that the temporary folder exists before the processor is built and
    // outlives it.
    test::TempDataRoot root;
    std::unique_ptr<DuskerProcessor> p = std::make_unique<DuskerProcessor>();
    ScriptedPlayHead head;
};
} // namespace

// Each case sends one block list through the callback and through the offline renderer, which must
// agree within 1e-6 on the main pair. The magnitude check is needed because two silent results
// would agree too.
TEST_F (AudioCallbackTest, PlaysTheHostTimelineAsAnOfflineRenderDoes)
{
    struct Case
    {
        const char* name;
        std::vector<HostBlock> blocks;
    };
    std::vector<Case> cases;
    {
        Case c { "mid-bar start", {} };
        // Position 2.5 is step 10, an off-beat hat. The 60 blocks add 1.2 quarter notes and end at
        // 3.7, still within the bar.
        double ppq = 2.5;
        run (c.blocks, ppq, 60);
        cases.push_back (c);
    }
    {
        Case c { "tempo change", {} };
        double ppq = 0.0;
        run (c.blocks, ppq, 30);
        // The position stays continuous over the change: 30 blocks reach 0.6, then each block adds
        // 0.016 instead of 0.02 and the run ends at 1.24.
        run (c.blocks, ppq, 40, blockSize, 96.0);
        cases.push_back (c);
    }
    {
        Case c { "loop jump", {} };
        double ppq = 3.0;
        run (c.blocks, ppq, 25);
        // The first 25 blocks end at 3.5; the jump lands on step 1, between the kick on step 0 and
        // the hat on step 2, so the engine has to follow the host's position rather than its own
        // count.
        ppq = 0.25;
        run (c.blocks, ppq, 35);
        cases.push_back (c);
    }
    {
        Case c { "blocks of varying length", {} };
        double ppq = 1.0;
        // Lengths run 17, 114, 211 and so on, wrapping to 22 at i = 5. Over these 40 blocks they
        // stay between 17 and 440, below the prepared 480.
        for (int i = 0; i < 40; ++i)
            run (c.blocks, ppq, 1, 17 + (i * 97) % blockSize);
        cases.push_back (c);
    }
    {
        Case c { "blocks longer than prepared", {} };
        double ppq = 0.5;
        // Each block has 2417 samples, five prepared blocks and 17 more, so cutting it into
        // prepared-size pieces leaves a short remainder.
        run (c.blocks, ppq, 6, blockSize * 5 + 17);
        cases.push_back (c);
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = std::make_unique<DuskerProcessor>();
        prepare (*processor, blockSize);
        setParameter (*processor, paramid::fxBypass, 1.0f); // the master chain is not the engine's
        loadLoop (*processor, beat(), rate, sounds());
        const auto live = playThrough (*processor, head, c.blocks);
        const auto offline = renderOffline (*processor, c.blocks, rate, blockSize);
        processor->setPlayHead (nullptr);
        EXPECT_GT (live.getMagnitude (0, 0, live.getNumSamples()), 0.1f);
        EXPECT_LT (largestDifference (live, offline), 1e-6f);
    }
}

TEST_F (AudioCallbackTest, EditorFadeRampsMainAndLaneBusesOverTwentyFiveMilliseconds)
{
    // Two identical processors; only one is faded, so their ratio is the ramp.
    auto reference = std::make_unique<DuskerProcessor>();
    p = std::make_unique<DuskerProcessor>();
    for (auto* processor : { p.get(), reference.get() })
    {
        prepare (*processor, blockSize, true);
        auto pattern = beat();
        // assign leaves exactly one kick on each of the 16 steps, replacing those from beat(). The
        // lane then keeps sounding through both ramps; in a quiet stretch a wrong gain could pass
        // unnoticed.
        for (int s = 0; s < 16; ++s)
            pattern.lanes[0].steps[(size_t) s].assign (1, Hit {});
        loadLoop (*processor, pattern, rate, sounds());
    }
    const auto play = [&] (DuskerProcessor& processor)
    {
        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), blockSize);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        return buffer;
    };
    double ppq = 0.0;
    // Call this once per block, before both processors play, so that they render the same position
    // and their samples can be compared.
    const auto advance = [&]
    {
        head.set (bpm, ppq, true);
        ppq += blockSize / rate * bpm / 60.0;
    };
    // Three blocks of lead-in get the kick sounding in both processors before the fade starts.
    for (int i = 0; i < 3; ++i)
    {
        advance();
        play (*p);
        play (*reference);
    }

    // 48000 * 0.025 is 1200 samples, or 2.5 blocks. checkRamp therefore runs 1200 / 480 + 1 = 3
    // blocks: the ramp ends halfway through the third, and the rest of that block checks the
    // settled level.
    const int rampLength = (int) (rate * 0.025);
    const auto checkRamp = [&] (bool fadingOut)
    {
        for (int b = 0; b < rampLength / blockSize + 1; ++b)
        {
            advance();
            const auto faded = play (*p);
            const auto full = play (*reference);
            for (int channel : { 0, 2 }) // the main bus and the first lane bus
                for (int i = 0; i < blockSize; ++i)
                {
                    // Counting from 1 means the first sample of the fade has already moved by one
                    // part in 1200. In block 2, i = 239 gives t = 1200, the first sample at the
                    // final gain.
                    const int t = b * blockSize + i + 1;
                    const float ramp = (float) std::min (t, rampLength) / (float) rampLength;
                    const float gain = fadingOut ? 1.0f - ramp : ramp;
                    ASSERT_NEAR (faded.getSample (channel, i), full.getSample (channel, i) * gain, 1e-5f)
                        << "channel " << channel << " sample " << t;
                }
        }
    };
    fieldsOf (*p).editorFade = true;
    checkRamp (true);
    // The flag is up once the ramp has reached zero, and the following block is exactly zero on
    // all channels, not merely quiet.
    EXPECT_TRUE (fieldsOf (*p).outputSilent.load());
    EXPECT_EQ (play (*p).getMagnitude (0, blockSize), 0.0f);
    // The reference plays a block as well, so both processors have rendered the same number of
    // blocks when the fade-in is compared.
    play (*reference);

    fieldsOf (*p).editorFade = false;
    checkRamp (false);
    EXPECT_FALSE (fieldsOf (*p).outputSilent.load());
}

TEST_F (AudioCallbackTest, MasterMuteSilencesEveryBusAndTheClick)
{
    p = std::make_unique<DuskerProcessor>();
    prepare (*p, blockSize, true);
    loadLoop (*p, beat(), rate, sounds());
    fieldsOf (*p).metronome.on = true;
    head.set (bpm, 0.0, true);
    EXPECT_GT (block().getMagnitude (0, blockSize), 0.0f);
    setParameter (*p, paramid::masterMute, 1.0f);
    // Going back to 0 puts the kick and the metronome's beat into this block again; without that,
    // silence would prove little. The result must be exactly zero from the first sample after the
    // mute, on the lane buses too.
    head.set (bpm, 0.0, true);
    const auto muted = block();
    EXPECT_EQ (muted.getMagnitude (0, blockSize), 0.0f);
}

// Channels 2 and 3 carry the kick, 4 and 5 the snare, 6 and 7 the hat. The main pair equals their
// sum only because fxBypass takes the master chain out.
TEST_F (AudioCallbackTest, LaneBusesCarryTheirLanesBeforeTheMasterTreatment)
{
    p = std::make_unique<DuskerProcessor>();
    prepare (*p, blockSize, true);
    setParameter (*p, paramid::fxBypass, 1.0f);
    auto pattern = beat();
    // The hat lane loses its hits but keeps its place, so its bus still exists and has to stay at
    // exact zero.
    for (auto& step : pattern.lanes[2].steps)
        step.clear();
    loadLoop (*p, pattern, rate, sounds());

    // Steps 0..3: only the kick plays; the snare enters on step 4.
    double ppq = 0.0;
    float kickEnergy = 0.0f, snareBefore = 0.0f, snareAfter = 0.0f, laneSumError = 0.0f;
    // 5 * 6000 / 480 rounds down to 62 blocks, enough to go past step 4 and hear the snare.
    for (int i = 0; i < 5 * samplesPerStep / blockSize; ++i)
    {
        head.set (bpm, ppq, true);
        ppq += blockSize / rate * bpm / 60.0;
        const auto out = block();
        // True for blocks that end at or before sample 24000, which are i = 0 to 49. Block 50
        // starts right on the snare, so no block mixes the two phases.
        const bool beforeSnare = (i + 1) * blockSize <= 4 * samplesPerStep;
        kickEnergy = std::max (kickEnergy, out.getMagnitude (2, 0, blockSize));
        (beforeSnare ? snareBefore : snareAfter) = std::max (beforeSnare ? snareBefore : snareAfter,
                                                             out.getMagnitude (4, 0, blockSize));
        EXPECT_EQ (out.getMagnitude (6, 0, blockSize), 0.0f); // the empty hat lane
        for (int ch = 0; ch < 2; ++ch)
            for (int s = 0; s < blockSize; ++s)
                laneSumError = std::max (laneSumError, std::abs (out.getSample (ch, s) - out.getSample (2 + ch, s)
                                                                 - out.getSample (4 + ch, s)));
    }
    EXPECT_GT (kickEnergy, 0.1f);
    EXPECT_EQ (snareBefore, 0.0f);
    EXPECT_GT (snareAfter, 0.1f);
    EXPECT_LT (laneSumError, 1e-5f);
}

TEST_F (AudioCallbackTest, AuditionPlaysOnceAndCancels)
{
    loadLoop (*p, beat(), rate, sounds());
    p->requestAudition (1, true);
    // A waiting request is a nonzero word. The next block takes it and leaves zero, so the
    // audition is started once and not again with each block.
    EXPECT_NE (fieldsOf (*p).auditionWord.word.load(), 0u);
    EXPECT_GT (block().getMagnitude (0, blockSize), 0.01f); // the stopped transport still auditions
    EXPECT_EQ (fieldsOf (*p).auditionWord.word.load(), 0u);

    // Either lane value wipes the waiting request at once, with no block needed in between.
    for (int cancel : { 255, -1 })
    {
        SCOPED_TRACE (cancel);
        p->requestAudition (2, false);
        p->requestAudition (cancel, false);
        EXPECT_EQ (fieldsOf (*p).auditionWord.word.load(), 0u);
    }
}

// A request remembers the snapshot number current when it was made. take hands it out only when
// the playing snapshot is that one or a newer one, so an audition cannot sound on a loop older
// than the one the user asked about.
TEST (AuditionWord, WaitsForTheSnapshotItWasAskedWith)
{
    struct Case
    {
        const char* name;
        int lane;
        bool restart;
        std::int32_t askedAt, playing;
        int lanePlayed;
    };
    // A lanePlayed of -1 means take gave nothing. In the wrap case 0x80000001 is two counts after
    // 0x7fffffff although it is negative as a signed number, so age has to be judged by the
    // wrapped difference, not by a plain comparison.
    const Case cases[] = {
        { "no snapshot yet", 3, false, 1, 0, -1 },
        { "older snapshot", 3, false, 5, 4, -1 },
        { "the same snapshot", 3, true, 5, 5, 3 },
        { "a newer snapshot", 0, false, 5, 9, 0 },
        { "across the counter's wrap", 2, false, 0x7fffffff, (std::int32_t) 0x80000001u, 2 },
        { "lane 254", 254, false, 1, 1, 254 },
        { "lane 255 asks nothing", 255, false, 1, 1, -1 },
        { "lane -1 asks nothing", -1, false, 1, 1, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AuditionWord word;
        word.request (c.lane, c.restart, c.askedAt);
        const auto taken = word.take (c.playing);
        EXPECT_EQ (taken.lane, c.lanePlayed);
        EXPECT_EQ (taken.restart, c.lanePlayed >= 0 && c.restart);
        // The word ends at zero if the request was taken or its lane lay outside 0 to 254. A
        // request that is too early stays: asked at 5 with 4 playing, it is still there for a
        // later block.
        EXPECT_EQ (word.word.load() == 0, c.lanePlayed >= 0 || c.lane > 254 || c.lane < 0);
    }

    // There is one slot and no queue, so the later request wins and the earlier one is lost.
    AuditionWord word;
    word.request (4, true, 3);
    word.request (6, false, 3); // replaces the earlier request
    EXPECT_EQ (word.take (3).lane, 6);
    EXPECT_EQ (word.take (3).lane, -1); // taken once
}

TEST (OutputGate, OpensFastHoldsAQuarterSecondAndClosesSlowly)
{
    constexpr int n = 480;
    OutputGate gate;
    gate.prepare (rate);
    auto levels = gate.advance (false, false, n);
    EXPECT_EQ (levels.start, 0.0f); // the first block jumps to the target
    EXPECT_EQ (levels.end, 0.0f);

    levels = gate.advance (true, false, n);
    // Opening has a time constant of 8 ms, or 384 samples. One block of 480 gives 1 - exp(-1.25),
    // about 0.71.
    EXPECT_NEAR (levels.end, 1.0f - std::exp (-n / (0.008 * rate)), 1e-6);

    // After 11 open blocks the plain curve would still be exp(-13.75), about 1e-6, short of 1; the
    // exact comparison below passes only because of the snap.
    for (int i = 0; i < 10; ++i)
        gate.advance (true, false, n);
    EXPECT_EQ (gate.level, 1.0f); // snapped to 1

    // Silent blocks: held open for 250 ms, then falling with a 120 ms time constant.
    int heldBlocks = 0;
    // The loop's last call is already the first falling block, so gate.level is below 1
    // afterwards. The hold itself is 12000 / 480 = 25 blocks.
    while (gate.advance (false, false, n).end == 1.0f)
        ++heldBlocks;
    EXPECT_EQ (heldBlocks, (int) (rate * 0.25) / n);
    const float first = gate.level;
    EXPECT_NEAR (first, std::exp (-n / (0.12 * rate)), 1e-6);
    // Each block starts at the level where the last one ended, so the gain has no step between
    // blocks. One falling block multiplies it by exp(-480 / 5760), about 0.92.
    levels = gate.advance (false, false, n);
    EXPECT_EQ (levels.start, first);
    EXPECT_NEAR (levels.end, first * std::exp (-n / (0.12 * rate)), 1e-6);
    while (gate.level > 0.0f)
        gate.advance (false, false, n);
    EXPECT_EQ (gate.level, 0.0f); // snapped to 0 below 0.001

    // Mute closes at once, with no hold.
    for (int i = 0; i < 20; ++i)
        gate.advance (true, false, n);
    // The first argument is still true here, so this shows that mute wins over a sounding signal
    // and also drops the remaining hold.
    gate.advance (true, true, n);
    EXPECT_EQ (gate.holdSamples, 0);
    EXPECT_LT (gate.level, 1.0f);

    OutputGate unprepared;
    // A rate of 0 would put a zero under the division in the time constants, so prepare falls back
    // to 44100.
    unprepared.prepare (0.0);
    EXPECT_EQ (unprepared.sampleRate, 44100.0);
}

TEST_F (AudioCallbackTest, MetersFollowTheBlockLength)
{
    loadLoop (*p, beat(), rate, sounds());
    p->requestAudition (0, true);
    block();
    const float peak = fieldsOf (*p).meters.masterPeak.load();
    ASSERT_GT (peak, 0.1f);
    EXPECT_GT (fieldsOf (*p).meters.laneMeters[0].load(), 0.1f);
    EXPECT_EQ (fieldsOf (*p).meters.masterLeft.load(), fieldsOf (*p).meters.masterRight.load()); // a centred lane

    // Decay alone: a block of 96 samples decays by exp(-96 / (0.25 rate)).
    fieldsOf (*p).engine.reset();
    // The engine was reset, so this block adds no new peak and only the decay shows. Its length
    // differs from the prepared one on purpose: 96 samples give a factor of about 0.992, where 480
    // would give 0.961.
    block (96);
    EXPECT_NEAR (fieldsOf (*p).meters.masterPeak.load(), peak * std::exp (-96.0 / (0.25 * rate)), 1e-6);
}

TEST_F (AudioCallbackTest, AnEmptyBlockOnlyClears)
{
    // A reset and an audition are left waiting. A block without samples must consume neither, or
    // they would be lost before any sound could carry them out.
    fieldsOf (*p).resetRequest = true;
    p->requestAudition (0, false);
    const auto word = fieldsOf (*p).auditionWord.word.load();
    juce::AudioBuffer<float> empty (p->getTotalNumOutputChannels(), 0);
    juce::MidiBuffer midi;
    p->processBlock (empty, midi);
    EXPECT_TRUE (fieldsOf (*p).resetRequest.load());
    EXPECT_EQ (fieldsOf (*p).auditionWord.word.load(), word);
    EXPECT_FALSE (fieldsOf (*p).clock.displayPlaying.load());
}

TEST_F (AudioCallbackTest, MixListeningHearsTheAskedStepsOfContinuousPlay)
{
    auto pattern = beat();
    pattern.bars = 2;
    loadLoop (*p, pattern, rate, sounds());
    auto& listening = fieldsOf (*p).engine.laneLoudness;
    listening.targetSteps = 64;
    // Raising the counter is what makes the request, so the target is set first. The finished
    // record carries this number as its requestId.
    ++listening.requestCounter;

    double ppq = 0.0;
    const auto play = [&] (bool playing)
    {
        head.set (bpm, ppq, playing);
        // The position moves only while playing, so after the stopped block play resumes from
        // where it was.
        if (playing)
            ppq += blockSize / rate * bpm / 60.0;
        block();
    };
    // 64 * 6000 / 480 is 800 blocks; the first 400 bring progress to one half.
    const int blocksFor64Steps = 64 * samplesPerStep / blockSize;
    for (int i = 0; i < blocksFor64Steps / 2; ++i)
        play (true);
    EXPECT_NEAR (listening.progress.load(), 0.5f, 1e-3f);

    play (false); // a stop restarts the count
    EXPECT_EQ (listening.progress.load(), 0.0f);

    int blocks = 0;
    LaneLoudnessRecord record;
    bool delivered = false;
    // The limit of 1600 blocks ends the loop with a failed assertion, rather than a hang, if no
    // record arrives.
    while (! delivered && blocks < 2 * blocksFor64Steps)
    {
        play (true);
        ++blocks;
        delivered = listening.takeResult (record);
    }
    ASSERT_TRUE (delivered);
    EXPECT_NEAR (blocks, blocksFor64Steps, 1); // counted from 0 again after the stop
    EXPECT_EQ (listening.progress.load(), 1.0f);
    EXPECT_EQ (record.requestId, listening.requestCounter.load());
    EXPECT_GT (record.energy[0], 0.0);
    EXPECT_GT (record.counted[1], 0);
    play (true);
    EXPECT_FALSE (listening.takeResult (record)); // one record per request
    EXPECT_EQ (listening.progress.load(), 1.0f);
}

TEST_F (AudioCallbackTest, TheMasterTapHearsTheSummedLanesBeforeTheMasterTreatment)
{
    setParameter (*p, paramid::fxBypass, 1.0f);
    loadLoop (*p, beat(), rate, sounds());
    fieldsOf (*p).engine.requestAnalysis (25, 0);
    // Kept so the delivered block can be matched to the request that caused it.
    const auto word = fieldsOf (*p).engine.analysisRequest.load();
    p->requestAudition (0, true);
    // Holds the output of all five blocks, 2400 samples, because one analysis block may span
    // several callbacks. AnalysisBlock::length must not exceed this.
    juce::AudioBuffer<float> heard (2, 5 * blockSize);
    for (int b = 0; b < 5; ++b)
    {
        const auto out = block();
        for (int ch = 0; ch < 2; ++ch)
            heard.copyFrom (ch, b * blockSize, out, ch, 0, blockSize);
    }
    AnalysisBlock tapped;
    ASSERT_TRUE (fieldsOf (*p).engine.analysisBlocks.pop (tapped));
    EXPECT_EQ (tapped.request, word);
    EXPECT_EQ (tapped.sampleRate, rate);
    // Compared without a tolerance: with the master chain bypassed, the tap and the main output
    // must be the same samples.
    for (int i = 0; i < AnalysisBlock::length; ++i)
        ASSERT_EQ (tapped.left[(size_t) i], heard.getSample (0, i)) << i;
    EXPECT_GT (heard.getMagnitude (0, 0, AnalysisBlock::length), 0.1f);
    EXPECT_FALSE (fieldsOf (*p).engine.analysisBlocks.pop (tapped));
}

TEST_F (AudioCallbackTest, ALongBlockSplitsItsMidiNotesWithTheBlock)
{
    // One block five times the prepared size against five prepared-size blocks, with a MIDI
    // note in the third part of it.
    const auto render = [&] (DuskerProcessor& processor, int parts)
    {
        prepare (processor, blockSize);
        loadLoop (processor, beat(), rate, sounds());
        head.set (bpm, 0.0, false);
        const int length = 5 * blockSize / parts;
        juce::AudioBuffer<float> out (2, 5 * blockSize);
        for (int part = 0; part < parts; ++part)
        {
            juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), length);
            juce::MidiBuffer midi;
            // The note sits at absolute sample 1000. With five parts only part 2 holds it, at 1000
            // - 960 = 40; the other parts get a negative offset or one past their end, and the
            // check below skips them.
            const int noteAt = 2 * blockSize + 40 - part * length;
            if (noteAt >= 0 && noteAt < length)
                midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 110), noteAt);
            processor.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                out.copyFrom (ch, part * length, buffer, ch, 0, length);
        }
        return out;
    };
    auto whole = std::make_unique<DuskerProcessor>();
    auto split = std::make_unique<DuskerProcessor>();
    const auto one = render (*whole, 1);
    const auto five = render (*split, 5);
    // The transport is stopped, so the note is the only source of sound. Exact zero before sample
    // 1000 shows that its offset survives the splitting of the long block.
    EXPECT_EQ (one.getMagnitude (0, 0, 2 * blockSize + 40), 0.0f);
    EXPECT_GT (one.getMagnitude (0, 2 * blockSize + 40, blockSize), 0.1f);
    EXPECT_LT (largestDifference (one, five), 1e-6f);
    whole->setPlayHead (nullptr);
    split->setPlayHead (nullptr);
}

TEST_F (AudioCallbackTest, PreviewsPlayAfterTheMasterChainAndMuteWithIt)
{
    auto clip = std::make_shared<PreviewPlayer::Clip>();
    clip->sampleRate = rate;
    // One second lasts 100 blocks, so the clip cannot have run out by the second block; the
    // silence there comes from the mute. No loop is loaded, so the clip is all that sounds.
    clip->audio.setSize (1, (int) rate);
    for (int i = 0; i < clip->audio.getNumSamples(); ++i)
        clip->audio.setSample (0, i, 0.5f);
    fieldsOf (*p).auditionPlayer.queueClip (clip);
    fieldsOf (*p).auditionPlayer.start (0.0, 0.0, 1.0, true, 1.0f);
    const auto playing = block();
    EXPECT_GT (playing.getMagnitude (0, blockSize), 0.1f);
    setParameter (*p, paramid::masterMute, 1.0f);
    EXPECT_EQ (block().getMagnitude (0, blockSize), 0.0f);
}

// Does not use the fixture, whose SetUp would call prepareToPlay. The same buffer goes through
// three times and must end up cleared although its contents were undefined at first.
TEST (AudioCallbackUnprepared, BlocksBeforePrepareRunSilently)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    p.requestAudition (0, true);
    juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), 10);
    for (int i = 0; i < 3; ++i)
        p.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);
    EXPECT_EQ (fieldsOf (p).auditionWord.word.load(), 0u); // taken, though nothing could sound yet
}

TEST_F (AudioCallbackTest, PublishesTheClockForTheEditor)
{
    struct Case
    {
        const char* name;
        bool playHead, playing;
        double tempo;
        bool running;
        float live;
        double reported;
    };
    // The cases share one processor, so their order matters: the last follows a host tempo of 133
    // and shows that nothing of it lingers. Without a play head hostBpm reads 0, while liveBpm
    // falls back to 92.
    const Case cases[] = {
        { "host playing", true, true, 120.0, true, 120.0f, 120.0 },
        { "host stopped", true, false, 133.0, false, 133.0f, 133.0 },
        { "no play head", false, false, 0.0, false, 92.0f, 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        head.set (c.tempo, 1.0, c.playing);
        p->setPlayHead (c.playHead ? &head : nullptr);
        block();
        EXPECT_EQ (fieldsOf (*p).hostRunning.load(), c.running);
        EXPECT_FLOAT_EQ (fieldsOf (*p).liveBpm.load(), c.live);
        EXPECT_DOUBLE_EQ (fieldsOf (*p).hostBpm.load(), c.reported);
    }
}

TEST_F (AudioCallbackTest, PadReverbSettingsReachTheEngineWithTheNextBlock)
{
    PadReverbSettings verb;
    verb.size = 0.9f;
    verb.sync = true;
    verb.division = 4;
    // Beyond the engine's range: it arrives as 500 ms below.
    verb.preDelay = 900.0f;
    p->setPadReverb (verb);
    EXPECT_EQ (fieldsOf (*p).engine.padReverbSize, 0.62f); // the message thread never touches the engine
    block();
    EXPECT_EQ (fieldsOf (*p).engine.padReverbSize, 0.9f);
    EXPECT_EQ (fieldsOf (*p).engine.padReverbDivision, 4);
    EXPECT_EQ (fieldsOf (*p).engine.padReverbPreDelayMs, 500.0f);

    p->undo(); // a restored state hands its settings over too
    block();
    EXPECT_EQ (fieldsOf (*p).engine.padReverbSize, 0.62f);
    EXPECT_EQ (fieldsOf (*p).engine.padReverbDivision, -1);
}

// A host may send any float for a parameter: one that is not a number falls back to the
// parameter's default before the DSP sees it, and the loop plays on.
TEST_F (AudioCallbackTest, HostParametersThatAreNotNumbersNeverReachTheMix)
{
    loadLoop (*p, beat(), rate, sounds());
    head.set (bpm, 0.0, true);
    // This covers every parameter, the master mute included, so the loudness check at the end also
    // shows that the defaults leave the loop audible.
    for (auto* parameter : p->getParameters())
        parameter->setValue (std::numeric_limits<float>::quiet_NaN());

    const auto m = p->masterSettings();
    for (const float v : { m.ageMix, m.glueMix, m.tapeMix, m.reverbMix, m.limiterMix, m.masterGain, m.masterPan })
        EXPECT_TRUE (std::isfinite (v));
    const auto feel = p->playFeel();
    EXPECT_TRUE (std::isfinite (feel.swing) && std::isfinite (feel.humanize));

    float loudest = 0.0f;
    for (int n = 0; n < 40; ++n)
    {
        // 40 blocks reach position 0.8, past the kick on step 0 and the hat on step 2.
        head.set (bpm, n * blockSize / rate * bpm / 60.0, true);
        const auto out = block();
        for (int ch = 0; ch < out.getNumChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_TRUE (std::isfinite (out.getSample (ch, i))) << "block " << n;
        loudest = std::max (loudest, out.getMagnitude (0, blockSize));
    }
    EXPECT_GT (loudest, 0.01f);
}

// The tape's hiss begins with the first hit, not with the start of play, and a tail that has
// died is exact silence.
TEST_F (AudioCallbackTest, TapeColourIsSilentBeforeTheFirstHitAndAfterItsTail)
{
    auto pattern = plainLoop ({ Role::kick }, 1);
    pattern.lanes[0].steps[2].push_back (Hit {});  // 12000 samples in, inside a block
    pattern.colourKind = 1;
    pattern.colourAmount = 1.0f;
    loadLoop (*p, pattern, rate, sounds());
    std::vector<float> played;
    double ppq = 0.0;
    for (int b = 0; b < 40; ++b)
    {
        head.set (bpm, ppq, true);
        const auto out = block();
        for (int i = 0; i < blockSize; ++i)
            played.push_back (std::max (std::abs (out.getSample (0, i)), std::abs (out.getSample (1, i))));
        ppq += blockSize / rate * bpm / 60.0;
    }
    // played holds the louder of the two channels per sample, so this is the index of the first
    // nonzero sample on either side. If all were zero it would be 19200, and the upper bound below
    // would fail.
    const auto first = std::find_if (played.begin(), played.end(), [] (float x) { return x != 0.0f; }) - played.begin();
    EXPECT_GE (first, 2 * samplesPerStep - 2);
    EXPECT_LE (first, 2 * samplesPerStep + 200);

    // Stopped, the kick and the hiss die away; within ten seconds the output is zero.
    float last = 1.0f;
    // 1000 blocks of 480 samples are ten seconds. last is overwritten each time, so only the final
    // block has to be silent; its starting value of 1 cannot pass by itself.
    for (int b = 0; b < 1000; ++b)
    {
        head.set (bpm, ppq, false);
        const auto out = block();
        last = std::max (out.getMagnitude (0, 0, blockSize), out.getMagnitude (1, 0, blockSize));
    }
    EXPECT_EQ (last, 0.0f);
}
