// The cover designs: each fills the square, draws its picture from the kit's seed and hue,
// adds film grain and letters the title, the artist and the wordmark. Lengths are fractions of
// the square's side.
#include "ui/shared/KitCovers.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Wordmark.h"

namespace dusker::covers
{
namespace
{
const juce::Colour paper { 0xfff1ebdc }, warmPaper { 0xffece5d3 }, ink { 0xff161412 };

juce::Font titleFont (float h) { return fonts::tracked (h, 800); }
juce::Font displayFont (float h) { return fonts::display (h); }

// The square and its units.
struct Square
{
    float x, y, s;
    float X (float f) const { return x + f * s; }
    float Y (float f) const { return y + f * s; }
    juce::Rectangle<float> box (float fx, float fy, float fw, float fh) const { return { X (fx), Y (fy), fw * s, fh * s }; }
    // Below 64 pixels a design stops after its picture and grain, with no text or wordmark.
    bool lettered() const { return s >= 64.0f; }
};

// maxWidth, start and minimum are fractions of the side, but box is already in pixels. The same
// kerning goes into the fit and the font, since otherwise the measured width would not match the
// drawn one. Text too long even at the smallest height ends in an ellipsis.
void drawFitted (juce::Graphics& g, const juce::String& text, const FontMaker& font, const Square& q, float maxWidth,
                 float start, float minimum, float kerning, juce::Rectangle<float> box, juce::Justification just)
{
    const float h = fitCoverTextHeight (text, font, maxWidth * q.s, start * q.s, minimum * q.s, kerning);
    g.setFont (font (h).withExtraKerningFactor (kerning));
    g.drawText (text, box, just, true);
}

// Title lines from top, each step apart; returns the block's bottom.
float drawLines (juce::Graphics& g, const juce::StringArray& lines, float h, float left, float top, float step, float width)
{
    g.setFont (displayFont (h));
    float y = top;
    for (const auto& line : lines)
    {
        // Each box is h tall although step may be smaller, so tightly set lines overlap their
        // boxes without being cut.
        g.drawText (line, juce::Rectangle<float> (left, y, width, h), juce::Justification::topLeft, false);
        y += step;
    }
    return top + step * (float) lines.size();
}

// Placed by its right edge, because its width follows from the height.
void wordmark (juce::Graphics& g, float right, float top, float height, juce::Colour colour)
{
    const float w = wordmarkWidth (height);
    paintWordmark (g, { right - w, top, w, height }, colour);
}

// Where the lettering may reach at the foot and start at the top: the design's own margin, or
// clear of a card's keys.
float footOf (const KitCoverSpec& spec, float margin) { return juce::jmin (margin, 1.0f - spec.clearBottom); }
// With a margin of 0.07, a clearTop of 0.15 moves the start to 0.15 and a clearTop of 0 leaves it
// at 0.07.
float headOf (const KitCoverSpec& spec, float margin) { return juce::jmax (margin, spec.clearTop); }

std::uint32_t seedOf (const KitCoverSpec& spec)
{
    // Roll 0 leaves the kit's hash as it is; another roll flips bits of it, so the same kit gets a
    // different picture. The product wraps in unsigned arithmetic, so large or negative rolls are
    // fine.
    return kitIdHash (spec.kitId) ^ ((std::uint32_t) spec.roll * 0x9e3779b9u);
}

// Draws 34 noisy ridges from top to bottom, each hiding what lies behind it, with one ridge in the
// accent colour.
void ridgeline (juce::Graphics& g, const Square& q, const KitCoverSpec& spec)
{
    const float hue = spec.resolvedHue();
    const auto ground = coverColour (hue, 0.55f, 0.16f), line = warmPaper, accent = coverColour (hue, 0.72f, 0.96f);
    g.fillAll (ground);
    const auto seed = seedOf (spec);
    // The ridges span 0.48 of the side, so t is the gap between two of the 34 baselines, which run
    // from 0.24 to 0.72.
    const float t = 0.48f / 33.0f * q.s, left = q.X (0.2f), width = 0.6f * q.s;
    // Picks a ridge from 19 to 27, in the front half of the stack.
    const int accentLine = (int) (seed % 9u) + 19;
    // More parts make taller peaks: 8 parts give 1.5, 3 parts give 1.0.
    const float c = (float) partCount (spec) * 0.1f + 0.7f;
    for (int i = 0; i < 34; ++i)
    {
        const std::uint32_t n = seed + 41u + 7u * (std::uint32_t) i;
        const float base = q.Y (0.24f) + (float) i * t;
        juce::Path path;
        for (int j = 0; j <= 90; ++j)
        {
            const float f = (float) j / 90.0f, u = 7.0f * f, v = 0.37f * (float) i;
            // Three octaves whose weights add up to 1, so jn keeps the range of the noise. The
            // seeds depend on i, so neighbouring ridges draw on different noise.
            const float jn = valueNoise (n - 24u, 2.1f * u, 2.1f * v) * 0.3f + valueNoise (n - 41u, u, v) * 0.55f
                             + valueNoise (n, 4.3f * u, 4.3f * v) * 0.15f;
            // A bell around the middle of the line. At either end it has fallen to about 0.00006,
            // which leaves the ridge almost flat there.
            const float bump = std::exp (-std::pow ((f - 0.5f) / 0.16f, 2.0f));
            // Cubing jn flattens weak noise and keeps the strong peaks. With jn 0.5, bump 1 and c
            // 1.5 the height is (0.4875 + 0.03) * 6 = 3.1 gaps, enough to cover three ridges
            // behind.
            const juce::Point<float> p (left + f * width, base - (bump * jn * jn * jn * 2.6f * c + 0.06f * jn) * 6.0f * t);
            j == 0 ? path.startNewSubPath (p) : path.lineTo (p);
        }
        path.lineTo (left + width, base);
        // The closed copy reaches two gaps below the baseline and is filled with the ground colour
        // before the open path is stroked. Without that fill the ridges behind would show through,
        // and stroking the closed path would outline its sides and foot as well.
        auto closed = path;
        closed.lineTo (left + width, base + 2.0f * t);
        closed.lineTo (left, base + 2.0f * t);
        closed.closeSubPath();
        g.setColour (ground);
        g.fillPath (closed);
        const bool hot = i == accentLine;
        g.setColour (hot ? accent : line);
        g.strokePath (path, juce::PathStrokeType (juce::jmax ((hot ? 0.0042f : 0.0028f) * q.s, 0.6f),
                                                  juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }
    // Grain goes on before the lettering, which therefore stays free of it.
    paintGrain (g, q.box (0, 0, 1, 1), 0.1f);
    if (! q.lettered())
        return;
    g.setColour (line);
    const auto artist = coverArtist (spec);
    // 0.925 and 0.855 are the feet of the artist and title boxes below. With a clearBottom of 0.2
    // the limit is 0.8, so a cover with an artist lifts both lines by 0.125.
    const float lift = juce::jmax (0.0f, (artist.isNotEmpty() ? 0.925f : 0.855f) - footOf (spec, 1.0f));
    drawFitted (g, spec.title.toUpperCase(), titleFont, q, 0.86f, 0.064f, 0.034f, 0.24f, q.box (0, 0.775f - lift, 1, 0.08f),
                juce::Justification::centred);
    if (artist.isNotEmpty())
    {
        g.setColour (line.withAlpha (0.6f));
        drawFitted (g, artist.toUpperCase(), titleFont, q, 0.86f, 0.04f, 0.024f, 0.26f, q.box (0, 0.865f - lift, 1, 0.06f),
                    juce::Justification::centred);
    }
    const float h = 0.08f * q.s;
    // wordmark wants a right edge, so half its width is added to the centre.
    wordmark (g, q.X (0.5f) + wordmarkWidth (h) / 2.0f, q.Y (0.06f), h, line.withAlpha (0.9f));
}

// Prints a disc as a rotated grid of dots whose size carries the shading, then lays thin rings
// over it slightly off centre.
void halftone (juce::Graphics& g, const Square& q, const KitCoverSpec& spec)
{
    const float hue = spec.resolvedHue();
    // Near hue 0.16 the last colour value of the dots drops from 0.86 to as low as 0.70.
    const float dip = std::exp (-std::pow ((hue - 0.16f) / 0.1f, 2.0f));
    const auto dot = coverColour (hue, 0.76f, 0.86f - 0.16f * dip), ring = coverColour (hue, 0.8f, 0.3f);
    g.fillAll (paper);
    const auto seed = seedOf (spec);
    // The dot pitch stops shrinking at 2 pixels, which also limits the number of dots on a small
    // cover.
    const float cx = q.X (0.5f), cy = q.Y (0.43f), r0 = 0.355f * q.s, pitch = juce::jmax (0.0155f * q.s, 2.0f);
    const float light = coverHash (seed, 0xc909a539u) * juce::MathConstants<float>::twoPi;
    // The grid stands at 15, 45 or 75 degrees. Adding 3 before the second remainder keeps negative
    // rolls in range: -1 gives 2 and so 75 degrees.
    const float grid = juce::degreesToRadians ((float) (((spec.roll % 3) + 3) % 3 * 30 + 15));
    g.setColour (dot);
    // The loops cover a square one pitch wider than the disc, so the disc stays filled at each
    // grid angle; dots whose centre falls outside it are skipped.
    for (float a = -r0 - pitch; a <= r0 + pitch; a += pitch)
        for (float b = -r0 - pitch; b <= r0 + pitch; b += pitch)
        {
            const float dx = a * std::cos (grid) - b * std::sin (grid), dy = a * std::sin (grid) + b * std::cos (grid);
            const float r = std::sqrt (dx * dx + dy * dy) / r0;
            if (r > 1.0f)
                continue;
            // d is the position along the light direction: a fixed diagonal for roll 0, an angle
            // from the seed for other rolls.
            const float d = spec.roll != 0 ? dy * std::sin (light) + dx * std::cos (light) : 0.7f * (dy + dx);
            const float nn = std::pow ((d / r0 + 0.35f) / 0.32f, 2.0f);
            // k is the ink coverage. The bell cuts a highlight at d = -0.35 of the radius, where
            // 0.86 falls to 0.14; the cubic term darkens the rim, the sine adds about eight
            // grooves, and inside 0.3 of the radius only 18 % is left as a label.
            float k = (0.86f - 0.72f * std::exp (-nn) + 0.14f * r * r * r) * (0.78f + 0.22f * (0.5f + 0.5f * std::sin (52.0f * r)))
                      * (r < 0.3f ? 0.18f : 1.0f);
            k = juce::jlimit (0.04f, 1.0f, k);
            // The square root makes a dot's area, not its diameter, follow k: 0.25 gives half the
            // full diameter. At full coverage the dots are slightly wider than the pitch and just
            // overlap.
            const float diameter = std::sqrt (k) * 1.02f * pitch;
            g.fillEllipse (cx + dx - diameter / 2, cy + dy - diameter / 2, diameter, diameter);
        }
    g.setColour (ring.withAlpha (0.85f));
    const float rx = cx + 0.006f * q.s, ry = cy + 0.004f * q.s;
    for (int i = 0; i < 4; ++i)
    {
        const float dia = (0.42f + 0.16f * (float) i) * 2.0f * r0;
        g.drawEllipse (rx - dia / 2, ry - dia / 2, dia, dia, juce::jmax (0.0022f * q.s, 0.6f));
    }
    g.fillEllipse (rx - 0.011f * q.s, ry - 0.011f * q.s, 0.022f * q.s, 0.022f * q.s);
    paintGrain (g, q.box (0, 0, 1, 1), 0.12f);
    if (! q.lettered())
        return;
    g.setColour (ring);
    const auto artist = coverArtist (spec);
    float h = 0.0f;
    const auto lines = wrapCoverTitle (spec.title.toUpperCase(), displayFont, 0.86f * q.s, 2, 0.17f * q.s, 0.07f * q.s, h,
                                       0.26f * q.s, 0.88f);
    // An artist line takes 0.055 of the side below the title, so the title ends that much higher.
    const float bottom = q.Y (footOf (spec, 1.0f - 0.06f) - (artist.isNotEmpty() ? 0.055f : 0.0f));
    // The block is set from its foot upwards: its top is the bottom less the height of the wrapped
    // lines, so a one-line title starts lower than a two-line one.
    const float end = drawLines (g, lines, h, q.X (0.07f), bottom - (float) lines.size() * h * 0.88f, h * 0.88f, 0.86f * q.s);
    if (artist.isNotEmpty())
        drawFitted (g, artist.toUpperCase(), titleFont, q, 0.86f, 0.04f, 0.024f, 0.26f,
                    { q.X (0.072f), end + 0.005f * q.s, 0.86f * q.s, 0.05f * q.s }, juce::Justification::topLeft);
    wordmark (g, q.X (0.94f), q.Y (0.05f), 0.08f * q.s, ring);
}

// Sets a black disc and an accent disc on a six-column grid, with the roll choosing how the second
// covers the first.
void swiss (juce::Graphics& g, const Square& q, const KitCoverSpec& spec)
{
    const float hue = spec.resolvedHue();
    const juce::Colour ground (0xfff2efe8);
    const auto accent = coverColour (hue, 0.72f, 0.84f - 0.12f * std::exp (-std::pow ((hue - 0.16f) / 0.1f, 2.0f)));
    g.fillAll (ground);
    // G is the margin, J one of six columns across the inner width, about 0.143, and K the disc's
    // diameter of four columns, about 0.573.
    const float G = 0.07f, J = (1.0f - 2.0f * G) / 6.0f, K = 4.0f * J;
    const int r4 = spec.roll % 4;
    // A negative roll can leave a negative remainder, and those fall back to layout 0.
    const int layout = r4 >= 1 && r4 <= 3 ? r4 : 0;
    // Under a card's top keys the whole grid steps down, the title with it.
    const float drop = headOf (spec, G) - G;
    // The disc spans the right four columns, or the left four in layout 2. M moves with drop, so
    // disc, rule and title keep their distances.
    const float L = G + (layout == 2 ? 0.0f : 2.0f * J), M = 0.345f + drop;
    g.setColour (ink);
    g.fillEllipse (q.box (L, M, K, K));
    {
        const juce::Graphics::ScopedSaveState save (g);
        // clip selects the half of the black disc to be covered and at shifts the accent disc
        // against it: the lower half with a shift right (2) or left (default), the upper half with
        // a shift left (1), the right half with a shift down (3). The clip must end before the
        // centre dot is drawn.
        juce::Rectangle<float> clip;
        juce::Point<float> at;
        switch (layout)
        {
            case 2: clip = q.box (L - 2 * J, M + K / 2, 2 * K, K); at = { L + J, M }; break;
            case 1: clip = q.box (L - 2 * J, M - J, 2 * K, K / 2 + J); at = { L - J, M }; break;
            case 3: clip = q.box (L + K / 2, M - J, K, 2 * J + K); at = { L, M + 0.6f * J }; break;
            default: clip = q.box (L - 2 * J, M + K / 2, 2 * K, K); at = { L - J, M }; break;
        }
        g.reduceClipRegion (clip.getSmallestIntegerContainer());
        g.setColour (accent);
        g.fillEllipse (q.box (at.x, at.y, K, K));
    }
    g.setColour (ground);
    const float dot = 0.42f * J;
    g.fillEllipse (q.box (L + K / 2 - dot / 2, M + K / 2 - dot / 2, dot, dot));
    g.setColour (ink);
    g.fillRect (q.X (G), q.Y (0.3f + drop), (1 - 2 * G) * q.s, juce::jmax (0.004f * q.s, 1.0f));
    if (! q.lettered())
        return;
    float h = 0.0f;
    const auto lines = wrapCoverTitle (spec.title.trim(), titleFont, 4 * J * q.s, 3, 0.098f * q.s, 0.045f * q.s, h,
                                       0.21f * q.s, 1.0f);
    g.setFont (titleFont (h));
    for (int k = 0; k < lines.size(); ++k)
        g.drawText (lines[k], juce::Rectangle<float> (q.X (G), q.Y (G + drop) + (float) k * h, 4.4f * J * q.s, 1.15f * h),
                    juce::Justification::topLeft, false);
    const auto artist = coverArtist (spec);
    const juce::String labels[] = { artist.isNotEmpty() ? artist : juce::String ("Tolva"), "Drum kit",
                                    juce::String (juce::jmax (1, partCount (spec))) + " parts" };
    g.setColour (ink.withAlpha (0.75f));
    // The labels start 4.3 columns in and are 1.7 wide, ending at the right margin. The title
    // wraps at 4 columns, which leaves a gutter of 0.3.
    const float lh = 0.038f * q.s, colLeft = q.X (G + 4.3f * J), colWidth = 1.7f * J * q.s;
    const auto labelFont = [] (float height) { return fonts::untracked (height, 600); };
    float y = q.Y (G + drop);
    for (const auto& label : labels)
    {
        juce::StringArray parts { label };
        float height = lh;
        // Only a label wider than the column is wrapped and possibly shrunk. y advances per drawn
        // line, so the next label moves down by itself.
        if (coverTextWidth (label, labelFont (lh)) > colWidth)
            parts = wrapCoverTitle (label, labelFont, colWidth, 2, lh, 0.03f * q.s, height, 2.6f * lh, 1.0f);
        g.setFont (labelFont (height));
        for (const auto& part : parts)
        {
            g.drawText (part, juce::Rectangle<float> (colLeft, y, colWidth, 1.3f * height), juce::Justification::topLeft, false);
            y += 1.25f * height;
        }
    }
    const float wh = 0.08f * q.s;
    // The wordmark takes the bottom corner the black disc leaves free: right in layout 2, left in
    // the others.
    const float right = layout == 2 ? q.X (1 - G) : q.X (G) + wordmarkWidth (wh);
    wordmark (g, right, q.Y (1 - G) - wh, wh, ink);
}

// Samples noise on a grid and traces 29 height lines through it cell by cell (marching squares),
// then sets the lettering on a panel.
void contour (juce::Graphics& g, const Square& q, const KitCoverSpec& spec)
{
    const auto a = (std::int32_t) seedOf (spec);
    const auto seed = (std::uint32_t) a;
    const float hue = spec.resolvedHue();
    const auto ground = coverColour (hue, 0.48f, 0.25f), accent = coverColour (hue + 0.06f, 0.7f, 0.96f);
    const juce::Colour panel (0xffeadfc6);
    g.fillAll (ground);
    const int n = q.s < 80.0f ? 24 : 56;
    // n cells need n + 1 corners each way. at() addresses them by column first, then row.
    std::vector<float> field ((size_t) ((n + 1) * (n + 1)));
    auto at = [&] (int i, int c) -> float& { return field[(size_t) (c * (n + 1) + i)]; };
    for (int c = 0; c <= n; ++c)
        for (int i = 0; i <= n; ++i)
        {
            const float u = 3.2f * (float) i / (float) n, v = 3.2f * (float) c / (float) n;
            at (i, c) = valueNoise (seed + 17u, 2.1f * u, 2.1f * v) * 0.3f + valueNoise (seed, u, v) * 0.55f
                        + valueNoise (seed + 41u, 4.3f * u, 4.3f * v) * 0.15f;
        }
    // The remainder is taken on the signed seed, so it runs from -8 to 8 and the accent falls on
    // level 2 to 18. Using the unsigned seed here would pick other lines for many kits.
    const int accentLevel = a % 9 + 10;
    const float cell = q.s / (float) n;
    auto point = [&] (float i, float c) { return juce::Point<float> (q.x + i * cell, q.y + c * cell); };
    for (int f = 1; f <= 29; ++f)
    {
        const float level = (float) f / 30.0f;
        juce::Path path;
        for (int c = 0; c < n; ++c)
            for (int i = 0; i < n; ++i)
            {
                // Corners: bottom-left (i, c + 1), bottom-right, top-right, top-left (i, c).
                const float bl = at (i, c + 1), br = at (i + 1, c + 1), tr = at (i + 1, c), tl = at (i, c);
                // One bit per corner above the level. 0 and 15 mean that all corners lie on one
                // side, so no line crosses the cell.
                const int code = (bl > level ? 1 : 0) | (br > level ? 2 : 0) | (tr > level ? 4 : 0) | (tl > level ? 8 : 0);
                if (code == 0 || code == 15)
                    continue;
                // Linear interpolation along an edge: corners 0.2 and 0.8 cross level 0.5 halfway.
                // All four edges are computed, but the switch uses only those whose corners lie on
                // different sides, where r - p cannot be zero.
                auto cross = [level] (float p, float r) { return juce::jlimit (0.0f, 1.0f, (level - p) / (r - p)); };
                const auto top = point ((float) i + cross (tl, tr), (float) c);
                const auto bottom = point ((float) i + cross (bl, br), (float) c + 1);
                const auto left = point ((float) i, (float) c + cross (tl, bl));
                const auto right = point ((float) i + 1, (float) c + cross (tr, br));
                auto seg = [&path] (juce::Point<float> p, juce::Point<float> r) { path.startNewSubPath (p); path.lineTo (r); };
                switch (code)
                {
                    // Complementary codes share a line, since swapping high and low leaves the
                    // crossing where it is.
                    case 1: case 14: seg (left, bottom); break;
                    case 2: case 13: seg (bottom, right); break;
                    case 3: case 12: seg (left, right); break;
                    case 4: case 11: seg (top, right); break;
                    case 6: case 9: seg (top, bottom); break;
                    case 7: case 8: seg (left, top); break;
                    // 5 and 10 are saddles with two high corners facing each other. Both cases cut
                    // off the two low corners, so the high ground stays joined across the cell.
                    case 5: seg (left, top); seg (bottom, right); break;
                    case 10: seg (left, bottom); seg (top, right); break;
                    default: break;
                }
            }
        // The accent takes precedence over the fifth-line emphasis where both fall on one level.
        const bool hot = f == accentLevel, fifth = f % 5 == 0;
        g.setColour (hot ? accent : panel.withAlpha (fifth ? 0.7f : 0.26f));
        const float width = juce::jmax ((hot ? 0.0045f : fifth ? 0.0026f : 0.0014f) * q.s, 0.5f);
        g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    paintGrain (g, q.box (0, 0, 1, 1), 0.1f);
    if (! q.lettered())
        return;
    float h = 0.0f;
    const auto lines = wrapCoverTitle (spec.title.toUpperCase(), displayFont, 0.6f * q.s, 3, 0.13f * q.s, 0.06f * q.s, h,
                                       0.155f * q.s, 0.88f);
    const auto artist = coverArtist (spec);
    const float ah = artist.isNotEmpty() ? fitCoverTextHeight (artist.toUpperCase(), titleFont, 0.6f * q.s, 0.04f * q.s,
                                                               0.026f * q.s, 0.24f)
                                         : 0.0f;
    // The sum follows the panel downwards: 0.03 above the title, the title lines, the artist, 0.05
    // around the rule, 0.08 for the wordmark and 0.035 below it. A change to the drawing below has
    // to be made here too.
    const float panelHeight = (float) lines.size() * h * 0.88f + (0.03f + 0.05f + 0.08f + 0.035f) * q.s + (artist.isNotEmpty() ? 1.6f * ah : 0.0f);
    // The panel rises until its title and artist clear the foot band; the wordmark below them may not.
    const float lettered = panelHeight - (0.05f + 0.08f + 0.035f) * q.s;
    // With nothing reserved at the foot the margin of 0.94 wins. With a clearBottom of 0.3 the
    // artist must end at 0.7, so the panel ends at 0.7 + 0.165 = 0.865.
    const float panelBottom = juce::jmin (q.Y (1 - 0.06f), q.Y (footOf (spec, 1.0f)) + panelHeight - lettered);
    const juce::Rectangle<float> box (q.X (0.06f), panelBottom - panelHeight, 0.68f * q.s, panelHeight);
    g.setColour (panel);
    g.fillRect (box);
    g.setColour (ground);
    float y = drawLines (g, lines, h, box.getX() + 0.04f * q.s, box.getY() + 0.03f * q.s, 0.88f * h, 0.6f * q.s);
    if (artist.isNotEmpty())
    {
        g.setFont (titleFont (ah).withExtraKerningFactor (0.24f));
        g.drawText (artist.toUpperCase(), juce::Rectangle<float> (box.getX() + 0.04f * q.s, y + 0.2f * ah, 0.6f * q.s, 1.3f * ah),
                    juce::Justification::topLeft, true);
    }
    const float wh = 0.08f * q.s, wordTop = box.getBottom() - 0.035f * q.s - wh;
    g.fillRect (box.getX() + 0.04f * q.s, wordTop - 0.025f * q.s, 0.6f * q.s, juce::jmax (0.003f * q.s, 1.0f));
    wordmark (g, box.getRight() - 0.04f * q.s, wordTop, wh, ground);
}

// Puts the title's first word large at the foot of a coloured block and the remaining words below
// it.
void block (juce::Graphics& g, const Square& q, const KitCoverSpec& spec)
{
    const float hue = spec.resolvedHue();
    const auto ground = coverColour (hue, 0.7f, 0.44f);
    const juce::Colour blockColour (0xfff1e6cf);
    g.fillAll (ground);
    const int r3 = ((spec.roll % 3) + 3) % 3;
    // Roll remainder 1 pushes the block, 0.8 wide, against the right edge, and 2 starts it lower.
    const float left = r3 == 1 ? 0.2f : 0.0f;
    float top = r3 == 2 ? 0.2f : 0.12f;
    const auto title = spec.title.toUpperCase().trim();
    const auto first = title.upToFirstOccurrenceOf (" ", false, false), rest = title.fromFirstOccurrenceOf (" ", false, false);
    float h = 0.42f, rh = 0.0f;
    juce::StringArray lines;
    if (q.lettered())
    {
        // Shrinks the first word until it fits 0.71 of the side, inside the block with its 0.05
        // inset. A very long word stops near 0.08 and may run over.
        while (h > 0.08f && coverTextWidth (first, displayFont (h * q.s)) > 0.71f * q.s)
            h -= 0.005f;
        const float restTop = top + 0.52f + 0.03f;
        if (rest.isNotEmpty())
            lines = wrapCoverTitle (rest, displayFont, 0.86f * q.s, 3, 0.15f * q.s, 0.05f * q.s, rh,
                                    juce::jmax (1.0f - 0.16f - restTop, 0.05f) * q.s, 0.88f);
        // Over a card's foot keys the block and its lettering rise together, the first word
        // shrinking to stay under the top keys.
        const auto lift = [&] {
            // The lowest lettering is the first word, reaching 0.08 h below the block, or else the
            // last wrapped line, which counts at its full height rather than at the 0.88 step.
            const float end = lines.isEmpty() ? top + 0.52f + 0.08f * h
                                              : restTop + (((float) lines.size() - 1.0f) * 0.88f + 1.0f) * rh / q.s;
            return juce::jmax (0.0f, end - footOf (spec, 1.0f));
        };
        // Take no other words, top 0.12, clearTop 0.2 and clearBottom 0.4: the lift is 0.04 + 0.08
        // h and the word's top lands at 0.6 - h, so h shrinks from 0.42 to about 0.40.
        while (lift() > 0.0f && h > 0.08f && top + 0.52f - 0.92f * h - lift() < spec.clearTop)
            h -= 0.005f;
        // Must follow the loop: lift() reads top and a restTop fixed earlier, so its result no
        // longer holds once top has moved.
        top -= lift();
    }
    g.setColour (blockColour);
    // Filled only now because the fit above may have moved top.
    g.fillRect (q.box (left, top, 0.8f, 0.52f));
    paintGrain (g, q.box (0, 0, 1, 1), 0.1f);
    if (! q.lettered())
        return;
    const float blockBottom = top + 0.52f;
    g.setColour (ground);
    g.setFont (displayFont (h * q.s));
    g.drawText (first, q.box (left + 0.05f, blockBottom - 0.92f * h, 1, h), juce::Justification::topLeft, false);
    if (! lines.isEmpty())
    {
        g.setColour (blockColour);
        drawLines (g, lines, rh, q.X (0.05f), q.Y (blockBottom + 0.03f), 0.88f * rh, 0.9f * q.s);
    }
    const float wh = 0.08f * q.s;
    const auto artist = coverArtist (spec);
    if (artist.isNotEmpty())
    {
        g.setColour (blockColour.withAlpha (0.8f));
        // The artist's box ends 0.06 of the side before the wordmark, so a long name shrinks or is
        // cut instead of running into it.
        const float width = 0.84f - wordmarkWidth (wh) / q.s;
        drawFitted (g, artist.toUpperCase(), titleFont, q, width, 0.04f, 0.022f, 0.28f, q.box (0.05f, 1 - 0.13f, width, 0.08f),
                    juce::Justification::centredLeft);
    }
    wordmark (g, q.X (0.95f), q.Y (1 - 0.13f), wh, blockColour);
    g.setColour (blockColour);
    g.setFont (titleFont (0.04f * q.s).withExtraKerningFactor (0.32f));
    g.drawText ("DRUM KIT", q.box (0.05f, 0.035f, 0.6f, 0.06f), juce::Justification::topLeft, false);
}

// Draws a decaying sine that slows down like a drum hit, between two envelope curves.
void wave (juce::Graphics& g, const Square& q, const KitCoverSpec& spec)
{
    const float hue = spec.resolvedHue();
    const juce::Colour ground (0xffefe8d8);
    const auto line = coverColour (hue, 0.72f, 0.38f), envelope = coverColour (hue, 0.5f, 0.82f);
    g.fillAll (ground);
    const auto seed = seedOf (spec);
    const float left = q.X (0.07f), span = 0.86f * q.s, axis = q.Y (0.585f), amp = 0.25f * q.s;
    const float decay = coverHash (seed, 0x6fb00675u) * 2.0f + 3.2f, cycles = coverHash (seed, 0x43033713u) * 6.0f + 7.0f;
    juce::Path path;
    for (int i = 0; i <= 600; ++i)
    {
        const float w = (float) i / 600.0f;
        // The phase (1 - 0.35 w) w slows the wave to 30 % of its starting frequency at the right
        // end; 10 cycles asked for give 6.5 drawn. The factor 40 w fades the wave in over the
        // first fortieth of the width. Subtracting from the axis makes positive values point up.
        const juce::Point<float> p (left + w * span, axis - std::sin ((1 - 0.35f * w) * w * juce::MathConstants<float>::twoPi * cycles)
                                                              * std::exp (-decay * w) * juce::jmin (40 * w, 1.0f) * amp);
        i == 0 ? path.startNewSubPath (p) : path.lineTo (p);
    }
    g.setColour (line);
    g.strokePath (path, juce::PathStrokeType (juce::jmax (0.009f * q.s, 1.2f), juce::PathStrokeType::curved,
                                              juce::PathStrokeType::rounded));
    g.setColour (envelope.withAlpha (0.8f));
    for (float sign : { 1.0f, -1.0f })
    {
        juce::Path curve;
        for (int k = 0; k <= 200; ++k)
        {
            const float w = (float) k / 200.0f;
            // Uses the decay and fade-in of the wave, 6 % larger, so both curves run just outside
            // its peaks. Changing one formula means changing the other.
            const juce::Point<float> p (left + w * span, axis - sign * std::exp (-decay * w) * juce::jmin (40 * w, 1.0f) * amp * 1.06f);
            k == 0 ? curve.startNewSubPath (p) : curve.lineTo (p);
        }
        g.strokePath (curve, juce::PathStrokeType (juce::jmax (0.0022f * q.s, 0.6f)));
    }
    paintGrain (g, q.box (0, 0, 1, 1), 0.11f);
    if (! q.lettered())
        return;
    g.setColour (line);
    float h = 0.0f;
    const auto lines = wrapCoverTitle (spec.title.toUpperCase(), displayFont, 0.86f * q.s, 2, 0.14f * q.s, 0.06f * q.s, h,
                                       0.17f * q.s, 0.88f);
    const float end = drawLines (g, lines, h, q.X (0.07f), q.Y (headOf (spec, 0.07f)), 0.88f * h, 0.86f * q.s);
    const auto artist = coverArtist (spec);
    if (artist.isNotEmpty())
        drawFitted (g, artist.toUpperCase(), titleFont, q, 0.86f, 0.04f, 0.022f, 0.28f,
                    { q.X (0.07f), end + 0.006f * q.s, 0.86f * q.s, 0.05f * q.s }, juce::Justification::topLeft);
    const float wh = 0.08f * q.s;
    wordmark (g, q.X (0.93f), q.Y (1 - 0.06f) - wh, wh, line);
}

// The phone app's recording screen, drawn: no screenshot ships with the program. A red ground,
// the elapsed time over the recording limit, a row of level bars, the press-to-stop label and
// the round stop key.
void paintRecordingScreen (juce::Graphics& g, juce::Rectangle<float> screen)
{
    const float w = screen.getWidth(), h = screen.getHeight();
    // Positions and sizes here are fractions of the screen, unlike the cover's own units.
    const auto at = [&] (float fx, float fy, float fw, float fh) {
        return juce::Rectangle<float> (screen.getX() + fx * w, screen.getY() + fy * h, fw * w, fh * h);
    };
    g.setColour (juce::Colour (0xffd8432f));
    g.fillRect (screen);
    const auto light = juce::Colour (0xfff4ecd8);
    g.setColour (light);
    g.setFont (displayFont (0.12f * h));
    g.drawText ("0:07", at (0.0f, 0.2f, 1.0f, 0.13f), juce::Justification::centred, false);
    g.setColour (light.withAlpha (0.7f));
    g.setFont (titleFont (0.022f * h).withExtraKerningFactor (0.2f));
    g.drawText ("OF 0:30", at (0.0f, 0.34f, 1.0f, 0.03f), juce::Justification::centred, false);
    static constexpr float levels[] { 0.3f, 0.55f, 0.8f, 0.45f, 1.0f, 0.65f, 0.35f, 0.75f, 0.5f, 0.25f, 0.6f };
    const int n = (int) std::size (levels);
    // Eleven bars share 0.7 of the width. Each fills 60 % of its pitch with 20 % free on both
    // sides, and all are centred on the middle line.
    const float pitch = 0.7f / (float) n;
    g.setColour (light.withAlpha (0.85f));
    for (int i = 0; i < n; ++i)
    {
        const float bar = 0.09f * levels[i];
        g.fillRoundedRectangle (at (0.15f + pitch * (float) i + pitch * 0.2f, 0.5f - bar * 0.5f, pitch * 0.6f, bar), 0.01f * w);
    }
    g.setColour (light.withAlpha (0.7f));
    // Still uses the small spaced font set for the time limit above.
    g.drawText ("PRESS TO STOP", at (0.0f, 0.66f, 1.0f, 0.03f), juce::Justification::centred, false);
    // Both sides come from the width, so the key stays round on a tall screen.
    const auto key = juce::Rectangle<float> (0.3f * w, 0.3f * w).withCentre ({ screen.getCentreX(), screen.getY() + 0.8f * h });
    g.setColour (light);
    g.fillEllipse (key);
    g.setColour (juce::Colour (0xffd8432f));
    g.fillRoundedRectangle (juce::Rectangle<float> (0.1f * w, 0.1f * w).withCentre (key.getCentre()), 0.015f * w);
}

// The phone itself in its rectangle: side keys, body with its lit top and shaded bottom edge,
// bezel, the screen and the camera pill.
void paintPhoneBody (juce::Graphics& g, juce::Rectangle<float> body)
{
    const float W = body.getWidth(), H = body.getHeight();
    // A key is 0.03 of the width but sticks out by only 0.011. The keys are painted first so that
    // the body covers their inner part.
    const auto sideKey = [&] (bool right, float top, float height) {
        const float x = right ? body.getRight() + 0.011f * W - 0.03f * W : body.getX() - 0.011f * W;
        g.fillRoundedRectangle (x, body.getY() + top * H, 0.03f * W, height * H, 0.0077f * W);
    };
    g.setColour (juce::Colour (0xff201e1b));
    sideKey (false, 0.165f, 0.04f);
    sideKey (false, 0.245f, 0.06f);
    sideKey (false, 0.325f, 0.06f);
    sideKey (true, 0.265f, 0.10f);
    sideKey (true, 0.535f, 0.05f);
    const float corner = 0.17f * W;
    g.setColour (juce::Colour (0xff34312d));
    g.fillRoundedRectangle (body, corner);
    const float stroke = juce::jmax (0.006f * W, 0.8f);
    // Strokes the same outline twice, light through a clip on the top corner band and dark through
    // one on the bottom band. The inset of half a stroke keeps the line inside the body.
    for (const bool top : { true, false })
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion ((top ? body.withHeight (corner) : body.withTop (body.getBottom() - corner)).toNearestInt());
        g.setColour (top ? juce::Colours::white.withAlpha (0.3f) : juce::Colours::black.withAlpha (0.45f));
        g.drawRoundedRectangle (body.reduced (stroke * 0.5f), corner, stroke);
    }
    const auto bezel = body.reduced (0.014f * W);
    g.setColour (juce::Colour (0xff0b0a09));
    g.fillRoundedRectangle (bezel, 0.156f * W);
    // Each inset also comes off the corner radius, 0.17 - 0.014 = 0.156 and 0.156 - 0.024 = 0.132,
    // so the borders keep an even width around the corners.
    const auto screen = bezel.reduced (0.024f * W);
    {
        juce::Graphics::ScopedSaveState save (g);
        // The screen is painted as a plain rectangle, so without this rounded clip its corners
        // would cover the bezel.
        juce::Path clip;
        clip.addRoundedRectangle (screen, 0.132f * W);
        g.reduceClipRegion (clip);
        paintRecordingScreen (g, screen);
    }
    const float sw = screen.getWidth();
    const auto pill = juce::Rectangle<float> (0.313f * sw, 0.092f * sw)
                          .withCentre ({ screen.getCentreX(), screen.getY() + 0.027f * sw + 0.046f * sw });
    g.setColour (juce::Colour (0xff0b0a09));
    g.fillRoundedRectangle (pill, pill.getHeight() * 0.5f);
}

// Shows a phone running out at the foot of the cover, below a wordmark and a heading. It ignores
// the kit, so it looks the same for each one.
void phone (juce::Graphics& g, const Square& q, const KitCoverSpec&)
{
    g.fillAll (paper);
    paintGrain (g, q.box (0, 0, 1, 1), 0.08f);
    const float e = 0.07f, aspect = 2622.0f / 1206.0f; // the phone app's screen
    float heading = 0.0f;
    if (q.lettered())
        heading = fitCoverTextHeight ("FROM BREVANE", displayFont, (1 - 2 * e) * q.s, 0.16f * q.s, 0.08f * q.s, 0.0f) / q.s;
    // Bezel and frame take 0.038 of the phone's width of 0.5, which leaves a screen 0.462 wide.
    // Its height follows from the aspect and gets the same 0.038 back, about 1.04 in all: taller
    // than the square, so the clip cuts off the foot.
    const float w = 0.5f, h = 0.462f * aspect + 0.038f;
    // Adds up the wordmark's top and height, the gap, the heading and a last gap. These numbers
    // must match the drawing at the end.
    const float top = q.lettered() ? heading * 0.92f + 0.056f + 0.08f + 0.035f + 0.06f : 0.12f;
    const auto body = q.box (0.25f, top, w, h);
    const float corner = 0.17f * w * q.s;
    g.setColour (ink.withAlpha (0.08f));
    // Two faint copies, the farther one first, overlap into a shadow that is darker near the body.
    g.fillRoundedRectangle (body.translated (0.032f * q.s, 0.032f * q.s), corner);
    g.setColour (ink.withAlpha (0.12f));
    g.fillRoundedRectangle (body.translated (0.016f * q.s, 0.016f * q.s), corner);
    paintPhoneBody (g, body);
    if (! q.lettered())
        return;
    const float wh = 0.08f * q.s;
    paintWordmark (g, { q.X (e), q.Y (0.056f), wordmarkWidth (wh), wh }, ink);
    g.setColour (ink);
    g.setFont (displayFont (heading * q.s));
    g.drawText ("FROM BREVANE", q.box (e, 0.056f + 0.08f + 0.035f, 1 - 2 * e, heading), juce::Justification::topLeft, false);
}
} // namespace

void paintCoverDesign (juce::Graphics& g, juce::Rectangle<float> square, int design, const KitCoverSpec& spec)
{
    using Painter = void (*) (juce::Graphics&, const Square&, const KitCoverSpec&);
    // The design number is the index here, so reordering the table changes existing covers, and it
    // needs at least designCount entries.
    static const Painter painters[] = { ridgeline, halftone, swiss, contour, block, wave, phone };
    if (design < 0 || design >= designCount)
        return;
    const auto r = square.toNearestInt();
    const juce::Graphics::ScopedSaveState save (g);
    // The painters call fillAll, which fills the whole clip region, so without this clip a cover
    // would paint over everything around it.
    g.reduceClipRegion (r);
    // The side is the rounded width; the height only limits the clip, so the rectangle should be
    // square.
    painters[design] (g, { (float) r.getX(), (float) r.getY(), (float) r.getWidth() }, spec);
}
} // namespace dusker::covers
