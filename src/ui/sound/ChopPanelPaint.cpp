// How the chop panel draws the chopping stage: the take's wave read straight from its samples,
// the chops' bodies, edges and tabs, their columns, the focused chop's caption, the play cursor,
// the zoom strip and the footer's keys.
#include "ui/sound/ChopPanel.h"
#include "ui/toolkit/Fonts.h"
#include <cmath>

namespace dusker
{
namespace
{
// Draws the panel back to front from its state, hover and drag, changing none of them. paint
// shifts the origin so the rest can use design coordinates, then hands the chopping stage to
// paintChopView. That lays down chop bodies, the wave, edges, tabs with their column names, the
// caption, the cursor and the zoom strip, and leaves the footer for last. Positions come from the
// same layout methods the zone test uses, so what is lit is what a press would hit.
const juce::Colour ink { 0xff191309 };
const juce::Colour paper { 0xffefe6cf };
const juce::Colour red { 0xffe04a30 };

// The text is drawn without an ellipsis; chopFooter has already sized the box to it.
void key (juce::Graphics& g, juce::Rectangle<int> box, const juce::String& text, juce::Colour face, juce::Colour textColour)
{
    g.setColour (face);
    g.fillRoundedRectangle (box.toFloat(), 3.0f);
    g.setColour (textColour);
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (text, box, juce::Justification::centred, false);
}
} // namespace

void ChopPanel::paint (juce::Graphics& g)
{
    if (! panel.shown)
        return;
    // Moves the seat's corner to the component's origin, so design point (464, 501) is drawn at
    // (0, 0).
    g.addTransform (juce::AffineTransform::translation (-seatX, -seatY));
    // With nothing being chopped the background stays undrawn, leaving the band's wave visible
    // beneath.
    if (coversWell())
    {
        g.setColour (juce::Colour (0xff15100a));
        g.fillRoundedRectangle ({ seatX, seatY, (float) wellWidth(), 96.0f }, 7.0f);
    }
    if (panel.stage == 3)
        paintChopView (g);
    else
        paintRecordStages (g);
}

// Gives the factor from sample value to wave height at a position. Gains count only when there is
// one per chop; otherwise, and between chops, the take's own scale holds. The first chop
// containing the position decides, and its end is exclusive, so a shared boundary belongs to the
// later chop.
float ChopPanel::gainAt (double position, float scale) const
{
    if (panel.chopGains.empty() || panel.chopGains.size() != panel.chopStarts.size())
        return scale;
    for (int k = 0; k < chopCount(); ++k)
        if (position >= panel.chopStarts[(size_t) k] && position < chopEnd (k))
            return std::min (64.0f * scale, 0.94f * panel.chopGains[(size_t) k]);
    return scale;
}

void ChopPanel::paintWave (juce::Graphics& g, juce::Colour colour) const
{
    const auto* take = panel.take.get();
    const float left = waveLeft(), right = waveRight(), c = waveCentre(), h = halfHeight();
    if (take == nullptr || take->buffer.getNumSamples() < 2 || right - left < 2.0f)
        return;
    const auto& buffer = take->buffer;
    const int n = buffer.getNumSamples(), channels = buffer.getNumChannels();
    // The peak of the whole take, not of the view, so the wave keeps its height while zooming and
    // scrolling.
    float peak = 0.0f;
    for (int ch = 0; ch < channels; ++ch)
            peak = std::max (peak, buffer.getMagnitude (ch, 0, n));
    // A peak of 0.5 gives 1.88, which puts the loudest sample at 0.94 of the half height. The
    // floor avoids dividing by zero for a silent take.
    const float scale = 0.94f / std::max (peak, 1e-6f);
    const int columns = (int) std::floor (right - left);
    // Samples per pixel column: 57800 samples in full view over 578 columns make 100.
    const double perPixel = chopViewWidth * n / columns;

    // Below two samples per pixel, columns would look like steps, so the samples are joined by a
    // line instead.
    if (perPixel < 2.0)
    {
        // One sample more on each side lets the line run out past the view instead of stopping
        // short of its edges; the caller's clip region trims the rest to the well.
        const int from = std::max (0, (int) std::floor (chopViewStart * n) - 1);
        const int to = std::min ((int) std::ceil ((chopViewStart + chopViewWidth) * n) + 1, n - 1);
        juce::Path path;
        std::vector<juce::Point<float>> dots;
        for (int i = from; i <= to; ++i)
        {
            float v = 0.0f;
            // Takes the channel furthest from zero and keeps its sign, so opposite channels do not
            // cancel as they would in an average.
            for (int ch = 0; ch < channels; ++ch)
                if (std::abs (buffer.getSample (ch, i)) > std::abs (v))
                    v = buffer.getSample (ch, i);
            const double at = (double) i / n;
            const juce::Point<float> point (chopX ((float) at), c - gainAt (at, scale) * v * h);
            if (i == from)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
            // Dots appear once samples lie more than 5 pixels apart, leaving room between the
            // squares of 4.
            if (perPixel < 0.2)
                dots.push_back (point);
        }
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (1.4f));
        for (auto d : dots)
            g.fillRect (juce::Rectangle<float> (4.0f, 4.0f).withCentre (d));
        return;
    }
    for (int col = 0; col < columns; ++col)
    {
        const int s0 = juce::jlimit (0, n - 1, (int) std::floor (n * (chopViewStart + col * chopViewWidth / columns)));
        // Uses the formula of the next column's start, so neighbouring columns leave no sample out
        // and a short peak is not lost. The lower limit guarantees at least one sample.
        const int s1 = juce::jlimit (s0 + 1, n, (int) std::floor (n * (chopViewStart + (col + 1) * chopViewWidth / columns)));
        // Starting at zero ties each column to the centre line, even where the samples are all on
        // one side of it.
        float lo = 0.0f, hi = 0.0f;
        for (int ch = 0; ch < channels; ++ch)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (buffer.getReadPointer (ch) + s0, s1 - s0);
            lo = std::min (lo, range.getStart());
            hi = std::max (hi, range.getEnd());
        }
        const double middle = chopViewStart + (col + 0.5) * chopViewWidth / columns;
        const float k = gainAt (middle, scale);
        // Clamped to the wave's height, because a chop's own gain can push its peaks beyond it.
        const float top = std::max (c - hi * k * h, c - h), bottom = std::min (c - lo * k * h, c + h);
        // A column is judged by its middle: if that falls in a chop that is left out, the column
        // is faded.
        bool leftOut = false;
        for (int i = 0; i < chopCount() && ! leftOut; ++i)
            leftOut = middle >= panel.chopStarts[(size_t) i] && middle < chopEnd (i) && ! isChopKept (i);
        g.setColour (leftOut ? colour.withAlpha (0.28f) : colour);
        // At least one pixel high, so silence still draws a line.
        g.fillRect (left + (float) col, top, 1.0f, std::max (bottom - top, 1.0f));
    }
}

