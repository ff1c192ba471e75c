#pragma once
// A pattern, its snapshot, the pad input and the recorder, run block by block as the audio
// callback runs them: the recorder's block start, then the notes, taps and repeats.
#include "core/LaneFactory.h"
#include "processor/LiveRecorder.h"
#include "processor/PadInput.h"
#include "processor/SnapshotBuild.h"
#include <memory>

namespace dusker::testsupport
{
struct LivePlayRig
{
    explicit LivePlayRig (std::initializer_list<Role> roles)
    {
        for (auto role : roles)
            pattern.lanes.push_back (makeLane (role));
        publish();
    }

    void publish (int padMap = 0) { buildEngineSnapshot (pattern, *snapshot, padMap); }

    // samplesPerStep 100 at 150 BPM and 40 kHz keeps the arithmetic readable.
    static ClockReading stopped() { return { 0.0, 0.0, 150.0, 100.0, false, false, 0, 0.0 }; }
    static ClockReading playingAt (double position, int numSamples, std::int64_t pass = 0)
    {
        return { position, numSamples / 100.0, 150.0, 100.0, true, false, pass, 0.0 };
    }

    const LiveHitList& block (const ClockReading& clock, int numSamples, const juce::MidiBuffer& midi = {},
                              ChopNotes* chops = nullptr, bool withSnapshot = true)
    {
        hits = LiveHitList {};
        const EngineSnapshot* s = withSnapshot ? snapshot.get() : nullptr;
        recorder.beginBlock (clock, s);
        pads.process (midi, s, clock, numSamples, hits, recorder, chops);
        return hits;
    }

    PatternModel pattern;
    std::unique_ptr<EngineSnapshot> snapshot = std::make_unique<EngineSnapshot>();
    PadInput pads;
    LiveRecorder recorder;
    LiveHitList hits;
};
} // namespace dusker::testsupport
