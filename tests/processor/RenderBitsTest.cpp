// The export render's bits, pinned: the render benchmarks' groove and light kit through the
// whole offline render (every pass, the tail folded on, the master section) and into the
// 24-bit file, neutral, with every lane module on, with the heaviest rack, and with lanes that
// fall silent for bars between their hits (their strips and units rest, then wake on the next
// hit), with nudged lanes, with no hits at all, and the stems of each; silent stretches reach the
// file as pages passed over. A faster render must give the same bytes. The strip's eight-wide
// passes take a quicker tanh, so the hashes hold where the processor runs them.
#include <gtest/gtest.h>
#include "BenchGrooves.h"
#include "TempFolder.h"
#include "mix/WideCurves.h"
#include "processor/OfflineRender.h"
#include "processor/SnapshotBuild.h"
#include "processor/SnapshotHandover.h"
#include <cmath>

using namespace dusker;
using dusker::testsupport::TempFolder;

namespace
{
constexpr double bpm = 120.0;

enum class Rack { neutral, everyModule, heaviest };

struct Case
{
    const char* name;
    double rate;
    Rack rack;
    bool sparse;
    bool masterOn;
    std::uint64_t mixHash;
    std::uint64_t fileHash;
    float nudgeMs = 0.0f;  // on lanes 2 and 4
    bool noHits = false;
};

std::uint64_t fnv (const void* data, size_t bytes, std::uint64_t h = 0xcbf29ce484222325ull)
{
    const auto* p = static_cast<const std::uint8_t*> (data);
    for (size_t i = 0; i < bytes; ++i)
        h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

std::uint64_t hashOf (const juce::AudioBuffer<float>& buffer)
{
    std::uint64_t h = fnv (nullptr, 0);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        h = fnv (buffer.getReadPointer (c), sizeof (float) * (size_t) buffer.getNumSamples(), h);
    return h;
}

// The pinned renders; a changed hash prints the new one.
const Case cases[] = {
    { "neutral", 44100.0, Rack::neutral, false, true, 0x3fff2a819419de45ull, 0x05c2ff005161f263ull },
    { "every module", 48000.0, Rack::everyModule, false, true, 0x1fe052dce6af54a1ull, 0x4890e920f2fd923aull },
    { "heaviest rack", 48000.0, Rack::heaviest, false, true, 0xa74947e696595161ull, 0x8ec70112449a2855ull },
    { "neutral, lanes silent between hits", 48000.0, Rack::neutral, true, true, 0xe86bfcd69e7fca90ull, 0x7c9c0406596e4d86ull },
    { "every module, lanes silent between hits", 48000.0, Rack::everyModule, true, false, 0xb47710cbff6f6300ull, 0xd3ca104ce23ad63eull },
    { "heaviest rack, lanes silent between hits", 44100.0, Rack::heaviest, true, true, 0xc0e10737c009677aull, 0x1b819feb0eeea9edull },
    { "neutral, two lanes nudged", 44100.0, Rack::neutral, true, false, 0x8cba4e816fa8caffull, 0xfbee2ed12f6c24feull, 17.0f },
    { "every module, two lanes nudged", 48000.0, Rack::everyModule, true, true, 0x3ca48ac42b005e35ull, 0xa457b106e7af1bfcull, 41.5f },
    { "neutral, lanes silent between hits, master effects off", 44100.0, Rack::neutral, true, false, 0x33b58ab4d240c382ull, 0x6b04e0ea8ad0b15bull },
    { "no hits, master effects off", 44100.0, Rack::neutral, false, false, 0x8d7e9f857660f725ull, 0xdc6a912762823b04ull, 0.0f, true },
    { "no hits, every module", 48000.0, Rack::everyModule, false, true, 0xae64b6c9257b90f5ull, 0x8518b455474b1926ull, 0.0f, true },
};

ExportJob jobFor (const Case& c)
{
    ExportJob job;
    auto pattern = bench::groove (c.sparse);
    if (c.noHits)
        for (auto& lane : pattern.lanes)
            for (auto& step : lane.steps)
                step.clear();
    buildEngineSnapshot (pattern, job.snapshot, 0);
    if (c.rack == Rack::everyModule)
        bench::allModulesOn (job.snapshot);
    if (c.rack == Rack::heaviest)
        for (auto& lane : job.snapshot.lanes)
            bench::seatHeaviestRack (lane.modules);
    job.snapshot.lanes[2].nudgeMs = job.snapshot.lanes[4].nudgeMs = c.nudgeMs;
    job.layerA = bench::grooveKit (c.rate, false).samples;
    sealForRender (job.snapshot);
    job.bpm = bpm;
    job.sampleRate = c.rate;
    if (! c.masterOn)
        job.master.ageOn = job.master.glueOn = job.master.tapeOn = job.master.reverbOn = job.master.limiterOn = false;
    return job;
}
} // namespace

TEST (RenderBits, TheExportRenderAndItsFileKeepTheirBits)
{
    if (! widecurves::available())
        GTEST_SKIP() << "the hashes were taken with the strip's eight-wide passes";
    TempFolder temp;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto job = jobFor (c);
        LoadedKit kit;
        const auto settings = renderSettingsFor (job, kit, false);
        const auto mix = renderLoop (settings);
        ASSERT_EQ (mix.getNumSamples(), (int) std::lround (4 * 16 * 15.0 / bpm * c.rate));
        if (! c.noHits)
            EXPECT_GT (mix.getMagnitude (0, 0, mix.getNumSamples()), 0.05f);
        EXPECT_EQ (hashOf (mix), c.mixHash) << std::hex << "0x" << hashOf (mix);

        const auto file = temp.path().getChildFile ("loop.wav");
        ASSERT_TRUE (renderLoopToWav (settings, file));
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        EXPECT_EQ (fnv (bytes.getData(), bytes.getSize()), c.fileHash) << std::hex << "0x" << fnv (bytes.getData(), bytes.getSize());
    }
}

// The stems (each lane and the reverb return, through the lanes' own outputs) of the renders
// above that play hits.
TEST (RenderBits, TheStemsKeepTheirBits)
{
    if (! widecurves::available())
        GTEST_SKIP() << "the hashes were taken with the strip's eight-wide passes";
    const std::uint64_t expected[] = { 0xd55f166dd58d4455ull, 0x711a48e0abdbb600ull, 0x35c853f0c94fd56cull, 0xf27f87eeb200aad7ull,
                                       0x57c99c37b0bf08b7ull, 0xa5ee7691089a786aull, 0x690313ad973b6d5bull, 0x0c0338d5149783a2ull,
                                       0x093f621c70b510dbull };
    size_t at = 0;
    for (const auto& c : cases)
    {
        if (c.noHits)
            continue;
        SCOPED_TRACE (c.name);
        const auto job = jobFor (c);
        LoadedKit kit;
        const auto settings = renderSettingsFor (job, kit, false);
        const auto stems = renderStems (settings);
        ASSERT_FALSE (stems.empty());
        std::uint64_t h = fnv (nullptr, 0);
        for (const auto& stem : stems)
        {
            h = fnv (&stem.lane, sizeof stem.lane, h);
            for (int ch = 0; ch < stem.buffer.getNumChannels(); ++ch)
                h = fnv (stem.buffer.getReadPointer (ch), sizeof (float) * (size_t) stem.buffer.getNumSamples(), h);
        }
        ASSERT_LT (at, std::size (expected));
        EXPECT_EQ (h, expected[at]) << std::hex << "0x" << h << "ull";
        ++at;
    }
}
