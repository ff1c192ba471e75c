// How the pad card looks in its steps face and its pads face, and its roll die.
#include "processor/LaneQueries.h"
#include "ui/sequencer/PadCard.h"
#include "ui/sequencer/StepGrid.h"
#include "ui/shared/LaneFeel.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker
{
namespace
{
// Replaces the lane's colour on the die while the pattern is locked.
const juce::Colour disabledDie { 0xffc2b189 };

// Asks only whether a layer exists, not whether it is heard, so a muted lane with a sound still
// gets the solid strip.
bool anyLayer (const Lane& lane) noexcept
{
    return hasLayer (lane, 0) || hasLayer (lane, 1) || hasLayer (lane, 2);
}

// Centres a fixed-size square in a control's bounds, so a glyph keeps its size whatever the layout
// gives; the glyph coordinates below are offsets from this square's top left.
juce::Rectangle<float> box (juce::Rectangle<int> bounds, float size)
{
    return juce::Rectangle<float> (size, size).withCentre (bounds.toFloat().getCentre());
}
} // namespace

void PadCard::paint (juce::Graphics& g)
{
    const auto* l = lane();
    // The lane is looked up afresh for each paint and may be gone, in which case the card stays
    // blank.
    if (l == nullptr)
        return;
    if (padsFace)
        paintPads (g, *l);
    else
        paintSteps (g, *l);
}

void PadCard::paintCommon (juce::Graphics& g, const Lane& l, bool withTag)
{
    // A lane that is muted or has no audible layer is dimmed to 0.4, and the washes below multiply
    // that in: a drop wash on a muted lane has alpha 0.4 * 0.16 = 0.064.
    const float a = ! l.muted && audibleLayerCount (l) > 0 ? 1.0f : 0.4f;
    const auto colour = juce::Colour (l.colour).withAlpha (a);
    const float H = (float) getHeight();

    // The drop wash takes precedence over the flash, so a hit during a drag does not change the
    // background.
    if (dragHover)
    {
        g.setColour (colour.withMultipliedAlpha (0.16f));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);
    }
    else if (flashLevel > 0.0f)
    {
        g.setColour (colour.withMultipliedAlpha (flashLevel * 0.1f));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);
    }
    g.setColour (colour);
    // The outline is inset by half its 1 px stroke, so it covers the same 3 by 18 area as the
    // solid strip.
    if (anyLayer (l))
        g.fillRoundedRectangle (12.0f, H / 2.0f - 9.0f, 3.0f, 18.0f, 1.5f);
    else
        g.drawRoundedRectangle (12.5f, H / 2.0f - 8.5f, 2.0f, 17.0f, 1.5f, 1.0f);

    juce::String tag;
    if (withTag)
    {
        const bool own = hasOwnFeel (l), standIn = hasStandIn (l);
        tag = own && standIn ? juce::String::fromUTF8 ("CUSTOM FEEL \xc2\xb7 STAND-IN")
            : own           ? juce::String ("CUSTOM FEEL")
            : standIn       ? juce::String ("STAND-IN")
                            : juce::String();
    }
    auto name = nameBounds;
    // The title moves up 6 px to make room for the tag, which starts 2 px below the card's middle.
    if (tag.isNotEmpty())
        name = name.translated (0, -6);
    // The layers toggle takes 17 px from the title's width: 100 px of name bounds leave 83.
    // titleText and the drawing area must use the same width, or the text would be fitted to the
    // wrong space.
    const int titleWidth = nameBounds.getWidth() - (layersBounds.isEmpty() ? 0 : 17);
    // A lane whose sound is missing shows its title in red, as a replacement target does.
    g.setColour (replaceTarget || soundMissing ? palette::red : colour);
    g.setFont (fonts::tracked (12.0f, 700));
    g.drawText (dragHover ? juce::String ("REPLACE SOUND") : titleText (titleWidth), name.withWidth (titleWidth),
                juce::Justification::centredLeft, true);
    if (tag.isNotEmpty())
    {
        g.setColour (palette::gold);
        g.setFont (fonts::untracked (9.0f, 700));
        g.drawText (tag, juce::Rectangle<int> (nameBounds.getX(), getHeight() / 2 + 2, nameBounds.getWidth(), 12),
                    juce::Justification::centredLeft, true);
    }
}

