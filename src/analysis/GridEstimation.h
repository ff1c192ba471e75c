#pragma once
// Finds the 16th-note grid of a break from its hits: step length (tempo), origin of bar 0, bar
// count, a rival tempo at double or half speed, and how well the hits sit on the grid.
#include "analysis/AnalysisResult.h"
#include "analysis/HitDetector.h"

#include <vector>

namespace dusker::analysis
{
struct GridFit
{
    bool found = false;
    double tempoClarity = 0.0;
    double secondsPerStep = 0.0;
    double gridOffset = 0.0;
    int bars = 0;
    double bpm = 0.0;
    double alternateBpm = 0.0;
    double fit = 0.0;
    bool ambiguous = false;
    bool downbeatMoved = false; // step 0 is not on the loop's first strong hit
};

struct TempoCandidate
{
    double period = 0.0;
    double score = 0.0;
    double combScore = 0.0;
    double phase = 0.0;
    double bpm = 0.0;
    int rotation = 0;
};

constexpr double shortestStep = 15.0 / 190.0 - 1e-6;
constexpr double longestStep = 15.0 / 55.0 + 1e-6;

// 1 at 105 BPM, falling off with the distance in octaves.
double tempoPrior (double bpm);

GridFit estimateGrid (const DetectedHits& hits, double loopSeconds, double totalSeconds,
                      const AnalyzeOptions& options);

std::vector<double> periodCandidates (const std::vector<DetectedHit>& all, double& tempoClarity);
void addTempoCandidate (std::vector<TempoCandidate>& list, double period);
void scorePeriod (const std::vector<DetectedHit>& all, double period, double& phase, double& score);
void stepHistogram (double phase, double period, const std::vector<DetectedHit>& band, double bins[16]);
int downbeatRotation (const double low[16], const double mid[16], double& score);
// How much rotation r of the bar histograms looks like a bar's start (kicks on 0 and 8, snares on 4 and 12).
double rotationScore (const double low[16], const double mid[16], int r);

// The bars of a file cut as a loop at this step length: its length lies near a whole number of
// bars, and the hits keep to the grid of that exact length as well as to their own. 0 otherwise.
int cutLoopBars (const std::vector<DetectedHit>& all, double period, double totalSeconds);
} // namespace dusker::analysis
