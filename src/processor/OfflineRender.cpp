/*
 * Renders a loop snapshot to buffers, stems or WAV files. A plan turns tempo and pass count into
 * sample offsets, and one shared transport walk feeds them block by block to an engine made for
 * that render. The mix path folds its tail while rendering and then runs colour and master
 * processing over the finished loop. The lane path keeps the lanes and the reverb return at full
 * length, and stems are folded from them afterwards. The plan must come first, since buffer sizes,
 * block splits and the fold point are taken from it.
 */
#include "processor/OfflineRender.h"
#include "export/WavWriter.h"
#include "mix/BusGain.h"
#include "mix/MasterFx.h"
#include "processor/engine/ColourFx.h"
#include "processor/engine/Engine.h"
#include "processor/engine/MasterBus.h"
#include <cmath>
#include <numeric>
#include "core/FileReplace.h"
#include "core/platform/ZeroedPages.h"

namespace dusker
{
namespace
{
constexpr std::uint32_t masterStripSeed = 0x758B8F19u;
// About -120 dBFS; a stem whose peak does not exceed this is left out.
constexpr float silentPeak = 1.0e-6f;
constexpr double deckWarmUpSeconds = 0.05;

std::int32_t roundSamples (double v) noexcept
{
    return (std::int32_t) std::llround (v); // halves away from zero
}

// Null without a job. The plan then falls back to one bar and one pass at normal speed, and the
// master step leaves the mix alone.
const EngineSnapshot* snapshotOf (const RenderSettings& s) noexcept
{
    return s.job != nullptr ? &s.job->snapshot : nullptr;
}

void prepareEngine (Engine& engine, const RenderSettings& settings, const RenderPlan& plan)
{
    // As the live engine plays: beds follow the transport and idle strips rest.
    engine.ambianceEnabled = engine.seamTracking = engine.skipSilentStrips = true;
    engine.offline = true;
    engine.dryRender = settings.dry;
    engine.fxBypass = settings.master.fxBypass;
    // The snapshot holds for the whole render, so strips it never runs are not prepared.
    engine.prepare (plan.sampleRate, plan.blockSize, &settings.job->snapshot);
    engine.setPadReverb (settings.padReverb);
}

// Walks the render block by block, never across a pass boundary; the tail plays stopped so
// voices ring out without new hits. Calls block (start, length) after each render.
template <typename Render>
bool runTransport (const RenderSettings& settings, const RenderPlan& plan, Render&& render)
{
    const int passes = plan.passes;
    int j = 0;
    for (int a = 0; a < plan.totalSamples;)
    {
        if (settings.cancelled())
            return false;
        // Moves on once a reaches the next pass's start. In the tail j stays at passes, which is
        // also the pass number the engine is given there.
        while (j < passes && a >= plan.passStarts[(size_t) j + 1])
            ++j;
        const int boundary = j < passes ? plan.passStarts[(size_t) j + 1] : plan.totalSamples;
        // Cuts the block short at a boundary. With passes of 88200 samples and blocks of 512, the
        // 173rd block of the first pass is only 136 samples long, and the next one starts exactly
        // on the new pass.
        const int n = std::min ({ plan.blockSize, boundary - a, plan.totalSamples - a });

        ClockReading clock;
        clock.bpm = plan.bpm;
        clock.samplesPerStep = plan.samplesPerStep;
        clock.playing = a < plan.loopEnd;
        clock.pass = j;
        // In the tail the position and step count are left at ClockReading's defaults.
        if (clock.playing)
        {
            const double steps = (double) (a - plan.passStarts[(size_t) std::min (j, passes)]) / plan.samplesPerStep;
            clock.position = std::fmod (steps, (double) plan.loopSteps);
            // Pass starts are rounded to whole samples, so a pass can last a fraction of a sample
            // longer than its steps. The limit keeps the last block from counting into the next
            // pass.
            clock.stepsThisBlock = std::min ((double) n / plan.samplesPerStep, (double) plan.loopSteps - clock.position);
        }
        render (clock, a, n);
        a += n;
    }
    return true;
}

float peakOf (const juce::AudioBuffer<float>& buffer) noexcept
{
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        peak = std::max (peak, buffer.getMagnitude (c, 0, buffer.getNumSamples()));
    return peak;
}
} // namespace

int passCycle (int cond) noexcept
{
    switch (cond)
    {
        case 1: case 2: return 2;
        case 3: case 4: case 7: return 4;
        // Any other condition counts as one pass and so never lengthens the render.
        default: return 1;
    }
}

int passesUntilRepeat (const EngineSnapshot& snapshot) noexcept
{
    if (snapshot.laneCount <= 0)
        return 1;
    // Both limits keep the loops below inside the snapshot's fixed arrays, whatever bars and
    // laneCount say.
    const int steps = std::min (snapshot.bars * 16, snapshotlimit::steps);
    const int lanes = std::min ((int) snapshot.laneCount, snapshotlimit::lanes);
    // Cycles combine by least common multiple: hits that take 2 and 4 passes come round together
    // after 4, not 8.
    int cycle = 1;
    for (int i = 0; i < lanes; ++i)
        for (int k = 0; k < steps; ++k)
        {
            const auto& step = snapshot.lanes[(size_t) i].steps[(size_t) k];
            for (int h = 0; h < std::min ((int) step.count, snapshotlimit::hitsPerStep); ++h)
                cycle = std::lcm (cycle, passCycle (step.hits[(size_t) h].cond));
        }
    return std::min (cycle, 4);
}

double playedMultiplier (double m) noexcept
{
    // Exact comparison works here because these values are powers of two, which a double holds
    // exactly. A multiplier of 1.5, for instance, plays as 1.
    return (m == 0.25 || m == 0.5 || m == 2.0 || m == 4.0) ? m : 1.0;
}

std::vector<std::int32_t> passStartSamples (double samplesPerStep, int loopSteps, int passes)
{
    // One entry more than there are passes: the last is the end of the loop.
    std::vector<std::int32_t> starts ((size_t) std::max (passes, 0) + 1);
    // Each start is rounded from the full product, so rounding errors do not add up. At 130 BPM
    // and 44100 Hz a 16-step pass lasts 81415.38 samples; the third start is 162831, where twice a
    // rounded pass would give 162830.
    for (size_t i = 0; i < starts.size(); ++i)
        starts[i] = roundSamples ((double) i * loopSteps * samplesPerStep);
    return starts;
}

RenderPlan makeRenderPlan (const RenderSettings& settings)
{
    RenderPlan plan;
    const auto* snapshot = snapshotOf (settings);
    plan.sampleRate = settings.sampleRate;
    // The finite check comes before the limit, as a NaN would pass through jlimit unchanged.
    plan.bpm = juce::jlimit (20.0, 999.0, std::isfinite (settings.bpm) ? settings.bpm : 120.0);
    // The live clock plays only its own multipliers, so the render must too.
    const double m = snapshot != nullptr ? playedMultiplier (snapshot->timeMultiplier) : 1.0;
    // A step is a sixteenth note, 60 / bpm / 4 seconds. At 120 BPM, 44100 Hz and multiplier 1 that
    // is 5512.5 samples; multiplier 2 doubles it to 11025.
    plan.samplesPerStep = 15.0 / plan.bpm * plan.sampleRate * m;
    plan.blockSize = std::max (settings.blockSize, RenderSettings::minimumBlockSize);
    // Between one and four bars, even when the snapshot's bar count lies outside that.
    plan.loopSteps = snapshot != nullptr ? juce::jlimit (16, 64, snapshot->bars * 16) : 16;
    plan.tailSamples = roundSamples (plan.samplesPerStep * 16.0);
    // A pass count below 1 asks for as many passes as the conditional hits need.
    plan.passes = settings.passes >= 1 ? settings.passes : (snapshot != nullptr ? passesUntilRepeat (*snapshot) : 1);
    plan.passStarts = passStartSamples (plan.samplesPerStep, plan.loopSteps, plan.passes);
    plan.loopEnd = plan.passStarts.back();
    // For example, two one-bar passes of 88200 samples and a tail of 88200 make 264600.
    plan.totalSamples = plan.loopEnd + plan.tailSamples;
    return plan;
}

namespace
{
// foldLoopTail in the buffer itself, which keeps its first loopLength samples: the whole
// render is not copied again.
void foldLoopTailInPlace (juce::AudioBuffer<float>& buffer, int loopLength)
{
    const int total = buffer.getNumSamples();
    const int length = std::max (0, std::min (loopLength, total));
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        float* start = buffer.getWritePointer (c);
        // Pieces are read from beyond length and added below it, so no source sample is changed
        // before it is read. With 10 samples and a length of 4, samples 4 to 7 and then 8 to 9
        // land on the start. A length of 0 has to stop the loop, since from would not advance.
        for (int from = length; length > 0 && from < total; from += length)
            juce::FloatVectorOperations::add (start, start + from, std::min (length, total - from));
    }
    // Shrinks the buffer but keeps its contents and its allocation.
    buffer.setSize (buffer.getNumChannels(), length, true, false, true);
}
} // namespace

