#pragma once
// Where a texture or loop plays in a percussion roll: a steady, loop-length window of the
// sound found from its loudness frames. Pure; any thread.
#include "core/SampleData.h"

#include <vector>

namespace dusker
{
struct TextureWindow
{
    std::int32_t steps = 16; // the loop length in 16th steps the window is made for
    float start = 0.0f, end = 1.0f;
    float score = 0.0f;
};

// RMS of consecutive 50 ms frames over all channels; a trailing partial frame is dropped.
std::vector<float> rmsFrames (const SampleData* sound);
double meanSquare (const std::vector<float>& v, size_t first, size_t count);
TextureWindow textureWindow (const std::vector<float>& frames, double frameSeconds, double length, double tempo,
                             int loopSteps, float r);
TextureWindow loopWindow (double length, double tempo, int loopSteps, float r);
} // namespace dusker
