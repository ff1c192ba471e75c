#pragma once
// Reading a sound's kind by listening: measuring its hits, envelope and pitch, then reading
// a kind, a shape and a drum family from the measures with fixed thresholds. Pure functions.
#include "core/SoundKind.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace dusker::analysis
{
struct SoundMeasures
{
    double duration = 0.0;
    int hits = 0;
    double firstGapMs = 0.0;
    double medianGapMs = 0.0;
    float regularity = 0.0f;
    double tempo = 0.0;
    double firstHitSec = -1.0;
    double secondHitSec = -1.0;
    float band0 = 0.0f, band1 = 0.0f, band2 = 0.0f, band3 = 0.0f, band4 = 0.0f;
    float centroidHz = 0.0f;
    float flatness = 0.0f;
    float hitAttackMs = 0.0f;
    float hitDecayMs = 0.0f;
    int peaks = 1;
    float pitchHz = 0.0f;
    float pitchConf = 0.0f;
    float peakPos = 0.0f;
    float sustain = 0.0f;
    float decayMs = 0.0f;
};

namespace soundshape
{
constexpr std::uint8_t none = 0, oneShot = 1, doubleHit = 2, roll = 3, loop = 4, texture = 5, reverse = 6;
} // namespace soundshape

namespace drumfamily
{
constexpr std::uint8_t other = 0, kick = 1, snareOrDrum = 2, hatOrShaker = 3, blockOrBell = 4;
} // namespace drumfamily

struct SoundReading
{
    SoundKind kind = SoundKind::unknown;
    float conf = 0.0f;
    std::uint8_t shape = soundshape::none;
    std::uint8_t family = drumfamily::other;
    float familyConf = 0.0f;
};

// Judges at most the first 12 s; `duration` is always the full length.
SoundMeasures measureSound (const juce::AudioBuffer<float>& buffer, double sampleRate);
SoundReading kindFromMeasures (const SoundMeasures& measures);
std::uint8_t soundShape (const SoundMeasures& measures);

std::uint8_t kindFamily (SoundKind kind);
bool isOfFamily (SoundKind kind, std::uint8_t family);
juce::String kindFamilyText (int family);
} // namespace dusker::analysis
