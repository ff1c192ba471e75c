/*
 * Shows one lane's name and colour in a strip with three keys and reports presses through
 * callbacks. Painting, the caption and the mouse all go through channel(), which looks the lane up
 * afresh, so nothing keeps a Lane pointer between calls. resized() sets the rectangles that both
 * drawing and hit testing use. The pattern given to setChannel must outlive its use here.
 */
#include "ui/mixer/MixChannelContext.h"
#include "processor/LaneNames.h"
#include "ui/mixer/LaneColours.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"

namespace dusker
{
namespace
{
const juce::Colour paper (0xffece1c6), ink (0xff191309);
}

void MixChannelContext::setChannel (const PatternModel* newPattern, int newLane)
{
    // The same pattern and index cause no repaint, even if the lane itself has changed in the
    // meantime.
    if (pattern == newPattern && lane == newLane)
        return;
    pattern = newPattern;
    lane = newLane;
    repaint();
}

const Lane* MixChannelContext::channel() const noexcept
{
    if (pattern == nullptr || lane < 0 || lane >= (int) pattern->lanes.size())
        return nullptr;
    return &pattern->lanes[(size_t) lane];
}

juce::String MixChannelContext::channelCaption() const
{
    const auto* shown = channel();
    return shown != nullptr ? laneNameWithNumber (*shown).toUpperCase() : juce::String ("NO CHANNEL");
}

void MixChannelContext::resized()
{
    const int w = getWidth();
    audition = { 24, 5, 24, 24 };
    // Both right-hand keys hang from the right edge: at a width of 600, ADD EFFECT spans 432 to
    // 536 and the cross 548 to 576.
    addEffect = { w - 168, 3, 104, 28 };
    close = { w - 52, 3, 28, 28 };
}

void MixChannelContext::paint (juce::Graphics& g)
{
    g.fillAll (paper);
    g.setColour (ink.withAlpha (0.12f));
    g.fillRect (0, getHeight() - 1, getWidth(), 1);

    const auto* shown = channel();
    g.setColour (shown != nullptr ? juce::Colour (laneColourOf (*shown)) : ink);
    g.fillEllipse (audition.toFloat());
    paintPlayGlyph (g, juce::Rectangle<float> (11.0f, 11.0f).withCentre (audition.toFloat().getCentre()), paper);

    g.setColour (ink);
    g.setFont (fonts::display (20.0f));
    // The name ends 12 pixels before ADD EFFECT; at widths of 240 or less its width is held at 0
    // rather than going negative.
    g.drawText (channelCaption(), juce::Rectangle<int> (60, 0, juce::jmax (0, addEffect.getX() - 12 - 60), getHeight()),
                juce::Justification::centredLeft, true);

    g.setColour (ink.withAlpha (0.07f));
    g.fillRoundedRectangle (addEffect.toFloat(), 3.0f);
    const auto key = addEffect.toFloat();
    paintPlusGlyph (g, juce::Rectangle<float> (11.0f, 11.0f).withCentre ({ key.getX() + 20.0f, key.getCentreY() }), ink);
    g.setColour (ink);
    g.setFont (fonts::tracked (12.0f, 700));
    g.drawText ("ADD EFFECT", addEffect.withTrimmedLeft (30), juce::Justification::centredLeft, false);

    paintCrossGlyph (g, juce::Rectangle<float> (13.0f, 13.0f).withCentre (close.toFloat().getCentre()), ink.withAlpha (0.72f));
}

void MixChannelContext::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // Tested before the lane lookup, so the strip can still be closed when it shows no channel.
    if (close.contains (p))
    {
        if (onClose)
            onClose();
        return;
    }
    if (channel() == nullptr)
        return;
    if (audition.contains (p) && onAudition)
        onAudition();
    else if (addEffect.contains (p) && onAddEffect)
        onAddEffect();
}
} // namespace dusker
