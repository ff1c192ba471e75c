// The band's painting: panel, sound well with the lane header and layer rows, the "SHAPE"
// frame with its tabs, the wave well with its wave, trim and handles (or the open section's
// view, or the ambiance well), and the open section's controls.
#include "ui/sound/ChopPanel.h"
#include "ui/sound/SoundBand.h"
#include "ui/sound/SoundBandNotices.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
const juce::Colour ink { 0xff191309 };
const juce::Colour paperPanel { 0xffece1c6 };
const juce::Colour light { 0xffefe6cf };
// Indexed by the dial number that param() takes, so the order is fixed: 3 is the attack and 4 the
// release, which the envelope handles also use.
const char* const dialNames[] = { "LEVEL", "PITCH", "PAN", "ATTACK", "RELEASE", "NUDGE" };
} // namespace

// Works from back to front: panel, sound well, frame, then the well's content and the open
// section's controls. Later calls land on top of earlier ones, so their order matters.
void SoundBand::paint (juce::Graphics& g)
{
    // The coordinates below are the parent's, so the band's own position is taken off first. The
    // pointer methods add the same position to their event points, which keeps drawing and hit
    // tests in one system.
    g.addTransform (juce::AffineTransform::translation ((float) -getX(), (float) -getY()));
    const auto bounds = getBounds().toFloat();
    // The workbench band lies on the page's paper: no dark corners above it.
    g.setColour (kitShown.present ? paperPanel : juce::Colour (0xff15100a));
    // A square strip as high as the corner radius; what stays visible of it is the two small areas
    // outside the rounded corners.
    g.fillRect (bounds.withHeight (12.0f));
    // The band is opaque: below its corners it covers its last column whole, which the rounded
    // outline alone leaves part-covered.
    g.setColour (paperPanel);
    g.fillRect (bounds.withTrimmedTop (12.0f));
    juce::Path panel;
    // The four flags round the top corners and leave the bottom ones square.
    panel.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 12.0f, 12.0f,
                               true, true, false, false);
    g.setColour (paperPanel);
    g.fillPath (panel);
    g.setColour (juce::Colours::white.withAlpha (0.42f));
    // A one-pixel highlight, inset by the radius on both sides so that it begins and ends where
    // the corner curves do.
    g.fillRect (bounds.getX() + 12.0f, bounds.getY(), bounds.getWidth() - 24.0f, 1.0f);

    // A hit's flash on a layer repaints the sound well alone, an edit of the shape its side:
    // the side the clip misses is left undrawn, where it would leave every pixel as it is.
    if (g.clipRegionIntersects (juce::Rectangle<int> (getX(), getY(), 452 - getX(), getHeight())))
    {
        paintSoundWell (g);
        paintBlend (g);
    }
    // The two sides overlap from x 448 to 452, so a clip that touches this strip draws both and
    // neither edge is left stale.
    if (! g.clipRegionIntersects (juce::Rectangle<int> (448, getY(), getRight() - 448, getHeight())))
        return;

    // The "SHAPE" frame with its caption cut into the top edge.
    const juce::Rectangle<float> frame (452.0f, 487.0f, 624.0f, 115.0f);
    g.setColour (ink.withAlpha (0.05f));
    g.fillRoundedRectangle (frame, 10.0f);
    g.setColour (ink.withAlpha (0.16f));
    drawInsetOutline (g, frame, 10.0f, 1.0f);
    const auto captionFont = fonts::bold (12.0f);
    const int captionWidth = fonts::textWidth (captionFont, "SHAPE");
    g.setColour (paperPanel);
    // Covers the frame's top line behind the caption. It starts 7 px in while the text starts 12
    // px in, and is 10 px wider than the text, which leaves a 5 px gap on either side.
    g.fillRect (frame.getX() + 7.0f, frame.getY() - 1.0f, (float) captionWidth + 10.0f, 2.0f);
    g.setColour (ink.withAlpha (0.85f));
    g.setFont (captionFont);
    g.drawText ("SHAPE", juce::Rectangle<float> (frame.getX() + 12.0f, frame.getY() - 10.0f, (float) captionWidth, 20.0f),
                juce::Justification::centred, false);

    paintSectionTabs (g);
    paintSoundButtons (g);
    // paintKitWell answers whether it has filled the well; the wave area is drawn only when it has
    // not.
    if (! paintKitWell (g))
        paintWaveArea (g);
    // Comes after both possible fillings of the well, so the playhead lies over whichever was
    // drawn.
    paintKitPlayhead (g);
    // One section's controls are drawn at most. Tab 2 has two forms, chosen by showsEffects() just
    // as in hitAt, and the wide layout has no dials.
    if (sectionTab == 1)
        paintEqSection (g);
    else if (sectionTab == 2 && showsEffects())
        paintEffectsRow (g);
    else if (sectionTab == 2)
        paintDynamicsSection (g);
    else if (! isWide())
        paintDials (g);
}

