// How the pad view looks: the dark panel, lane pads in their lane's colour lit by their glow,
// and the add pads past the last lane.
#include "processor/LaneNames.h"
#include "ui/sequencer/PadView.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
const juce::Colour padGround { 0xff15100a };
const juce::Colour panelGround { 0xff0f0b07 };
const juce::Colour padBase { 0xff241c12 };

juce::Colour saturated (juce::Colour c, float factor)
{
    // The product is capped at 1, so an already vivid colour stays within range.
    return c.withSaturation (std::min (c.getSaturation() * factor, 1.0f));
}
} // namespace

void paintKeyCap (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text, juce::Colour colour, float alpha)
{
    if (text.isEmpty())
        return;
    // withAlpha replaces the colour's own alpha: the plate stays at 0.12, and alpha affects the
    // letter only.
    g.setColour (colour.withAlpha (0.12f));
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (colour.withAlpha (alpha));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (text, r, juce::Justification::centred, false);
}

void PadView::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    g.fillAll (padGround);
    // The panel is inset 24 px at the sides and 10 at top and bottom, so a 700 px view gets a 652
    // px panel. The clamp keeps a tiny view from giving negative sizes.
    const float panelW = (float) std::max (W - 48, 0), panelH = (float) std::max (H - 20, 0);
    g.setColour (panelGround);
    g.fillRoundedRectangle (24.0f, 10.0f, panelW, panelH, 6.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    // The edge lines stop 6 px short at both ends, matching the corner radius, so they don't stick
    // out of the rounded corners.
    g.fillRect (30.0f, 10.0f, panelW - 12.0f, 1.0f);
    g.setColour (palette::paper.withAlpha (0.07f));
    g.fillRect (30.0f, 10.0f + panelH - 1.0f, panelW - 12.0f, 1.0f);

    const int lanePads = lanePadCount();
    for (int i = 0; i < padCount; ++i)
    {
        if (padRects[(size_t) i].isEmpty())
            continue;
        // lanes is read only below lanePads, which is 0 for a null list, so no null check is
        // needed here.
        if (i < lanePads)
            paintLanePad (g, i, (*lanes)[(size_t) i]);
        else
            paintAddPad (g, i);
    }
}

void PadView::paintAddPad (juce::Graphics& g, int i)
{
    const auto rect = padRects[(size_t) i].toFloat();
    // Proportions follow the shorter side: at 100 px the corner radius is 11.5 and the inner
    // margin 9.5.
    const float s = std::min (rect.getWidth(), rect.getHeight()), r = 0.115f * s, k = 0.095f * s;
    const bool hovered = i == hoverPad;
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle (rect.translated (0.0f, 2.0f), r);
    g.setColour (padGround.brighter (hovered ? 0.1f : 0.055f));
    g.fillRoundedRectangle (rect, r);
    {
        juce::Graphics::ScopedSaveState save (g);
        juce::Path body;
        body.addRoundedRectangle (rect, r);
        // Clipping to the rounded body keeps the edge lines inside its corners; the saved state
        // lifts the clip at the end of the block.
        g.reduceClipRegion (body);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRect (rect.getX() + r / 2.0f, rect.getY(), rect.getWidth() - r, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.22f));
        g.fillRect (rect.getX() + r / 2.0f, rect.getBottom() - 1.0f, rect.getWidth() - r, 1.0f);
    }
    paintPlusGlyph (g, juce::Rectangle<float> (12.0f, 12.0f).withCentre (rect.getCentre()),
                    palette::paper.withAlpha (hovered ? 0.62f : 0.24f));
    paintKeyCap (g, { rect.getRight() - k - 18.0f, rect.getCentreY() - 9.0f, 18.0f, 18.0f },
                 juce::String::charToString ((juce::juce_wchar) padKeyCodes[i]), palette::paper, 0.3f);
}

