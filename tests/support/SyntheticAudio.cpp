/*
 * Mixes test sounds into a buffer the caller has already sized, usually from silence(). Sounds add
 * to what is there, are cut at the buffer's end, and need a start time of zero or later.
 */
#include "SyntheticAudio.h"

#include <cmath>
#include <random>

namespace dusker::test
{
void addDecayingSine (std::vector<float>& out, double rate, double at, double hz, double tau, float gain)
{
    const auto start = (size_t) std::llround (at * rate);
    for (size_t i = start; i < out.size(); ++i)
    {
        const double t = (double) (i - start) / rate;
        const double env = std::exp (-t / tau);
        // The envelope passes this floor after about 11.5 tau, so a tau of 0.1 s stops near 1.15
        // s.
        if (env < 1e-5)
            break;
        out[i] += (float) (gain * env * std::sin (2.0 * M_PI * hz * t));
    }
}

void addNoiseBurst (std::vector<float>& out, double rate, double at, double tau, float gain, unsigned seed, bool white)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    const auto start = (size_t) std::llround (at * rate);
    float previous = 0.0f;
    for (size_t i = start; i < out.size(); ++i)
    {
        const double env = std::exp (-(double) (i - start) / rate / tau);
        if (env < 1e-5)
            break;
        const float noise = uniform (random);
        // Halving the difference of two samples keeps it within -1 to 1, like the white noise.
        out[i] += (float) (gain * env * (white ? noise : 0.5f * (noise - previous)));
        previous = noise;
    }
}

void addClick (std::vector<float>& out, double rate, double at, float gain)
{
    const auto i = (size_t) std::llround (at * rate);
    if (i < out.size())
        out[i] += gain;
}

std::vector<float> silence (double rate, double seconds)
{
    return std::vector<float> ((size_t) std::llround (rate * seconds), 0.0f);
}
} // namespace dusker::test
