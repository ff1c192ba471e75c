#include "processor/engine/CombReverb.h"
#include <algorithm>

// With SSE2 the combs of a channel run four to a vector; elsewhere, and for mono, one at a
// time. Both give the same bits: the same operations on each comb.
#include "core/Sse2.h"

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
    auto& passL = allPassLines[0];
    auto& passR = allPassLines[1];
    const auto allPassesAndGains = [&] (float outL, float outR, int i)
    {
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
    };
#if DUSKER_SSE2
    const __m128 tiny = _mm_set1_ps (0.1f);
    for (int i = 0; i < numSamples;)
    {
        // A run in which no comb wraps, its state in four vectors: combs 0-3 and 4-7 of each side.
        int run = numSamples - i;
        float* read[2][combs];
        alignas (16) float lasts[2][combs];
        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < combs; ++j)
            {
                auto& d = combLines[(size_t) c][(size_t) j];
                run = std::min (run, d.size - d.index);
                read[c][j] = storage.data() + d.offset + d.index;
                lasts[c][j] = d.last;
            }
        __m128 last[2][2] = { { _mm_load_ps (lasts[0]), _mm_load_ps (lasts[0] + 4) },
                              { _mm_load_ps (lasts[1]), _mm_load_ps (lasts[1] + 4) } };
        for (int k = 0; k < run; ++k, ++i)
        {
            const float input = (left[i] + right[i]) * gain;
            const float damp = damping.getNextValue();
            const float feedbackLevel = feedback.getNextValue();
            const __m128 in = _mm_set1_ps (input), dampV = _mm_set1_ps (damp), keepV = _mm_set1_ps (1.0f - damp),
                         feedbackV = _mm_set1_ps (feedbackLevel);
            float out[2] {};
            for (int c = 0; c < 2; ++c)
                for (int h = 0; h < 2; ++h)
                {
                    float* const* r = read[c] + 4 * h;
                    const float o0 = r[0][k], o1 = r[1][k], o2 = r[2][k], o3 = r[3][k];
                    const __m128 output = _mm_set_ps (o3, o2, o1, o0);
                    __m128 l = _mm_add_ps (_mm_mul_ps (output, keepV), _mm_mul_ps (last[c][h], dampV));
                    l = _mm_sub_ps (_mm_add_ps (l, tiny), tiny);
                    last[c][h] = l;
                    __m128 temp = _mm_add_ps (in, _mm_mul_ps (l, feedbackV));
                    temp = _mm_sub_ps (_mm_add_ps (temp, tiny), tiny);
                    alignas (16) float t[4];
                    _mm_store_ps (t, temp);
                    r[0][k] = t[0];
                    r[1][k] = t[1];
                    r[2][k] = t[2];
                    r[3][k] = t[3];
                    out[c] += o0;
                    out[c] += o1;
                    out[c] += o2;
                    out[c] += o3;
                }
            allPassesAndGains (out[0], out[1], i);
        }
        for (int c = 0; c < 2; ++c)
        {
            _mm_store_ps (lasts[c], last[c][0]);
            _mm_store_ps (lasts[c] + 4, last[c][1]);
            for (int j = 0; j < combs; ++j)
            {
                auto& d = combLines[(size_t) c][(size_t) j];
                d.last = lasts[c][j];
                d.index += run;
                if (d.index == d.size)
                    d.index = 0;
            }
        }
    }
#else
    auto& combL = combLines[0];
    auto& combR = combLines[1];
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
        allPassesAndGains (outL, outR, i);
    }
#endif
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
