/*
 * Paints small animated pictures from plain shapes: nine built-in ones, and one derived from a
 * name and a colour. Both render functions clip to the area, fill the ground, layer shapes from
 * back to front, then lay grain and a border on top. For a built-in picture, an Art is filled with
 * the geometry, the phase and five palette colours, and one of its methods draws the figure.
 * Scattered details come from generators seeded afresh inside the call, so the same size and phase
 * give the same picture. Only the grain image is kept between calls, built on first use.
 */
#include "ui/mixer/PresetArt.h"
#include "mix/MixCharacters.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Halftone.h"
#include <cmath>

namespace dusker::presetart
{
namespace
{
using P = juce::Point<float>;
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

struct Palette
{
    // ARGB colours used by position: 0 is the ground and the label band, 1 and 2 carry the figure,
    // 3 is the shadow or secondary tone, and 4 is the label text alone.
    juce::uint32 c[5];
};
// The row number is the character number, so these rows, grainStrength and the switch in
// renderCharacterArt have to keep one order; row 3, for instance, colours fan().
constexpr Palette palettes[9] = {
    { { 0xfff1ead9, 0xffe2553d, 0xff191309, 0xffd6ccb5, 0xff191309 } },
    { { 0xffe04a30, 0xff191309, 0xfff4ecd8, 0xffa92e1b, 0xfff4ecd8 } },
    { { 0xffb39a6b, 0xff1c140c, 0xffeadcb8, 0xff7e6843, 0xff1c140c } },
    { { 0xffe3f1ea, 0xff1f8a7c, 0xff0f4d45, 0xff9fd3c7, 0xff0f4d45 } },
    { { 0xff2a1b3d, 0xffc797fd, 0xffff5a8a, 0xff433061, 0xffc797fd } },
    { { 0xffd06f2e, 0xff191309, 0xfff4ecd8, 0xff8f4a1c, 0xff191309 } },
    { { 0xff5f6e3c, 0xffe9a93a, 0xfff1e3bf, 0xffd8682c, 0xfff1e3bf } },
    { { 0xff3f7383, 0xffe7b8a5, 0xfff4ecd8, 0xff2a5361, 0xfff4ecd8 } },
    { { 0xff1e140e, 0xffff5a3c, 0xffffb43c, 0xff3a281d, 0xffffb43c } },
};
constexpr float grainStrength[9] = { 0.22f, 0.4f, 0.75f, 0.25f, 0.3f, 0.45f, 0.55f, 0.65f, 0.5f };

// The fixed-seed generator of the pictures and the grain: the same seed, the same pixels.
struct XorShift
{
    // The whole state. It must start non-zero: shifting and xoring 0 gives 0 again, and each draw
    // would then be 0.
    juce::uint32 x;
    juce::uint32 step() noexcept
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
    // Scales a step by 2^32 into the range above 0 and up to 1. The division runs in double; the
    // cast to float rounds the very largest steps to exactly 1.
    float next() noexcept { return (float) ((double) step() / 4294967296.0); }
};

// Clockwise from 12 o'clock.
P polar (P c, float t, float r) noexcept { return { c.x + r * std::sin (t), c.y - r * std::cos (t) }; }
// Clockwise on screen from 3 o'clock, since y grows downwards: t = pi / 2 lies straight below c,
// and negative angles point up.
P cosSin (P c, float t, float r) noexcept { return { c.x + r * std::cos (t), c.y + r * std::sin (t) }; }

// Takes the diameter, not the radius, unlike polar() and cosSin(); a disc meant to reach r from
// its centre needs 2 * r.
void disc (juce::Graphics& g, P c, float diameter) { g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (c)); }

void triangle (juce::Graphics& g, P a, P b, P c)
{
    juce::Path t;
    t.addTriangle (a, b, c);
    g.fillPath (t);
}

// Draws what the picture puts inside a disc, clipped to the disc.
template <typename Draw>
void insideDisc (juce::Graphics& g, juce::Rectangle<float> square, Draw&& draw)
{
    // Restores the clip when the function returns, and with it the colour, so a colour set inside
    // draw() doesn't last; callers set their own again before they go on.
    juce::Graphics::ScopedSaveState saved (g);
    juce::Path clip;
    clip.addEllipse (square);
    g.reduceClipRegion (clip);
    draw();
}

// By default joins and ends are round, which makes a line reach half its width past its end
// points. With mitred, corners are sharp and the ends stop exactly at the points.
void stroke (juce::Graphics& g, const juce::Path& p, float width, bool mitred = false)
{
    g.strokePath (p, juce::PathStrokeType (width, mitred ? juce::PathStrokeType::mitered : juce::PathStrokeType::curved,
                                           mitred ? juce::PathStrokeType::butt : juce::PathStrokeType::rounded));
}

// One picture in progress. It is an aggregate that renderCharacterArt fills by position, so
// reordering the fields means changing that initialiser too. It holds the Graphics by reference
// and lives only for that call.
struct Art
{
    juce::Graphics& g;
    // x0 and y0 are the top left corner, d the width and h the height. u is the shadow offset,
    // 1.2% of the width but at least 1 px. a is the phase as an angle, a full turn for phase 1, so
    // sines of whole multiples of a loop without a jump.
    float x0, y0, d, h, u, a, phase;
    juce::Colour p[5];

