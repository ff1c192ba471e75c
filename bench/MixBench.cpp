// The cost of the mixer on the audio thread at 48 kHz: the master chain with all five
// effects, twelve lane strips with a typical and a worst-case rack, the colour stage of
// each kind, the pad reverb with a synced pre-delay and the twelve lane nudge delays.
#include "mix/BusGain.h"
#include "mix/LaneFx.h"
#include "mix/MasterFx.h"
#include "processor/engine/ColourFx.h"
#include "processor/engine/LaneDelayLine.h"
#include "processor/engine/PadReverb.h"
#include <benchmark/benchmark.h>
#include <cmath>

using namespace dusker;

namespace
{
constexpr double rate = 48000.0;

// Seats exactly the given modules, in the order given: rackOf ({ module::eq, module::tone }) puts
// eq in slot 0 and tone in slot 1. The list must fit in the slots and name no module twice, or one
// module would take two seats.
SoundModules rackOf (std::initializer_list<int> ids)
{
    SoundModules m;
    // Mask and switches are cleared first, so that no module a default SoundModules may carry adds
    // to the cost.
    m.insertedMask = 0;
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (m, id) = false;
    int seat = 0;
    for (int id : ids)
    {
        m.insertedMask |= 1 << id;
        moduleOnFlag (m, id) = true;
        m.slots[(size_t) seat++] = (std::uint8_t) id;
    }
    return m;
}

// A second of test signal made once, so that the loops time the mixer and not the source.
const juce::AudioBuffer<float>& source()
{
    static const juce::AudioBuffer<float> s = [] {
        juce::AudioBuffer<float> b (2, (int) rate);
        // The channel number shifts the sine by one radian, so left and right differ. The envelope
        // restarts every 6000 samples, eight times a second, after falling to about 0.05.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < b.getNumSamples(); ++i)
                b.setSample (ch, i, 0.4f * (float) std::sin (0.013 * i + ch) * (float) std::exp (-(i % 6000) / 2000.0));
        return b;
    }();
    return s;
}

// Overwrites b with a stretch of the source, so each pass starts from fresh input and not from its
// own last output. b must be shorter than the source and have at most two channels.
void fill (juce::AudioBuffer<float>& b, int offset)
{
    // Wraps early enough that the copy stays inside the source: for a 512-frame block the start is
    // at most 47,487, and the copy ends by 47,999.
    const int start = offset % (source().getNumSamples() - b.getNumSamples());
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        b.copyFrom (ch, 0, source(), ch, start, b.getNumSamples());
}

// Seconds per frame and the share of one core that real time takes.
void report (benchmark::State& state, int block)
{
    // Read after the timed loop, when the iteration count is final.
    const double frames = (double) state.iterations() * block;
    // The rate divides by the elapsed seconds and the inversion turns that over, leaving time per
    // frame. A million frames in 0.02 s: 0.001 / 0.02 = 0.05, inverted 20 ns.
    state.counters["ns_per_frame"] = benchmark::Counter (frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The same million frames are 20.8 s of audio, so 0.02 s of work is a share of about 0.00096.
    state.counters["realtime_share"] = benchmark::Counter (frames / rate, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void masterChain (benchmark::State& state)
{
    const int block = (int) state.range (0);
    MasterFx fx;
    fx.prepare (rate, block, 2);
    MasterSettings s;
    s.ageMix = 0.5f;
    s.reverbOn = true;
    s.reverbMix = 0.2f;
    SoundModules k;
    k.tapeWobble = 0.3f;
    k.tapeHiss = 0.3f;
    juce::AudioBuffer<float> b (2, block);
    int offset = 0;
    for (auto _ : state)
    {
        fill (b, offset);
        offset += block;
        applyGainBalanceMute (b, s);
        // The effects run in place one after another, each on what the one before left in b.
        for (int type = 0; type <= 4; ++type)
            fx.processEffect (b, s, type, &k);
        benchmark::DoNotOptimize (b.getReadPointer (0));
    }
    report (state, block);
}

void laneStrips (benchmark::State& state, bool worst)
{
    const int block = (int) state.range (0);
    std::array<LaneFx, 12> strips;
    LaneDress dress;
    dress.modules = rackOf ({ module::saturation, module::boom, module::effect, module::age, module::tape, module::tone, module::punch });
    dress.saturate = 0.3f;
    for (size_t i = 0; i < strips.size(); ++i)
    {
        // The multiplier is odd, so the twelve products stay distinct in 32 bits, and the fixed
        // xor keeps them so: each strip gets its own seed, the same on each run.
        strips[i].setSeed ((std::uint32_t) (i * 0x9E3779B9u) ^ 0x1F123BB5u);
        strips[i].prepare (rate, block, 2);
        // The strips share this dress by pointer, so it must outlive the processing loop.
        strips[i].dress = &dress;
    }
    const SoundModules rack = worst ? rackOf ({ module::eq, module::saturation, module::chorus, module::pitch, module::glue,
                                                module::limit, module::sound })
                                    : rackOf ({ module::eq, module::saturation, module::punch, module::tone });
    SoundModules knobs = rack;
    // Set alike for both racks, though punch and tone are seated only in the typical one and pitch
    // only in the worst.
    knobs.punchAttack = 0.8f;
    knobs.toneLow = 0.6f;
    knobs.pitchShift = 0.6f;
    knobs.soundOn = worst;
    LaneEQ eq;
    eq.cutLo = 0.2f;
    eq.peakG[0] = 3.0f;
    juce::AudioBuffer<float> b (2, block), send (2, block);
    int offset = 0;
    for (auto _ : state)
    {
        // Cleared once a block and not once a strip, because all twelve strips send into this one
        // buffer.
        send.clear();
        for (size_t i = 0; i < strips.size(); ++i)
        {
            fill (b, offset + (int) i);
            strips[i].processStrip (b, (int) i, 0.3f, 0.1f, eq, knobs);
            strips[i].processSend (send, b, 0.1f, 0.2f);
        }
        offset += block;
        benchmark::DoNotOptimize (send.getReadPointer (0));
    }
    // One iteration is a block through all twelve strips, so the figure per frame is for the
    // twelve together.
    report (state, block);
}

void colourStage (benchmark::State& state)
{
    const int block = (int) state.range (0);
    // The second argument picks the colour kind, the first the block size.
    const int kind = (int) state.range (1);
    ColourFx fx;
    fx.prepare (rate);
    juce::AudioBuffer<float> b (2, block);
    int offset = 0;
    for (auto _ : state)
    {
        fill (b, offset);
        offset += block;
        fx.process (b, kind, 0.8f, { 1.0f, 1.0f });
        benchmark::DoNotOptimize (b.getReadPointer (0));
    }
    report (state, block);
}

void padReverb (benchmark::State& state)
{
    const int block = (int) state.range (0);
    PadReverb verb;
    verb.prepare (rate, 0.62f, 0.45f, 1.0f);
    juce::AudioBuffer<float> send (2, block);
    int offset = 0;
    for (auto _ : state)
    {
        fill (send, offset);
        offset += block;
        // Set again each block with unchanged values, so the cost of the call is part of the
        // figure.
        verb.setParameters (0.62f, 0.45f, 1.0f);
        verb.process (send, block, 4, 0.0f, 92.0);
        benchmark::DoNotOptimize (send.getReadPointer (0));
    }
    report (state, block);
}

void nudgeDelays (benchmark::State& state)
{
    const int block = (int) state.range (0);
    std::array<LaneDelayLine, 12> lines;
    for (auto& line : lines)
        line.prepare (rate);
    juce::AudioBuffer<float> b (2, block);
    int offset = 0;
    for (auto _ : state)
    {
        for (size_t i = 0; i < lines.size(); ++i)
        {
            fill (b, offset + (int) i);
            // Every fourth block moves the nudge, so the crossfade is part of the cost.
            lines[i].nudgeDelay (b, block, (float) ((offset / block) % 4 == 0 ? i : i + 20));
            benchmark::DoNotOptimize (b.getReadPointer (0));
        }
        // Moves on after all twelve lanes, so they share one block number. Lane 5 is asked for a
        // nudge of 5 in block 0, 25 in blocks 1 to 3, and 5 again in block 4.
        offset += block;
    }
    report (state, block);
}

// BENCHMARK takes a function of the state alone, so these two bind the choice of rack.
void typicalLanes (benchmark::State& state) { laneStrips (state, false); }
void worstLanes (benchmark::State& state) { laneStrips (state, true); }
} // namespace

BENCHMARK (masterChain)->Arg (64)->Arg (512);
BENCHMARK (typicalLanes)->Arg (64)->Arg (512);
BENCHMARK (worstLanes)->Arg (64)->Arg (512);
// Two block sizes by three kinds: six runs.
BENCHMARK (colourStage)->ArgsProduct ({ { 64, 512 }, { colourkind::tape, colourkind::sp, colourkind::vinyl } });
BENCHMARK (padReverb)->Arg (64)->Arg (512);
BENCHMARK (nudgeDelays)->Arg (64)->Arg (512);
BENCHMARK_MAIN();