void ChopPanel::paintChopView (juce::Graphics& g) const
{
    const float left = waveLeft(), right = waveRight(), c = waveCentre(), h = halfHeight();
    const float W = (float) wellWidth();
    // The rounded clip keeps wave, edges and tabs out of the well's corners; it is lifted before
    // the footer is drawn.
    g.saveState();
    juce::Path clip;
    clip.addRoundedRectangle (seatX + 1.0f, seatY + 1.0f, W - 2.0f, 94.0f, 6.0f);
    g.reduceClipRegion (clip);

    g.setColour (paper.withAlpha (0.07f));
    g.fillRect (left, c - 0.5f, right - left, 1.0f);

    // Bodies go under the wave, so their tint does not veil it.
    for (int i = 0; i < chopCount(); ++i)
    {
        const bool hovered = (hover.zone == chopBody || hover.zone == chopTab) && hover.index == i;
        g.setColour (paper.withAlpha (i == focusedChop ? 0.12f : hovered ? 0.075f : 0.035f));
        g.fillRect (chopBodyBounds (i));
    }
    if (drag == 18)
    {
        // A new chop can be dragged leftwards, so its two ends are put in order first.
        const float x0 = chopX (std::min (newChopFrom, newChopTo)), x1 = chopX (std::max (newChopFrom, newChopTo));
        const juce::Rectangle<float> span (x0, c - h - 2.0f, std::max (1.0f, x1 - x0), 2.0f * h + 4.0f);
        g.setColour (lane.withAlpha (0.22f));
        g.fillRect (span);
        g.setColour (lane.withAlpha (0.8f));
        g.drawRect (span, 1.0f);
    }
    paintWave (g, lane);

    for (int i = 0; i < chopCount(); ++i)
        for (int end = 0; end < 2; ++end)
        {
            const float x = chopX (end == 0 ? panel.chopStarts[(size_t) i] : chopEnd (i));
            if (x < left - 6.0f || x > right + 6.0f)
                continue;
            // The index follows chopEdgeAt's numbering. The drag is asked as well, so the edge
            // being moved stays lit even if the hover is not on it.
            const bool hot = (hover.zone == chopEdge && hover.index == 2 * i + end)
                             || (drag == 17 && dragChop == i && chopEdgeIsEnd == (end == 1));
            // Strongest for the edge in hand, then the focused chop; otherwise starts stand out
            // more than ends, which often lie on the next start.
            const float alpha = hot ? 0.95f : i == focusedChop ? 0.75f : end == 0 ? 0.32f : 0.16f;
            g.setColour (paper.withAlpha (alpha));
            g.fillRect (x - 0.5f, c - h - 3.0f, hot ? 1.5f : 1.0f, 2.0f * h + 6.0f);
            if (hot || i == focusedChop)
            {
                g.setColour (paper.withAlpha (hot ? 1.0f : 0.85f));
                g.fillRoundedRectangle (x - 3.5f, c - 9.0f, 7.0f, 18.0f, 2.5f);
                g.setColour (ink.withAlpha (0.55f));
                g.fillRect (x - 0.5f, c - 5.0f, 1.0f, 10.0f);
            }
        }

    const auto font = fonts::tracked (10.0f, 800);
    g.setFont (font);
    // Collects the tabs and column names drawn, so the caption further down can tell whether its
    // place is free.
    std::vector<juce::Rectangle<float>> taken;
    for (int i = 0; i < chopCount(); ++i)
    {
        const auto tab = chopTabBounds (i);
        if (tab.isEmpty())
            continue;
        taken.push_back (tab);
        const bool hovered = hover.zone == chopTab && hover.index == i;
        if (isChopKept (i))
        {
            g.setColour (paper.withAlpha (hovered ? 1.0f : 0.88f));
            g.fillRoundedRectangle (tab, 3.0f);
            g.setColour (ink);
        }
        else
        {
            g.setColour (paper.withAlpha (hovered ? 0.75f : 0.45f));
            g.drawRoundedRectangle (tab.reduced (0.5f), 3.0f, 1.0f);
        }
        g.drawText (juce::String (i + 1), tab, juce::Justification::centred, false);

        const auto column = panel.chopColumns[i];
        if (column.isEmpty())
            continue;
        const bool filed = i < (int) panel.chopFiled.size() && panel.chopFiled[(size_t) i];
        const float lx = tab.getRight() + 4.0f;
        // A filed chop's name needs 13 more for the tick in front of it.
        const float lw = font.getStringWidthFloat (column) + (filed ? 13.0f : 2.0f);
        float limit = seatX + W - 3.0f;
        // The name may reach up to the next visible tab, less a gap of 3. With this tab ending at
        // 515 and the next starting at 560, it runs from 519 to at most 557; a name wider than 38
        // is left out rather than cut.
        for (int j = i + 1; j < chopCount(); ++j)
            if (const auto next = chopTabBounds (j); ! next.isEmpty())
            {
                limit = next.getX() - 3.0f;
                break;
            }
        if (lx + lw > limit)
            continue;
        // A chop without a colour of its own falls back to the paper tone.
        const auto colour = i < (int) panel.chopColumnColours.size() ? juce::Colour (panel.chopColumnColours[(size_t) i]) : paper;
        float tx = lx;
        if (filed)
        {
            juce::Path tick;
            const float y0 = tab.getCentreY() - 4.5f;
            tick.startNewSubPath (lx + 1.6875f, y0 + 4.78125f);
            tick.lineTo (lx + 3.65625f, y0 + 6.75f);
            tick.lineTo (lx + 7.3125f, y0 + 2.53125f);
            g.setColour (colour);
            g.strokePath (tick, juce::PathStrokeType (1.8f));
            tx += 13.0f;
        }
        // Once filed, the tick carries the column's colour and the name turns to paper.
        g.setColour (filed ? paper.withAlpha (0.85f) : colour);
        g.drawText (column, juce::Rectangle<float> (tx, tab.getY(), lx + lw - tx, tab.getHeight()), juce::Justification::centredLeft, false);
        taken.push_back ({ lx, tab.getY(), lw, tab.getHeight() });
    }

    if (const auto caption = focusedCaption(); caption.isNotEmpty())
    {
        const float w = font.getStringWidthFloat (caption) + 4.0f;
        const juce::Rectangle<float> box (seatX + W - 8.0f - w, 504.0f, w, 13.0f);
        // The caption gives way to tabs and names: if it would touch one, it is not drawn.
        if (std::none_of (taken.begin(), taken.end(), [&] (const auto& r) { return r.intersects (box); }))
        {
            g.setColour (paper.withAlpha (0.7f));
            g.drawText (caption, box, juce::Justification::centredRight, false);
        }
    }
    // The hint goes away as soon as a first chop is being dragged out, before that chop exists in
    // the state.
    if (chopCount() == 0 && drag != 18)
    {
        g.setColour (paper.withAlpha (0.55f));
        g.drawText ("DRAG ACROSS THE SOUND TO MAKE A CHOP", juce::Rectangle<float> (474.0f, 504.0f, W - 20.0f, 13.0f),
                    juce::Justification::centredLeft, false);
    }
    if (chopCursor >= 0.0f)
        if (const float x = chopX (chopCursor); x >= left && x <= right)
        {
            g.setColour (paper.withAlpha (0.16f));
            g.fillRect (x - 1.5f, c - h - 3.0f, 3.0f, 2.0f * h + 6.0f);
            g.setColour (paper.withAlpha (0.92f));
            g.fillRect (x - 0.5f, c - h - 3.0f, 1.0f, 2.0f * h + 6.0f);
        }

    const auto strip = chopZoomStrip();
    g.setColour (paper.withAlpha (0.08f));
    g.fillRoundedRectangle (strip, 1.5f);
    const bool stripHot = hover.zone == zoomStrip || drag == 19;
    // Dimmed when the whole take is in view, as there is nothing to scroll.
    g.setColour (paper.withAlpha (chopViewWidth >= 0.999 ? 0.16f : stripHot ? 0.6f : 0.38f));
    g.fillRoundedRectangle (strip.getX() + strip.getWidth() * (float) chopViewStart, strip.getY(),
                            std::max (4.0f, strip.getWidth() * (float) chopViewWidth), 3.0f, 1.5f);
    for (int end = 0; end < 2; ++end)
    {
        // Lit by hover or by its own drag, 20 for the start and 21 for the end.
        const bool hot = hover.zone == (end == 0 ? zoomStartHandle : zoomEndHandle) || drag == (end == 0 ? 20 : 21);
        const float x = strip.getX() + strip.getWidth() * (float) (end == 0 ? chopViewStart : chopViewStart + chopViewWidth) - 3.0f;
        const float y = strip.getCentreY() - 5.5f;
        g.setColour (ink.withAlpha (0.45f));
        g.fillRoundedRectangle (x, y + 1.0f, 6.0f, 11.0f, 2.0f);
        g.setColour (paper.withAlpha (hot ? 1.0f : 0.78f));
        g.fillRoundedRectangle (x, y, 6.0f, 11.0f, 2.0f);
        g.setColour (ink.withAlpha (0.5f));
        g.fillRect (x + 2.5f, y + 3.0f, 1.0f, 5.0f);
    }
    g.restoreState();
    paintFooter (g);
}

void ChopPanel::paintFooter (juce::Graphics& g) const
{
    // The same layout chopZoneAt tests against, so each key is drawn where it is pressed.
    const auto f = chopFooter();
    key (g, f.left, f.leftText, paper.withAlpha (hover.zone == leftKey ? 0.22f : 0.13f), paper.withAlpha (0.9f));
    if (f.middleText.isNotEmpty())
        key (g, f.middle, f.middleText, paper.withAlpha (hover.zone == middleKey ? 0.22f : 0.13f), paper.withAlpha (0.9f));
    if (f.rightIsButton)
    {
        // A darker copy 2 lower gives the key a raised look; it must be drawn before the key that
        // covers it.
        g.setColour (paper.darker (0.55f));
        g.fillRoundedRectangle (f.right.toFloat().translated (0.0f, 2.0f), 3.0f);
        key (g, f.right, f.rightText, hover.zone == rightKey ? paper.brighter (0.12f) : paper, ink);
    }
    else
        key (g, f.right, f.rightText, paper.withAlpha (0.06f), paper.withAlpha (0.35f));
}
} // namespace dusker
