#pragma once
// One voice plays one layer of one hit: a window of a decoded sound resampled to the engine
// rate, forwards or reversed, under its envelope, fades, EQ and hand tone stage, added into a
// lane buffer. The engine owns 64 in a VoicePool; chop sounds use the same type.
#include "mix/Biquad.h"
#include "processor/engine/VoiceParams.h"
#include <array>
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
// The hand variation turned into per-voice processing at start.
struct HandToneStage
{
    std::array<Biquad, 2> filters;
    int filterCount = 0;
    float decayGain = 1.0f, decayFactor = 1.0f;
    float transientRatio = 1.0f, transientCoefficient = 0.0f;
    float drive = 1.0f, makeup = 1.0f;
    float skipRamp = 1.0f, skipStep = 1.0f;
    float panOffset = 0.0f;
    bool active = false;
    bool decay = false;
};

struct Voice
{
    VoiceParams params;
    double sampleRate = 44100.0;
    double readPosition = 0.0;
    double increment = 1.0;
    std::int64_t age = 0;
    float windowShapeStart = 0.0f, windowShapeEnd = 1.0f;
    bool shapeActive = false;
    double shapeFadeInSamples = 1.0, shapeFadeOutSamples = 1.0;
    std::int64_t delayLeft = 0;
    std::int32_t resumeFadeLeft = 0, resumeFadeLength = 1;
    std::int32_t stopFadeLeft = 0, stopFadeLength = 1;
    bool glideOn = false;
    float glideTarget = 0.0f, glideCoefficient = 0.0f;
    std::uint64_t serial = 0;
    double windowEnd = 0.0;
    double mirrorBase = 0.0;
    double playLength = 1.0;
    float envelope = 0.0f;
    float releaseCoefficient = 1.0f;
    float attackPower = 0.0f, releasePower = 0.0f;  // bend exponents of the envelope
    float cutCoefficient = 1.0f;
    HandToneStage tone;
    bool toneOn = false;
    float leftGain = 1.0f, rightGain = 1.0f;
    std::array<Biquad, 8> eqStages;
    std::int32_t eqStageCount = 0;
    bool active = false;
    bool released = false;
    bool cut = false;

    void start (const VoiceParams& p, std::uint64_t startSerial) noexcept;
    // Adds samples [first, first + count) into the buffer's first one or two channels.
    void render (juce::AudioBuffer<float>& buffer, int first, int count) noexcept;
    // How many of the next samples (up to count) this voice can render together with others
    // (see renderTogether), on its flat top or along a straight release, 0 for none.
    int togetherRun (int count) const noexcept;
    void cutNow() noexcept { released = true; cut = true; }
    // A linear fade-out over max(samples, 1), unless a shorter stop fade already runs; a
    // longer one is shortened from its current level.
    void fadeOver (int samples) noexcept;
    void glideTo (float target, float coefficient) noexcept;

private:
    // How many of the next samples (up to limit) can take the steady path, 0 for none.
    int steadyRun (int limit) const noexcept;
    // Likewise along a straight release, for renders together.
    int fallRun (int limit) const noexcept;
    int runWhile (int limit, bool (*holds) (const Voice&, std::int64_t)) const noexcept;
    void renderSteady (const float* srcL, const float* srcR, float* outL, float* outR, int index, int run) noexcept;
};

// The engine's 64 voices with the start rules (choke, retrigger, per-lane cap, voice choice).
class VoicePool
{
public:
    static constexpr int size = 64;
    static constexpr int laneCap = 18;

    void prepare (double sampleRate) noexcept;   // every voice inactive, serials from 0
    void silence() noexcept;                     // every voice inactive, serials kept
    // Applies choke and the lane cap, picks a voice and starts it; returns it.
    Voice& start (const VoiceParams& params) noexcept;

    void fadeLane (int lane, int samples) noexcept;
    void cutLane (int lane) noexcept;
    // After the lane put out a sample that is not finite: its voices' filters start afresh,
    // and a voice whose own state is not finite stops.
    void recoverLane (int lane) noexcept;
    int highestActiveLane() const noexcept;      // -1 when none
    // Smallest non-zero kit generation of an active voice, 0 when none.
    std::uint64_t oldestGeneration() const noexcept;
    // Silences at once the voices of generations below this one: their sounds may be freed.
    void stopGenerationsBelow (std::uint64_t generation) noexcept;

    std::array<Voice, size> voices;
    std::uint64_t nextSerial = 0;
    double sampleRate = 44100.0;
};

// Renders every voice of a lane over a stretch. When tapLayer is 0..2 and a tap buffer is
// given, that layer's voices go to the tap (cleared when first is 0) and the tap's stretch is
// then added into the lane buffer.
void renderLaneVoices (VoicePool& pool, juce::AudioBuffer<float>& laneBuffer, int lane, int first, int count,
                       int tapLayer = -1, juce::AudioBuffer<float>* layerTap = nullptr) noexcept;

// Shorter stretches cost more to set up together than they save.
constexpr int shortestTogether = 16;

// Renders one to four voices at once (in registers of two, which a lone voice does faster too), each over samples [first, first + run) of its own stereo
// buffer, its first given by firsts: every voice's togetherRun must reach run. Voices of one
// lane share a buffer and a first and are given in their lane's order; each output sample then
// takes their values in that order, as renders one at a time do.
void renderTogether (Voice* const* group, juce::AudioBuffer<float>* const* buffers, const int* firsts, int size,
                     int run) noexcept;

// x / 3, rounded exactly as the float division rounds it.
float thirdOf (float x) noexcept;

// The curve of envelopes and fades: 0.5 is linear, smaller rises faster, larger slower.
float bendCurve (float x, float bend) noexcept;
} // namespace dusker
