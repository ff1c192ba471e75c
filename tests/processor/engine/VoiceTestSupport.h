#pragma once
// Generated sounds and a small render helper for the voice and hit-sound tests.
#include "core/SampleData.h"
#include "processor/engine/Voice.h"
#include <functional>
#include <memory>
#include <vector>

namespace dusker::test
{
// A one-channel sound whose sample i holds value (i).
std::shared_ptr<SampleData> makeSound (int length, double rate, const std::function<float (int)>& value);
// Sample i holds i / 1000: linear interpolation reads it back exactly between samples.
std::shared_ptr<SampleData> rampSound (int length, double rate = 48000.0);
std::shared_ptr<SampleData> constantSound (int length, float value = 1.0f, double rate = 48000.0);

// Renders the voice alone into a fresh buffer of the given size and returns channel 0.
std::vector<float> renderAlone (Voice& voice, int samples, int channels = 1);
} // namespace dusker::test
