#pragma once
// Turns the audio stream into loop time, once per block: the tempo, samples per step, where
// in the loop the block starts and how far it advances. Follows the host's tempo, position
// and transport, or runs its own position at the "bpm" parameter.
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

namespace dusker
{
struct ClockReading
{
    double position = 0.0;        // steps at the block start (0 when not playing)
    double stepsThisBlock = 0.0;
    double bpm = 0.0;             // 20..999
    double samplesPerStep = 0.0;
    bool playing = false;
    bool hostRunning = false;
    std::int64_t pass = 0;        // completed passes at the block start
    double hostBpm = 0.0;         // 0 when the host gave none

    // The block's place on the hit grid (set by the engine; without it the grid starts at
    // the block): a hit at absolute step P sounds on grid sample floor((P - gridOrigin) x
    // samplesPerStep + 0.5), and the block holds grid samples gridFirst .. gridFirst + n - 1.
    // With carriesEdge the window starts at the absolute step windowStart instead, and hits
    // from there up to the block start sound at its first sample.
    bool gridded = false;
    double gridOrigin = 0.0;
    std::int64_t gridFirst = 0;
    bool carriesEdge = false;
    double windowStart = 0.0;
};

class SequencerClock
{
public:
    static constexpr double minBpm = 20.0, maxBpm = 999.0;

    // Audio thread. host: the play head's position for this block, when there is one.
    ClockReading advance (const juce::Optional<juce::AudioPlayHead::PositionInfo>& host, int numSamples,
                          bool playRequest, double bpmParameter) noexcept;

    // Audio thread: clears position, pass and the display (prepareToPlay).
    void reset (double newSampleRate) noexcept;

    double sampleRate = 44100.0;
    double position = 0.0;
    std::int64_t pass = 0;
    double multiplier = 1.0;       // set every block from the snapshot
    double lastLoopSteps = 16.0;
    std::atomic<int> loopSteps { 16 }; // set every block from the snapshot, 16..64
    std::atomic<float> seekRequest { -1.0f }; // message thread stores, audio thread exchanges
    std::atomic<bool> followHost { false }; // written on the message thread

    std::atomic<float> displayPosition { 0.0f };
    std::atomic<std::int64_t> displayPass { 0 };
    std::atomic<bool> displayPlaying { false };
};
} // namespace dusker
