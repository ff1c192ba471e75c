#pragma once
// Per-layer records of a lane: what a layer's sound was matched to, and how it is played.
#include "core/SampleRef.h"
#include <array>

namespace dusker
{
// Kept so that the choice of a layer's sound can be repeated or explained.
struct LayerMatch
{
    juce::String kind;              // a sound kind id or other kind text
    std::array<float, 8> print {};  // fixed-length description of the sound
    bool hasPrint = false;
    bool own = false;               // the sound is the user's own
    SampleRef ref;
    juce::String name;
};

// For layer A the lane's own envelope and trim fields are authoritative (Lane::layerShape).
struct LayerShape
{
    float gainDb = 0.0f;       // -24..6
    float pitch = 0.0f;        // semitones -12..12
    float pan = 0.0f;          // -1..1
    float fine = 0.0f;         // cents -50..50
    float start = 0.0f;        // fraction of the sample 0..0.9999999
    float end = 1.0f;          // start + 0.0000001..1
    float attack = 0.0f;
    float release = 0.0f;
    float attackCurve = 0.5f;
    float releaseCurve = 0.5f;
    bool reverse = false;
};

namespace shapelimit
{
constexpr float minGainDb = -24.0f, maxGainDb = 6.0f;
constexpr float maxPitch = 12.0f;
constexpr float maxFine = 50.0f;
constexpr float maxStart = 0.9999999f;
constexpr float minLength = 0.0000001f;
} // namespace shapelimit

constexpr int layerCount = 3;
} // namespace dusker
