// Whole engine renders of random grooves kept against recordings made from the earlier, plainer
// form of the render (tests/processor/engine/data/engine-renders.txt, one hash of every output
// bit per case): lanes of voices with and without the hand's tone stage, sounds at the engine
// rate and resampled, choked and overlapping voices, every lane module on or off, blocks of one
// size or of random sizes. Where every lane module is on, the boom and the pitch take a quicker
// tanh on processors with AVX2 (and the still pitch leaves out a tap of a weight below 2^-24,
// which would add at most that times its line's values): those renders are kept within -90 dB
// of the recording's peak instead (every 16th frame, engine-module-frames.f32). Record again
// only when the sound is meant to change: TOLVA_RECORD_ENGINE_RENDERS=1 with TOLVA_SOURCE_DIR set.
#include "analysis/OneShotAnalysis.h"
#include "core/LaneFactory.h"
#include "core/PatternModel.h"
#include "library/LoadedKit.h"
#include "processor/SnapshotBuild.h"
#include "processor/engine/Engine.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <vector>

using namespace dusker;

namespace
{
struct Case
{
    // Key of the case in the text recording, where a line is split at its first space, so a name
    // must not contain one.
    std::string name;
    unsigned seed;
    double rate;
    bool resampled, modules, randomBlocks;
    // Serves both as the size the engine is prepared for and as the upper limit of a random block.
    int largest = 2048;  // offline renders may take a whole pass as one block
};

// Gives 13 cases: six seeds at two rates and one with long blocks. The order matters, because the
// recorded frames of the module cases are stored one after another without names.
std::vector<Case> cases()
{
    std::vector<Case> list;
    for (unsigned seed = 1; seed <= 6; ++seed)
        for (const double rate : { 44100.0, 48000.0 })
        {
            // Seeds 3 and 6 have the modules on; the even seeds use random blocks, so seed 6 has
            // both.
            const bool modules = seed % 3 == 0;
            const bool randomBlocks = seed % 2 == 0;
            // Only at 48 kHz, and not for seeds 1 and 5, which play sounds made at the engine's
            // rate.
            const bool resampled = rate == 48000.0 && seed % 4 != 1;
            std::ostringstream name;
            name << "seed" << seed << "-" << (int) rate << (resampled ? "-resampled" : "") << (modules ? "-modules" : "")
                 << (randomBlocks ? "-random-blocks" : "");
            list.push_back ({ name.str(), seed, rate, resampled, modules, randomBlocks });
        }
    list.push_back ({ "seed7-48000-long-blocks", 7, 48000.0, false, false, true, 80000 });
    return list;
}

// Makes a decaying sine with noise, 0.04 to 0.5 seconds long. The decay time is 0.3 of the length,
// so the envelope is down to about 0.036 at the end.
std::shared_ptr<SampleData> sound (std::mt19937& random, double rate, int lane)
{
    std::uniform_real_distribution<double> length (0.04, 0.5), pitch (50.0, 2000.0);
    auto s = std::make_shared<SampleData>();
    s->sampleRate = rate;
    const int n = (int) (length (random) * rate);
    const double hz = pitch (random), decay = n / rate * 0.3;
    s->buffer.setSize (2, n);
    juce::Random noise ((juce::int64) random());
    for (int i = 0; i < n; ++i)
    {
        const double t = i / rate;
        const auto v = (float) ((0.6 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * t)
                                 + 0.3 * (noise.nextFloat() * 2.0f - 1.0f)) * std::exp (-t / decay));
        s->buffer.setSample (0, i, v);
        // Every third lane gets two equal channels; the others have a quieter right one.
        s->buffer.setSample (1, i, lane % 3 == 0 ? v : v * 0.8f);
    }
    analysis::analyseSample (*s);
    return s;
}