juce::AudioBuffer<float> foldLoopTail (const juce::AudioBuffer<float>& source, int loopLength)
{
    auto folded = source;
    foldLoopTailInPlace (folded, loopLength);
    return folded;
}

namespace
{
// The folded render into loop, loopEnd samples long: blocks of the loop render straight into
// their place, so the whole is neither cleared first nor copied into, and the tail's blocks
// are added onto the start as they come; a loop on zeroed pages is not cleared a block at a
// time either (its silence then holds no negative zeros, which the file writes alike). False
// when cancelled.
bool renderFoldedInto (juce::AudioBuffer<float>& loop, const RenderSettings& settings, const RenderPlan& plan,
                       bool loopZeroed = false)
{
    auto engine = std::make_unique<Engine>();
    prepareEngine (*engine, settings, plan);
    juce::AudioBuffer<float> tail (2, plan.blockSize);
    return runTransport (settings, plan, [&] (const ClockReading& clock, int a, int n)
    {
        // The loop's end is the last pass boundary, where runTransport splits blocks, so a block
        // lies wholly in the loop or wholly in the tail and one test on its start is enough.
        const bool inLoop = a < plan.loopEnd;
        juce::AudioBuffer<float> view;
        if (inLoop)
            view.setDataToReferTo (loop.getArrayOfWritePointers(), 2, a, n);
        else
            view.setDataToReferTo (tail.getArrayOfWritePointers(), 2, n);
        // The tail buffer still holds the previous tail block, and a loop buffer not known to be
        // zeroed may hold anything.
        if (! (inLoop && loopZeroed))
            view.clear();
        RenderInputs in;
        in.clock = clock;
        in.snapshot = &settings.job->snapshot;
        in.kit = settings.kit;
        in.feel = settings.feel;
        in.duckRelease = settings.duckRelease;
        engine->render (view, in);
        // A tail block nothing was added to holds +0, and the zeroed loop no -0 to turn.
        if (inLoop || (loopZeroed && ! engine->mixedIn))
            return;
        for (int done = 0; done < n;)
        {
            // Maps the tail position back into the loop: with loopEnd 88200, a tail block at 88712
            // is added from sample 512. A piece that would run past the loop's end is split and
            // goes on from 0.
            const int at = (a + done) % plan.loopEnd, m = std::min (n - done, plan.loopEnd - at);
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::add (loop.getWritePointer (c, at), tail.getReadPointer (c, done), m);
            done += m;
        }
    });
}
} // namespace

