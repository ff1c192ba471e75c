#pragma once
// The picture of a mix: per lane 240 columns around the loop, each a left and a right value,
// lane after lane. The live picture fills the columns under the play position with the
// lanes' meter levels, spread by their pans; a stopped loop's picture is predicted
// (MixWavePrediction.h).
#include <cstdint>
#include <map>
#include <vector>

namespace dusker
{
struct SampleData;

// Each sample's peak envelope at one column length, for the sample set it was made from.
struct EnvelopeCache
{
    std::map<const SampleData*, std::vector<float>> envelopes;
    std::uint64_t sampleSet = 0;
    double columnSeconds = 0.0;
};

struct WavePicture
{
    static constexpr int columns = 240;
    int laneCount = 0;
    std::vector<float> values; // (lane x 240 + column) x 2: left, then right
    float gainDb = -200.0f;
    float level = 0.0f;

    bool usable() const noexcept { return laneCount > 0 && (int) values.size() == laneCount * columns * 2; }
};

// a blended towards b by x; an unusable side gives way to the other, a missing lane is zeros.
WavePicture lerpPicture (const WavePicture& a, const WavePicture& b, float x);

// The live picture's state between ticks.
struct LiveWaves
{
    WavePicture picture;
    int lastColumn = -1;
    std::uint64_t stateHash = 0; // of what shaped the picture at the last update
    EnvelopeCache envelopes;

    // Sizes the picture for n lanes (at most 12), clearing it when the count changed.
    void fit (int lanes);
    // One playing tick at a position 0..1 of the loop: the advanced columns take the levels.
    void write (double position, const float* levels, const float* pans, int lanes);
    void stopped() noexcept { lastColumn = -1; }
};
} // namespace dusker
