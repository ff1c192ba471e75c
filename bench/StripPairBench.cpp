// Two lanes' strips run together, each with the serial filter chain the light kit's racks make
// (saturation with dust, a four-stage EQ and the boom): the pass they share, block by block.
#include "BenchRacks.h"
#include "mix/LaneFx.h"
#include <benchmark/benchmark.h>
#include <random>

using namespace dusker;

namespace
{
constexpr double rate = 48000.0;

SoundModules filterChain()
{
    SoundModules m;
    // Every module is switched off first, so no default of SoundModules can join the chain being
    // measured.
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (m, id) = false;
    const int seats[] = { module::saturation, module::eq, module::boom };
    m.insertedMask = 0;
    for (size_t i = 0; i < std::size (seats); ++i)
    {
        // Mask bit, on flag and slot are set together for each seat, so the three agree; an id of
        // 3 would set bit 3, value 8. The order of the seats is the order of the slots.
        m.insertedMask |= 1 << seats[i];
        moduleOnFlag (m, seats[i]) = true;
        m.slots[i] = (std::uint8_t) seats[i];
    }
    m.boomAmount = 0.7f;
    return m;
}

// args: block length
void pairedFilterChain (benchmark::State& state)
{
    const int block = (int) state.range (0);
    const SoundModules modules = filterChain();
    LaneEQ eq;
    eq.cutLo = 0.2f;
    eq.peakG = { 4.0f, -3.0f };
    LaneFx a, b;
    a.setSeed (3);
    b.setSeed (5);
    a.prepare (rate, block, 2);
    b.prepare (rate, block, 2);
    juce::AudioBuffer<float> source (2, block), x (2, block), y (2, block);
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block; ++i)
            source.setSample (ch, i, noise (random));
    // The calls hold pointers to the buffers, the EQ and the modules, so all of these must stay in
    // place until the loop ends.
    const LaneFx::StripCall callA { &x, 3, 0.5f, 0.3f, &eq, &modules }, callB { &y, 8, 0.5f, 0.3f, &eq, &modules };
    for (auto _ : state)
    {
        // Both strips are refilled from the same noise, so no pass is fed the previous one's
        // output. The copying is part of the measured time.
        for (auto* buffer : { &x, &y })
            buffer->makeCopyOf (source, true);
        LaneFx::processStrips (a, callA, b, callB);
        benchmark::DoNotOptimize (x.getReadPointer (0));
        benchmark::DoNotOptimize (y.getReadPointer (0));
    }
    state.SetLabel (bench::seatedModules (modules));
    // Inverting the rate gives time divided by frames × 1e-9, which is nanoseconds per frame for
    // both strips together: 51.2 µs for a 512-frame block reads as 100.
    state.counters["ns/frame"] = benchmark::Counter ((double) state.iterations() * block * 1.0e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (pairedFilterChain)->Arg (32)->Arg (512);
BENCHMARK_MAIN();
