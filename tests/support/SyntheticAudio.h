#pragma once
// Synthetic drum-like test signals at known times: clicks, decaying sine "kicks" and noise
// "hats", mixed into mono float buffers.
#include <vector>

namespace dusker::test
{
// Adds a sine of the given frequency starting at `at` seconds, decaying with time constant tau.
void addDecayingSine (std::vector<float>& out, double rate, double at, double hz, double tau, float gain = 0.9f);

// Adds seeded white noise, high-passed by a first difference unless `white`, decaying with
// time constant tau.
void addNoiseBurst (std::vector<float>& out, double rate, double at, double tau, float gain = 0.6f,
                    unsigned seed = 1, bool white = false);

// Sets one full-scale sample at `at` seconds.
void addClick (std::vector<float>& out, double rate, double at, float gain = 1.0f);

std::vector<float> silence (double rate, double seconds);
} // namespace dusker::test
