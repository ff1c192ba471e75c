/*
 * Paints a stereo picture of stacked lanes, the left side growing up from a centre line and the
 * right side down. Lanes are drawn in order, each band resting on the running totals of the lanes
 * before it, in a colour that laneFill bends towards the character's look. The finished totals
 * then serve the bright outer edge and, converted to pixels, the specks and scratches of
 * paintDust.
 */
#include "ui/mixer/WavePainter.h"
#include <cmath>

namespace dusker
{
namespace
{
// The mixes run in a fixed order: towards grey of equal brightness, towards the look's own colour,
// then towards a pale tone. Greying first keeps the look's tint from being washed out. The alpha
// is set last because the mixes also blend alpha.
juce::Colour laneFill (juce::uint32 laneColour, const CharacterLook& look)
{
    auto c = juce::Colour (laneColour);
    const float r = c.getFloatRed(), gr = c.getFloatGreen(), b = c.getFloatBlue();
    const float grey = std::sqrt (0.241f * r * r + 0.691f * gr * gr + 0.068f * b * b);
    c = c.interpolatedWith (juce::Colour::fromFloatRGBA (grey, grey, grey, 1.0f), juce::jmin (look.weight (1), 1.0f));
    if (look.strength > 0.0f)
        c = c.interpolatedWith (juce::Colour (look.colour), juce::jmin (look.strength, 1.0f));
    c = c.interpolatedWith (juce::Colour (0xffcfc6b0), juce::jlimit (0.0f, 1.0f, look.weight (2) * 0.5f));
    return c.withAlpha (0.95f);
}

// The dusty look: light specks inside the stacks, then scratches across the tall ones.
// stacks holds each column's total (left, right) in pixels.
void paintDust (juce::Graphics& g, const std::vector<float>& stacks, const CharacterLook& look, float x0, float x1,
                float centre, float grain, int seed)
{
    constexpr int C = WavePicture::columns;
    const auto light = juce::Colour (0xfff4ecd8);
    auto xAt = [&] (int c) { return x0 + (float) c * (x1 - x0) / (float) (C - 1); };
    // The fixed seed puts the dust in the same places on each repaint of the same picture, so it
    // does not flicker. Adding or reordering random draws moves the specks.
    juce::Random random (seed);
    // With a weight of 0.5 and a grain of 1 this is 85 tries; tries that land on a stack under 2
    // px draw nothing.
    const int specks = juce::roundToInt (look.weight (3) * 170.0f * grain);
    for (int i = 0; i < specks; ++i)
    {
        const int c = random.nextInt (C - 1);
        const int side = random.nextBool() ? 1 : 0;
        const float tall = stacks[(size_t) (c * 2 + side)];
        if (tall < 2.0f)
            continue;
        const float r = (1.1f * random.nextFloat() + 0.5f) * juce::jmax (grain, 0.55f);
        // The height is picked within the stack, so the speck's centre lies between the centre
        // line and the outer edge.
        const float h = random.nextFloat() * tall;
        const float alpha = 0.22f + 0.3f * random.nextFloat();
        const float j = 3.0f * random.nextFloat();
        g.setColour (light.withAlpha (alpha));
        const float y = side == 0 ? centre - h : centre + h;
        g.fillEllipse (xAt (c) + j - r, y - r, 2.0f * r, 2.0f * r);
    }
    if (look.weight (4) <= 0.05f)
        return;
    g.setColour (light.withAlpha (juce::jmin (1.0f, 0.3f * look.weight (4))));
    for (int i = 0; i < 3; ++i)
    {
        const int c = random.nextInt (C - 1);
        const float up = stacks[(size_t) c * 2], down = stacks[(size_t) c * 2 + 1];
        // Three tries at most give a scratch, each running the full height of its column, and
        // short columns are passed over.
        if (up + down >= 6.0f)
            g.fillRect (xAt (c) - 0.4f, centre - up, 0.8f, up + down);
    }
}
} // namespace

void paintWavePicture (juce::Graphics& g, const WavePicture& picture, const std::vector<juce::uint32>& laneColours,
                       float x0, float x1, float centre, float scale, float reference, const CharacterLook& look,
                       float grain, int seed)
{
    constexpr int C = WavePicture::columns;
    if (! picture.usable())
        return;
    // A gain of -200 dB or less is drawn at unity; -6 dB gives about 0.5.
    const float gain = picture.gainDb <= -200.0f ? 1.0f : std::pow (10.0f, picture.gainDb / 20.0f);
    // A value equal to the reference becomes 2.35 stack units. The floor of 0.05 avoids dividing
    // by zero on a silent reference.
    const float u = 2.35f / juce::jmax (reference, 0.05f);
    // A lane without a colour is not drawn.
    const int lanes = juce::jmin (picture.laneCount, (int) laneColours.size());
    // The crushed look holds values over blocks of columns and rounds them to steps.
    const float crush = look.weight (6);
    const float q = 0.24f * crush;
    // At full crush q is 0.24 and the block is 4: columns 4 to 7 all read column 4, and a value of
    // 1.0 becomes 4 x 0.24 = 0.96. Without crush the block is 1 and values pass unchanged.
    const int block = (int) std::floor (3.0f * crush) + 1;
    auto value = [&] (int lane, int c, int side)
    {
        const int held = c - c % block;
        float v = gain * u * picture.values[((size_t) lane * C + (size_t) held) * 2 + (size_t) side];
        if (q > 0.01f)
            v = std::round (v / q) * q;
        return v;
    };
    auto xAt = [&] (int c) { return x0 + (float) c * (x1 - x0) / (float) (C - 1); };
    // The bands are filled over the columns the clip reaches and two more on each side, so
    // their cut ends lie outside it: a tick that repaints a few columns traces only those.
    const auto clip = g.getClipBounds();
    const float perColumn = (float) (C - 1) / juce::jmax (x1 - x0, 1.0f);
    const int first = juce::jlimit (0, C - 1, (int) std::floor (((float) clip.getX() - x0) * perColumn) - 2);
    const int last = juce::jlimit (first, C - 1, (int) std::ceil (((float) clip.getRight() - x0) * perColumn) + 2);
    // Running totals in stack units, two per column: left, then right.
    std::vector<float> below ((size_t) C * 2, 0.0f);
    for (int j = 0; j < lanes; ++j)
    {
        const auto fill = laneFill (laneColours[(size_t) j], look);
        for (int side = 0; side < 2; ++side)
        {
            const float sign = side == 0 ? -1.0f : 1.0f;
            // Stacks are capped at 6 units, so scale is the number of pixels per unit and a side
            // reaches at most 6 x scale from the centre.
            auto edgeAt = [&] (float v) { return centre + sign * juce::jmin (v, 6.0f) * scale; };
            // A band whose edges meet over every column it spans here (a silent lane, or one
            // above a full stack) encloses nothing and covers no pixel: it is not traced.
            bool empty = true;
            for (int c = first; c <= last && empty; ++c)
            {
                const float under = below[(size_t) (c * 2 + side)];
                empty = edgeAt (under + value (j, c, side)) == edgeAt (under);
            }
            if (! empty)
            {
                juce::Path band;
                // Runs along the outer edge left to right, then back along the inner edge to close
                // the band.
                for (int c = first; c <= last; ++c)
                {
                    const float y = edgeAt (below[(size_t) (c * 2 + side)] + value (j, c, side));
                    if (c == first)
                        band.startNewSubPath (xAt (c), y);
                    else
                        band.lineTo (xAt (c), y);
                }
                for (int c = last; c >= first; --c)
                    band.lineTo (xAt (c), edgeAt (below[(size_t) (c * 2 + side)]));
                band.closeSubPath();
                g.setColour (fill);
                g.fillPath (band);
            }
            // Follows the drawing because the band needs the old totals as its inner edge. It
            // covers all columns, not just the clipped ones, since the edge and dust below read
            // the full width.
            for (int c = 0; c < C; ++c)
                below[(size_t) (c * 2 + side)] += value (j, c, side);
        }
    }
    // The crisp look draws the stack's outer edge bright.
    if (look.weight (5) > 0.01f && lanes > 0)
        for (int side = 0; side < 2; ++side)
        {
            const float sign = side == 0 ? -1.0f : 1.0f;
            juce::Path edge;
            for (int c = 0; c < C; ++c)
            {
                const float y = centre + sign * juce::jmin (below[(size_t) (c * 2 + side)], 6.0f) * scale;
                if (c == 0)
                    edge.startNewSubPath (xAt (c), y);
                else
                    edge.lineTo (xAt (c), y);
            }
            g.setColour (juce::Colours::white.withAlpha (juce::jmin (1.0f, 0.6f * look.weight (5))));
            g.strokePath (edge, juce::PathStrokeType (0.8f));
        }
    if ((look.weight (3) > 0.02f || look.weight (4) > 0.05f) && lanes > 0)
    {
        // Turns the totals into capped pixel heights in place, as paintDust expects. Nothing after
        // this may read them as stack units.
        for (auto& v : below)
            v = juce::jmin (v, 6.0f) * scale;
        paintDust (g, below, look, x0, x1, centre, grain, seed);
    }
}
} // namespace dusker
