#pragma once
// Playing lanes live: the block's MIDI note-ons, the editor's pad taps and note repeat while
// pads are held become live hits for the render core; a MIDI note can be taught to a lane; and
// while the editor holds a chop bank the notes play the chop voices instead. Every value the
// editor and the audio thread share is an atomic or a fixed FIFO in here.
#include "core/PatternModel.h"
#include "processor/EngineSnapshot.h"
#include "processor/SequencerClock.h"
#include "processor/engine/VoiceEvent.h"
#include <atomic>

namespace dusker
{
class LiveRecorder;

// A pad press from the editor.
struct PadTap
{
    std::int32_t lane = 0;
    float velocity = 0.85f;
};

// The pad settings saved with the session.
struct PadSettings
{
    std::int32_t midiChannel = 0;   // 0 = any, 1..16
    std::int32_t velCurve = 1;      // 0 soft, 1 linear, 2 hard
    bool padFixedVel = false;
    float padVel = 0.85f;           // 0.05..1
    float repeatRate = 1.0f;        // steps between repeats, 0.08..8
};

// What MIDI notes need of the chop voices (audio thread).
class ChopNotes
{
public:
    virtual ~ChopNotes() = default;
    // -1 when no chop bank is held. Otherwise brings the voices to the held bank (silencing
    // them when it is not the bank they last played) and returns its number of column picks.
    virtual int holdBankForNote() noexcept = 0;
    // Plays sound index of that bank at the velocity.
    virtual void trigger (int index, float velocity) noexcept = 0;
};

// The velocity curve applied to a MIDI velocity 0..127: soft v^0.65, hard v^1.55, else linear.
float curvedVelocity (int midiVelocity, int velCurve) noexcept;

class PadInput
{
public:
    static constexpr int tapCapacity = 64;
    static constexpr int peakLanes = snapshotlimit::lanes;

    PadInput();

    // Message thread ------------------------------------------------------------------------
    // Applies the open-time limits, sets the repeat velocity to padVel, and switches note
    // repeat off with no pad held (as opening a session does).
    void openSettings (const PadSettings& settings) noexcept;
    PadSettings settings() const noexcept;
    void setMidiChannel (int channel) noexcept { midiChannel.store (juce::jlimit (0, 16, channel)); }
    void setVelocityCurve (int curve) noexcept { velCurve.store (juce::jlimit (0, 2, curve)); }
    void setPadFixedVelocity (bool fixed) noexcept { padFixedVel = fixed; }
    void setPadVelocity (float v) noexcept { padVel = juce::jlimit (0.05f, 1.0f, v); }
    // The velocity the editor gives a tap: padVel when fixed, else the press limited to 0.05..1.
    float tapVelocity (float pressVelocity) const noexcept;

    void setNoteRepeat (bool on) noexcept { noteRepeatOn.store (on); }
    bool noteRepeat() const noexcept { return noteRepeatOn.load(); }
    void setRepeatRate (float steps) noexcept { repeatRate.store (juce::jlimit (0.08f, 8.0f, steps)); }
    float repeatRateSteps() const noexcept { return repeatRate.load(); }
    void setRepeatVelocity (float v) noexcept { repeatVelocity.store (juce::jlimit (0.05f, 1.0f, v)); }
    float repeatVelocityValue() const noexcept { return repeatVelocity.load(); }

    // Queues a pad press; false when the FIFO is full (the press is lost).
    bool pushTap (const PadTap& tap) noexcept;
    // Marks the lane's pad held or released; lanes outside 0..31 are ignored.
    void setPadHeld (int lane, bool held) noexcept;
    void releaseAllPads() noexcept { heldPads.store (0); }
    std::uint32_t heldPadMask() const noexcept { return heldPads.load(); }

    // Note learn: the next note-on on the set channel is taught to the lane; -1, or a lane
    // that cannot be one, cancels.
    void learnNoteFor (int lane) noexcept
    {
        noteLearnLane.store (lane >= 0 && lane < patternlimit::maxLanes ? lane : -1);
    }
    int noteLearnTarget() const noexcept { return noteLearnLane.load(); }
    struct LearnedNote
    {
        std::int32_t lane = -1;     // -1 = nothing learned
        juce::String undoLabel;     // "MIDI NOTE " + the lane's name
    };
    // Takes a learned note and teaches it to its lane in the pattern; on success the caller
    // sets the undo label and commits.
    LearnedNote takeLearnedNote (PatternModel& pattern, int padMap);

    // The lanes that got a live hit since the last call, and each such lane's loudest hit.
    std::uint32_t takeLanesHit() noexcept { return lanesHitMask.exchange (0); }
    float takeHitPeak (int lane) noexcept;
    int lastUnmappedNoteNumber() const noexcept { return lastUnmappedNote.load(); }
    // The last note that mapped to no lane, once: -1 afterwards until another arrives.
    int takeUnmappedNote() noexcept { return lastUnmappedNote.exchange (-1); }

    // Audio thread --------------------------------------------------------------------------
    // Once per block after the recorder's beginBlock: the MIDI notes, then the pad taps, then
    // note repeat, each adding live hits until the list holds 32. Without a snapshot the taps
    // are dropped and the repeat grid forgotten. chops may be null (no chop voices).
    void process (const juce::MidiBuffer& midi, const EngineSnapshot* snapshot, const ClockReading& clock,
                  int numSamples, LiveHitList& hits, LiveRecorder& recorder, ChopNotes* chops) noexcept;

private:
    void addHit (std::int32_t offset, std::int32_t lane, float velocity, LiveHitList& hits,
                 LiveRecorder& recorder) noexcept;
    void playNotes (const juce::MidiBuffer& midi, const EngineSnapshot& snapshot, int numSamples,
                    LiveHitList& hits, LiveRecorder& recorder, ChopNotes* chops) noexcept;
    void playTaps (const EngineSnapshot& snapshot, LiveHitList& hits, LiveRecorder& recorder) noexcept;
    void playRepeats (const EngineSnapshot& snapshot, const ClockReading& clock, int numSamples,
                      LiveHitList& hits, LiveRecorder& recorder) noexcept;
    void dropTaps() noexcept;

    std::atomic<std::int32_t> midiChannel { 0 };
    std::atomic<std::int32_t> velCurve { 1 };
    std::atomic<bool> noteRepeatOn { false };
    std::atomic<float> repeatRate { 1.0f };
    std::atomic<float> repeatVelocity { 0.85f };
    std::atomic<std::uint32_t> heldPads { 0 };
    std::atomic<std::int32_t> noteLearnLane { -1 };
    std::atomic<std::int32_t> learnedNote { -1 };
    std::atomic<std::int32_t> lastUnmappedNote { -1 };
    std::atomic<std::uint32_t> lanesHitMask { 0 };
    std::array<std::atomic<float>, peakLanes> hitPeaks;

    juce::AbstractFifo tapFifo { tapCapacity + 1 };
    std::array<PadTap, tapCapacity + 1> taps;

    // Message thread only: the editor reads these when it makes a tap.
    bool padFixedVel = false;
    float padVel = 0.85f;

    // Audio thread only.
    double lastRepeatPosition = -1.0;
    double freeRepeatPosition = 0.0;
};
} // namespace dusker
