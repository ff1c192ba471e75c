/*
 * Runs the record state that the two threads share through atomics and a FIFO. The message thread
 * arms recording with start, and beginBlock then decides once per audio block whether hits count
 * in or are captured. capture relies on the loop time that beginBlock stored, so beginBlock must
 * run first in the block.
 */
#include "processor/LiveRecorder.h"
#include <cmath>

namespace dusker
{
double absoluteStep (const ClockReading& clock, const EngineSnapshot* snapshot) noexcept
{
    // Pass 3 of a two-bar loop at step 8 gives 3 x 32 + 8 = 104, which beginBlock turns into bar
    // 6.
    const double bars = snapshot != nullptr ? std::max (1, (int) snapshot->bars) : 1;
    const double multiplier = snapshot != nullptr ? snapshot->timeMultiplier : 1.0;
    return ((double) clock.pass * bars * 16.0 + clock.position) * multiplier;
}

LiveRecorder::LiveRecorder()
{
    slots.fill (RecordedHit {});
}

void LiveRecorder::setSettings (const RecordSettings& s) noexcept
{
    recordSettings.countIn = s.countIn < 1 ? 0 : (s.countIn > 1 ? 2 : 1);
    recordSettings.replace = s.replace;
    recordSettings.strength = juce::jlimit (0.0f, 1.0f, s.strength);
}

RecordSettings LiveRecorder::settings() const noexcept
{
    auto s = recordSettings;
    s.countIn = s.countIn == 2 ? 2 : (s.countIn == 1 ? 1 : 0);
    return s;
}

void LiveRecorder::start (bool transportPlaying)
{
    if (recording.load())
        return;
    fifo.finishedRead (fifo.getNumReady());
    // With the transport running the count starts from the current bar: at bar 5 with a count-in
    // of 2, capture starts at bar 7. When stopped, the request makes beginBlock work out the start
    // bar again from the first playing bar.
    countInRequest.store (transportPlaying ? -1 : recordSettings.countIn);
    startBar.store (bar.load() + recordSettings.countIn);
    replacedLanes = 0;
    // Set last, so that the audio thread finds the request and start bar ready once it sees
    // recording on.
    recording.store (true);
}

void LiveRecorder::stop() noexcept
{
    replacedLanes = 0;
    countingIn.store (false);
    countInRequest.store (-1);
    recording.store (false);
}

std::vector<std::int32_t> LiveRecorder::takeRecordedLanes()
{
    std::vector<std::int32_t> lanes;
    lanes.swap (recordedLanes);
    return lanes;
}

bool LiveRecorder::stopAndResolve (PatternModel& outgoing, const PlayFeel& feel, bool merge)
{
    // Placement comes before stop, because stop clears replacedLanes, which placement uses to
    // avoid clearing a lane twice.
    bool changed = false;
    if (merge)
        changed = placeWaitingHits (outgoing, feel);
    else
        fifo.finishedRead (fifo.getNumReady());
    stop();
    // The lanes named the outgoing pattern's lanes.
    recordedLanes.clear();
    return changed;
}

void LiveRecorder::beginBlock (const ClockReading& clock, const EngineSnapshot* snapshot) noexcept
{
    if (clock.playing)
        bar.store ((std::int64_t) std::floor (absoluteStep (clock, snapshot) / 16.0));
    blockCaptures = false;
    if (snapshot == nullptr)
    {
        countingIn.store (false);
        return;
    }
    const bool on = recording.load();
    const auto current = bar.load();
    if (on && clock.playing)
    {
        // The exchange takes the request once, so later blocks keep the start bar; a request of 0
        // captures from this bar.
        const auto request = countInRequest.exchange (-1);
        if (request >= 0)
            startBar.store (current + request);
    }
    const bool counting = on && clock.playing && current < startBar.load();
    countingIn.store (counting);
    blockCaptures = on && clock.playing && ! counting;
    blockPosition = clock.position;
    blockSamplesPerStep = clock.samplesPerStep;
    blockLoopSteps = std::max (1, (int) snapshot->bars) * 16.0;
}

void LiveRecorder::capture (std::int32_t offset, std::int32_t lane, float velocity) noexcept
{
    if (! blockCaptures)
        return;
    const double into = blockSamplesPerStep > 0.0 ? (double) offset / blockSamplesPerStep : 0.0;
    // A hit late in a block can fall past the loop end: 15.5 plus 1 step in a one-bar loop becomes
    // 0.5.
    double position = std::fmod (into + blockPosition, blockLoopSteps);
    if (position < 0.0)
        position += blockLoopSteps;
    int start1, size1, start2, size2;
    fifo.prepareToWrite (1, start1, size1, start2, size2);
    if (size1 + size2 < 1)
        return;
    slots[(size_t) (size1 > 0 ? start1 : start2)] = { position, lane, velocity };
    // Published after the slot is filled, so the reader cannot see a half-written hit.
    fifo.finishedWrite (1);
}
} // namespace dusker
