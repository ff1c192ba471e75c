#pragma once
// The pad reverb's reverberator: eight parallel comb filters and four series all-passes per
// channel with smoothed damping, feedback and gains, giving juce::Reverb's output bit for bit
// (the same arithmetic in the same order) while wrapping its delay indices without division;
// where the processor has AVX2 and FMA the stereo combs' states step fused (CombWide.h).
#include "core/platform/ZeroedPages.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>

namespace dusker
{
class CombReverb
{
public:
    using Parameters = juce::Reverb::Parameters;

    CombReverb();

    void setParameters (const Parameters& newParameters) noexcept;
    // Sizes the delays for the rate (allocates), clears them and jumps the smoothed values to
    // their targets.
    void setSampleRate (double sampleRate);
    // Clears the delays.
    void reset() noexcept;
    // Runs numSamples of zeros where that moves nothing but the smoothed values and settles
    // them (lines of +0 only, every ramp ending within the run): they jump to their targets,
    // as stepping them would leave them, and true. False, and nothing done, otherwise.
    bool passSilence (int numSamples) noexcept;
    void processStereo (float* left, float* right, int numSamples) noexcept;
    void processMono (float* samples, int numSamples) noexcept;

private:
    static constexpr int combs = 8, allPasses = 4;

    struct Delay
    {
        int offset = 0, size = 1, index = 0;
        float last = 0.0f;
    };

    // A stretch's input and ramps, one value a sample.
    struct Ramps
    {
        const float *input, *damp, *keep, *feedback;
    };

    // The combs of one side over samples from .. run of a stretch, their outputs summed into out.
    void runCombs (int side, const Ramps& ramps, float* out, int from, int run) noexcept;
    float runComb (Delay& d, float input, float damp, float keep, float feedbackLevel) noexcept;
    float runAllPass (Delay& d, float input) noexcept;
    void runAllPass (Delay& d, float* x, int count) noexcept;

    float gain = 0.015f;
    // Every delay's line, on fresh zeroed pages: lines never written are neither cleared nor
    // held in memory.
    platform::ZeroedPages storagePages;
    float* storage = nullptr;
    std::size_t storageSize = 0;
    bool written = false;  // whether the lines may hold anything but +0
    int shortestComb = 1;
    std::array<std::array<Delay, combs>, 2> combLines {};
    std::array<std::array<Delay, allPasses>, 2> allPassLines {};
    juce::SmoothedValue<float> damping, feedback, dryGain, wetGain1, wetGain2;
};
} // namespace dusker