    // Both fractions are of the width, so a picture keeps its proportions from the top edge down
    // even where the area isn't square.
    P at (float fx, float fy) const noexcept { return { x0 + fx * d, y0 + fy * d }; }

    void wave()
    {
        // Without the 1 px floor the grid would fade out on plates under about 167 px wide.
        const float t = std::max (0.006f * d, 1.0f);
        g.setColour (p[3]);
        for (int i = 1; i <= 7; ++i)
        {
            g.fillRect (x0 + (float) i * 0.125f * d, y0, t, d);
            g.fillRect (x0, y0 + (float) i * 0.125f * d, d, t);
        }
        g.setColour (p[2].withAlpha (0.55f));
        for (int j = 1; j <= 39; ++j)
            g.fillRect (x0 + (float) j * 0.025f * d, y0 + 0.375f * d - 0.012f * d, t, 0.024f * d);
        // One and a half periods across the width, swinging 0.2 d around the axis at 0.375 d.
        // Subtracting a moves the curve to the right by one whole period per loop. Line and dot
        // share this function, which is what keeps the dot on the curve.
        const auto waveY = [&] (float f) { return y0 + (0.375f - 0.2f * std::sin (f * twoPi * 1.5f - a)) * d; };
        juce::Path line;
        for (int k = 0; k <= 80; ++k)
        {
            const float f = (float) k / 80.0f;
            if (k == 0)
                line.startNewSubPath (x0 + f * d, waveY (f));
            else
                line.lineTo (x0 + f * d, waveY (f));
        }
        g.setColour (p[1]);
        stroke (g, line, 0.045f * d);
        // The dot crosses the width once per loop, starting 15% in, and re-enters at the left:
        // phase 0.9 gives 1.05, which wraps to 0.05.
        const float f = std::fmod (phase + 0.15f, 1.0f);
        g.setColour (p[2]);
        disc (g, { x0 + f * d, waveY (f) }, 0.06f * d);
    }

