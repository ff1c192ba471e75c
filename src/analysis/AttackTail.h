#pragma once
// Where a hit's attack begins and where its tail ends in mono audio: the two edges a cut of
// a take needs. Pure functions.
namespace dusker::analysis
{
// The index in [0, count - 1] where the attack around the position begins: a peak envelope
// (2 ms fall) over 8 ms before to 10 ms after it, walked back from its maximum to a quarter.
int attackStart (const float* samples, int count, int position, double sampleRate);

// Where the sound between start and bound has decayed to the RMS threshold: the end of the
// last 10 ms window above it plus 10 ms, capped at the bound; start plus one window when none is.
int tailEnd (const float* samples, int count, int start, int bound, float rmsThreshold, double sampleRate);
} // namespace dusker::analysis