juce::AudioBuffer<float> renderUnmasteredLoop (const RenderSettings& settings)
{
    if (! settings.canRender())
        return {};
    const auto plan = makeRenderPlan (settings);
    // This constructor leaves the samples uninitialised, so loopZeroed stays false below and each
    // block is cleared before it is rendered.
    juce::AudioBuffer<float> loop (2, plan.loopEnd);
    if (! renderFoldedInto (loop, settings, plan))
        return {};
    return loop;
}

bool applyMasterOffline (juce::AudioBuffer<float>& mix, const RenderSettings& settings)
{
    const auto* snapshot = snapshotOf (settings);
    const int length = mix.getNumSamples();
    // Nothing to master counts as success, because callers read false as cancelled.
    if (snapshot == nullptr || length <= 0 || mix.getNumChannels() < 2)
        return true;
    const int b = std::max (settings.blockSize, RenderSettings::minimumBlockSize);
    auto chain = std::make_unique<MasterFx>();
    chain->prepare (settings.sampleRate, b, 2);
    auto strip = std::make_unique<LaneFx>();
    strip->setSeed (masterStripSeed);
    strip->prepare (settings.sampleRate, b, 2);
    auto deck = std::make_unique<ColourFx>();
    deck->prepare (settings.sampleRate);

    const auto& master = settings.master;
    // Runs each over consecutive views of the buffer's own memory, so processing happens in place;
    // the last view may be shorter than b. Stops as soon as each returns false.
    const auto blocks = [&] (juce::AudioBuffer<float>& buffer, auto&& each)
    {
        for (int a = 0; a < buffer.getNumSamples(); a += b)
        {
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, a, std::min (b, buffer.getNumSamples() - a));
            if (! each (view))
                return false;
        }
        return true;
    };

    if (snapshot->colourKind != 0 && snapshot->colourAmount > 0.0f && ! master.fxBypass)
    {
        // Warmed on the loop's end, so the start sounds as it does when the loop comes round.
        const int n = std::min ((int) std::ceil (settings.sampleRate * deckWarmUpSeconds), length);
        juce::AudioBuffer<float> warm (2, n);
        for (int c = 0; c < 2; ++c)
            warm.copyFrom (c, 0, mix, c, length - n, n);
        const auto colour = [&] (juce::AudioBuffer<float>& view)
        {
            deck->process (view, snapshot->colourKind, snapshot->colourAmount, NoiseRamp { 1.0f, 1.0f });
            return true;
        };
        // The warm pass only sets the deck's internal state and its output is dropped. It has to
        // run on a copy taken before the mix is coloured, or the end of the loop would be coloured
        // twice. The lambda returns true every time, so neither result needs checking.
        blocks (warm, colour);
        blocks (mix, colour);
    }

    // Runs after the colour pass has covered the whole loop, so the master section hears the
    // coloured signal.
    return blocks (mix, [&] (juce::AudioBuffer<float>& view)
    {
        if (settings.cancelled())
            return false;
        masterBus (view, *chain, *strip, master, *snapshot);
        return true;
    });
}