void PadCard::paintSteps (juce::Graphics& g, const Lane& l)
{
    // Drawn first, so the background wash lies beneath the controls.
    paintCommon (g, l, true);
    // Clamped because the alphas below are built as base plus share, such as 0.62 + 0.38 * G, and
    // reach exactly 1 at full emphasis.
    const float G = juce::jlimit (0.0f, 1.0f, hoverEmphasis);
    const float a = ! l.muted && audibleLayerCount (l) > 0 ? 1.0f : 0.4f;
    const auto colour = juce::Colour (l.colour).withAlpha (a);

    // The lock: closed while locked, open on the right otherwise.
    {
        const auto r = box (lockBounds, 14.0f);
        const float x0 = r.getX(), y0 = r.getY();
        g.setColour (l.locked ? palette::red : palette::paper.withAlpha (0.62f + 0.38f * G));
        g.fillRoundedRectangle (x0 + 2.625f, y0 + 6.5625f, 8.75f, 6.125f, 1.1375f);
        juce::Path shackle;
        shackle.startNewSubPath (x0 + 4.1125f, y0 + 7.0f);
        shackle.lineTo (x0 + 4.1125f, y0 + 4.9f);
        // JUCE measures arc angles clockwise from twelve o'clock, so this runs over the top from
        // the left leg (7 - 2.8875 = 4.1125) to the right (9.8875). Only a locked lane gets the
        // right leg that closes it.
        shackle.addCentredArc (x0 + 7.0f, y0 + 4.9f, 2.8875f, 2.8875f, 0.0f, -juce::MathConstants<float>::halfPi,
                               juce::MathConstants<float>::halfPi);
        if (l.locked)
            shackle.lineTo (x0 + 9.8875f, y0 + 7.0f);
        g.strokePath (shackle, juce::PathStrokeType (1.8f));
    }

    if (! dieBounds.isEmpty())
        paintDie (g, dieBounds.toFloat(), ! isPatternLocked (l), dieVisibility);

    struct Key
    {
        juce::Rectangle<int> bounds;
        const char* letter;
        bool on;
    };
    g.setFont (fonts::tracked (12.0f, 700));
    for (const auto& k : { Key { muteBounds, "M", l.muted }, Key { soloBounds, "S", l.solo } })
    {
        // A key that is on uses the lane colour at full alpha, so a lit M stays bright although
        // muting dims the rest of the lane's colour.
        if (k.on)
        {
            g.setColour (juce::Colour (l.colour).withAlpha (1.0f));
            g.fillRoundedRectangle (k.bounds.toFloat(), 3.0f);
            g.setColour (palette::band);
        }
        else
            g.setColour (juce::Colour (l.colour).withAlpha (0.55f + 0.45f * G));
        g.drawText (k.letter, k.bounds, juce::Justification::centred, false);
    }

    {
        const auto r = box (optionsBounds, 14.0f);
        g.setColour (palette::paper.withAlpha (0.55f + 0.45f * G));
        // The dots are placed on a 16-unit grid scaled by 0.875 to the 14 px box: 8.0 becomes 7,
        // the centre.
        for (float x : { 3.6f, 8.0f, 12.4f })
            g.fillEllipse (r.getX() + 0.875f * x - 1.225f, r.getY() + 7.0f - 1.225f, 2.45f, 2.45f);
    }

    // The sound arrows, brighter under the pointer.
    for (const auto& [bounds, region, direction] : { std::make_tuple (previousSoundBounds, Region::previousSound, 0),
                                                     std::make_tuple (nextSoundBounds, Region::nextSound, 1) })
        if (! bounds.isEmpty())
            paintChevron (g, box (bounds, 10.0f).reduced (1.5f),
                          palette::paper.withAlpha (hoverRegion == region ? 1.0f : 0.45f + 0.4f * G), direction);

    // Maps -24..6 dB onto the dial's 0..1: -6 dB gives 18 / 30 = 0.6 and 0 dB gives 0.8. Levels
    // outside the range rest at an end.
    paintDial (g, volumeBounds.toFloat().reduced (2.0f), juce::jlimit (0.0f, 1.0f, (l.level + 24.0f) / 30.0f), colour,
               true, hoverRegion == Region::volume ? 1.0f : 0.0f, 0.0f, false, false);

    if (! layersBounds.isEmpty())
    {
        const auto r = box (layersBounds, 11.0f);
        const float x0 = r.getX(), y0 = r.getY();
        juce::Path t;
        // y grows downwards, so the apex at 3.78 points up while the layers are shown, and down
        // otherwise.
        if (layersShown)
            t.addTriangle (x0 + 2.75f, y0 + 7.21875f, x0 + 8.25f, y0 + 7.21875f, x0 + 5.5f, y0 + 3.78125f);
        else
            t.addTriangle (x0 + 2.75f, y0 + 3.78125f, x0 + 8.25f, y0 + 3.78125f, x0 + 5.5f, y0 + 7.21875f);
        g.setColour (colour);
        g.fillPath (t);
    }
}

