/*
 * Plays one hit of up to three sample layers through a private Engine and collects what comes out.
 * The input becomes a one-lane pattern without steps, from which the snapshot is built, and its
 * layers fill a one-sound kit. The first block auditions that lane, later blocks let it ring, and
 * the loop ends when the sound has died away or the length limit is reached. An as-is request
 * bypasses the engine.
 */
#include "processor/BuiltSoundRender.h"
#include "kitbuilder/BuiltSoundAudio.h"
#include "library/LoadedKit.h"
#include "processor/SnapshotBuild.h"
#include "processor/SnapshotHandover.h"
#include "processor/engine/Engine.h"
#include <cmath>

namespace dusker::kit
{
namespace
{
constexpr int block = 512;

Lane laneForOneHit (const RenderInput& input)
{
    // A copy with steps, mute, solo, nudge, ducking and retrigger cleared, so the audition alone
    // starts the sound.
    auto lane = input.lane;
    lane.steps = {};
    lane.muted = lane.solo = false;
    lane.hand.on = false;
    lane.nudgeMs = lane.nudge = 0.0f;
    lane.duckSrc = -1;
    lane.choke = 0;
    lane.retrig = 0;
    for (auto& shape : lane.shapes)
        shape.fine = 0.0f;
    lane.ns = false;
    // layerOn covers only the second and third layers, hence the offset: layerOn[0] answers for
    // layers[1].
    for (size_t i = 0; i < 2; ++i)
        lane.layerOn[i] = input.layers[i + 1] != nullptr && input.layers[i + 1]->buffer.getNumSamples() > 0;
    for (int i = 0; i < 3; ++i)
    {
        auto& gain = lane.normGain[(size_t) i];
        gain = 1.0f;
        const auto& sample = input.layers[(size_t) i];
        if (! lane.norm[(size_t) i] || sample == nullptr)
            continue;
        const auto shape = lane.layerShape (i);
        // A start that is not finite reads as 0 and such an end as 1; the end is kept above the
        // start so the measured region is not empty.
        const float start = juce::jlimit (0.0f, 0.9999999f, std::isfinite (shape.start) ? shape.start : 0.0f);
        const float end = juce::jlimit (start + 0.0000001f, 1.0f, std::isfinite (shape.end) ? shape.end : 1.0f);
        gain = gainForPeak (peakBetween (sample->buffer, start, end));
    }
    return lane;
}
} // namespace

Sample renderBuiltSound (const RenderInput& input)
{
    const auto& a = input.layers[0];
    if (a == nullptr || a->buffer.getNumSamples() <= 0)
        return {};
    if (input.asIs)
        return renderAsIs (input);

    const double rate = std::max (input.sampleRate, 8000.0);
    PatternModel pattern;
    pattern.lanes.assign (1, laneForOneHit (input));
    pattern.bars = 1;
    auto snapshot = std::make_unique<EngineSnapshot>();
    buildEngineSnapshot (pattern, *snapshot, 0);

    // The snapshot and the render inputs hold raw pointers to this kit, so it has to live until
    // the last render call.
    auto kit = std::make_unique<LoadedKit>();
    kit->samples[0] = input.layers[0];
    kit->layerSamples[0] = input.layers[1];
    kit->layerSamples[1] = input.layers[2];
    kit->generation = 1;
    snapshot->kit = kit.get();
    sealForRender (*snapshot);

    auto engine = std::make_unique<Engine>();
    engine->prepare (rate, block, snapshot.get());
    engine->setPadReverb (input.reverb);
    engine->skipSilentStrips = true; // the strip gate: ringing effects cannot hold the render open

    const int limit = (int) (juce::jlimit (0.05, 20.0, input.maxSeconds) * rate);
    // One block of spare room: the last block may begin just below the limit and is still copied
    // whole.
    std::vector<float> left ((size_t) limit + block, 0.0f), right ((size_t) limit + block, 0.0f);
    juce::AudioBuffer<float> out (2, block);

    RenderInputs in;
    in.snapshot = snapshot.get();
    in.kit = kit.get();
    in.feel.humanizeSeed = 0x9e3779b97f4a7c15ull;
    in.feel.chanceSeed = 0x2545f4914f6cdd1dull;
    in.duckRelease = 0.12f;
    in.clock.bpm = 120.0;
    // A step is a sixteenth at 120 BPM, an eighth of a second: 6000 samples at 48 kHz.
    in.clock.samplesPerStep = rate / 8.0;
    in.clock.stepsThisBlock = block / (rate / 8.0);

    // This is -72 dB, about 0.00025 of the loudest peak so far. At 48 kHz the loop stops after
    // 14400 quiet samples in a row, which takes 29 blocks; one louder block restarts the count.
    const float quietRatio = std::pow (10.0f, -3.6f);
    int rendered = 0, quiet = 0;
    float loudest = 0.0f;
    for (int k = 0; rendered < limit; ++k)
    {
        if (juce::Thread::currentThreadShouldExit())
            return {};
        out.clear();
        in.auditionLane = k == 0 ? 0 : -1;
        in.auditionRestart = k == 0;
        engine->render (out, in);
        std::copy_n (out.getReadPointer (0), block, left.data() + rendered);
        std::copy_n (out.getReadPointer (1), block, right.data() + rendered);
        rendered += block;
        const float peak = std::max (out.getMagnitude (0, 0, block), out.getMagnitude (1, 0, block));
        loudest = std::max (loudest, peak);
        quiet = peak <= quietRatio * loudest ? quiet + block : 0;
        if (rendered > (int) (0.05 * rate) && quiet >= (int) (0.3 * rate))
            break;
        in.clock.position += in.clock.stepsThisBlock;
    }
    return finishRender (left.data(), right.data(), std::min (limit, rendered), rate, input.peakTarget);
}
} // namespace dusker::kit
