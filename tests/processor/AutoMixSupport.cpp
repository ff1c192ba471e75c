/*
 * Synthesises short drum sounds from formulas and seeded noise, so a given rate yields the same
 * samples on every run, and carries them through to a finished automatic mix. Pattern and kit
 * become an engine snapshot, the snapshot fills an export job, and a renderer on that job serves
 * the mix run. Tempo and rate are given to both the job and the request, with equal values.
 */
#include "AutoMixSupport.h"
#include "core/LaneFactory.h"
#include "mix/automix/AutoMixJob.h"
#include "processor/AutoMixRenderer.h"
#include "processor/SnapshotBuild.h"
#include <cmath>

namespace dusker::test
{
std::unique_ptr<LoadedKit> oneShotKit (double rate)
{
    auto kit = std::make_unique<LoadedKit>();
    for (int lane = 0; lane < LoadedKit::laneCount; ++lane)
    {
        juce::Random random (101 + lane);
        const int kind = lane % 4;
        // Each length outlasts its decay: the 0.05 s sound fades with a 0.01 s constant, so it
        // ends at e^-5, under 1 % of its start.
        const double seconds = kind == 0 ? 0.4 : (kind == 2 ? 0.05 : 0.2);
        auto s = std::make_shared<SampleData>();
        s->sampleRate = rate;
        s->buffer.setSize (1, (int) (seconds * rate));
        for (int i = 0; i < s->buffer.getNumSamples(); ++i)
        {
            const double t = i / rate, noise = 2.0 * random.nextDouble() - 1.0;
            double v = 0.0;
            switch (kind)
            {
                case 0: v = std::sin (2.0 * juce::MathConstants<double>::pi * 55.0 * t) * std::exp (-t / 0.15); break;
                case 1: v = (0.6 * noise + 0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 190.0 * t)) * std::exp (-t / 0.06); break;
                case 2: v = 0.5 * noise * std::exp (-t / 0.01); break;
                // The fmod restarts the fast decay every 12 ms, giving bursts at 0, 12, 24 ms and
                // so on. Each falls to e^-4, about 0.02, before the next, under a slower 50 ms
                // fade.
                default: v = 0.7 * noise * std::exp (-std::fmod (t, 0.012) / 0.003) * std::exp (-t / 0.05); break;
            }
            s->buffer.setSample (0, i, (float) (0.9 * v));
        }
        s->name = "one-shot " + juce::String (lane);
        kit->samples[(size_t) lane] = s;
    }
    kit->kitId = "generated";
    return kit;
}

PatternModel drumPattern (float level)
{
    PatternModel p;
    p.bars = 1;
    p.lanes = { makeLane (Role::kick), makeLane (Role::snare), makeLane (Role::closedHat), makeLane (Role::closedHat),
                makeLane (Role::clap) };
    // First step and spacing for each lane. In a 16-step bar the kick lands on 0, 4, 8 and 12,
    // snare and clap both on 4 and 12, and the two hats on even and odd steps, so they never
    // coincide.
    const int first[] = { 0, 4, 0, 1, 4 }, every[] = { 4, 8, 2, 2, 8 };
    for (size_t i = 0; i < p.lanes.size(); ++i)
    {
        p.lanes[i].level = level;
        p.lanes[i].pan = 0.0f;
        for (int s = first[i]; s < stepsPerBar; s += every[i])
        {
            Hit h;
            h.v = 0.8f;
            p.lanes[i].steps[(size_t) s].push_back (h);
        }
    }
    return p;
}

std::shared_ptr<const ExportJob> exportJobFor (const PatternModel& pattern, const LoadedKit& kit, double rate)
{
    auto job = std::make_shared<ExportJob>();
    EngineSnapshot snapshot;
    buildEngineSnapshot (pattern, snapshot, 0);
    fillExportJob (*job, snapshot, &kit);
    job->bpm = 120.0;
    job->sampleRate = rate;
    return job;
}

juce::MemoryBlock finishedAnalysis()
{
    // The mix runs once, on the first call; later callers get their own copy of the same bytes.
    static const juce::MemoryBlock bytes = [] {
        const auto kit = oneShotKit (44100.0);
        automix::Request r;
        r.pattern = drumPattern();
        r.renderer = std::make_shared<AutoMixRenderer> (exportJobFor (r.pattern, *kit, 44100.0), 0);
        r.tempo = 120.0;
        r.sampleRate = 44100.0;
        return automix::run (r).analysis;
    }();
    return bytes;
}
} // namespace dusker::test