juce::AudioBuffer<float> renderLoop (const RenderSettings& settings)
{
    auto mix = renderUnmasteredLoop (settings);
    if (mix.getNumSamples() == 0 || ! applyMasterOffline (mix, settings))
        return {};
    return mix;
}

bool renderLanes (const RenderSettings& settings, RenderCapture* capture, std::vector<juce::AudioBuffer<float>>& lanes,
                  juce::AudioBuffer<float>& reverbReturn, int& loopEnd)
{
    // Emptied before the check, so a refused render leaves no old lanes behind; reverbReturn and
    // loopEnd are then left as they were.
    lanes.clear();
    if (! settings.canRender())
        return false;
    const auto plan = makeRenderPlan (settings);
    loopEnd = plan.loopEnd;
    const auto& snapshot = settings.job->snapshot;
    auto engine = std::make_unique<Engine>();
    prepareEngine (*engine, settings, plan);
    const int n = std::min ((int) snapshot.laneCount, Engine::lanes);

    if (capture != nullptr)
    {
        int hits = 0;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < std::min (plan.loopSteps, snapshotlimit::steps); ++k)
                hits += snapshot.lanes[(size_t) i].steps[(size_t) k].count;
        // Room is sized before rendering from the hits of one loop times the passes: 20 hits over
        // 4 passes ask for 20 * 4 * 3 + 64 = 304.
        capture->reserve (n, plan.totalSamples, hits * plan.passes * 3 + 64,
                          plan.totalSamples / 32 + plan.passes * 2 + 64);
        engine->capture = capture;
    }

    lanes.resize ((size_t) n);
    for (auto& lane : lanes)
    {
        lane.setSize (2, plan.totalSamples);
        lane.clear();
    }
    reverbReturn.setSize (2, plan.totalSamples);
    reverbReturn.clear();

    std::array<juce::AudioBuffer<float>, Engine::lanes> laneBlocks;
    for (auto& block : laneBlocks)
    {
        block.setSize (2, plan.blockSize);
        block.clear();
    }
    juce::AudioBuffer<float> mixBlock (2, plan.blockSize), reverbBlock (2, plan.blockSize);
    const bool done = runTransport (settings, plan, [&] (const ClockReading& clock, int a, int len)
    {
        std::array<juce::AudioBuffer<float>, Engine::lanes> views;
        std::array<juce::AudioBuffer<float>*, Engine::lanes> pointers {};
        for (size_t i = 0; i < views.size(); ++i)
        {
            // Taking the write pointers below drops JUCE's cleared flag, so from the second block
            // on the old samples are wiped here.
            if (! laneBlocks[i].hasBeenCleared())
                laneBlocks[i].clear();
            // The view is as long as this block, which can be shorter than the scratch buffer.
            views[i].setDataToReferTo (laneBlocks[i].getArrayOfWritePointers(), 2, len);
            pointers[i] = &views[i];
        }
        juce::AudioBuffer<float> mixView (mixBlock.getArrayOfWritePointers(), 2, len);
        juce::AudioBuffer<float> reverbView (reverbBlock.getArrayOfWritePointers(), 2, len);
        mixView.clear();
        reverbView.clear();
        RenderInputs in;
        in.clock = clock;
        in.snapshot = &snapshot;
        in.kit = settings.kit;
        in.feel = settings.feel;
        in.duckRelease = settings.duckRelease;
        in.laneOutputs = pointers.data();
        in.reverbReturn = &reverbView;
        // The engine's mix goes to a scratch buffer and is dropped; only the lanes and the reverb
        // return are kept.
        engine->render (mixView, in);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c)
                lanes[(size_t) i].copyFrom (c, a, views[(size_t) i], c, 0, len);
        for (int c = 0; c < 2; ++c)
            reverbReturn.copyFrom (c, a, reverbView, c, 0, len);
    });
    engine->capture = nullptr;
    // A capture that overflowed fails the render even though the audio ran to its end.
    return done && (capture == nullptr || ! capture->overflow);
}