void PadCard::paintPads (juce::Graphics& g, const Lane& l)
{
    // Without the tag the title keeps its unshifted place.
    paintCommon (g, l, false);
    g.setColour (palette::gold.withAlpha (pressedRegion == Region::dragMidi ? 0.7f : 1.0f));
    g.setFont (fonts::untracked (12.0f, 600));
    g.drawText (juce::String::fromUTF8 ("DRAG MIDI \xe2\x86\x97"), dragMidiBounds, juce::Justification::centredLeft, false);
}

void PadCard::paintDie (juce::Graphics& g, juce::Rectangle<float> bounds, bool enabled, float visibility)
{
    // At this visibility the die would have practically no size or opacity.
    if (visibility <= 0.001f)
        return;
    const float v = juce::jlimit (0.0f, 1.0f, visibility);
    // The sine term makes the die grow ahead of its fade: at v = 0.5 the scale is 0.18 + 0.5 =
    // 0.68. It never exceeds 1 and meets it smoothly at v = 1.
    const float pop = v < 1.0f ? std::sin (v * juce::MathConstants<float>::pi) * 0.18f + v : 1.0f;
    float rotation = 0.0f, bounce = 0.0f;
    if (dieSpin > 0.0f)
    {
        // As dieSpin falls from 1 to 0 the die turns through one full circle and ends upright; the
        // cube makes it start fast and settle slowly, with only an eighth of a turn left at 0.5.
        // The bounce is zero at both ends and peaks at 0.16 halfway.
        rotation = -juce::MathConstants<float>::twoPi * dieSpin * dieSpin * dieSpin;
        bounce = 0.16f * std::sin ((1.0f - dieSpin) * juce::MathConstants<float>::pi);
    }
    const bool dieHovered = hoverRegion == Region::rollDie;
    const float size = (1.0f + bounce) * 14.0f * pop * (dieHovered ? 1.08f : 1.0f);
    const auto* l = lane();
    auto colour = enabled && l != nullptr ? juce::Colour (l->colour).withAlpha (dieHovered ? 1.0f : 0.88f) : disabledDie;
    colour = colour.withMultipliedAlpha (v);
    // Confines the rotation to the die; paintSteps goes on to draw the other controls with the
    // same Graphics.
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (juce::AffineTransform::rotation (rotation, bounds.getCentreX(), bounds.getCentreY()));
    paintIcon (g, 6, juce::Rectangle<float> (size, size).withCentre (bounds.getCentre()), colour);
}
} // namespace dusker
