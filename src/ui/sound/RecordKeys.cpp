/*
 * Draws two keys purely from the values passed in, keeping nothing between calls.
 */
#include "ui/sound/RecordKeys.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
namespace
{
const juce::Colour paper { 0xffefe6cf };
const juce::Colour red { 0xffe04a30 };
} // namespace

void paintRecordKey (juce::Graphics& g, juce::Rectangle<float> key, float level, float lit)
{
    g.setColour (paper.withAlpha (0.14f + 0.1f * lit));
    g.fillEllipse (key);
    // A level of 0 still leaves the ring at 0.35, so it stays visible; 1 makes it fully opaque.
    g.setColour (red.withAlpha (0.35f + 0.65f * level));
    g.drawEllipse (key.reduced (1.0f), 2.0f);
    g.setColour (red.brighter (0.2f * lit));
    // The inset is fixed, so the dot needs a key more than 22 px across.
    g.fillEllipse (key.reduced (11.0f));
}

void paintStopKey (juce::Graphics& g, juce::Rectangle<float> stop, bool hot)
{
    g.setColour (paper.withAlpha (hot ? 0.22f : 0.13f));
    g.fillRoundedRectangle (stop, 3.0f);
    g.setColour (paper.withAlpha (0.9f));
    // The square's middle is 8 px below the top, as is that of the 16 px text box.
    g.fillRoundedRectangle (stop.getX() + 8.5f, stop.getY() + 5.5f, 5.0f, 5.0f, 0.5f);
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText ("STOP", juce::Rectangle<float> (stop.getX() + 19.0f, stop.getY(), std::max (stop.getWidth() - 19.0f, 0.0f), 16.0f),
                juce::Justification::centredLeft, false);
}
} // namespace dusker
