#pragma once
// Small paint routines the export sheet and the take and kit cards share: a kit's cover square
// and the close key on a dark ground.
#include "ui/shared/KitCovers.h"

namespace dusker
{
// A kit's square on a card: its soft shadow, then its picture when it has one, else its cover.
void paintKitSquare (juce::Graphics&, juce::Rectangle<float> square, float drop, const juce::Image& picture, int design,
                     const KitCoverSpec& spec);

namespace press
{
// A 24 x 24 close key centred in the area: a cream key lit under the pointer, with a cross.
void paintCloseSeat (juce::Graphics&, juce::Rectangle<int> area, float hover, bool onDark);
} // namespace press
} // namespace dusker
