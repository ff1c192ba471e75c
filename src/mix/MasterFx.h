#pragma once
// The effects unit of the mixer: the master bus's age, glue, tape, reverb and limiter, and,
// inside every lane strip, the sections and stages the lane's rack borrows.
#include "core/SoundModules.h"
#include "mix/AgeUnit.h"
#include "mix/GlueUnit.h"
#include "mix/LimitUnit.h"
#include "mix/NoiseSource.h"
#include "mix/PunchStage.h"
#include "mix/TapeUnit.h"
#include "mix/ToneStage.h"
#include "core/MasterSettings.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <memory>

namespace dusker
{
namespace mastereffect
{
constexpr int age = 0, glue = 1, tape = 2, reverb = 3, limiter = 4;
} // namespace mastereffect

// The limiter's drive gain (0 .. +18 dB) and linear ceiling (0.98 x -12 dB .. 0.98) from
// its knobs.
float limiterDriveGain (float limitDrive) noexcept;
float limiterCeiling (float limitCeiling) noexcept;

class MasterFx
{
public:
    static constexpr std::uint32_t masterSeed = 1972080409u;

    // Seeds every noise of the unit from s (0 becomes the replacement seed).
    void setSeed (std::uint32_t s) noexcept;
    void prepare (double sampleRate, int blockSize, int channels);
    void prepareUnits (double sampleRate, int blockSize, int channels);
    void reset();

    // The fixed master chain used while no engine snapshot exists.
    void process (juce::AudioBuffer<float>& buffer, const MasterSettings& settings);
    // Runs one master effect in place, with the knobs of modules (the defaults when null).
    void processEffect (juce::AudioBuffer<float>& buffer, const MasterSettings& settings, int type,
                        const SoundModules* modules = nullptr);

    // Copies the block into the scratch buffer as the dry signal and runs one section (age,
    // glue, tape or limiter by master effect type) at the given mix. The block must fit.
    void runSection (juce::AudioBuffer<float>& buffer, int type, float mix, const SoundModules& modules);
    bool fits (const juce::AudioBuffer<float>& buffer) const noexcept;

    AgeUnit age;
    GlueUnit glue;
    TapeUnit tape;
    LimitUnit limit;
    ToneStage tone;
    PunchStage punch;
    // Made by prepare, which only the master's unit calls: a juce::Reverb sizes its lines as it
    // is made, and the lanes' units never run theirs.
    std::unique_ptr<juce::Reverb> reverb;
    bool reverbEnabled = true;
    NoiseRamp noiseRamp;

private:
    void copyDry (const juce::AudioBuffer<float>& buffer);
    void recoverFromNonFinite (juce::AudioBuffer<float>& buffer) noexcept;
    void runReverb (juce::AudioBuffer<float>& buffer, float mix);

    juce::AudioBuffer<float> scratch;
    int preparedBlock = 0;
};
} // namespace dusker
