#pragma once
// The binary form of a list of groove presets inside a sound pack ("GBRV", little-endian).
// Only the patterns of the kick to cowbell roles are kept.
#include "core/GroovePreset.h"
#include <juce_core/juce_core.h>

namespace dusker
{
constexpr std::int32_t grooveBankVersion = 2;
constexpr int grooveBankRoles = 8;

juce::MemoryBlock writeGrooveBank (const std::vector<GroovePreset>& presets);

// Replaces `presets` with the presets read and returns true; on any fault returns false and
// leaves `presets` as it was.
bool readGrooveBank (const void* data, size_t size, std::vector<GroovePreset>& presets);
} // namespace dusker