void PadView::paintLanePad (juce::Graphics& g, int i, const Lane& lane)
{
    const bool pressed = i == pressedPad, hovered = i == hoverPad;
    auto rect = padRects[(size_t) i].toFloat();
    // Everything below is placed from rect, so this one shift moves the whole pad, text and key
    // cap included, by a pixel down and right. The shadow is left out while pressed, which
    // completes the pushed-in look.
    if (pressed)
        rect = rect.translated (1.0f, 1.0f);
    const float s = std::min (rect.getWidth(), rect.getHeight()), r = 0.115f * s, stripe = 0.055f * s, k = 0.095f * s;
    const float glowLevel = glows[(size_t) i].level();
    const juce::Colour C (lane.colour);

    const auto base = padBase.interpolatedWith (saturated (C, 1.35f), 0.26f);
    const auto lit = saturated (C.brighter (0.35f), 1.15f);
    // A glow of 0 leaves the base colour and 1 gives the fully lit one. The changes below build on
    // this result, so their order matters.
    auto body = base.interpolatedWith (lit, glowLevel);
    // Pressed wins over hovered, as a pad under the pointer is usually both.
    if (pressed)
        body = body.darker (0.08f);
    else if (hovered)
        body = body.brighter (0.045f);
    // Applied after the glow, so a muted pad still flashes, but dull and dark.
    if (lane.muted)
        body = body.withSaturation (body.getSaturation() * 0.25f).darker (0.3f);
    // A selection dims the other lane pads. An index past the last lane dims none, for example 9
    // with 8 lanes.
    if (selectedPad >= 0 && selectedPad != i && selectedPad < lanePadCount())
        body = body.darker (0.12f);

    if (! pressed)
    {
        g.setColour (body.darker (0.75f).withAlpha (0.85f));
        g.fillRoundedRectangle (rect.translated (0.0f, 2.0f), r);
    }
    g.setColour (body);
    g.fillRoundedRectangle (rect, r);
    {
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (rect, r);
        g.reduceClipRegion (clip);
        g.setColour (C.withAlpha (lane.muted ? 0.35f : 0.92f));
        g.fillRect (rect.getX(), rect.getY(), stripe, rect.getHeight());
        // The top highlight brightens with the glow, from 0.34 at rest to 0.56 at full level; a
        // pressed pad keeps a flat 0.1.
        g.setColour (juce::Colours::white.withAlpha (pressed ? 0.1f : 0.34f + 0.22f * glowLevel));
        g.fillRect (rect.getX() + r / 2.0f, rect.getY(), rect.getWidth() - r, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (pressed ? 0.46f : 0.3f));
        g.fillRect (rect.getX() + r / 2.0f, rect.getBottom() - 1.0f, rect.getWidth() - r, 1.0f);
    }
    if (i == selectedPad)
    {
        g.setColour (palette::paper.withAlpha (0.62f));
        drawInsetOutline (g, { rect.getX() + 3.0f, rect.getY() + 3.0f, std::max (rect.getWidth() - 6.0f, 0.0f),
                               std::max (rect.getHeight() - 6.0f, 0.0f) },
                          r - 3.0f, 1.4f);
    }

    // Picked from the final body colour, so the text can switch between light and dark as a glow
    // rises and fades.
    const auto T = body.getPerceivedBrightness() > 0.52f ? palette::ink : palette::paper;
    // For a pad at x = 100, 150 wide and 100 high, the text starts at 115 and is 95 wide, which
    // leaves the right side to the key cap. The 31 in top is the two lines' 12 plus 19, centred as
    // one block.
    const int left = (int) (rect.getX() + stripe + k);
    const int width = (int) (rect.getRight() - 0.3f * s - k) - left;
    const int top = (int) (rect.getY() + (rect.getHeight() - 31.0f) / 2.0f);
    g.setColour (T.withAlpha (lane.muted ? 0.28f : 0.46f));
    g.setFont (fonts::boldCaption (10.0f));
    g.drawText (laneNameWithNumber (lane).toUpperCase(), left, top, width, 12, juce::Justification::centredLeft, false);
    g.setColour (T.withAlpha (lane.muted ? 0.45f : 0.94f));
    g.setFont (fonts::untracked (15.0f, 700));
    // The final true lets a long lane name end in an ellipsis; the caption above passes false.
    g.drawText (lane.name.toUpperCase(), left, top + 12, width, 19, juce::Justification::centredLeft, true);

    paintKeyCap (g, { rect.getRight() - k - 18.0f, rect.getCentreY() - 9.0f, 18.0f, 18.0f },
                 juce::String::charToString ((juce::juce_wchar) padKeyCodes[i]), T, 0.7f);

    if (hovered && ! pressed)
    {
        // hoverY and rect are both in the view's coordinates. The clamp keeps the velocity guide 2
        // px inside the pad, and the line starts after the colour stripe so as not to cross it.
        const float y = juce::jlimit (rect.getY() + 2.0f, rect.getBottom() - 2.0f, (float) hoverY);
        g.setColour (T.withAlpha (0.22f));
        g.fillRect (rect.getX() + stripe, y, rect.getWidth() - stripe, 1.0f);
    }
}
} // namespace dusker
