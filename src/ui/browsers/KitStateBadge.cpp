/*
 * Picks the badge's word from a kit's progress, sizes the box for that word and paints it. The
 * same word must go through both stateBadgeBounds and paintStateBadge, since each compares it with
 * inLibrary to decide whether room for a tick is needed.
 */
#include "ui/browsers/KitStateBadge.h"

#include "ui/toolkit/Fonts.h"

namespace dusker::soundbrowser
{
namespace
{
const juce::Colour ink { 0xff191309 };
const juce::String inLibrary ("IN LIBRARY");

juce::Font badgeFont() { return fonts::tracked (10.0f, 800); }
} // namespace

juce::String kitStateWord (const SoundBrowserModel::Kit& kit)
{
    return kit.progress >= 0.0f ? juce::String ("ADDING") : inLibrary;
}

juce::Rectangle<float> stateBadgeBounds (const juce::String& word, float cardRight, float top)
{
    // The padding mirrors the trims made when painting: 17 + 7 = 24 px with the tick, 7 + 7 = 14
    // px without it. Change one side alone and the word no longer fits its box.
    const float width = (float) fonts::textWidth (badgeFont(), word) + 24.0f - (word == inLibrary ? 0.0f : 10.0f);
    return { cardRight - width, top, width, 16.0f };
}

void paintStateBadge (juce::Graphics& g, const juce::String& word, juce::Rectangle<float> badge)
{
    g.setColour (ink.withAlpha (0.07f));
    g.fillRoundedRectangle (badge, 3.0f);
    const bool ticked = word == inLibrary;
    const float start = ticked ? 17.0f : 7.0f;
    if (ticked)
    {
        const juce::Point<float> o (badge.getX() + 6.0f, badge.getY() + 3.5f);
        juce::Path tick;
        tick.startNewSubPath (o + juce::Point<float> (1.6875f, 4.78125f));
        tick.lineTo (o + juce::Point<float> (3.65625f, 6.75f));
        tick.lineTo (o + juce::Point<float> (7.3125f, 2.53125f));
        g.setColour (ink.withAlpha (0.5f));
        g.strokePath (tick, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.setColour (ink.withAlpha (ticked ? 0.5f : 0.85f));
    g.setFont (badgeFont());
    g.drawText (word, badge.withTrimmedLeft (start).withTrimmedRight (7.0f), juce::Justification::centred, false);
}
} // namespace dusker::soundbrowser
