#include "processor/engine/CombReverb.h"
#include <algorithm>

namespace dusker
{
namespace
{
// Delay lengths at 44.1 kHz; the right channel's are longer by the spread.
constexpr short combTunings[] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr short allPassTunings[] = { 556, 441, 341, 225 };
constexpr int stereoSpread = 23;

bool frozen (float freezeMode) noexcept
{
    return freezeMode >= 0.5f;
}
} // namespace

CombReverb::CombReverb()
{
    setParameters (Parameters {});
    setSampleRate (44100.0);
}

void CombReverb::setParameters (const Parameters& p) noexcept
{
    const float wet = p.wetLevel * 3.0f;
    dryGain.setTargetValue (p.dryLevel * 2.0f);
    wetGain1.setTargetValue (0.5f * wet * (1.0f + p.width));
    wetGain2.setTargetValue (0.5f * wet * (1.0f - p.width));
    gain = frozen (p.freezeMode) ? 0.0f : 0.015f;
    if (frozen (p.freezeMode))
    {
        damping.setTargetValue (0.0f);
        feedback.setTargetValue (1.0f);
    }
    else
    {
        damping.setTargetValue (p.damping * 0.4f);
        feedback.setTargetValue (p.roomSize * 0.28f + 0.7f);
    }
}

void CombReverb::setSampleRate (double sampleRate)
{
    const int rate = (int) sampleRate;
    int total = 0;
    const auto place = [&] (Delay& d, int tuning)
    {
        d = Delay {};
        d.size = std::max (1, (rate * tuning) / 44100);
        d.offset = total;
        total += d.size;
    };
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < combs; ++i)
            place (combLines[(size_t) c][(size_t) i], combTunings[i] + c * stereoSpread);
        for (int i = 0; i < allPasses; ++i)
            place (allPassLines[(size_t) c][(size_t) i], allPassTunings[i] + c * stereoSpread);
    }
    storage.assign ((size_t) total, 0.0f);

    constexpr double smoothTime = 0.01;
    damping.reset (sampleRate, smoothTime);
    feedback.reset (sampleRate, smoothTime);
    dryGain.reset (sampleRate, smoothTime);
    wetGain1.reset (sampleRate, smoothTime);
    wetGain2.reset (sampleRate, smoothTime);
}

void CombReverb::reset() noexcept
{
    std::fill (storage.begin(), storage.end(), 0.0f);
    for (auto& channel : combLines)
        for (auto& d : channel)
            d.last = 0.0f;
}

// A read position that is always written again after its read makes the buffer a delay of
// its size whatever the index it starts from.
float CombReverb::runComb (Delay& d, float input, float damp, float keep, float feedbackLevel) noexcept
{
    float* buffer = storage.data() + d.offset;
    const float output = buffer[d.index];
    d.last = (output * keep) + (d.last * damp);
    JUCE_UNDENORMALISE (d.last);
    float temp = input + (d.last * feedbackLevel);
    JUCE_UNDENORMALISE (temp);
    buffer[d.index] = temp;
    if (++d.index == d.size)
        d.index = 0;
    return output;
}

float CombReverb::runAllPass (Delay& d, float input) noexcept
{
    float* buffer = storage.data() + d.offset;
    const float buffered = buffer[d.index];
    float temp = input + (buffered * 0.5f);
    JUCE_UNDENORMALISE (temp);
    buffer[d.index] = temp;
    if (++d.index == d.size)
        d.index = 0;
    return buffered - input;
}

void CombReverb::processStereo (float* left, float* right, int numSamples) noexcept
{
    auto& combL = combLines[0];
    auto& combR = combLines[1];
    auto& passL = allPassLines[0];
    auto& passR = allPassLines[1];
    for (int i = 0; i < numSamples; ++i)
    {
        const float input = (left[i] + right[i]) * gain;
        float outL = 0, outR = 0;
        const float damp = damping.getNextValue();
        const float keep = 1.0f - damp;
        const float feedbackLevel = feedback.getNextValue();
        for (int j = 0; j < combs; ++j)
        {
            outL += runComb (combL[(size_t) j], input, damp, keep, feedbackLevel);
            outR += runComb (combR[(size_t) j], input, damp, keep, feedbackLevel);
        }
        for (int j = 0; j < allPasses; ++j)
        {
            outL = runAllPass (passL[(size_t) j], outL);
            outR = runAllPass (passR[(size_t) j], outR);
        }
        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        const float wet2 = wetGain2.getNextValue();
        left[i] = outL * wet1 + outR * wet2 + left[i] * dry;
        right[i] = outR * wet1 + outL * wet2 + right[i] * dry;
    }
}

void CombReverb::processMono (float* samples, int numSamples) noexcept
{
    auto& combL = combLines[0];
    auto& passL = allPassLines[0];
    for (int i = 0; i < numSamples; ++i)
    {
        const float input = samples[i] * gain;
        float output = 0;
        const float damp = damping.getNextValue();
        const float keep = 1.0f - damp;
        const float feedbackLevel = feedback.getNextValue();
        for (int j = 0; j < combs; ++j)
            output += runComb (combL[(size_t) j], input, damp, keep, feedbackLevel);
        for (int j = 0; j < allPasses; ++j)
            output = runAllPass (passL[(size_t) j], output);
        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        samples[i] = output * wet1 + samples[i] * dry;
    }
}
} // namespace dusker
