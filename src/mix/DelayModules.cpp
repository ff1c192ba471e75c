// The lane strip's delay-based modules (boom, chorus, pitch, effect) and their level gate.
#include "mix/LaneFx.h"
#include "mix/FastMath.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr float pi = 3.14159265f;

float clamp01 (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }

// The value delaySamples behind the write position, linearly interpolated.
float readBehind (const float* line, int length, int write, double delaySamples) noexcept
{
    double position = (double) write - std::clamp (delaySamples, 1.0, (double) length - 2.0);
    if (position < 0.0)
        position += length;
    const int i0 = (int) position;
    const auto f = (float) (position - i0);
    const float a = line[i0];
    const float b = line[i0 + 1 < length ? i0 + 1 : 0];
    return a + (b - a) * f;
}

void wrap (double& phase) noexcept
{
    if (phase >= twoPi)
        phase -= twoPi;
}
} // namespace

bool LaneFx::updateModuleLevels (const SoundModules& m) noexcept
{
    boomLevel.setTargetValue (m.boomOn ? clamp01 (m.boomMix * m.boomAmount) : 0.0f);
    effectLevel.setTargetValue (m.effectsOn ? clamp01 (m.effectMix) : 0.0f);
    chorusLevel.setTargetValue (m.chorusOn ? m.chorusMix : 0.0f);
    pitchLevel.setTargetValue (m.pitchOn ? m.pitchMix : 0.0f);
    pitchRatio.setTargetValue (std::pow (2.0f, (48.0f * m.pitchShift - 24.0f + 2.0f * m.pitchFine - 1.0f) / 12.0f));
    chorusRate.setTargetValue (0.05f * std::pow (160.0f, m.chorusRate));

    for (const auto* s : { &boomLevel, &effectLevel, &chorusLevel, &pitchLevel })
        if (s->getCurrentValue() != 0.0f || s->getTargetValue() != 0.0f)
        {
            hasSounded = true;
            return false;
        }

    boomState1[0] = boomState1[1] = boomState2[0] = boomState2[1] = 0.0f;
    crushHold[0] = crushHold[1] = 0.0f;
    if (hasSounded)
    {
        clearDelayStates();
        hasSounded = false;
    }
    return true;
}

void LaneFx::boom (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const double f = 30.0 * std::pow (6.0, (double) clamp01 (m.boomTune));
    const auto g = (float) std::tan (juce::MathConstants<double>::pi * f / rate);
    const float k = 1.8f - 1.5f * clamp01 (m.boomDecay);
    const float a1 = 1.0f / (1.0f + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const float focus = clamp01 (m.boomFocus);
    const float drive = 1.0f + 6.0f * clamp01 (m.boomDrive);
    float* const io[2] = { channels > 0 ? buffer.getWritePointer (0) : nullptr,
                           channels > 1 ? buffer.getWritePointer (1) : nullptr };
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const float level = boomLevel.getNextValue() * 0.8f;
        for (int ch = 0; ch < channels; ++ch)
        {
            float* x = io[ch];
            const float v3 = x[i] - boomState2[ch];
            const float band = a1 * boomState1[ch] + a2 * v3;
            const float low = boomState2[ch] + a2 * boomState1[ch] + a3 * v3;
            boomState1[ch] = 2.0f * band - boomState1[ch];
            boomState2[ch] = 2.0f * low - boomState2[ch];
            x[i] += fastmath::tanh (((1.0f - focus) * low + focus * band) * drive) * level;
        }
    }
}

void LaneFx::chorus (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int length = chorusLine.getNumSamples();
    float* const io[2] = { channels > 0 ? buffer.getWritePointer (0) : nullptr,
                           channels > 1 ? buffer.getWritePointer (1) : nullptr };
    float* const lines[2] = { channels > 0 ? chorusLine.getWritePointer (0) : nullptr,
                              channels > 1 ? chorusLine.getWritePointer (1) : nullptr };
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const float level = chorusLevel.getNextValue();
        const float hz = chorusRate.getNextValue();
        for (int ch = 0; ch < channels; ++ch)
        {
            float* x = io[ch];
            float* line = lines[ch];
            const double delay = rate * (0.005 + 0.03 * m.chorusDelay
                                         + 0.007 * m.chorusDepth * (1.0 + fastmath::sin (chorusPhase + ch * m.chorusWidth * pi)));
            const float delayed = readBehind (line, length, chorusWrite, delay);
            const float input = x[i];
            line[chorusWrite] = level > 0.0f ? fastmath::tanh (input + 0.8f * m.chorusFeedback * chorusPrevious[ch]) : 0.0f;
            chorusPrevious[ch] = delayed;
            x[i] = input + (delayed - input) * level;
        }
        chorusWrite = chorusWrite + 1 == length ? 0 : chorusWrite + 1;
        chorusPhase += twoPi * hz / rate;
        wrap (chorusPhase);
    }
}