    void starburst()
    {
        const P c = at (0.34f, 0.6f);
        // A short beat: clipping the cosine at 0 leaves half the loop still, and the sixth power
        // narrows the rest. Phase 0 gives 1.12, phase 0.125 already only about 1.015, and 0.25 to
        // 0.75 gives 1.
        const float k = 1.0f + 0.12f * std::pow (std::max (std::cos (a), 0.0f), 6.0f);
        curves::halftoneFieldA (g, { x0, y0, d, h }, d / 15.0f, p[3]);
        g.setColour (p[1]);
        for (int i = 0; i < 14; ++i)
        {
            // Long and short rays alternate, so the count has to stay even, or two long ones would
            // meet where the circle closes.
            const float t = (float) i * twoPi / 14.0f + 0.15f, r = i % 2 == 0 ? 0.9f : 0.62f;
            triangle (g, polar (c, t - 0.06f, 0.2f * d * k), polar (c, t, r * d * k), polar (c, t + 0.06f, 0.2f * d * k));
        }
        const auto star = starPath (c, 0.27f * d * k, 0.15f * d * k, 11, 0.2f);
        g.setColour (p[1]);
        g.fillPath (star, juce::AffineTransform::translation (1.6f * u, 1.6f * u));
        g.setColour (p[2]);
        g.fillPath (star);
        // s swings between 0 and 1, tilting the needle from -0.95 to -1.3 radians, up and to the
        // right, while its start slides from 0.12 d to 0.18 d away from the centre.
        const float s = 0.5f + 0.5f * std::sin (a + 0.6f), v = -0.95f - 0.35f * s;
        const P start = cosSin (c, v, (0.12f + 0.06f * s) * d), end = cosSin (start, v, 0.85f * d);
        juce::Path needle;
        needle.startNewSubPath (start);
        needle.lineTo (end);
        g.setColour (p[1]);
        g.strokePath (needle, juce::PathStrokeType (0.07f * d, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (u, u));
        g.setColour (p[2]);
        stroke (g, needle, 0.055f * d);
        g.setColour (p[1]);
        disc (g, start, 0.075f * d);
    }

    void record()
    {
        const P c = at (0.6f, 0.5f);
        const float r = 0.5f * d;
        g.setColour (p[3]);
        disc (g, c + P (2.0f * u, 2.0f * u), d);
        g.setColour (p[1]);
        disc (g, c, d);
        juce::Path wedges;
        const auto box = juce::Rectangle<float> (0.95f * d, 0.95f * d).withCentre (c);
        // The two light wedges turn only half a turn per loop. As they sit half a turn apart, each
        // ends where the other began, and the loop closes without a jump.
        wedges.addPieSegment (box, a / 2.0f, a / 2.0f + 0.42f, 0.36f);
        wedges.addPieSegment (box, a / 2.0f + pi, a / 2.0f + pi + 0.42f, 0.36f);
        g.setColour (p[0].withAlpha (0.22f));
        g.fillPath (wedges);
        g.setColour (p[0].withAlpha (0.32f));
        for (int i = 0; i <= 8; ++i)
        {
            const float dia = (0.4f + 0.065f * (float) i) * d;
            g.drawEllipse (juce::Rectangle<float> (dia, dia).withCentre (c), std::max (0.004f * d, 0.5f));
        }
        g.setColour (p[2]);
        disc (g, c, 0.66f * r);
        g.setColour (p[3]);
        g.fillRect (juce::Rectangle<float> (0.36f * r, 0.035f * r).withCentre ({ c.x, c.y - 0.12f * r }));
        g.fillRect (juce::Rectangle<float> (0.26f * r, 0.035f * r).withCentre ({ c.x, c.y + 0.12f * r }));
        g.setColour (p[1]);
        disc (g, c, 0.07f * r);
        XorShift rng { 11 };
        g.setColour (p[2]);
        for (int i = 0; i < 110; ++i)
        {
            // All six numbers are drawn before any is used, so each speck takes a fixed share of
            // the sequence. Changing the count would move all specks after the first.
            float q[6];
            for (auto& v : q)
                v = rng.next();
            // Multiplying three random numbers favours small specks: the size runs from 0.004 d to
            // 0.02 d, but three middling values of 0.5 give just 0.006 d.
            const float size = (q[2] * q[0] * 0.016f * q[1] + 0.004f) * d;
            g.fillEllipse (x0 + std::fmod (q[3] + (0.04f + 0.04f * q[4]) * phase, 1.0f) * d, y0 + q[5] * d, size, size);
        }
        g.setColour (p[2].withAlpha (0.8f));
        for (int j = 0; j < 2; ++j)
        {
            const float l = 0.25f + 0.4f * (float) j;
            juce::Path scratch;
            scratch.startNewSubPath (at (0.05f + 0.3f * (float) j, l));
            scratch.cubicTo (at (0.3f, l - 0.1f), at (0.5f, l + 0.12f), at (0.72f + 0.1f * (float) j, l - 0.03f));
            stroke (g, scratch, std::max (0.005f * d, 0.6f), true);
        }
        g.setColour (p[0].withAlpha (0.12f));
        g.fillRect (x0, y0, d, h);
    }

    void fan()
    {
        XorShift rng { 5 };
        const P from = at (0.78f, 0.18f);
        for (int i = 0; i < 9; ++i)
        {
            const float r1 = rng.next(), r2 = rng.next(), r3 = rng.next();
            // Nine blades start 40 degrees apart, and 0.69813174 is 40 degrees in radians. A blade
            // spans 55% to 85% of its slot, which leaves a gap before the next one.
            const float t1 = (float) i * twoPi / 9.0f + 0.2f, t2 = t1 + (0.55f + 0.3f * r1) * 0.69813174f;
            g.setColour (i % 3 == 0 ? p[1].withAlpha (0.9f) : i % 3 == 1 ? p[3].withAlpha (0.9f) : p[0]);
            triangle (g, from, polar (from, t1, (0.5f + 0.4f * r2) * d), polar (from, t2, (0.4f + 0.5f * r3) * d));
        }
        const float base = y0 + 0.8f * d;
        g.setColour (p[2]);
        for (int i = 0; i < 12; ++i)
        {
            const float x = x0 + (0.06f + 0.075f * (float) i) * d;
            // A repeating pattern of four heights: tall, short, middle, short. The sine then takes
            // off up to 30%, with each spike a radian ahead of the one before.
            const float q = i % 4 == 0 ? 0.42f : i % 2 == 1 ? 0.16f : 0.26f;
            const float height = (0.85f + 0.15f * std::sin ((float) i + a)) * q * d;
            triangle (g, { x - 0.012f * d, base }, { x, base - height }, { x + 0.012f * d, base });
        }
        g.fillRect (x0, base, d, 0.012f * d);
        const P centres[] = { at (0.72f, 0.16f), at (0.3f, 0.3f), at (0.9f, 0.5f) };
        const float sizes[] = { 0.14f, 0.07f, 0.07f };
        for (int i = 0; i < 3; ++i)
        {
            const float size = sizes[i] * d * ((0.5f + 0.5f * std::sin (2.1f * (float) i + 2.0f * a)) * 0.4f + 0.6f);
            juce::Path sparkle;
            for (int j = 0; j < 8; ++j)
            {
                // Eight points 45 degrees apart; the odd ones are pulled in to 18% of the size,
                // which makes a thin four-pointed star.
                const auto q = polar (centres[i], (float) j * pi / 4.0f, j % 2 == 0 ? size : 0.18f * size);
                if (j == 0)
                    sparkle.startNewSubPath (q);
                else
                    sparkle.lineTo (q);
            }
            sparkle.closeSubPath();
            g.fillPath (sparkle);
        }
    }

    void levels()
    {
        // k is the gap and c the column width, solved so that eight columns and nine gaps fill the
        // width exactly: 8 c + 9 k = d.
        const float k = 0.022f * d, c = (d - 9.0f * k) / 8.0f;
        for (int i = 0; i < 8; ++i)
        {
            const float x = x0 + k + (float) i * (c + k);
            // One sine period spread over the eight columns, scaled to 0..5 and rounded. Column 0
            // at phase 0 has a sine of 0.38, giving 3.46 and so n = 3: three blocks in p[1] and a
            // fourth as the cap in p[2]. With n = 0 the cap alone remains.
            const int n = juce::roundToInt ((std::sin (((float) i + 0.5f) / 8.0f * twoPi - a) + 1.0f) * 2.5f);
            for (int m = 1; m <= n + 1; ++m)
            {
                g.setColour (m == n + 1 ? p[2] : p[1]);
                g.fillRect (x, y0 + (0.78f - 0.1f * (float) m) * d + k / 2.0f, c, 0.1f * d - k / 2.0f);
            }
        }
        // The seed changes eight times per loop, so the bars hold still for an eighth and then
        // jump; phase 0.3 gives seed 5. Adding 3 keeps the seed off 0 at the start of the loop.
        XorShift rng { (juce::uint32) std::floor (phase * 8.0f) + 3u };
        for (int pair = 0; pair < 3; ++pair)
        {
            float r[5];
            for (auto& v : r)
                v = rng.next();
            // s shifts the two halves of a pair in opposite directions by up to 0.11 d, hh is the
            // height of one half and yy the top of the pair.
            const float s = (r[2] - 0.5f) * 0.22f, hh = (0.03f + 0.06f * r[1]) / 2.0f, yy = 0.1f + 0.62f * r[0];
            g.setColour (p[2].withAlpha (0.85f));
            g.fillRect (x0 + std::max (s, 0.0f) * d, y0 + yy * d, (0.2f + 0.55f * r[3]) * d, hh * d);
            g.setColour (p[1].withAlpha (0.85f));
            g.fillRect (x0 + std::max (0.3f - s, 0.0f) * d, y0 + (yy + hh) * d, (0.2f + 0.5f * r[4]) * d, hh * d);
        }
        g.setColour (juce::Colours::black.withAlpha (0.28f));
        // Dark scan lines down the full height. The 2 px minimum also guarantees that y advances,
        // so the loop ends even at zero width.
        for (float y = y0; y < y0 + h; y += std::max (0.025f * d, 2.0f))
            g.fillRect (x0, y, d, std::max (0.006f * d, 0.7f));
    }

    void eye()
    {
        const P c = at (0.5f, 0.42f);
        // Pulses by up to 5% around phase 0.25. The outer rim doesn't scale with k, and still
        // shows at the peak: the disc inside it grows to 1.84 * 1.05 = 1.93 m against 2.1 m.
        const float m = 0.37f * d, k = 1.0f + 0.05f * std::pow (std::max (std::sin (a), 0.0f), 3.0f);
        for (int i = 0; i < 3; ++i)
        {
            const float r = (1.18f + 0.16f * (float) i) * m;
            juce::Path arcs;
            // The two arcs mirror each other about 12 o'clock: 5.03319 is 2 pi - 1.25 and 5.83319
            // is 2 pi - 0.45. The final true starts a new sub-path, without which a line would
            // join them.
            arcs.addCentredArc (c.x, c.y, r, r, 0.0f, 5.03319f, 5.83319f, true);
            arcs.addCentredArc (c.x, c.y, r, r, 0.0f, 0.45f, 1.25f, true);
            // Opacity swings between 0.25 and 0.75, and each ring trails the one inside it by 0.8
            // radians, so the brightness seems to travel outwards.
            g.setColour (p[1].withAlpha ((0.5f + 0.5f * std::sin (a - 0.8f * (float) i)) * 0.5f + 0.25f));
            stroke (g, arcs, 0.025f * d);
        }
        g.setColour (p[3]);
        disc (g, c + P (1.5f * u, 1.5f * u), 2.1f * m);
        g.setColour (p[1]);
        disc (g, c, 2.1f * m);
        g.setColour (p[2]);
        disc (g, c, 1.84f * m * k);
        g.setColour (p[1]);
        disc (g, c, 1.6f * m * k);
        const auto inner = juce::Rectangle<float> (1.6f * m * k, 1.6f * m * k).withCentre (c);
        insideDisc (g, inner, [&] { curves::halftoneFieldB (g, inner, d / 26.0f, p[3]); });
        g.setColour (p[2]);
        disc (g, c, 0.5f * m * k);
        g.setColour (p[1].withAlpha (0.35f));
        disc (g, c - P (0.08f * m, 0.08f * m), 0.2f * m);
        g.setColour (p[2]);
        for (float t : { 0.25f * pi, 0.75f * pi, 1.25f * pi, 1.75f * pi })
            disc (g, cosSin (c, t, 0.97f * m), 0.035f * d);
    }

    void sunset()
    {
        const float horizon = y0 + 0.62f * d;
        const P c { x0 + 0.5f * d, horizon };
        g.setColour (p[1].withAlpha (0.28f));
        for (int i = 0; i <= 16; i += 2)
        {
            // Nine rays, 10 degrees wide and 20 degrees apart, fan over the upper half from the
            // left round to the right; the phase adds a slow drift.
            const float t = ((float) i / 18.0f + 1.0f) * pi + 0.06f * a;
            triangle (g, c, cosSin (c, t, 1.2f * d), cosSin (c, t + juce::degreesToRadians (10.0f), 1.2f * d));
        }
        const float sun = 0.6f * d;
        g.setColour (p[3]);
        disc (g, c + P (1.5f * u, -u), sun);
        g.setColour (p[1]);
        disc (g, c, sun);
        const auto square = juce::Rectangle<float> (sun, sun).withCentre (c);
        insideDisc (g, square, [&]
        {
            const float e = d / 22.0f;
            const int n = (int) std::ceil (sun / e);
            g.setColour (p[3]);
            for (int row = 0; row <= n; ++row)
            {
                const float y = square.getY() + (float) row * e;
                // Dot size by depth in the sun: nothing down to 35%, then growing to full size at
                // 97.5%. Halfway down, f is (0.5 - 0.35) * 1.6 = 0.24.
                const float f = juce::jlimit (0.0f, 1.0f, ((y - square.getY()) / sun - 0.35f) * 1.6f);
                const float dia = f * e * 0.92f;
                // Dots this small would hardly show, so the row is dropped whole.
                if (dia <= 0.35f)
                    continue;
                for (int col = 0; col <= n; ++col)
                    disc (g, { square.getX() + ((float) col + (row % 2 == 1 ? 0.5f : 0.0f)) * e, y }, dia);
            }
            // Stripes in the ground colour read as cuts through the sun. They thicken towards the
            // horizon, from 0.01 d to 0.034 d.
            g.setColour (p[0]);
            for (int j = 0; j < 4; ++j)
                g.fillRect (square.getX(), horizon - (0.62f - 0.2f * (float) j) * 0.3f * d, sun, (0.01f + 0.008f * (float) j) * d);
        });
        // Covers the lower half of the sun and whatever the drifting rays put below the horizon,
        // so it has to come after them and before the reels. The part of the rectangle beyond the
        // plate is clipped.
        g.setColour (p[0]);
        g.fillRect (x0, horizon, d, d);
        g.setColour (p[2]);
        for (int reel = 0; reel < 2; ++reel)
        {
            const P centre = at (reel == 0 ? 0.3f : 0.7f, 0.76f);
            g.drawEllipse (juce::Rectangle<float> (0.22f * d, 0.22f * d).withCentre (centre), 0.018f * d);
            disc (g, centre, 0.055f * d);
            juce::Path spokes;
            for (int s = 0; s < 3; ++s)
            {
                spokes.startNewSubPath (centre);
                spokes.lineTo (polar (centre, (float) s * twoPi / 3.0f + (reel == 0 ? 1.0f : 1.3f) * a, 0.11f * d));
            }
            stroke (g, spokes, 0.016f * d, true);
        }
        g.fillRect (x0 + 0.3f * d, y0 + 0.865f * d, 0.4f * d, 0.012f * d);
    }

    void cassette()
    {
        const juce::Rectangle<float> body (x0 + 0.16f * d, y0 + 0.08f * d, 0.68f * d, 0.36f * d);
        g.setColour (p[3]);
        g.fillRoundedRectangle (body.translated (1.5f * u, 1.5f * u), 0.03f * d);
        g.setColour (p[2]);
        g.fillRoundedRectangle (body, 0.03f * d);
        g.setColour (p[1]);
        g.fillRect (body.getX() + 0.04f * d, body.getY() + 0.04f * d, 0.6f * d, 0.1f * d);
        // The centring matters for x only; withY then replaces the vertical position.
        const auto window = juce::Rectangle<float> (0.3f * d, 0.09f * d)
                                .withCentre ({ body.getCentreX(), 0.0f })
                                .withY (body.getCentreY() + 0.005f * d);
        g.setColour (p[3]);
        g.fillRoundedRectangle (window, 0.045f * d);
        g.setColour (p[2]);
        disc (g, { x0 + 0.4f * d, window.getCentreY() }, 0.06f * d);
        disc (g, { x0 + 0.6f * d, window.getCentreY() }, 0.06f * d);
        for (int i = 0; i < 2; ++i)
        {
            const float fi = (float) i;
            juce::Path ribbon;
            // Begins on the lower edge of the body, 0.08 + 0.36 = 0.44, and without sway, so the
            // ribbon leaves the cassette at a fixed place.
            ribbon.startNewSubPath (at (0.45f + 0.1f * fi, 0.44f));
            for (int j = 1; j <= 60; ++j)
            {
                const float v = 0.44f + (float) j * 0.56f / 60.0f;
                // The slow sway widens with depth, from about 0.014 d at the body to 0.21 d at v =
                // 1, and a finer ripple runs over it. The angles use a and 2 a, so both close with
                // the loop.
                ribbon.lineTo (at (0.45f + 0.1f * fi + std::sin (11.0f * v + a + 1.4f * fi) * 0.22f * (v - 0.4f) * 1.6f
                                       + 0.05f * std::sin (37.0f * v - 2.0f * a),
                                   v));
            }
            g.setColour (i == 0 ? p[1] : p[2]);
            stroke (g, ribbon, 0.032f * d);
        }
    }

    void speaker()
    {
        const P c = at (0.42f, 0.44f);
        const float l = 0.3f * d, k = 1.0f + 0.05f * std::pow (std::max (std::cos (a), 0.0f), 8.0f), cone = 2.0f * l * k;
        for (int i = 0; i < 4; ++i)
        {
            // Four rings a quarter of a loop apart grow from 2.1 l to 4.9 l while they thin and
            // fade to nothing. A ring restarting at f = 0 reaches 0.665 d across its outer edge,
            // just under the 0.67 d disc drawn next, so its return stays hidden.
            const float f = std::fmod (0.25f * (float) i + phase, 1.0f), dia = (1.4f * f + 1.05f) * 2.0f * l;
            g.setColour (p[1].withAlpha ((1.0f - f) * 0.7f));
            g.drawEllipse (juce::Rectangle<float> (dia, dia).withCentre (c), (0.035f - 0.02f * f) * d);
        }
        g.setColour (p[3]);
        disc (g, c, cone + 0.07f * d);
        g.setColour (p[2]);
        for (int i = 0; i < 8; ++i)
            g.fillRect (juce::Rectangle<float> (0.03f * d, 0.05f * d).withCentre (polar (c, (float) i * pi / 4.0f, l * k + 0.04f * d)));
        g.setColour (p[1]);
        disc (g, c, cone);
        const auto square = juce::Rectangle<float> (cone, cone).withCentre (c);
        insideDisc (g, square, [&] { curves::halftoneFieldC (g, square, d / 24.0f, p[2]); });
        g.setColour (p[0]);
        disc (g, c + P (0.45f * l, 0.4f * l), 0.42f * l);
    }
};
} // namespace

juce::Colour presetColour (int index) noexcept
{
    static constexpr juce::uint32 colours[8] = { 0xffe2553d, 0xffe0aa3c, 0xff8fa347, 0xff3fb6a4,
                                                 0xff4f86d9, 0xff9b6fe0, 0xffe86aa6, 0xffa8865a };
    // The second modulo handles negative indices, for which % gives a negative remainder: -1
    // becomes 7, the last colour, and 9 becomes 1.
    return juce::Colour (colours[((index % 8) + 8) % 8]);
}

juce::Path starPath (juce::Point<float> centre, float outer, float inner, int points, float rotation)
{
    juce::Path star;
    for (int i = 0; i < 2 * points; ++i)
    {
        // Steps of pi / points, clockwise from the top and offset by rotation in radians. Eleven
        // points make 22 corners, even ones on outer and odd ones on inner.
        const auto q = polar (centre, rotation + (float) i * pi / (float) points, i % 2 == 0 ? outer : inner);
        if (i == 0)
            star.startNewSubPath (q);
        else
            star.lineTo (q);
    }
    star.closeSubPath();
    return star;
}

const juce::Image& grainTexture()
{
    // A local static: the first call builds the image, and later ones return the same reference.
    static const juce::Image texture = []
    {
        juce::Image image (juce::Image::ARGB, 384, 384, true);
        XorShift rng { 0x9e3779b9u };
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 384; ++x)
            {
                const float u = rng.next();
                // The second number is drawn from a copy and kept only for a speck. A clear pixel
                // therefore uses one number and a speck two; advancing rng directly would change
                // the whole texture.
                auto ahead = rng;
                const float v = ahead.next();
                // About 40% of the pixels turn dark, 32% light, and the rest stay transparent as
                // the image was created. Alpha stays at or below 70 and 60 of 255.
                if (u < 0.4f)
                    image.setPixelAt (x, y, juce::Colour ((juce::uint8) 0, 0, 0, (juce::uint8) std::floor (v * 70.0f)));
                else if (u < 0.72f)
                    image.setPixelAt (x, y, juce::Colour ((juce::uint8) 255, 255, 255, (juce::uint8) std::floor (v * 60.0f)));
                else
                    continue;
                rng = ahead;
            }
        return image;
    }();
    return texture;
}

