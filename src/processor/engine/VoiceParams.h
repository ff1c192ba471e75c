#pragma once
// What one voice needs to start one layer of one hit: the sound and its window, envelope,
// lane fades and shape, EQ, the per-hit "hand" variation and the cut rules of its lane.
// Filled by the scheduler from the snapshot; copied by the voice at start.
#include "core/LaneEQ.h"
#include <cstdint>

namespace dusker
{
struct SampleData;

// The per-hit change of tone, pitch, level and timing that follows how hard a hit is
// played relative to the sound's natural strength, plus a small seeded randomness.
struct HandVariation
{
    bool on = false;
    float gainFactor = 1.0f;
    float pitchFactor = 1.0f;
    float transientRatio = 1.0f;       // pitch ratio at the start of the sound
    float transientCoefficient = 0.0f; // per-sample return of that ratio to 1
    float startSkip = 0.0f;            // seconds skipped at the start
    float skipFade = 0.0f;             // seconds of fade-in after a skip
    float tiltDb = 0.0f;               // high shelf at 2800 Hz
    float lowpassHz = 1000000.0f;
    float decayMs = 0.0f;              // time for the tail to fall by 20 dB
    float drive = 1.0f;
    float panOffset = 0.0f;
    float attackAdd = 0.0f;            // seconds added to the attack
};

struct VoiceParams
{
    const SampleData* sample = nullptr;  // not owned: its kit generation outlives the voice
    std::uint64_t kitGeneration = 0;
    float gain = 1.0f;
    float pitchRatio = 1.0f;
    float trimStart = 0.0f, trimEnd = 1.0f;
    bool reverse = false;
    float attack = 0.0f, release = 0.0f;  // fractions of the played length
    float attackCurve = 0.5f, releaseCurve = 0.5f;
    float panLeft = 1.0f, panRight = 1.0f;
    bool fadesOn = false;
    float fadeIn = 0.0f, fadeOut = 0.0f;  // fractions of the lane shape window
    float shapeStart = 0.0f, shapeEnd = 1.0f;
    std::int64_t startDelay = 0;          // output samples of silence first
    std::int64_t startAt = 0;             // output samples already elapsed (resumed sounds)
    std::int32_t resumeFade = 0;          // 0 = 1 ms
    LaneEQ eq;
    HandVariation hand;
    std::int64_t gate = -1;               // output samples until release, -1 = never
    std::int32_t lane = 0;
    std::int32_t choke = 0;               // 0 = no group
    float fadeSeconds = 0.0015f;
    bool retrig = false;
    std::int32_t layer = 0;               // 0..2 = A, B, C
    bool first = true;                    // first layer event of its hit
};
} // namespace dusker
