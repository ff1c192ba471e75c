// Painting the step grid: the ground with its beat, step and snap lines, the play-head, the
// hover ghost, the hit blocks with their handles, marks and selection, and the slice marker.
#include "ui/sequencer/StepGrid.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/RoundedFill.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour ground { 0xff0f0b07 };

// Falls back to the paper colour when there is no lane, so the ground can still be painted.
juce::Colour laneColour (const Lane* lane)
{
    return lane != nullptr ? juce::Colour (lane->colour) : palette::paper;
}
} // namespace

// Draws one page, or two while sliding. A span view comes first and ignores any slide; a negative
// slideFrom means no slide is running.
void StepGrid::paint (juce::Graphics& g)
{
    if (spanSteps > 0.0f)
    {
        paintPage (g, spanFirst);
        return;
    }
    if (slideFrom < 0)
    {
        paintPage (g, (float) firstStep);
        return;
    }
    // Eases out: half the progress is already 0.875 of the way. Both pages use the same value,
    // which keeps them 26 pixels apart throughout.
    const float e = 1.0f - std::pow (1.0f - slideProgress, 3.0f);
    const float travel = (float) getWidth() + 26.0f;
    {
        // This state must end before the second page is drawn, or the two translations would add
        // up.
        juce::Graphics::ScopedSaveState save (g);
        g.addTransform (juce::AffineTransform::translation (-travel * (float) slideDirection * e, 0.0f));
        paintPage (g, (float) slideFrom);
    }
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (juce::AffineTransform::translation ((float) slideDirection * travel * (1.0f - e), 0.0f));
    paintPage (g, (float) firstStep);
}

void StepGrid::paintPage (juce::Graphics& g, float pageStart)
{
    paintBackground (g, pageStart);
    // A tick repaints a column or two: blocks wholly outside it are not drawn at all.
    const auto clip = g.getClipBounds().toFloat();
    // The 3 pixels take in the shadow and outlines, which reach past the bar.
    for (const auto& block : layoutBlocks (pageStart))
        if (barOf (block).expanded (3.0f).intersects (clip))
            paintHit (g, block, pageStart);
    // The marker belongs to the page at firstStep, so the page sliding out does not show it.
    if (slicing && std::abs (pageStart - (float) firstStep) < 1.0e-4f && slicePointer.x >= 0.0f)
        if (const auto place = sliceAt (slicePointer, sliceAlt))
        {
            const float d = (place->position - pageStart) * stepWidth();
            g.setColour (palette::paper);
            g.fillRect (d - 0.75f, 2.0f, 1.5f, (float) getHeight() - 4.0f);
            juce::Path marker;
            marker.addTriangle (d - 3.5f, 0.0f, d + 3.5f, 0.0f, d, 4.0f);
            g.fillPath (marker);
        }
}

