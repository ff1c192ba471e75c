// What each lane module costs on its own: one lane strip at 44.1 kHz in 512-sample blocks,
// with one module seated (knobs at their defaults unless the name says otherwise), beside the
// empty strip, the send and the master chain. "ns/frame" is nanoseconds per stereo frame.
#include "BenchSounds.h"
#include "mix/LaneFx.h"
#include "mix/MasterFx.h"
#include <benchmark/benchmark.h>
#include <vector>

using namespace dusker;

namespace
{
constexpr double rate = 44100.0;
constexpr int block = 512;

// Which processor a case times: the strip and the send belong to LaneFx, the master to MasterFx.
enum class Path { strip, send, master };

// One row of the table. Rows are filled by position and may stop early, so the field order matters
// and the defaults must mean a plain strip: { "boom", { module::boom } } runs with no saturation
// or dust and untouched knobs.
struct Case
{
    const char* name;
    std::vector<int> seats;
    float saturate = 0.0f, dust = 0.0f;
    // Changes knobs from their defaults; null leaves them alone. As a plain function pointer it
    // accepts only lambdas that capture nothing.
    void (*set) (SoundModules&, LaneEQ&) = nullptr;
    Path path = Path::strip;
};

const std::vector<Case>& cases()
{
    // Static and constant because the registered benchmarks keep references to these rows until
    // they run; a copy, or a table that grew, would leave them dangling.
    static const std::vector<Case> table = {
        { "empty strip", {} },
        { "eq", { module::eq }, 0.0f, 0.0f, [] (SoundModules&, LaneEQ& e) { e.cutLo = 0.2f; e.peakG = { 4.0f, -3.0f }; } },
        { "saturation", { module::saturation }, 0.5f, 0.0f },
        { "saturation with dust", { module::saturation }, 0.5f, 0.3f },
        { "boom", { module::boom } },
        { "chorus", { module::chorus } },
        { "pitch", { module::pitch } },
        { "pitch shifted", { module::pitch }, 0.0f, 0.0f, [] (SoundModules& m, LaneEQ&) { m.pitchShift = 0.7f; } },
        { "ring", { module::effect } },
        { "ring with depth, feedback and tone", { module::effect }, 0.0f, 0.0f,
          [] (SoundModules& m, LaneEQ&) { m.effectDepth = 0.5f; m.effectFeedback = 0.3f; m.effectTone = 0.5f; } },
        { "fold", { module::effect }, 0.0f, 0.0f, [] (SoundModules& m, LaneEQ&) { m.effectMode = 1; } },
        { "crush", { module::effect }, 0.0f, 0.0f, [] (SoundModules& m, LaneEQ&) { m.effectMode = 2; } },
        { "chorus beside seated boom, pitch and effect switched off", { module::boom, module::chorus, module::pitch, module::effect },
          0.0f, 0.0f, [] (SoundModules& m, LaneEQ&) { m.boomOn = m.pitchOn = m.effectsOn = false; } },
        { "age", { module::age } },
        { "age worn", { module::age }, 0.0f, 0.0f, [] (SoundModules& m, LaneEQ&) { m.ageMode = 1.0f; } },
        { "glue", { module::glue } },
        { "tape", { module::tape } },
        { "limit", { module::limit }, 0.0f, 0.0f, [] (SoundModules& m, LaneEQ&) { m.limitDrive = 0.8f; } },
        { "tone", { module::tone }, 0.0f, 0.0f, [] (SoundModules& m, LaneEQ&) { m.toneLow = 0.8f; m.toneHigh = 0.3f; } },
        { "punch", { module::punch }, 0.0f, 0.0f, [] (SoundModules& m, LaneEQ&) { m.punchAttack = 0.8f; } },
        { "every lane module", { module::saturation, module::eq, module::boom, module::chorus, module::pitch, module::effect, module::reverb },
          0.5f, 0.3f, [] (SoundModules&, LaneEQ& e) { e.cutLo = 0.2f; e.peakG = { 4.0f, -3.0f }; } },
        { "send", {}, 0.0f, 0.0f, nullptr, Path::send },
        { "master chain", {}, 0.0f, 0.0f, nullptr, Path::master },
    };
    return table;
}

// A second of drums: the generated one-shot struck eight times.
juce::AudioBuffer<float> drums()
{
    const auto hit = bench::oneShot (rate, 0.12, 90.0, 3);
    juce::AudioBuffer<float> b (2, (int) rate);
    b.clear();
    // 44100 / 8 is cut to 5512, so a last start falls at 44,096 with only four frames left; the
    // std::min below trims the hit to what still fits.
    const int step = (int) rate / 8;
    for (int at = 0; at < b.getNumSamples(); at += step)
        for (int ch = 0; ch < 2; ++ch)
            b.addFrom (ch, at, hit->buffer, ch, 0, std::min (hit->buffer.getNumSamples(), b.getNumSamples() - at));
    return b;
}

void moduleCost (benchmark::State& state, const Case& c)
{
    SoundModules m;
    m.insertedMask = 0;
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (m, id) = false;
    // The position in the list becomes the slot, so a case also fixes the order of its modules.
    for (size_t seat = 0; seat < c.seats.size(); ++seat)
    {
        m.insertedMask |= 1 << c.seats[seat];
        moduleOnFlag (m, c.seats[seat]) = true;
        m.slots[seat] = (std::uint8_t) c.seats[seat];
    }
    LaneEQ eq;
    // Runs after the seating, so a case can switch off what was just switched on: the row with
    // seated boom, pitch and effect off keeps their seats and mask bits and clears only the
    // switches.
    if (c.set != nullptr)
        c.set (m, eq);
    const auto source = drums();
    LaneFx fx;
    // A fixed seed, so that each case starts from the same random state on every run.
    fx.setSeed (5);
    fx.prepare (rate, block, 2);
    // Prepared for every case, whichever path it takes; the set-up is outside the timed loop.
    MasterFx chain;
    chain.prepare (rate, block, 2);
    const MasterSettings master;
    juce::AudioBuffer<float> b (2, block), send (2, block);
    int at = 0;
    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            b.copyFrom (ch, 0, source, ch, at, block);
        // Goes back to the start when the next block would run past the end. From 43,008 the next
        // start is 43,520, whose block ends at 44,032; after that 44,544 would be too far, so at
        // returns to 0.
        at = at + 2 * block > source.getNumSamples() ? 0 : at + block;
        if (c.path == Path::strip)
            fx.processStrip (b, 2, c.saturate, c.dust, eq, m);
        else if (c.path == Path::send)
        {
            send.clear();
            // Here b is the drums as copied, not a strip's output, so the figure is the send's
            // alone.
            fx.processSend (send, b, 0.5f, 0.0f);
        }
        else
            chain.process (b, master);
        benchmark::DoNotOptimize (b.getReadPointer (0));
    }
    // Inverting the rate gives time per frame: 1000 blocks are 512,000 frames, and if they take
    // 5.12 ms the counter shows 10 ns.
    state.counters["ns/frame"] = benchmark::Counter ((double) state.iterations() * block * 1.0e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Initialising this constant registers the table before main starts, so the benchmark runner finds
// the cases. Each lambda's c refers to the row itself, not to a loop copy.
const bool registered = [] {
    for (const auto& c : cases())
        benchmark::RegisterBenchmark (c.name, [&c] (benchmark::State& s) { moduleCost (s, c); });
    return true;
}();
} // namespace

BENCHMARK_MAIN();
