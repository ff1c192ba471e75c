// The session codec runs on the message thread at every host save and load: a full session
// (12 busy lanes, three stored pages, 20 kept takes) written to XML text and read back.
#include <benchmark/benchmark.h>
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "core/LaneFactory.h"

namespace
{
using namespace dusker;

PatternModel busyPattern()
{
    PatternModel p;
    p.bars = 4;
    p.retainedBars = 4;
    for (int i = 0; i < 12; ++i)
    {
        // The modulo keeps the cast inside the role range should there be fewer than 12 roles.
        auto lane = makeLane (static_cast<Role> (i % roleCount));
        lane.sample = { "pack", "sound" + juce::String (i), {}, false };
        for (int step = 0; step < 64; ++step)
        {
            Hit hit;
            // Velocities climb from 0.5 to 0.89 and start again at step 40, so step 63 gets 0.73;
            // with the three timing offsets below, neighbouring hits differ.
            hit.v = 0.5f + 0.01f * (float) (step % 40);
            hit.t = (float) (step % 3) * 0.125f;
            lane.steps[(size_t) step].push_back (hit);
        }
        p.lanes.push_back (std::move (lane));
    }
    // Runs after the lanes are complete, because each stored page is sized from them and copies
    // their steps. Page 0 is left unmarked.
    for (int page = 1; page < 4; ++page)
    {
        p.pageSaved[(size_t) page] = true;
        p.pages[(size_t) page].resize (p.lanes.size());
        for (size_t lane = 0; lane < p.lanes.size(); ++lane)
            p.pages[(size_t) page][lane] = p.lanes[lane].steps;
    }
    p.feel.on = true;
    return p;
}

SessionState busySession()
{
    SessionState s;
    s.pattern = busyPattern();
    for (int i = 0; i < 20; ++i)
    {
        Take take;
        take.pattern = s.pattern;
        // Takes drop the stored pages, so only the session's own pattern carries them and the 20
        // takes add lanes and hits alone.
        take.pattern.pages = {};
        take.name = "TAKE " + juce::String (i);
        s.takes.push_back (std::move (take));
    }
    return s;
}

void writeToXml (benchmark::State& state)
{
    const auto session = busySession();
    // Building the tree and turning it into text are timed together.
    for (auto _ : state)
        benchmark::DoNotOptimize (writeSession (session).toXmlString());
}

void readFromXml (benchmark::State& state)
{
    const auto text = writeSession (busySession()).toXmlString();
    for (auto _ : state)
    {
        // A fresh state each pass keeps one read's result out of the next. Parsing the XML is
        // timed along with the reading.
        SessionState read;
        benchmark::DoNotOptimize (readSession (juce::ValueTree::fromXml (text), read));
    }
    state.counters["bytes"] = (double) text.getNumBytesAsUTF8();
}
} // namespace

BENCHMARK (writeToXml)->Unit (benchmark::kMillisecond);
BENCHMARK (readFromXml)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
