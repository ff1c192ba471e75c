/*
 * Replaces each hit's velocity with one derived from its measured loudness. Both renders are
 * folded to the loop and measured at the same hit marks, and the difference per hit gives the new
 * value.
 */
#include "mix/automix/VelocityResponse.h"
#include "mix/automix/HitLoudness.h"
#include "mix/automix/Loudness.h"
#include <cmath>

namespace dusker::automix
{
namespace
{
std::vector<double> loopPower (const juce::AudioBuffer<float>& lane, double sampleRate, int loopLength)
{
    auto folded = lane;
    foldToLoop (folded, loopLength);
    return kWeightedPower (folded, sampleRate, -1);
}
} // namespace

void calibrateVelocities (std::vector<HitMark>& hits, const juce::AudioBuffer<float>& played,
                          const juce::AudioBuffer<float>& atReference, double sampleRate, int loopLength,
                          double referenceVelocity)
{
    if (hits.empty() || played.getNumSamples() != atReference.getNumSamples() || played.getNumChannels() < 2
        || atReference.getNumChannels() < 2)
        return;
    const auto asPlayed = hitLoudness (loopPower (played, sampleRate, loopLength), sampleRate, hits, referenceVelocity);
    const auto atRef = hitLoudness (loopPower (atReference, sampleRate, loopLength), sampleRate, hits, referenceVelocity);
    if (asPlayed.perHit.size() != hits.size() || atRef.perHit.size() != hits.size())
        return;
    for (size_t k = 0; k < hits.size(); ++k)
    {
        const double a = asPlayed.perHit[k], b = atRef.perHit[k];
        // A hit that is nearly silent in either render keeps its written velocity.
        if (a < -120.0 || b < -120.0)
            continue;
        // Level follows the square of velocity, so 40 dB stand for a factor of ten. With a
        // reference of 0.8, a hit 6 dB below its reference render gets 0.8 x 10^(-0.15), about
        // 0.57.
        hits[k].velocity = (float) std::clamp (referenceVelocity * std::pow (10.0, (a - b) / 40.0), 0.05, 1.0);
    }
}
} // namespace dusker::automix
