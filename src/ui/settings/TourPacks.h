#pragma once
// Which pack the welcome tour asks for when the die has no kit: the first whose kits carry the
// genre picked on the way, compared by letters only, else the first.
#include "library/CataloguePack.h"
#include <vector>

namespace dusker::tour
{
// "Lo-Fi" and "lofi" match; -1 for an empty list.
int preferredPack (const std::vector<catalogue::Pack>& candidates, const juce::String& genre);
} // namespace dusker::tour
