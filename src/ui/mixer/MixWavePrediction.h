#pragma once
// The mix picture of a stopped loop, predicted from its hits and its lanes' samples: each
// sample's peak envelope per column (kept in a cache), laid at every hit where the feel plays
// it, weighted by layer, velocity and level, released exponentially and spread by pan. The
// state hash says when something that shapes the picture changed.
#include "core/PatternModel.h"
#include "library/LoadedKit.h"
#include "ui/mixer/WavePicture.h"

namespace dusker
{
struct MixWaveInputs
{
    const PatternModel* pattern = nullptr;
    const LoadedKit* kit = nullptr; // the published sample set, or none
    float bpm = 120.0f, swing = 0.0f, humanize = 0.0f;
    std::uint64_t humanizeSeed = 0;
};

std::uint64_t mixStateHash (const MixWaveInputs& in);
// Rebuilds the picture's values; the picture is already sized for the loop's lanes.
void predictMixWaves (WavePicture& picture, const MixWaveInputs& in, EnvelopeCache& cache);
} // namespace dusker