void paintGrain (juce::Graphics& g, juce::Rectangle<float> area, float opacity, int seed)
{
    // The seed picks the corner of a 192 px window. Both offsets end up in 0..191, also for
    // negative seeds, so the window fits the 384 px texture. Seed 4 gives 212 % 192 = 20 and 388 %
    // 192 = 4.
    const int sx = ((seed * 53) % 192 + 192) % 192, sy = ((seed * 97) % 192 + 192) % 192;
    g.setOpacity (juce::jlimit (0.0f, 1.0f, opacity));
    // The window is stretched over the whole area, so the grain coarsens or refines with the
    // plate.
    g.drawImage (grainTexture(), (int) area.getX(), (int) area.getY(), (int) std::ceil (area.getWidth()),
                 (int) std::ceil (area.getHeight()), sx, sy, 192, 192);
    g.setOpacity (1.0f);
}

void renderCharacterArt (juce::Graphics& g, juce::Rectangle<float> area, int character, bool detail, float phase)
{
    // Clamped for the palette and the label only. The switch below tests the raw number, so
    // character 12 gets the colours and label of 8 but no figure.
    const int row = juce::jlimit (0, 8, character);
    const float d = area.getWidth();
    Art art { g, area.getX(), area.getY(), d, area.getHeight(), std::max (0.012f * d, 1.0f), twoPi * phase, phase, {} };
    for (int i = 0; i < 5; ++i)
        art.p[i] = juce::Colour (palettes[row].c[i]);

    juce::Graphics::ScopedSaveState saved (g);
    // The figures rely on this clip: rays, discs and ribbons run past the edges of the area.
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    g.setColour (art.p[0]);
    g.fillRect (area);
    switch (character)
    {
        case 0: art.wave(); break;
        case 1: art.starburst(); break;
        case 2: art.record(); break;
        case 3: art.fan(); break;
        case 4: art.levels(); break;
        case 5: art.eye(); break;
        case 6: art.sunset(); break;
        case 7: art.cassette(); break;
        case 8: art.speaker(); break;
        default: break;
    }
    if (detail && d >= 56.0f)
    {
        // At 56 px the 14 px minimum applies, as 19% would be 10.6; from about 74 px the fraction
        // takes over.
        const float b = std::max (14.0f, 0.19f * d);
        const juce::Rectangle<float> band (art.x0, art.y0 + art.h - b, d, b);
        g.setColour (art.p[0]);
        g.fillRect (band);
        g.setColour (art.p[4]);
        g.setFont (fonts::display (0.8f * b).withExtraKerningFactor (0.03f));
        g.drawFittedText (mixCharacterLabel ((MixCharacter) row),
                          juce::Rectangle<float> (art.x0 + 0.07f * d, band.getY(), std::max (0.86f * d, 0.0f), b).toNearestInt(),
                          juce::Justification::centredLeft, 1, 0.7f);
    }
    // Comes after the band so that the label gets the grain as well, and before the edge lines so
    // that they stay crisp.
    paintGrain (g, area, character >= 0 && character <= 8 ? grainStrength[character] : 0.35f, character + 1);
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.fillRect (art.x0, art.y0, d, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.drawRect (area, 1.0f);
}

void renderUserPresetArt (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name, int colour, float phase)
{
    const auto c = presetColour (colour);
    const float x = area.getX(), y = area.getY(), w = area.getWidth();
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    g.setColour (c);
    g.fillRect (area);
    const P centre { x + w - 0.18f * w, y + 0.2f * w };
    g.setColour (c.darker (0.25f));
    disc (g, centre, 0.7f * w);
    g.setColour (c.brighter (0.25f));
    disc (g, centre, 0.26f * w);
    g.setColour (c.darker (0.5f));
    // The small mark circles once per loop, clockwise from the top. It reaches 0.09 w from the
    // centre and so stays within the lighter disc, whose radius is 0.13 w.
    disc (g, polar (centre, phase * twoPi, 0.07f * w), 0.04f * w);

    // The pattern the name picks: one of the three dot fields, at one of eleven pitches, in one
    // of the corners the picture leaves free.
    const auto design = (int) (((juce::uint32) name.hashCode()) % 32u);
    // The hash was made unsigned before the modulo, so design is 0..31 and can't go negative.
    // Design 17 gives field 2, a pitch of w / 17 and, being odd, brighter dots.
    const auto field = (curves::Halftone) (design % 3);
    const float pitch = w / (12.0f + (float) (design / 3));
    curves::drawHalftoneField (g, area, pitch, (design % 2 == 0 ? c.darker (0.4f) : c.brighter (0.4f)).withAlpha (0.4f), field);

    // Dark lettering on light colours, light on the others.
    g.setColour (c.getPerceivedBrightness() > 0.62f ? juce::Colour (0xff191309) : juce::Colour (0xfff4ecd8));
    g.setFont (fonts::display (0.22f * w).withExtraKerningFactor (0.02f));
    // At most two lines, set from the bottom up and squeezed to no less than 80% of their width.
    // Capitals are for display only: the hash uses the name as given, so two spellings differing
    // in case can get different patterns.
    g.drawFittedText (name.toUpperCase(),
                      juce::Rectangle<float> (x + 0.08f * w, y + 0.46f * w, 0.84f * w, 0.48f * w).toNearestInt(),
                      juce::Justification::bottomLeft, 2, 0.8f);
    // The same hash, reduced to 1..97, gives each name a steady grain position.
    paintGrain (g, area, 0.3f, (int) (((juce::uint32) name.hashCode()) % 97u) + 1);
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.drawRect (area, 1.0f);
}
} // namespace dusker::presetart
