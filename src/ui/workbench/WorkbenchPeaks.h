#pragma once
// The mini waveform of a sound tile: 24 peaks of the sound's audio relative to its loudest
// sample, shaped by a 0.6 power; a take shows all of it, a one-shot its first 0.6 s. A missing
// or empty sample gives zeros.
#include "core/SampleData.h"
#include <array>

namespace dusker::workbench
{
using Peaks = std::array<float, 24>;
Peaks peaksOf (const SampleData* sample, bool whole);
} // namespace dusker::workbench