bool renderLaneBuffers (const RenderSettings& settings, RenderCapture* capture,
                        std::vector<juce::AudioBuffer<float>>* lanes, juce::AudioBuffer<float>* reverbReturn)
{
    // Rendering goes into locals, so the caller's buffers change only on success. Either pointer
    // may be null when that part is not wanted.
    std::vector<juce::AudioBuffer<float>> rendered;
    juce::AudioBuffer<float> reverb;
    int loopEnd = 0;
    if (! renderLanes (settings, capture, rendered, reverb, loopEnd))
        return false;
    if (lanes != nullptr)
        *lanes = std::move (rendered);
    if (reverbReturn != nullptr)
        *reverbReturn = std::move (reverb);
    return true;
}

std::vector<Stem> renderStems (const RenderSettings& settings)
{
    std::vector<juce::AudioBuffer<float>> lanes;
    juce::AudioBuffer<float> reverb;
    int loopEnd = 0;
    if (! renderLanes (settings, nullptr, lanes, reverb, loopEnd))
        return {};
    const auto& snapshot = settings.job->snapshot;
    std::vector<Stem> stems;
    for (size_t i = 0; i < lanes.size(); ++i)
    {
        const auto& lane = snapshot.lanes[i];
        // Solo outranks mute: once any lane is soloed, a soloed lane is kept even if muted, and
        // all others are skipped.
        if (snapshot.anySolo ? ! lane.solo : lane.muted)
            continue;
        auto folded = foldLoopTail (lanes[i], loopEnd);
        if (peakOf (folded) <= silentPeak)
            continue;
        auto name = settings.stemName ((int) i);
        // The lane index is stored because skipped lanes make a stem's place in the list differ
        // from its lane.
        stems.push_back ({ name, (std::int32_t) i, std::move (folded) });
    }
    auto folded = foldLoopTail (reverb, loopEnd);
    if (peakOf (folded) > silentPeak)
        stems.push_back ({ "REVERB", -1, std::move (folded) });
    return stems;
}

int loopBeats (const EngineSnapshot& snapshot) noexcept
{
    // The multiplier stretches the steps, so it scales the beats too: 2 bars at 0.5 give 4 beats,
    // at 2 they give 16.
    return (int) std::llround (snapshot.bars * 4 * playedMultiplier (snapshot.timeMultiplier));
}

bool renderLoopToWav (const RenderSettings& settings, const juce::File& file)
{
    if (! settings.canRender())
        return false;
    const auto plan = makeRenderPlan (settings);
    if (plan.loopEnd <= 0)
        return false;
    // The loop lies on fresh zeroed pages taken in large pieces and given back whole: the
    // heap would fault it in a page at a time and clear it again.
    const auto channel = ((std::size_t) plan.loopEnd + 15) & ~(std::size_t) 15;
    platform::ZeroedPages pages;
    pages.allocate (2 * channel * sizeof (float), true);
    float* const channels[2] = { static_cast<float*> (pages.data()), static_cast<float*> (pages.data()) + channel };
    // The buffer only refers to the pages, so pages must outlive it; being declared first, it is
    // destroyed last.
    juce::AudioBuffer<float> mix (channels, 2, plan.loopEnd);
    if (! renderFoldedInto (mix, settings, plan, true) || ! applyMasterOffline (mix, settings))
        return false;
    return writeWav (mix, settings.sampleRate, file, settings.bpm, loopBeats (settings.job->snapshot), &settings.isCancelled);
}

juce::Array<juce::File> writeStems (const RenderSettings& settings, const juce::File& folder)
{
    // Stems are rendered before the folder is made, so a failed or silent render creates no
    // folder.
    const auto stems = renderStems (settings);
    juce::Array<juce::File> files;
    if (stems.empty() || ! makeFolder (folder))
        return files;
    const int beats = loopBeats (settings.job->snapshot);
    int position = 0;
    for (const auto& stem : stems)
    {
        // Numbers follow the kept stems without gaps for skipped lanes, but a stem that fails to
        // write still uses up its number.
        const auto file = folder.getChildFile (stemFileName (++position, stem.name));
        // A failed write does not stop the rest, so the returned list can be shorter than the list
        // of stems.
        if (writeWav (stem.buffer, settings.sampleRate, file, settings.bpm, beats, nullptr))
            files.add (file);
    }
    return files;
}
} // namespace dusker
