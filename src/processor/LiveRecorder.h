#pragma once
// Writing live hits into the loop. The audio thread keeps the record and count-in state and
// notes each hit it captures in a fixed FIFO; the message thread drains it and places the hits
// on the lanes' steps, with the groove feel taken out, pulled toward the record grid and, in
// replace mode, over cleared lanes. The caller commits the pattern change.
#include "core/PatternModel.h"
#include "processor/EngineSnapshot.h"
#include "processor/PlayFeel.h"
#include "processor/SequencerClock.h"
#include <atomic>
#include <vector>

namespace dusker
{
struct RecordedHit
{
    double position = 0.0;        // steps into the loop, 0 <= position < bars x 16
    std::int32_t lane = 0;
    float velocity = 0.8f;
};

// The recording settings saved with the session.
struct RecordSettings
{
    std::int32_t countIn = 1;     // bars 0, 1 or 2
    bool replace = false;         // "recReplace"
    float strength = 1.0f;        // "recStrength": how far hits move toward the grid, 0..1
};

// The absolute step of the block start, in bars of the tempo: (pass x bars x 16 + position)
// times the snapshot's time multiplier; one bar and multiplier 1 without a snapshot.
double absoluteStep (const ClockReading& clock, const EngineSnapshot* snapshot) noexcept;

class LiveRecorder
{
public:
    static constexpr int capacity = 256;

    LiveRecorder();

    // Message thread ------------------------------------------------------------------------
    // Applies the open-time limits: count-in below 1 gives 0, above 1 gives 2; strength 0..1.
    void setSettings (const RecordSettings& settings) noexcept;
    // Count-in as saved: 2 when 2, 1 when 1, else 0.
    RecordSettings settings() const noexcept;
    // Grid the hits are pulled toward, in steps; 0 or less = none.
    void setRecordGrid (float steps) noexcept { grid = steps; }
    float recordGrid() const noexcept { return grid; }

    bool isRecording() const noexcept { return recording.load(); }
    // Arms recording (nothing when already on). transportPlaying: the clock's displayPlaying;
    // while stopped the count-in starts with the first playing block. Hits left in the FIFO by
    // an earlier pass are dropped so that they cannot land in this one.
    void start (bool transportPlaying);
    // Ends recording and the count-in. Place the waiting hits first (placeWaitingHits).
    void stop() noexcept;

    // Places every hit waiting in the FIFO on its lane's step and releases them. True when the
    // pattern changed (the caller then commits it as "RECORD").
    bool placeWaitingHits (PatternModel& pattern, const PlayFeel& feel);
    // Lanes that got recorded hits since the last call; leaves the list empty.
    std::vector<std::int32_t> takeRecordedLanes();
    // Ends recording before the outgoing pattern is replaced: the waiting hits are placed on
    // it when merge is set, else dropped. True when the outgoing pattern changed.
    bool stopAndResolve (PatternModel& outgoing, const PlayFeel& feel, bool merge);
    // Hits waiting in the FIFO.
    int waitingHits() const noexcept { return fifo.getNumReady(); }

    // Display, any thread.
    bool isCountingIn() const noexcept { return countingIn.load(); }
    std::int64_t recordStartBar() const noexcept { return startBar.load(); }
    std::int64_t currentBar() const noexcept { return bar.load(); }

    // Audio thread --------------------------------------------------------------------------
    // Once per block, before the live input: stores the bar while playing, then (with a
    // snapshot) starts a waiting count-in and decides whether the block counts in or captures.
    void beginBlock (const ClockReading& clock, const EngineSnapshot* snapshot) noexcept;
    bool capturing() const noexcept { return blockCaptures; }
    // Notes a live hit played at the offset; dropped when the block does not capture or the
    // FIFO is full (the hit still sounds).
    void capture (std::int32_t offset, std::int32_t lane, float velocity) noexcept;

private:
    juce::AbstractFifo fifo { capacity + 1 };
    std::array<RecordedHit, capacity + 1> slots;

    std::atomic<bool> recording { false };
    std::atomic<std::int32_t> countInRequest { -1 };
    std::atomic<std::int64_t> startBar { 0 };
    std::atomic<std::int64_t> bar { 0 };
    std::atomic<bool> countingIn { false };

    // Message thread only.
    RecordSettings recordSettings;
    float grid = 1.0f;
    std::vector<std::int32_t> recordedLanes;
    std::uint32_t replacedLanes = 0;

    // Audio thread only: this block's capture and loop time.
    bool blockCaptures = false;
    double blockPosition = 0.0, blockSamplesPerStep = 0.0, blockLoopSteps = 16.0;
};
} // namespace dusker
