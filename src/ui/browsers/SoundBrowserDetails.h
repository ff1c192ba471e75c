#pragma once
// The open kit's details, shown in the list area while its ABOUT key is on: the cover, the
// information rows, the text blocks and the keys that act on the kit (UPDATE TO, SHOW IN
// EXPLORER, REMOVE). Laid out in the details' own coordinates (the list's, before the scroll).
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::soundbrowser
{
struct DetailKey
{
    enum Kind { update = 3, showInFolder = 5, remove = 6 };
    int kind = 0;
    juce::String label;
    int icon = 0; // 0 none, 4 folder, 5 bin, 6 circled download arrow
    juce::Rectangle<int> bounds;
};

struct KitDetails
{
    std::vector<DetailKey> keys;
    int contentHeight = 146;
};

KitDetails layoutKitDetails (const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit);

// Draws the details with the list's top-left at origin; hoveredKey is the hovered key's index or -1.
void paintKitDetails (juce::Graphics&, const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit,
                      const KitDetails& details, juce::Point<int> origin, int hoveredKey);
} // namespace dusker::soundbrowser
