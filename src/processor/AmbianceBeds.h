#pragma once
// Fitting an ambiance lane's recording to the loop as a seamless bed: RMS envelopes, the
// choice of how many loops one trigger spans and where each layer's loop window lies, with
// caches (by weak reference, so retired sounds still go) that keep repeat commits cheap.
#include "core/BedPlan.h"
#include "core/SampleData.h"

#include <memory>
#include <utility>
#include <vector>

namespace dusker
{
using Envelope = std::shared_ptr<const std::vector<float>>;

struct BedSource
{
    Envelope envelope;   // null when the layer takes no part
    double hop = 0.05;   // seconds per envelope value
    double length = 0.0; // seconds
    double pitchRatio = 1.0;
    bool enabled = false;
};

std::vector<float> rmsEnvelope (const SampleData& sound, double sampleRate, double hopSeconds);
std::vector<std::pair<int, int>> bedCandidates (int steps);
// {start, end, score}; a score of -1 means no window was found.
BedWindow findLoopWindow (const std::vector<float>& env, int windowFrames, int fadeFrames, double hop, double length);
BedPlan planAmbianceBed (const BedSource* sources, int count, double tempo, int steps);

// The processor's bed state: caches, and the tempo the beds were last fitted for (which the
// tempo watch compares with).
class AmbianceBeds
{
public:
    Envelope sampleEnvelope (const std::shared_ptr<SampleData>& sound);
    BedPlan cachedBedPlan (const std::array<BedSource, 3>& sources, double tempo, int steps);

    double bedTempo = 0.0, pendingBedTempo = 0.0;
    int bedStableTicks = 0;
    int bedRevision = 0;

private:
    struct EnvelopeEntry
    {
        std::weak_ptr<SampleData> sound;
        Envelope envelope;
    };
    struct BedPlanEntry
    {
        std::array<std::weak_ptr<const std::vector<float>>, 3> envelopes;
        std::array<double, 3> pitchRatios {};
        double tempo = 0.0;
        int steps = 0;
        BedPlan plan;
    };
    std::vector<EnvelopeEntry> envelopeCache; // at most 24
    std::vector<BedPlanEntry> bedPlanCache;   // at most 32
};
} // namespace dusker