void LaneFx::pitch (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int length = pitchLine.getNumSamples();
    float* const io[2] = { channels > 0 ? buffer.getWritePointer (0) : nullptr,
                           channels > 1 ? buffer.getWritePointer (1) : nullptr };
    float* const lines[2] = { channels > 0 ? pitchLine.getWritePointer (0) : nullptr,
                              channels > 1 ? pitchLine.getWritePointer (1) : nullptr };
    const double grain = (0.025 + 0.12 * m.pitchGrain) * rate;
    const double base = 0.35 * rate * m.pitchDelay + 2.0;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const float level = pitchLevel.getNextValue();
        const float ratio = pitchRatio.getNextValue();
        // The phase stays in 0..1, so this is the exact remainder.
        const double half = grainPhase + 0.5;
        const double second = half >= 1.0 ? half - 1.0 : half;
        const auto w = (float) (0.5 - 0.5 * fastmath::cos (twoPi * grainPhase));
        for (int ch = 0; ch < channels; ++ch)
        {
            float* x = io[ch];
            float* line = lines[ch];
            const float tap1 = readBehind (line, length, pitchWrite, grainPhase * grain + base);
            const float tap2 = readBehind (line, length, pitchWrite, second * grain + base);
            const float y = w * tap1 + (1.0f - w) * tap2;
            const float input = x[i];
            line[pitchWrite] = level > 0.0f ? fastmath::tanh (input + 0.78f * m.pitchFeedback * pitchPrevious[ch]) : 0.0f;
            pitchPrevious[ch] = y;
            x[i] = input + (y - input) * level;
        }
        pitchWrite = pitchWrite + 1 == length ? 0 : pitchWrite + 1;
        grainPhase += (1.0 - ratio) / grain;
        grainPhase -= std::floor (grainPhase);
    }
}

void LaneFx::effect (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int length = effectLine.getNumSamples();
    float* const io[2] = { channels > 0 ? buffer.getWritePointer (0) : nullptr,
                           channels > 1 ? buffer.getWritePointer (1) : nullptr };
    float* const lines[2] = { channels > 0 ? effectLine.getWritePointer (0) : nullptr,
                              channels > 1 ? effectLine.getWritePointer (1) : nullptr };
    const float e = clamp01 (m.effectAmount);
    const int mode = std::clamp ((int) m.effectMode, 0, 2);
    const double ringStep = twoPi * 20.0 * std::pow (80.0, (double) e) / rate;
    const double depthStep = twoPi * 0.05 * std::pow (400.0, (double) m.effectRate) / rate;
    const int crushEvery = std::max ((int) (rate / (std::pow (0.015, (double) e) * 18000.0)), 1);
    const float crushSteps = std::pow (2.0f, 12.0f - 9.0f * e);
    const auto toneCoef = (float) (1.0 - std::exp (-twoPi * std::min (450.0 * std::pow (42.0, (double) m.effectTone), 0.45 * rate) / rate));
    const bool toneFilter = m.effectTone < 0.999f;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const float level = effectLevel.getNextValue();
        const bool crushTick = crushCounter <= 0;
        if (crushTick)
            crushCounter = crushEvery;
        --crushCounter;
        const auto depth = (float) (1.0 - m.effectDepth * (0.5 + 0.5 * fastmath::sin (depthPhase)));
        for (int ch = 0; ch < channels; ++ch)
        {
            float* x = io[ch];
            float* line = lines[ch];
            const float input = x[i];
            const float delayed = readBehind (line, length, effectWrite, 0.027 * rate);
            const float n = input + 0.75f * m.effectFeedback * delayed;
            float v;
            if (mode == 0)
                v = n * (float) fastmath::sin (ringPhase);
            else if (mode == 1)
                v = std::asin (std::sin (n * (1.0f + 15.0f * e))) * 2.0f / pi;
            else
            {
                if (crushTick)
                    crushHold[ch] = std::round (n * crushSteps) / crushSteps;
                v = crushHold[ch];
            }
            v *= depth;
            effectTone[ch] += (v - effectTone[ch]) * toneCoef;
            if (toneFilter)
                v = effectTone[ch];
            line[effectWrite] = level > 0.0f ? fastmath::tanh (v) : 0.0f;
            x[i] = input + (v - input) * level;
        }
        ringPhase += ringStep;
        wrap (ringPhase);
        effectWrite = effectWrite + 1 == length ? 0 : effectWrite + 1;
        depthPhase += depthStep;
        wrap (depthPhase);
    }
}
} // namespace dusker
