/*
 * Turns MIDI notes, queued taps and held pads into entries of one hit list per block. Each
 * accepted hit passes through addHit, which also updates the editor's hit mask and peaks and hands
 * the hit to the recorder. Settings and requests cross between threads through atomics, and taps
 * through a FIFO. Note learning takes two steps: the audio thread stores the note, and
 * takeLearnedNote later writes it into the pattern.
 */
#include "processor/PadInput.h"
#include "processor/LiveRecorder.h"
#include "processor/PadMap.h"
#include <cmath>

namespace dusker
{
namespace
{
constexpr int firstChopNote = 36;
constexpr double repeatTolerance = 1.0e-9;
constexpr float minRepeatRate = 0.08f;

int laneCountOf (const EngineSnapshot& snapshot) noexcept
{
    return juce::jlimit (0, snapshotlimit::lanes, (int) snapshot.laneCount);
}
} // namespace

float curvedVelocity (int midiVelocity, int curve) noexcept
{
    // Velocity 64 becomes about 0.50; the soft curve lifts that to about 0.64 and the hard one
    // lowers it to about 0.35.
    const float v = juce::jlimit (0.0f, 1.0f, (float) midiVelocity / 127.0f);
    if (curve == 0)
        return std::pow (v, 0.65f);
    if (curve == 2)
        return std::pow (v, 1.55f);
    return v;
}

PadInput::PadInput()
{
    for (auto& peak : hitPeaks)
        peak.store (0.0f);
}

void PadInput::openSettings (const PadSettings& s) noexcept
{
    setMidiChannel (s.midiChannel);
    setVelocityCurve (s.velCurve);
    padFixedVel = s.padFixedVel;
    setPadVelocity (s.padVel);
    // Uses padVel after setPadVelocity has limited it, so this must follow that call.
    setRepeatVelocity (padVel);
    setRepeatRate (s.repeatRate);
    noteRepeatOn.store (false);
    heldPads.store (0);
}

PadSettings PadInput::settings() const noexcept
{
    return { midiChannel.load(), velCurve.load(), padFixedVel, padVel, repeatRate.load() };
}

float PadInput::tapVelocity (float pressVelocity) const noexcept
{
    return padFixedVel ? padVel : juce::jlimit (0.05f, 1.0f, pressVelocity);
}

bool PadInput::pushTap (const PadTap& tap) noexcept
{
    int start1, size1, start2, size2;
    tapFifo.prepareToWrite (1, start1, size1, start2, size2);
    if (size1 + size2 < 1)
        return false;
    // A single slot lies in either of the FIFO's two regions. The tap is written before
    // finishedWrite, which is what lets the reader see it.
    taps[(size_t) (size1 > 0 ? start1 : start2)] = tap;
    tapFifo.finishedWrite (1);
    return true;
}

void PadInput::setPadHeld (int lane, bool held) noexcept
{
    // The mask has 32 bits, and shifting by a lane outside 0..31 would be undefined.
    if (lane < 0 || lane >= 32)
        return;
    const auto bit = 1u << lane;
    if (held)
        heldPads.fetch_or (bit);
    else
        heldPads.fetch_and (~bit);
}

PadInput::LearnedNote PadInput::takeLearnedNote (PatternModel& pattern, int padMap)
{
    // Taking the word and leaving -1 makes each learned note count once. Lane and note share one
    // atomic so they cannot be mixed up: lane 3 with note 38 is 806, which splits back into 3 and
    // 38.
    const auto word = learnedNote.exchange (-1);
    if (word < 0)
        return {};
    const int lane = word >> 8, note = word & 0xFF;
    if (! teachLaneNote (pattern, padMap, lane, note))
        return {};
    return { lane, "MIDI NOTE " + pattern.lanes[(size_t) lane].name.toUpperCase() };
}

float PadInput::takeHitPeak (int lane) noexcept
{
    if (lane < 0 || lane >= peakLanes)
        return 0.0f;
    // Reading also resets the peak to zero, so the next call reports only newer hits.
    return hitPeaks[(size_t) lane].exchange (0.0f);
}

void PadInput::process (const juce::MidiBuffer& midi, const EngineSnapshot* snapshot, const ClockReading& clock,
                        int numSamples, LiveHitList& hits, LiveRecorder& recorder, ChopNotes* chops) noexcept
{
    if (snapshot == nullptr)
    {
        dropTaps();
        lastRepeatPosition = -1.0;
        return;
    }
    // The three sources share one list, so this order is also their priority when it fills up.
    playNotes (midi, *snapshot, numSamples, hits, recorder, chops);
    playTaps (*snapshot, hits, recorder);
    playRepeats (*snapshot, clock, numSamples, hits, recorder);
}

void PadInput::addHit (std::int32_t offset, std::int32_t lane, float velocity, LiveHitList& hits,
                       LiveRecorder& recorder) noexcept
{
    // A hit the list refuses is neither shown in the meters nor recorded.
    if (! hits.add ({ offset, lane, velocity }))
        return;
    lanesHitMask.fetch_or (1u << lane);
    if (lane < peakLanes)
    {
        auto& peak = hitPeaks[(size_t) lane];
        auto seen = peak.load();
        // A failed exchange reloads seen, so the loop notices a reset by takeHitPeak and still
        // never replaces a louder peak.
        while (velocity > seen && ! peak.compare_exchange_weak (seen, velocity))
        {
        }
    }
    recorder.capture (offset, lane, velocity);
}

void PadInput::playNotes (const juce::MidiBuffer& midi, const EngineSnapshot& snapshot, int numSamples,
                          LiveHitList& hits, LiveRecorder& recorder, ChopNotes* chops) noexcept
{
    const int laneCount = laneCountOf (snapshot);
    const int channel = midiChannel.load();
    const int curve = velCurve.load();
    for (const auto event : midi)
    {
        if (hits.count >= LiveHitList::capacity)
            return;
        if (event.numBytes != 3)
            continue;
        const auto status = event.data[0];
        const int note = event.data[1] & 0x7F;
        const int velocity = event.data[2] & 0x7F;
        // A note-on with velocity 0 is a note-off in MIDI.
        if ((status & 0xF0) != 0x90 || velocity == 0)
            continue;
        // The status byte counts channels from 0: 0x99 is a note-on for channel 10. Setting 0
        // skips this test.
        if (channel >= 1 && channel <= 16 && (status & 0x0F) + 1 != channel)
            continue;

        // Taking the request clears it, so just one note is learned. It comes after the channel
        // test, and the learned note itself makes no sound.
        const auto learnLane = noteLearnLane.exchange (-1);
        if (learnLane >= 0)
        {
            learnedNote.store ((learnLane << 8) | note);
            continue;
        }

        const float v = curvedVelocity (velocity, curve);
        if (chops != nullptr)
        {
            const int picks = chops->holdBankForNote();
            // While a bank is held it swallows each note, even one outside its range, so no lane
            // sounds. With 8 picks, notes 36..43 trigger sounds 0..7.
            if (picks >= 0)
            {
                if (note >= firstChopNote && note - firstChopNote < picks)
                    chops->trigger (note - firstChopNote, v);
                continue;
            }
        }

        int lane = -1;
        // The first lane with the note wins when several share it.
        for (int i = 0; i < laneCount && lane < 0; ++i)
            if (snapshot.lanes[(size_t) i].midiNote == note)
                lane = i;
        if (lane < 0)
        {
            lastUnmappedNote.store (note);
            continue;
        }
        addHit (juce::jlimit (0, std::max (numSamples - 1, 0), event.samplePosition), lane, v, hits, recorder);
    }
}

void PadInput::playTaps (const EngineSnapshot& snapshot, LiveHitList& hits, LiveRecorder& recorder) noexcept
{
    // Taps that do not fit stay queued for the next block, while a tap for a lane the snapshot
    // lacks is taken out and dropped.
    while (hits.count < LiveHitList::capacity && tapFifo.getNumReady() > 0)
    {
        int start1, size1, start2, size2;
        tapFifo.prepareToRead (1, start1, size1, start2, size2);
        const auto tap = taps[(size_t) (size1 > 0 ? start1 : start2)];
        tapFifo.finishedRead (1);
        if (tap.lane >= 0 && tap.lane < laneCountOf (snapshot))
            addHit (0, tap.lane, tap.velocity, hits, recorder);
    }
}

void PadInput::dropTaps() noexcept
{
    tapFifo.finishedRead (tapFifo.getNumReady());
}

void PadInput::playRepeats (const EngineSnapshot& snapshot, const ClockReading& clock, int numSamples,
                            LiveHitList& hits, LiveRecorder& recorder) noexcept
{
    const auto held = heldPads.load();
    if (! noteRepeatOn.load() || held == 0)
    {
        // Forgetting the last repeat lets the next hold start on any grid point.
        lastRepeatPosition = -1.0;
        return;
    }
    const double rate = std::max (repeatRate.load(), minRepeatRate);
    double start, end;
    if (clock.playing)
    {
        // Counts steps across loop passes so the grid does not jump back at the loop's end: pass 2
        // of 4 bars at position 10 gives 138.
        start = (double) clock.pass * std::max (1, (int) snapshot.bars) * 16.0 + clock.position;
        end = start + clock.stepsThisBlock;
    }
    else
    {
        // With the transport stopped the grid runs on from where the last repeating block ended.
        start = freeRepeatPosition;
        end = start + numSamples / std::max (clock.samplesPerStep, 1.0);
    }
    freeRepeatPosition = end;
    // The grid went back (the transport started, a seek, a new loop length): the last repeat
    // lies ahead and would hold every repeat back until the grid caught up with it.
    if (lastRepeatPosition > start + repeatTolerance)
        lastRepeatPosition = -1.0;

    // Finds the first grid point not before start: from 138.3 at rate 0.5, k goes from 276 to 277,
    // which is step 138.5.
    auto k = std::floor (start / rate);
    if (k * rate < start)
        k += 1.0;
    const int lastSample = std::max (numSamples - 1, 0);
    const int laneCount = laneCountOf (snapshot);
    const float velocity = repeatVelocity.load();
    for (; k * rate < end && hits.count < LiveHitList::capacity; k += 1.0)
    {
        const double n = k * rate;
        // Skips a point that already sounded when rounding puts it on the edge of two blocks.
        if (n <= lastRepeatPosition + repeatTolerance)
            continue;
        lastRepeatPosition = n;
        // With 6000 samples per step, a repeat 0.2 steps after start lands on sample 1200.
        const auto offset = juce::jlimit (0, lastSample, (int) std::llround ((n - start) * clock.samplesPerStep));
        for (int i = 0; i < laneCount && hits.count < LiveHitList::capacity; ++i)
            if ((held & (1u << i)) != 0)
                addHit (offset, i, velocity, hits, recorder);
    }
}
} // namespace dusker