// Paints from back to front: ground and tint, beat columns, play-head, lines, then the hover
// ghost. Positions are taken relative to pageStart, so either page of a slide can be drawn by it.
void StepGrid::paintBackground (juce::Graphics& g, float pageStart)
{
    const auto bounds = getLocalBounds().toFloat();
    const float width = bounds.getWidth(), height = bounds.getHeight();
    const float w = stepWidth();
    const bool dim = isDim();
    const auto colour = laneColour (lane());

    g.setColour (ground);
    roundedfill::fill (g, bounds, 3.0f);
    g.setColour (colour.withAlpha (dim ? 0.03f : 0.075f));
    roundedfill::fill (g, bounds, 3.0f);
    // Also keeps the division by w below off zero.
    if (w <= 0.0f)
        return;

    juce::Graphics::ScopedSaveState save (g);
    // Keeps the plain rectangles that follow out of the rounded corners.
    roundedfill::clipTo (g, bounds, 3.0f);
    g.setColour (juce::Colours::black.withAlpha (dim ? 0.24f : 0.5f));
    g.fillRect (0.0f, 0.0f, width, 1.0f);
    g.setColour (palette::paper.withAlpha (dim ? 0.03f : 0.07f));
    g.fillRect (0.0f, height - 1.0f, width, 1.0f);

    const int lastVisible = (int) std::ceil (width / w + pageStart);
    // Starts at the multiple of four at or before the page: 6.5 gives 4. One step in four gets a
    // column, stronger on each 16th unless it touches the left edge.
    for (int s = (int) std::floor (std::floor (pageStart) / 4.0f) * 4; s <= lastVisible; s += 4)
    {
        const float x = ((float) s - pageStart) * w;
        if (x + w <= 0.0f || x >= width)
            continue;
        float alpha = dim ? 0.006f : 0.022f;
        if (s % 16 == 0 && x > 0.5f)
            alpha *= 2.4f;
        g.setColour (palette::paper.withAlpha (alpha));
        g.fillRect (x, 0.0f, w, height);
    }

    if (playStep >= 0)
    {
        const float d = (float) playStep - pageStart;
        if (d >= 0.0f && d * w < width)
        {
            // The column lights up while playing; the gold line also shows when stopped.
            if (playing)
            {
                g.setColour (palette::paper.withAlpha (dim ? 0.04f : 0.09f));
                g.fillRect (d * w, 0.0f, w, height);
            }
            g.setColour (palette::gold);
            g.fillRect (d * w, 0.0f, 2.0f, height);
        }
    }

    for (int i = std::max (0, (int) std::floor (pageStart)); i <= lastVisible; ++i)
    {
        const float x = ((float) i - pageStart) * w;
        if (x < 0.5f || x >= width - 0.5f)
            continue;
        if (i % 16 == 0)
        {
            g.setColour (palette::paper.withAlpha (dim ? 0.12f : 0.34f));
            g.fillRect (x - 0.5f, 1.0f, 2.0f, height - 2.0f);
            continue;
        }
        float alpha = 0.0f, lineWidth = 1.0f;
        if (i % 4 == 0)
        {
            alpha = 0.17f;
            lineWidth = 1.4f;
        }
        else
        {
            // Step lines that the snap passes over are faded: with a snap of 2, step 3 is faint
            // and step 6 is not. Testing snap first avoids dividing by zero.
            const bool onGrid = snap <= 0.0f || std::abs ((float) i / snap - std::round ((float) i / snap)) < 0.004f;
            alpha = onGrid ? 0.105f : 0.022f;
        }
        g.setColour (palette::paper.withAlpha (dim ? alpha * 0.34f : alpha));
        g.fillRect (x, 1.0f, lineWidth, height - 2.0f);
    }

    if (snap > 0.0f && snap < 0.999f)
    {
        // Ends at the right edge through the break, which relies on snap and w being above zero,
        // as checked before.
        for (float s = std::ceil (std::max (pageStart, 0.0f) / snap) * snap;; s += snap)
        {
            const float x = (s - pageStart) * w;
            if (x >= width - 0.5f)
                break;
            // Whole steps already have their line. The tolerance takes up rounding from adding
            // snap again and again.
            if (std::abs (s - std::round (s)) > 0.004f && x > 0.5f)
            {
                g.setColour (palette::paper.withAlpha (dim ? 0.036f : 0.105f));
                g.fillRect (x, 1.0f, 1.0f, height - 2.0f);
            }
        }
    }

    if (spanSteps > 0.0f || lane() == nullptr || dim)
        return;
    if (isAmbiance())
    {
        const bool anyLayer = laneHasLayer (*lane(), 0) || laneHasLayer (*lane(), 1) || laneHasLayer (*lane(), 2);
        // Shown where a press would lay the bed, across the whole lane as far as it is in view.
        if (hoverStep >= 0 && hoverHit < 0 && anyLayer && ! hasBed())
        {
            const float x0 = std::max (0.0f, -(float) firstStep * w);
            const float x1 = std::min ((float) (stepCount - firstStep) * w, width);
            const float h = 0.84f * 0.83f * height;
            g.setColour (colour.withAlpha (0.28f));
            g.fillRoundedRectangle (x0, height - 1.5f - h, x1 - x0, h, 3.0f);
        }
        return;
    }
    if (! slicing && hoverStep >= firstStep && hoverStep < firstStep + shownSteps && hoverHit < 0)
    {
        const int k = juce::jlimit (0, 63, (int) std::floor (hoverPos));
        // A snapped hit will follow the feel, so the ghost is shifted as the next free slot of
        // that step would be. It then lies where the new hit will be drawn.
        const float shift = hoverSnapped ? feelOffsetOf (k, (int) lane()->steps[(size_t) k].size()) : 0.0f;
        const float x = (shift + hoverPos - (float) firstStep) * w;
        const float h = 0.84f * height;
        g.setColour (colour.withAlpha (0.28f));
        g.fillRoundedRectangle (x, height - 1.5f - h, w, h, 3.0f);
    }
}

