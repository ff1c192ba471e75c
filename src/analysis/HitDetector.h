#pragma once
// The three-band hit detector: finds drum hits in mono 44.1 kHz audio without a trained
// model and measures each one. Pure functions; safe to call from any thread.
#include <utility>
#include <vector>

namespace dusker::analysis
{
enum HitBand : int
{
    low = 0,
    mid = 1,
    high = 2
};

// Short-time spectra of the input, 1024 points at a hop of 256 samples.
struct SpectralFrames
{
    int frameCount = 0;
    std::vector<float> flux;     // five per frame, frame-major
    std::vector<float> energy;   // five per frame, frame-major
    std::vector<float> centroid; // one per frame, Hz
    std::vector<float> flatness; // one per frame
};

struct DetectedHit
{
    double time = 0.0;
    float velocity = 0.0f;
    int band = HitBand::low;
    float bandShare[5] = {};
    float riseEnergy = 0.0f;
    float riseDb = 0.0f;
    float attackMs = 0.0f;
    float centroidHz = 0.0f;
    float flatness = 0.0f;
    float decayMs = 0.0f;
    bool ringsOn = false;
    float tailDb = 0.0f;
    bool hasTail = false;
    int bursts = 1;

    // Fills the features from the spectra and envelopes; nextTime is used only when above 0.
    void measure (const SpectralFrames& frames, const std::vector<float>& bandEnv,
                  const std::vector<float>& highEnv, double nextTime);
};

struct DetectedHits
{
    std::vector<DetectedHit> low, mid, high;
    std::vector<DetectedHit> all; // the three lists joined and sorted by time
};

// True when the hit carries the detector's measures; the onset model's hits that no detector
// hit matched carry none.
bool isMeasured (const DetectedHit& h);

// Null samples, fewer than 1024 of them, or any non-finite sample give four empty lists.
DetectedHits detectHits (const float* samples, int count);

SpectralFrames spectralFrames (const float* samples, int count);
std::vector<float> bandEnvelope (const float* samples, int count, int band);
std::vector<float> bandOnsetCurve (const SpectralFrames& frames, int band);
float percentile (const std::vector<float>& values, double q);
std::vector<std::pair<int, float>> pickFluxPeaks (const std::vector<float>& curve, int band);
double refineOnsetTime (const std::vector<float>& curve, int frame, const std::vector<float>& bandEnv);
} // namespace dusker::analysis
