#pragma once
// What the status caption says once chops of the workbench's take were found, left in or out,
// removed, or became sounds.
#include "kitbuilder/KitBuilderService.h"

namespace dusker::workbench
{
// `found` chops were found in the take.
juce::String findCaption (int found);

// The take became `made` sounds from `chops`: which chop the sound is now, or how many it became;
// empty when nothing came of it.
juce::String splitCaption (int made, const std::vector<int>& chops);

// Chop `chop` (from 0) was let back in or left out, or removed.
juce::String includeCaption (int chop, bool included);
juce::String removeCaption (int chop);

// `chops` were filed and became the sounds `ids`; `sorted` when each went to the column its kind
// suits (no column and no blank sound given). Empty when there is nothing to say.
juce::String fileCaption (const kit::KitBuilderService& service, const std::vector<int>& chops, const juce::StringArray& ids,
                          bool sorted);
} // namespace dusker::workbench
