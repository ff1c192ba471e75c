#pragma once
// Per-hit sound parameters: trim windows and envelopes as fractions of the sound, the lane
// shape that cuts and reverses the three layers as one, lane fades, layer weights and the
// "hand". Pure computation on the snapshot and the sound's analysis.
#include "processor/EngineSnapshot.h"
#include "processor/engine/Voice.h"
#include "processor/engine/VoiceEvent.h"
#include <utility>

namespace dusker
{
struct OneShotAnalysis;

struct HandSettingsIn
{
    bool on = false;
    float amount = 0.55f, random = 0.35f, bias = 0.5f;
    std::uint8_t range = 0;
};

struct LayerAlignment
{
    bool active = false;
    double delay = 0.0;          // seconds
    float trimStart = 0.0f, trimEnd = 1.0f;
};

struct LaneShape
{
    bool active = false;
    std::array<LayerAlignment, 3> layers;
};

using LayerSamples = std::array<const SampleData*, 3>;

namespace hitsound
{
std::pair<float, float> clampTrimWindow (float start, float end, int sampleLength) noexcept;
std::pair<float, float> envelopeFractions (float attack, float release, double durationSeconds) noexcept;
void layerToParams (VoiceParams& params, const EngineLayer& layer, const SampleData& sample) noexcept;
void laneFades (VoiceParams& params, const EngineLane& lane, const SampleData& sample) noexcept;
LaneShape laneShape (const EngineLane& lane, const LayerSamples& samples, bool offsetsCount) noexcept;
std::array<float, 3> layerWeights (const EngineLane& lane, const LayerSamples& samples) noexcept;
// How hard a typical hit on this sound is (0.05..0.98); the hand leaves a hit of exactly
// this velocity alone but for its random part.
float naturalStrength (float bias, const OneShotAnalysis& analysis, int role) noexcept;
HandVariation handVariation (const HandSettingsIn& settings, const OneShotAnalysis& analysis, int role,
                             float velocity, double sampleRate, std::uint64_t seed, int lane, int coordA,
                             int coordB) noexcept;
// Stores seed and coordinates in the event and fills its params' hand.
void hitVariation (VoiceEvent& event, const EngineLane& lane, const SampleData& sample, int laneIndex,
                   float velocity, double sampleRate, std::uint64_t seed, int coordA, int coordB) noexcept;
void toneStageFrom (HandToneStage& tone, const HandVariation& hand, double sampleRate) noexcept;
int eqStagesFrom (const LaneEQ& eq, double sampleRate, std::array<Biquad, 8>& stages) noexcept;
} // namespace hitsound

// The gain in dB that the sections of eqStagesFrom give a sine of `hz`: the curve a view of the
// EQ draws is the one the voices play.
double laneEqGainDb (const LaneEQ& eq, double sampleRate, double hz) noexcept;
} // namespace dusker
