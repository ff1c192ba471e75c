#pragma once
// The kind the drop card names for a dragged audio file, and whether a reading is sure enough
// to give the lane its role.
#include "analysis/KindDecision.h"

namespace dusker
{
// Sure: confidence 0.6 or more, a known kind and not a loop.
bool isSureReading (const analysis::KindDecision& reading) noexcept;
// The probe's reading when there is one, else the file name's; "Sample" unless it is sure.
juce::String dropKindLabel (const std::optional<analysis::KindDecision>& reading, const juce::File& file);
} // namespace dusker
