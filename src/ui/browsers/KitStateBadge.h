#pragma once
// The small state badge of a ranked kit card: "ADDING" while its download runs, else a ticked
// "IN LIBRARY". Stateless; called inside paint().
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::soundbrowser
{
juce::String kitStateWord (const SoundBrowserModel::Kit& kit);
// Right-aligned to cardRight with its top at top; the tick takes 10 px more room.
juce::Rectangle<float> stateBadgeBounds (const juce::String& word, float cardRight, float top);
void paintStateBadge (juce::Graphics&, const juce::String& word, juce::Rectangle<float> badge);
} // namespace dusker::soundbrowser
