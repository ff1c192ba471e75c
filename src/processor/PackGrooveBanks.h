#pragma once
// The groove banks the installed sound packs carry, read from each pack's "GRVS" chunk.
#include "core/PackGrooves.h"
#include "library/LibraryIndex.h"

namespace dusker
{
// In the library's pack order; a pack without a bank, or whose bank does not read, is left out.
std::vector<PackGrooves> readPackGrooves (const LibraryIndex& library);

// The preset a "pack:" groove id names among the banks; null when none does.
const GroovePreset* findPackGroove (const std::vector<PackGrooves>& banks, const juce::String& grooveId);
} // namespace dusker