void StepGrid::paintHit (juce::Graphics& g, const HitBlock& block, float pageStart)
{
    const int rel = juce::jlimit (0, shownSteps - 1, block.step - (int) std::floor (pageStart));
    float alpha = 1.0f;
    // The columns fade in one after another, each 0.11 later: the fourth starts at 0.33 and is
    // full at 1.33, so reveal has to run past 1. A negative value means no fade.
    if (reveal >= 0.0f && ! gliding())
    {
        alpha = 1.0f - std::pow (1.0f - juce::jlimit (0.0f, 1.0f, reveal - 0.11f * (float) rel), 3.0f);
        if (alpha <= 0.0f)
            return;
    }
    const bool dim = isDim();
    const auto laneCol = laneColour (lane());
    // Quieter hits are mixed towards the band colour, by 9% at a level of 0.5.
    const auto colour = dim ? laneCol.withAlpha (0.2f)
                            : laneCol.interpolatedWith (palette::band, (1.0f - block.level) * 0.18f);
    const auto bar = barOf (block);

    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (getLocalBounds());
    // The layer fades shadow, body and outlines as one, so overlaps do not show through. It is
    // closed at the end under the same condition, so alpha must not change in between and no
    // return may be added.
    if (alpha < 1.0f)
        g.beginTransparencyLayer (alpha);
    paintHitBlock (g, bar, colour, block.chance, dim);

    if (block.step == hoverStep && block.hit == hoverHit && ! dim && hoverPart != HitPart::none && ! isAmbiance())
    {
        // A block 40 pixels wide gets an end handle of 10.4 and a start handle of 8. Under 22
        // pixels the start handle is left out.
        const float handle = juce::jlimit (5.0f, 14.0f, block.width * 0.26f);
        const float startHandle = block.width >= 22.0f ? std::min (block.width * 0.2f, handle) : 0.0f;
        // Confines the rounded clip to the handles; the outlines below must not be cut by it.
        juce::Graphics::ScopedSaveState inside (g);
        juce::Path shape;
        shape.addRoundedRectangle (bar, 3.0f);
        g.reduceClipRegion (shape);
        const auto drawHandle = [&] (float x, float hw, bool active)
        {
            if (hw <= 0.0f)
                return;
            if (active)
            {
                g.setColour (palette::paper.withAlpha (0.16f));
                g.fillRect (x, bar.getY() + 2.0f, hw, std::max (0.0f, bar.getHeight() - 4.0f));
            }
            g.setColour (palette::paper.withAlpha (active ? 0.95f : 0.3f));
            // Puts the grip one pixel inside the outer edge, on whichever side the handle is.
            const float gripX = x > bar.getCentreX() ? x + hw - 3.5f : x + 1.0f;
            g.fillRect (gripX, bar.getY() + 2.0f, 2.5f, std::max (0.0f, bar.getHeight() - 4.0f));
        };
        drawHandle (bar.getRight() - handle, handle, hoverPart == HitPart::endEdge);
        drawHandle (bar.getX(), startHandle, hoverPart == HitPart::startEdge);
    }
    // Compares the step alone, so each hit in it gets the red outline.
    if (block.step == markedStep)
    {
        g.setColour (palette::red);
        g.drawRoundedRectangle (bar, 3.0f, 2.0f);
    }
    if (isSelected (block.step, block.hit) && ! gliding())
    {
        g.setColour (palette::paper.withAlpha (0.95f));
        // Drawn in by half the line's width to stay inside the bar, except on bars too low to give
        // up the room.
        g.drawRoundedRectangle (bar.getHeight() > 6.0f ? bar.reduced (0.75f) : bar, 3.0f, 1.5f);
    }
    if (alpha < 1.0f)
        g.endTransparencyLayer();
}

// Builds the block from layers: shadow, body, sheen, rim and the chance mark. When dim, c takes
// the shading to a quarter; the body colour arrives already dimmed from paintHit.
void StepGrid::paintHitBlock (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, float chance, bool dim)
{
    const float c = dim ? 0.25f : 1.0f;
    g.setColour (juce::Colours::black.withAlpha (c * 0.16f));
    g.fillRoundedRectangle (r.getX() - 1.2f, r.getY() + 0.15f, std::max (0.0f, r.getWidth() + 2.4f),
                            std::max (0.0f, r.getHeight() + 1.0f), 3.5f);
    g.setColour (colour);
    g.fillRoundedRectangle (r, 3.0f);

    juce::ColourGradient sheen (juce::Colours::white.withAlpha (c * 0.095f), 0.0f, r.getY(),
                                juce::Colours::black.withAlpha (c * 0.035f), 0.0f, r.getBottom(), false);
    sheen.addColour (0.25, juce::Colours::white.withAlpha (c * 0.01f));
    sheen.addColour (0.53, juce::Colours::transparentWhite);
    sheen.addColour (0.78, juce::Colours::white.withAlpha (c * 0.012f));
    g.setGradientFill (sheen);
    g.fillRoundedRectangle (r, 3.0f);

    juce::ColourGradient rim (juce::Colours::white.withAlpha (c * 0.4f), 0.0f, r.getY(),
                              juce::Colours::black.withAlpha (c * 0.1f), 0.0f, r.getBottom(), false);
    rim.addColour (0.45, juce::Colours::white.withAlpha (c * 0.06f));
    g.setGradientFill (rim);
    g.drawRoundedRectangle (r, 3.0f, 0.8f);

    if (dim)
        return;
    const float inset = std::min (r.getWidth() * 0.15f, 2.5f);
    // The mark shows how much chance is missing. A block 60 pixels wide with a chance of 0.75 gets
    // 13.75 pixels, measured from the right; a chance of 1 gets none.
    const float length = (r.getWidth() - 2.0f * inset) * (1.0f - juce::jlimit (0.0f, 1.0f, chance));
    if (length >= 1.0f && r.getHeight() >= 7.0f)
    {
        g.setColour (palette::band.withAlpha (0.65f));
        g.fillRect (r.getRight() - inset - length, r.getBottom() - 3.5f - 1.5f, length, 1.5f);
    }
}
} // namespace dusker
