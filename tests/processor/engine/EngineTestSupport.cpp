/*
 * Drives one engine block by block for the tests, with a clock computed from the rig's own fields.
 * Each render clears `out`, fills it and then moves `steps` on, so the next block starts where
 * this one ended. The inputs point at the rig's snapshot and kit, so edits made between blocks
 * reach the next one.
 */
#include "EngineTestSupport.h"
#include <cmath>
#include <cstring>

namespace dusker::test
{
ClockReading clockAt (double rate, double bpm, double absoluteSteps, int n, int loopSteps, bool playing)
{
    ClockReading c;
    c.bpm = bpm;
    c.samplesPerStep = 15.0 / bpm * rate;
    c.stepsThisBlock = n / c.samplesPerStep;
    c.playing = playing;
    c.hostRunning = playing;
    // Flooring keeps the position within the loop: absolute step 20 of a 16-step loop is pass 1,
    // position 4.
    c.pass = (std::int64_t) std::floor (absoluteSteps / loopSteps);
    c.position = absoluteSteps - (double) c.pass * loopSteps;
    return c;
}

bool sameBits (const juce::AudioBuffer<float>& x, const juce::AudioBuffer<float>& y)
{
    for (int ch = 0; ch < 2; ++ch)
        if (std::memcmp (x.getReadPointer (ch), y.getReadPointer (ch), sizeof (float) * (size_t) x.getNumSamples()) != 0)
            return false;
    return true;
}

EngineRig::EngineRig (int laneCount, double r, int b) : rate (r), block (b)
{
    engine->prepare (rate, block);
    snapshot->laneCount = laneCount;
    snapshot->bars = 1;
    kit.generation = 7;
    capture.reserve (RenderCapture::laneCount, (int) rate * 12, 4096, 4096);
    engine->capture = &capture;
    out.setSize (2, block);
}

void EngineRig::setSound (int lane, std::shared_ptr<SampleData> sound, int layer)
{
    if (layer == 0)
        kit.samples[(size_t) lane] = std::move (sound);
    else
    {
        // Layers 1 and 2 sit side by side for each lane: lane 3 has slots 6 and 7.
        kit.layerSamples[(size_t) (2 * lane + layer - 1)] = std::move (sound);
        snapshot->lanes[(size_t) lane].layerActive[(size_t) layer] = true;
        snapshot->lanes[(size_t) lane].layerWeight[(size_t) layer] = 1.0f;
    }
}

EngineHit& EngineRig::addHit (int lane, int step, float velocity)
{
    auto& s = snapshot->lanes[(size_t) lane].steps[(size_t) step];
    // Each call takes the step's next slot, so callers must stay within its capacity.
    auto& hit = s.hits[(size_t) s.count++];
    hit = EngineHit {};
    hit.gate = -1.0f; // the whole sound
    hit.velocity = velocity;
    return hit;
}

RenderInputs EngineRig::inputs (int n) const
{
    RenderInputs in;
    in.clock = clockAt (rate, bpm, steps, n, snapshot->bars * 16, playing);
    // While stopped the clock reads step 0, but `steps` keeps its place for when playing resumes.
    if (! playing)
        in.clock.position = 0.0, in.clock.pass = 0;
    in.snapshot = snapshot.get();
    in.kit = &kit;
    in.feel = feel;
    return in;
}

void EngineRig::render (int n)
{
    render (inputs (n), n);
}

void EngineRig::render (const RenderInputs& in, int n)
{
    out.setSize (2, n, false, false, true);
    out.clear();
    engine->render (out, in);
    if (playing)
        steps += in.clock.stepsThisBlock;
}

void EngineRig::renderBlocks (int blocks, int n)
{
    for (int i = 0; i < blocks; ++i)
        render (n);
}
} // namespace dusker::test