// Takes its values from the caller's generator, which goes on to make the sounds and block sizes.
// Adding, removing or reordering a draw here therefore changes the rest of the case and no longer
// fits the recordings.
PatternModel groove (std::mt19937& random)
{
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    PatternModel pattern;
    pattern.lanes.clear();
    pattern.bars = 1 + (int) (random() % 4);
    const int laneCount = 3 + (int) (random() % 10);
    for (int i = 0; i < laneCount; ++i)
    {
        auto lane = makeLane (static_cast<Role> (i % 12));
        // The number is drawn only if makeLane has switched the hand on, so a change to that
        // default also shifts the draws after it.
        lane.hand.on = lane.hand.on && unit (random) < 0.8f;
        lane.pan = unit (random) * 2.0f - 1.0f;
        if (unit (random) < 0.3f)
            lane.pitch = std::round (unit (random) * 8.0f - 4.0f);
        for (int s = 0; s < pattern.bars * 16; ++s)
            if (unit (random) < 0.3f)
            {
                Hit hit;
                hit.v = 0.1f + 0.9f * unit (random);
                // Half of the hits fall on the step, the others up to 0.4 of a step later.
                hit.t = unit (random) < 0.5f ? 0.0f : 0.4f * unit (random);
                if (unit (random) < 0.2f)
                    hit.gate = 0.25f + 2.0f * unit (random);
                lane.steps[(size_t) s].push_back (hit);
                if (unit (random) < 0.1f)
                    lane.steps[(size_t) s].push_back (hit);  // two voices at once on the lane
            }
        pattern.lanes.push_back (std::move (lane));
    }
    return pattern;
}

void everyModuleOn (EngineSnapshot& snapshot)
{
    for (auto& lane : snapshot.lanes)
    {
        lane.reverbSend = 0.5f;
        lane.duckSrc = 0;
        lane.duckAmt = 0.5f;
        auto& m = lane.modules;
        m.eqOn = m.saturationOn = m.reverbOn = m.boomOn = m.effectsOn = m.chorusOn = m.pitchOn = true;
        lane.saturate = 0.5f;
        lane.dust = 0.3f;
        lane.eq.cutLo = 0.2f;
        lane.eq.peakG = { 4.0f, -3.0f };
    }
    // The loop made lane 0 its own duck source; it is the source for the others, so that is taken
    // back.
    snapshot.lanes[0].duckSrc = -1;
}

constexpr int every = 16; // frames kept of a render with the modules on

struct Rendered
{
    // The start value here and the multiplier in render are part of the recordings: changing
    // either one changes each hash.
    std::uint64_t hash = 1469598103934665603ull;
    float peak = 0.0f;
    std::vector<float> kept; // every 16th frame, left and right
};

// Draws the groove first, then the sounds, then the block sizes, all from one generator seeded by
// the case. That order is fixed by the recordings.
Rendered render (const Case& c)
{
    std::mt19937 random (c.seed * 7919u);
    const auto pattern = groove (random);
    auto snapshot = std::make_unique<EngineSnapshot>();
    buildEngineSnapshot (pattern, *snapshot, 0);
    if (c.modules)
        everyModuleOn (*snapshot);
    LoadedKit kit;
    kit.generation = 1;
    // A sound is drawn for each lane of the kit, however many lanes the groove has.
    for (int i = 0; i < LoadedKit::laneCount; ++i)
        kit.samples[(size_t) i] = sound (random, c.resampled ? 44100.0 : c.rate, i);

    const int largest = c.largest;
    auto engine = std::make_unique<Engine>();
    engine->prepare (c.rate, largest);
    juce::AudioBuffer<float> out (2, largest);
    RenderInputs in;
    in.snapshot = snapshot.get();
    in.kit = &kit;
    // Seeds give 100, 160 or 220 bpm. A step is a sixteenth note, 15 / bpm seconds: 7200 samples
    // at 100 bpm and 48 kHz.
    in.clock.bpm = 100.0 + 60.0 * (c.seed % 3);
    in.clock.samplesPerStep = 15.0 / in.clock.bpm * c.rate;
    in.clock.playing = true;
    const double loopSteps = pattern.bars * 16;
    double steps = 0.0;
    Rendered r;
    // The last block may run past the 2.5 or 8 seconds, and its samples count too.
    for (int done = 0; done < (int) (c.rate * (c.largest > 2048 ? 8.0 : 2.5));)
    {
        const int n = c.randomBlocks ? 1 + (int) (random() % (unsigned) largest) : 512;
        in.clock.stepsThisBlock = n / in.clock.samplesPerStep;
        // Splits the running step count into a pass and a place within it: with one bar, step 20
        // is pass 1, position 4.
        in.clock.pass = (std::int64_t) (steps / loopSteps);
        in.clock.position = steps - (double) in.clock.pass * loopSteps;
        // A view of n frames on out's memory, not a copy. It still holds the previous block, hence
        // the clear.
        juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, n);
        block.clear();
        engine->render (block, in);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
            {
                std::uint32_t bits;
                const float v = block.getSample (ch, i);
                std::memcpy (&bits, &v, sizeof bits);
                // Left is hashed before right within each block, so the hash depends on how the
                // render is cut into blocks as well as on the samples.
                r.hash = (r.hash ^ bits) * 1099511628211ull;
                r.peak = std::max (r.peak, std::abs (v));
            }
        for (int i = 0; i < n && c.modules; ++i)
            if ((done + i) % every == 0)
                r.kept.insert (r.kept.end(), { block.getSample (0, i), block.getSample (1, i) });
        steps += in.clock.stepsThisBlock;
        done += n;
    }
    return r;
}