// Draws the header first, then a row for each layer that visibleLayers reports, then the add row
// in the next free place. The legend and the layer captions are cut to fixed widths to keep clear
// of what lies to their right.
void SoundBand::paintSoundWell (juce::Graphics& g) const
{
    const juce::Rectangle<float> well (24.0f, 487.0f, 416.0f, 115.0f);
    g.setColour (ink.withAlpha (0.05f));
    g.fillRoundedRectangle (well, 10.0f);
    g.setColour (ink.withAlpha (0.16f));
    drawInsetOutline (g, well, 10.0f, 1.0f);

    // Lane header: mute dot and the legend.
    // The mute dot: a disc while the lane plays, a ring while it is muted.
    const auto dotCentre = laneMuteBox().getCentre();
    const bool muteHot = hover.zone == laneMute;
    // A colour with zero alpha counts as no colour, and the dot falls back to translucent ink.
    const juce::Colour laneColour = juce::Colour (shown.colour).getAlpha() == 0 ? ink.withAlpha (0.62f) : juce::Colour (shown.colour);
    // Tested before the mute flag, so a lane without a sound shows the faint ring whether or not
    // it is muted.
    if (! hasSound || ! laneShown)
    {
        g.setColour (ink.withAlpha (0.24f));
        g.drawEllipse (juce::Rectangle<float> (11.5f, 11.5f).withCentre (dotCentre), 1.5f);
    }
    else if (shown.laneMuted)
    {
        g.setColour (laneColour.withMultipliedAlpha (muteHot ? 0.95f : 0.62f));
        // The stroke lies half outside the ellipse, so the ring measures 11.2 + 1.5 = 12.7 px
        // across, close to the 13 px disc it replaces.
        g.drawEllipse (juce::Rectangle<float> (11.2f, 11.2f).withCentre (dotCentre), 1.5f);
    }
    else
    {
        g.setColour (muteHot ? laneColour.brighter (0.22f) : laneColour);
        g.fillEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre (dotCentre));
        // A paper-coloured centre, painted over the disc rather than cut out of it.
        g.setColour (paperPanel);
        g.fillEllipse (juce::Rectangle<float> (4.2f, 4.2f).withCentre (dotCentre));
    }
    g.setColour (paperPanel);
    // Hides the well's top line at y 487 behind the legend, as is done for the "SHAPE" caption.
    g.fillRect (56.0f, 486.0f, 180.0f, 2.0f);
    g.setColour (ink.withAlpha (0.85f));
    g.setFont (fonts::untracked (11.0f, 600));
    g.drawText (legendText(), juce::Rectangle<float> (58.0f, 477.0f, 176.0f, 20.0f), juce::Justification::centredLeft, true);

    paintLaneKeys (g);

    int rows[3] {};
    // rows holds layer numbers in screen order. With layers 0 and 2 visible, place 1 holds layer
    // 2, so r and layer differ: positions are asked for by r, while state, hover and selection go
    // by layer.
    const int n = visibleLayers (rows);
    for (int r = 0; r < n; ++r)
    {
        const int layer = rows[r];
        // A row that changed place slides in from its old one.
        juce::Graphics::ScopedSaveState slide (g);
        // The saved state ends with the loop body, so the shift moves this row alone and does not
        // add up over the rows.
        g.addTransform (juce::AffineTransform::translation (0.0f, rowOffset (layer)));
        const auto row = layerRowBounds (r).toFloat();
        const bool selected = layer == selectedLayer;
        const bool flashed = layer == flashedLayer && flashElapsed < flashMs;
        const bool hot = hover.zone == layerRow && hover.index == layer;
        // Selection outranks hover, so pointing at the selected row does not change its fill.
        g.setColour (ink.withAlpha (selected ? 0.16f : hot ? 0.1f : 0.06f));
        g.fillRoundedRectangle (row, 5.0f);
        if (flashed)
        {
            // t falls from 1 towards 0 as the flash ages, and the cube makes it drop fast: halfway
            // through, t is 0.5 and the alpha 0.5 * 0.125 = 0.0625. The test in flashed keeps t
            // above 0.
            const float t = 1.0f - (float) flashElapsed / (float) flashMs;
            g.setColour (accent().withAlpha (0.5f * t * t * t));
            g.fillRoundedRectangle (row, 5.0f);
        }
        // Badge with the layer's letter, then its caption.
        const auto badge = juce::Rectangle<float> (row.getX() + 6.0f, row.getCentreY() - 8.0f, 16.0f, 16.0f);
        // The same rule as audibleLayerCount for one layer, with the added condition that a lane
        // is shown.
        const bool audible = hasSound && laneShown && shown.present[layer] && ! shown.muted[layer];
        // The badge is the layer's mute key.
        const bool badgeHot = hover.zone == muteKey && hover.index == layer && hoverGlide.value > 0.5f;
        // An audible badge keeps its accent colour under the pointer and shows the hover by
        // growing 1 px on each side; a silent one also darkens.
        g.setColour (audible ? accent() : ink.withAlpha (badgeHot ? 0.4f : 0.26f));
        g.fillRoundedRectangle (badgeHot ? badge.expanded (1.0f) : badge, 3.0f);
        g.setColour (light);
        g.setFont (fonts::tracked (10.0f, 800));
        g.drawText (juce::String::charToString ((juce::juce_wchar) ('A' + layer)), badge, juce::Justification::centred, false);
        g.setColour (ink.withAlpha (audible ? 0.9f : 0.45f));
        g.setFont (fonts::bold (12.0f));
        auto caption = layerCaption (layer).toUpperCase();
        if (shown.muted[layer])
            caption += fonts::captionSeparator() + "MUTED";
        // The right edge is a fixed x, not a share of the row, since the keys that follow it are
        // placed independently of the caption's length.
        auto captionBox = row.withTrimmedLeft (30.0f).withRight (199.0f);
        if (const auto state = soundband::layerStateText (shown.present[layer], facts.failed[(size_t) layer]); state.isNotEmpty())
        {
            const auto stateFont = fonts::tracked (10.0f, 700);
            const float w = stateFont.getStringWidthFloat (state);
            g.setColour (palette::red);
            g.setFont (stateFont);
            g.drawText (state, captionBox.withLeft (198.0f - w).withRight (198.0f), juce::Justification::centredRight, false);
            // The caption gives way to the state text: with w at 60 it ends at x 130 instead of
            // 199. The std::max keeps the right edge from passing the left one, where setRight
            // would drag the left edge along.
            captionBox.setRight (std::max (captionBox.getX(), 198.0f - w - 8.0f));
            // The caption is drawn further down with whatever colour and font are current, so both
            // are put back after the red text; the kit link block does the same.
            g.setColour (ink.withAlpha (audible ? 0.9f : 0.45f));
            g.setFont (fonts::bold (12.0f));
        }
        // An empty rectangle stands for a layer without a kit link, whose caption then keeps the
        // full row height.
        if (! kitLinkBounds (layer).isEmpty())
        {
            // The kit link under the caption: where the sound comes from.
            captionBox = captionBox.withY (row.getY() + 3.0f).withHeight (13.0f);
            const bool linkHot = hover.zone == kitLink && hover.index == layer;
            const auto linkInk = ink.withAlpha (audible ? 0.46f : 0.26f).interpolatedWith (accent(), linkHot ? hoverGlide.value * 0.9f : 0.0f);
            paintGridGlyph (g, { 66.0f, row.getY() + 16.5f, 8.0f, 8.0f }, linkInk);
            g.setColour (linkInk);
            g.setFont (fonts::tracked (10.0f, 700));
            g.drawText (layerOrigins[(size_t) layer], juce::Rectangle<float> (79.0f, row.getY() + 15.0f, 116.0f, 11.0f),
                        juce::Justification::centredLeft, true);
            g.setColour (ink.withAlpha (audible ? 0.9f : 0.45f));
            g.setFont (fonts::bold (12.0f));
        }
        // Waits until here because both blocks above may still have reshaped captionBox.
        g.drawText (caption, captionBox, juce::Justification::centredLeft, true);
        paintLayerKeys (g, r, layer);
        // The same condition as in hitAt, so a cross is drawn exactly where a press can find one;
        // hitAt merely accepts 3 px more around the box. Change both together.
        if (hasSound && onRemoveLayer && shown.present[layer])
        {
            // The remove cross at the row's right end.
            const auto cross = removeButtonBox (r).reduced (2.0f);
            const bool crossHot = hover.zone == removeButton && hover.index == layer;
            g.setColour (ink.withAlpha (crossHot ? 0.62f + 0.3f * hoverGlide.value : audible ? 0.45f : 0.26f));
            juce::Path x;
            x.startNewSubPath (cross.getTopLeft());
            x.lineTo (cross.getBottomRight());
            x.startNewSubPath (cross.getTopRight());
            x.lineTo (cross.getBottomLeft());
            g.strokePath (x, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }
    // The add row takes place n, directly below the last layer: with two layers it is the third
    // row, and with three there is no room for it.
    if (n < 3 && addRowShown())
    {
        // A ring with a plus, then what the row adds: a layer, or the lane's first sound.
        const auto add = layerRowBounds (n).toFloat();
        const float h = hover.zone == addLayerRow ? hoverGlide.value : 0.0f;
        g.setColour (ink.withAlpha (0.16f + 0.14f * h));
        g.drawRoundedRectangle (add.reduced (0.5f), 3.0f, 1.0f);
        const juce::Point<float> mark { 50.0f, add.getCentreY() };
        g.setColour (ink.withAlpha (0.45f + 0.55f * h));
        g.drawEllipse (juce::Rectangle<float> (12.5f, 12.5f).withCentre (mark), 1.5f);
        paintPlusGlyph (g, juce::Rectangle<float> (9.0f, 9.0f).withCentre (mark), ink.withAlpha (0.45f + 0.55f * h));
        g.setFont (fonts::tracked (10.0f, 700));
        g.setColour (ink);
        // A lane that has a sound counts as having a layer here, even if anyLayer is false.
        g.drawText (soundband::addRowText (hasSound || shown.anyLayer, chopPanel != nullptr), juce::Rectangle<float> (66.0f, add.getY(), 210.0f, 28.0f),
                    juce::Justification::centredLeft, false);
    }
}

// A chain of takeovers: the first state that claims the well draws it and returns, so the order of
// the tests is their priority. The wave, trim, envelope and zoom bar appear only when none of them
// did.
void SoundBand::paintWaveArea (juce::Graphics& g) const
{
    const juce::Rectangle<float> well (464.0f, 501.0f, 288.0f, 96.0f);
    paintWell (g, well, 7.0f);
    // The selected layer's own peaks are used once they hold something; until then, and while the
    // whole lane is shaped, the lane's peaks stand in.
    const auto& shownPeaks = selectedLayer >= 0 && layerPeaks[(size_t) selectedLayer].length() > 0
                                 ? layerPeaks[(size_t) selectedLayer]
                                 : peaks;
    if (sectionTab == 2 && showsEffects())
    {
        paintBeforeAfter (g);
        return;
    }
    // Recording and chopping draw over the whole well; before that the sound's wave shows under the find key.
    const auto* chops = dynamic_cast<const ChopPanel*> (chopPanel);
    // The cast yields null both for no panel and for a panel of another type, so each use of chops
    // has to test it first.
    if (chops != nullptr && chops->coversWell() && chops->isVisible())
        return;
    if (showsAmbianceWell())
    {
        paintAmbianceWell (g);
        return;
    }
    // The equalizer keeps the length label below its graph, whereas the response view in the next
    // branch takes the well alone.
    if (hasSound && laneShown && sectionTab == 1)
    {
        paintEqGraph (g);
        paintWaveLabel (g);
        return;
    }
    if (hasSound && laneShown && sectionTab == 2)
    {
        paintResponseView (g);
        return;
    }
    // Without a wave there is nothing to trim or zoom, so the status card replaces all that
    // follows.
    if (! hasWave())
    {
        paintStatusCard (g);
        return;
    }
    // Runs from 0 to 1 while a new wave fades in and multiplies its alpha: at 0.4 the wave is
    // drawn with 0.85 * 0.4 = 0.34.
    const float fade = waveFading() ? (float) fadeElapsed / (float) fadeMs : 1.0f;
    paintWave (g, shownPeaks, light.withAlpha (0.85f * fade));
    if (! shown.ambiance)
        paintTrim (g); // a bed plays whole
    if (sectionTab == 0)
        paintEnvelope (g);
    // selectedLayer is passed as the shaped layer, so the notice can appear only while the whole
    // lane is shaped. It is drawn over the wave, which stays visible.
    if (const auto notice = soundband::waveNotice (hasSound, laneShown, selectedLayer, shown.present, shown.muted); notice.isNotEmpty())
    {
        g.setColour (light.withAlpha (0.55f));
        g.setFont (fonts::tracked (10.0f, 700));
        g.drawText (notice, waveRect(), juce::Justification::centred, false);
    }

    // Legend line: the shown length and the zoom.
    g.setColour (light.withAlpha (0.12f));
    g.fillRect (474.0f, 567.0f, 268.0f, 1.0f);
    // The chop panel's find key takes the line while it shows.
    const bool findKey = chops != nullptr && chops->offersFind();
    // Three things compete for this one line: the find key first, then the kit notice, then the
    // plain label.
    if (! findKey && kitChipLayer() >= 0)
        paintKitNotice (g);
    else if (! findKey)
        paintWaveLabel (g);

    paintZoomBar (g);
}

void SoundBand::paintWaveLabel (juce::Graphics& g) const
{
    const auto text = waveLabel();
    const auto font = fonts::untracked (11.0f, 600);
    const float right = isWide() ? 1052.0f : 742.0f;
    // Sized to the text and capped, so a long label in the narrow layout reaches no further left
    // than x 582.
    const float w = std::min ((float) fonts::textWidth (font, text) + 2.0f, isWide() ? 346.0f : 160.0f);
    g.setColour (light.withAlpha (0.7f));
    g.setFont (font);
    g.drawText (text, juce::Rectangle<float> (right - w, 569.0f, w, 16.0f), juce::Justification::centredRight, false);
}
// Draws one bar per pixel column, from the lowest to the highest value among the samples that fall
// in it. viewStart and viewWidth are fractions of the whole sound.
void SoundBand::paintWave (juce::Graphics& g, const WavePeaks& wp, juce::Colour colour) const
{
    const int n = wp.length();
    const auto r = waveRect();
    const int columns = (int) r.getWidth();
    g.setColour (colour);
    for (int c = 0; c < columns; ++c)
    {
        // With the whole sound in view, 20000 samples and 200 columns, column 3 covers samples 300
        // up to 400.
        const auto first = (long long) std::floor ((viewStart + viewWidth * c / columns) * n);
        // The end is the next column's start, so no sample is skipped. Zoomed in so far that a
        // column holds less than one sample, both round to the same index, and first + 1 still
        // gives the column one sample.
        const auto end = std::max (first + 1, (long long) std::floor ((viewStart + viewWidth * (c + 1) / columns) * n));
        const auto b = wp.span (first, end);
        if (b.count == 0)
            continue;
        // Values beyond full scale are limited so a bar cannot leave the well; the axis is flipped
        // because y grows downwards.
        const float top = r.getCentreY() - juce::jlimit (-1.0f, 1.0f, b.max) * r.getHeight() * 0.5f;
        const float bottom = r.getCentreY() - juce::jlimit (-1.0f, 1.0f, b.min) * r.getHeight() * 0.5f;
        // At least one pixel high, so silence still shows as a line.
        g.fillRect (r.getX() + (float) c, top, 1.0f, std::max (1.0f, bottom - top));
    }
}

void SoundBand::paintTrim (juce::Graphics& g) const
{
    const auto r = waveRect();
    // When zoomed in, a trim point may lie outside the view. Limiting it to the wave's edge makes
    // the shade on that side empty or lets it cover the whole view, and keeps the widths below
    // from going negative.
    const float xs = juce::jlimit (r.getX(), r.getRight(), xOfFraction (trimStart));
    const float xe = juce::jlimit (r.getX(), r.getRight(), xOfFraction (trimEnd));
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRect (juce::Rectangle<float> (r.getX(), r.getY() - 8.0f, xs - r.getX(), r.getHeight() + 16.0f));
    g.fillRect (juce::Rectangle<float> (xe, r.getY() - 8.0f, r.getRight() - xe, r.getHeight() + 16.0f));
    for (int k = 0; k < 2; ++k)
    {
        const float x = k == 0 ? xs : xe;
        const bool hot = hover.zone == (k == 0 ? trimStartHandle : trimEndHandle)
                         || pressed.zone == (k == 0 ? trimStartHandle : trimEndHandle);
        g.setColour (hot ? accent().brighter (0.3f) : light.withAlpha (0.8f));
        g.fillRect (x - 0.75f, r.getY() - 8.0f, 1.5f, r.getHeight() + 16.0f);
        const float w = hot ? 9.0f : 7.0f;
        // The flags point inwards, the start's to the right of its line and the end's to the left,
        // so both lie over the part that is kept.
        g.fillRoundedRectangle (juce::Rectangle<float> (k == 0 ? x : x - w, r.getY() - 8.0f, w, 7.0f), 1.5f);
    }
}

void SoundBand::paintDials (juce::Graphics& g) const
{
    // dialCount may not exceed the six entries of dialNames.
    for (int k = 0; k < dialCount; ++k)
    {
        const auto box = dialBox (k);
        const bool active = hasSound && laneShown;
        // A hovered dial lights only while nothing is pressed, so a drag passing over other dials
        // leaves them dark. Attack and release also light with the trim handles, whose edges they
        // start from and lead to.
        const bool lit = (pressed.zone == dial && pressed.index == k) || (pressed.zone == none && hover.zone == dial && hover.index == k)
                         || (k == 3 && (hover.zone == trimStartHandle || pressed.zone == trimStartHandle))
                         || (k == 4 && (hover.zone == trimEndHandle || pressed.zone == trimEndHandle));
        const float v = juce::jlimit (0.0f, 1.0f, param (k));
        if (active)
            paintDial (g, box, v, accent(), false, lit ? 1.0f : 0.0f, pressed.zone == dial && pressed.index == k ? 1.0f : 0.0f, false, k == 1 || k == 2);
        else
        {
            g.setColour (ink.withAlpha (0.14f));
            g.drawEllipse (box.reduced (2.0f), 1.0f);
        }
        // An active dial's text has alpha 0.62 when lit and about 0.45 otherwise.
        const float alpha = (active ? 0.62f : 0.21f) * (lit ? 1.0f : 0.72f);
        g.setColour (ink.withAlpha (alpha));
        g.setFont (fonts::tracked (10.0f, 700));
        // The value takes the name's place while the dial is lit, so no extra room is needed for
        // it.
        g.drawText (lit ? paramValueText (k, v) : juce::String (dialNames[k]),
                    juce::Rectangle<float> (box.getCentreX() - 24.0f, 573.0f, 48.0f, 11.0f), juce::Justification::centred,
                    false);
    }
}
} // namespace dusker