juce::File dataFile (const char* name)
{
    const char* root = std::getenv ("TOLVA_SOURCE_DIR");
    return juce::File (root != nullptr ? root : "").getChildFile ("tests/processor/engine/data").getChildFile (name);
}
} // namespace

TEST (EngineRenders, GroovesSoundAsRecorded)
{
    // Recording and comparing both run with denormals flushed to zero, so that tiny values come
    // out alike.
    const juce::ScopedNoDenormals noDenormals;
    const auto file = dataFile ("engine-renders.txt"), framesFile = dataFile ("engine-module-frames.f32");
    // After recording, the test goes on to render again and compare with the files just written,
    // which shows that a render repeats itself.
    if (std::getenv ("TOLVA_RECORD_ENGINE_RENDERS") != nullptr)
    {
        juce::String text;
        juce::MemoryBlock frames;
        for (const auto& c : cases())
        {
            const auto r = render (c);
            text << c.name << " " << juce::String::toHexString ((juce::int64) r.hash) << "\n";
            frames.append (r.kept.data(), r.kept.size() * sizeof (float));
        }
        ASSERT_TRUE (file.replaceWithText (text));
        ASSERT_TRUE (framesFile.replaceWithData (frames.getData(), frames.getSize()));
    }
    std::map<std::string, std::string> recorded;
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    for (const auto& line : lines)
        if (line.isNotEmpty())
            recorded[line.upToFirstOccurrenceOf (" ", false, false).toStdString()] =
                line.fromFirstOccurrenceOf (" ", false, false).toStdString();
    ASSERT_EQ (recorded.size(), cases().size()) << file.getFullPathName();
    juce::MemoryBlock frames;
    ASSERT_TRUE (framesFile.loadFileAsData (frames)) << framesFile.getFullPathName();
    // Moves through the frames as the module cases use them up; the other cases keep no frames and
    // leave it where it is.
    const auto* expected = static_cast<const float*> (frames.getData());
    const auto* end = expected + frames.getSize() / sizeof (float);
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        const auto r = render (c);
        EXPECT_GT (r.peak, 0.05f);
        if (! c.modules)
        {
            EXPECT_EQ (juce::String::toHexString ((juce::int64) r.hash).toStdString(), recorded[c.name]);
            continue;
        }
        // Must stop the test, since the loop below reads that many recorded values.
        ASSERT_LE (r.kept.size(), (size_t) (end - expected));
        double peak = 0.0, error = 0.0;
        for (size_t i = 0; i < r.kept.size(); ++i)
        {
            peak = std::max (peak, (double) std::abs (expected[i]));
            error = std::max (error, (double) std::abs (r.kept[i] - expected[i]));
        }
        expected += r.kept.size();
        // The 1.0e-30 keeps the logarithm finite when the two renders are equal.
        EXPECT_LT (20.0 * std::log10 (std::max (error, 1.0e-30) / peak), -90.0) << "peak " << peak << ", error " << error;
    }
    // No recorded frames may be left over, as they would be if a render had become shorter.
    EXPECT_EQ (expected, end);
}
