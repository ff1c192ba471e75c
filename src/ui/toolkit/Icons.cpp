/*
 * Holds the icons as lists of simple shapes on a 16-unit grid and paints them at any size by icon
 * number. The data goes through two stages, each run once on first use: buildTable lists the
 * primitives, and convert turns them into JUCE paths that iconPaths keeps for the rest of the
 * process. paintIcon then only picks the paths, scales them into the target rectangle and fills or
 * strokes them in order. An index outside the table yields an empty list or draws nothing.
 */
#include "ui/toolkit/Icons.h"
#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
namespace
{
// Describes a shape by SVG path text in grid units. A width of 0 tells paintIcon to use its
// default line width, and alpha is multiplied into the colour given at paint time.
IconPrimitive P (const char* path, bool stroke, float alpha = 1.0f, float width = 0.0f, bool evenOdd = false)
{
    IconPrimitive p;
    p.kind = 'p';
    p.pathText = path;
    p.stroke = stroke;
    p.alpha = alpha;
    p.width = width;
    p.evenOdd = evenOdd;
    return p;
}

// For path text generated at run time. It goes through P so that the kind and the defaults are set
// in one place, then puts the generated text in.
IconPrimitive Pg (const juce::String& path, bool stroke, bool evenOdd = false)
{
    auto p = P ("", stroke, 1.0f, 0.0f, evenOdd);
    p.pathText = path;
    return p;
}

// The centre goes into a and b and the radius into c. convert turns that into the corner and size
// an ellipse needs: a radius of 6.3 round (8, 8) becomes a 12.6 square at (1.7, 1.7).
IconPrimitive C (float cx, float cy, float r, bool stroke, float alpha = 1.0f, float width = 0.0f)
{
    IconPrimitive p;
    p.kind = 'c';
    p.a = cx; p.b = cy; p.c = r;
    p.stroke = stroke;
    p.alpha = alpha;
    p.width = width;
    return p;
}

// Unlike the circle, a and b are the top left corner here, and c and d the width and height. The
// corner radius is in grid units like the rest.
IconPrimitive R (float x, float y, float w, float h, float corner, bool stroke, float alpha = 1.0f, float width = 0.0f)
{
    IconPrimitive p;
    p.kind = 'r';
    p.a = x; p.b = y; p.c = w; p.d = h;
    p.corner = corner;
    p.stroke = stroke;
    p.alpha = alpha;
    p.width = width;
    return p;
}

// Two decimals keep the generated text short and are fine enough: even at 64 px a hundredth of a
// unit is only 0.04 px.
juce::String num (float v) { return juce::String (v, 2); }

// Points alternating between two radii round a centre, first point straight up.
juce::String starPath (float cx, float cy, int points, float inner, float outer)
{
    juce::String s;
    for (int i = 0; i < points * 2; ++i)
    {
        // Each point of the star takes two vertices, so the step is pi / points: 8 points give 16
        // vertices 22.5 degrees apart. Using sine for x and minus cosine for y makes angle 0 point
        // up and the path run clockwise.
        const float a = juce::MathConstants<float>::pi * (float) i / (float) points;
        const float r = (i % 2 == 0) ? outer : inner;
        s << (i == 0 ? "M" : " L") << num (cx + r * std::sin (a)) << "," << num (cy - r * std::cos (a));
    }
    return s + " Z";
}

juce::String gearPath()
{
    juce::String s;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i)
    {
        // Each tooth takes four vertices, 11.25 degrees apart: two on the outer radius, then two
        // on the inner. The half step back puts the first pair at -5.6 and +5.6 degrees, so a
        // tooth sits exactly at the top.
        const float a = juce::MathConstants<float>::twoPi * ((float) i - 0.5f) / (float) (teeth * 4);
        const float r = (i % 4 == 0 || i % 4 == 1) ? 7.2f : 5.4f;
        s << (i == 0 ? "M" : " L") << num (8 + r * std::sin (a)) << "," << num (8 - r * std::cos (a));
    }
    // The hole is drawn as two half circles, because an SVG arc whose ends coincide draws nothing.
    // It shows as a hole only under the even-odd rule, which the gear's table entry asks for.
    s << " Z M8,5.6 A2.4,2.4 0 1 0 8,10.4 A2.4,2.4 0 1 0 8,5.6 Z";
    return s;
}

// Plots 61 points over 2.6 turns, 15.6 degrees apart, while the radius grows evenly from 0.4 to
// 6.6. The path is left open, so it is meant to be stroked.
juce::String spiralPath()
{
    juce::String s;
    for (int i = 0; i <= 60; ++i)
    {
        const float t = (float) i / 60.0f;
        const float a = t * juce::MathConstants<float>::twoPi * 2.6f;
        const float r = 0.4f + 6.2f * t;
        s << (i == 0 ? "M" : " L") << num (8 + r * std::sin (a)) << "," << num (8 - r * std::cos (a));
    }
    return s;
}

// Lays out nine 4-unit cells with gaps of 1. Because a row has an odd number of cells, the parity
// of the running number gives a checkerboard: the corners and the middle are solid and the other
// four are faint.
std::vector<IconPrimitive> stepGrid()
{
    std::vector<IconPrimitive> cells;
    const float at[] = { 1.0f, 6.0f, 11.0f };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            cells.push_back (R (at[col], at[row], 4, 4, 1, false, (row * 3 + col) % 2 == 0 ? 1.0f : 0.35f));
    return cells;
}

// Each entry is x, y, width and height in grid units. The fixed corner of 0.8 fully rounds the
// ends of a bar 1.6 wide and leaves wider ones flatter.
std::vector<IconPrimitive> bars (std::initializer_list<std::array<float, 4>> rects)
{
    std::vector<IconPrimitive> out;
    for (auto& r : rects)
        out.push_back (R (r[0], r[1], r[2], r[3], 0.8f, false));
    return out;
}

// The position in the table is the icon's number, so reordering entries changes which icon callers
// get. Entries up to t[53] are assigned without a range check, so iconCount must be at least 54.
// Within an entry, later shapes are painted over earlier ones.
std::vector<std::vector<IconPrimitive>> buildTable()
{
    std::vector<std::vector<IconPrimitive>> t (iconCount);
    // The body and its two round holes are one even-odd path, so the background shows through
    // them. The 0.9 dots are then drawn in the middle of the holes, which have a radius of 2.4.
    t[0] = { P ("M4.5,5 V3 H11.5 V5", true),
             P ("M1.8,5 H14.2 Q15,5 15,5.8 V12.8 Q15,13.6 14.2,13.6 H1.8 Q1,13.6 1,12.8 V5.8 Q1,5 1.8,5 Z "
                "M4.8,6.9 A2.4,2.4 0 1 0 4.8,11.7 A2.4,2.4 0 1 0 4.8,6.9 Z "
                "M11.2,6.9 A2.4,2.4 0 1 0 11.2,11.7 A2.4,2.4 0 1 0 11.2,6.9 Z", false, 1.0f, 0.0f, true),
             C (4.8f, 9.3f, 0.9f, false), C (11.2f, 9.3f, 0.9f, false) };
    t[1] = { C (8, 8, 6.3f, true), C (8, 8, 1.7f, false),
             C (11.6f, 4.6f, 0.6f, false), C (12.6f, 7.2f, 0.6f, false), C (4.2f, 11.6f, 0.6f, false) };
    t[2] = { P ("M3.5,11 A4.5,4.5 0 0 1 12.5,11 Z", false), P ("M1,11 H15", true),
             P ("M8,1.8 V4.2", true), P ("M2.6,4.6 L4.2,6.2", true), P ("M13.4,4.6 L11.8,6.2", true),
             P ("M4,13.6 H12", true, 0.4f) };
    t[3] = { P ("M9.8,1 L3.2,9.2 H7.6 L6.2,15 L12.8,6.6 H8.4 Z", false) };
    t[4] = { P ("M2.5,2.5 H13.5 L8,8.8 Z", true), P ("M8,8.8 V13.6", true), P ("M4.8,14 H11.2", true),
             C (6.6f, 4.6f, 1.1f, false) };
    t[5] = { P ("M2.4,10 V8 A5.6,5.6 0 0 1 13.6,8 V10", true), R (1.2f, 9, 3.4f, 5.4f, 1.2f, false),
             R (11.4f, 9, 3.4f, 5.4f, 1.2f, false) };
    t[6] = { R (1.5f, 1.5f, 13, 13, 3, true), C (5, 5, 1.2f, false), C (8, 8, 1.2f, false), C (11, 11, 1.2f, false) };
    t[7] = { C (8, 8, 6.3f, true), C (8, 4.9f, 1.15f, false), R (7, 7, 2, 5.2f, 0.6f, false) };
    t[8] = { P ("M3,8.4 L6.6,12 L13,4.6", true) };
    t[9] = { P ("M2.2,11.4 C1.2,8 4,4.2 8,3.4 L11.4,6.8 C10.8,10.8 6.8,13.8 3.6,12.8 Z "
                "M5.6,8.4 A1.4,1.4 0 1 0 5.6,11.2 A1.4,1.4 0 1 0 5.6,8.4 Z", false, 1.0f, 0.0f, true),
             P ("M10.6,4.6 L14.2,1.2", true, 1.0f, 1.8f) };
    t[10] = { C (4.5f, 12.2f, 2, false), C (11.5f, 10.7f, 2, false), P ("M6.3,12.2 V3.6", true),
              P ("M13.3,10.7 V2.1", true), P ("M6.3,3.6 L13.3,2.1 V4.4 L6.3,5.9 Z", false) };
    t[11] = { C (7, 9.5f, 4.6f, false), P ("M11.6,3.4 L12.8,2", true), P ("M13.2,5.8 L14.8,5.3", true),
              P ("M9.6,2.8 L9.8,1", true) };
    t[12] = { P ("M1.5,6 Q8,3.2 14.5,6 Q8,5.3 1.5,6 Z", false), P ("M1.5,8.6 Q8,6.6 14.5,8.6 Q8,9.9 1.5,8.6 Z", false),
              P ("M8,1.8 V14.8", true, 1.0f, 1.2f), P ("M5,14.8 H11", true, 0.6f) };
    t[13] = { P ("M3,13 L10.6,5.4", true), C (11.6f, 4.4f, 1.6f, false), P ("M13.6,8.2 L15,8.8", true, 0.7f),
              P ("M7.8,2.4 L7.2,1", true, 0.7f) };
    t[14] = { P ("M1.4,4.6 H7.2 L6.3,14.6 H2.3 Z", false), P ("M8.8,6.4 H14.6 L13.7,14.6 H9.7 Z", true),
              P ("M8.6,5 H14.8", true, 0.5f) };
    t[15] = { C (8, 8, 5.4f, true), C (8, 2.6f, 1.4f, false), C (13.4f, 8, 1.4f, false), C (8, 13.4f, 1.4f, false),
              C (2.6f, 8, 1.4f, false) };
    t[16] = { P ("M8,15 Q8.8,10 7.6,6", true), P ("M7.6,6 Q4,2.8 0.8,5 Q4,4.4 7.6,6 Z", false),
              P ("M7.6,6 Q11,2.4 15.2,4.4 Q11,4.1 7.6,6 Z", false), P ("M7.6,6 Q5.8,1.6 9.2,0.8 Q7.6,3 7.6,6 Z", false),
              P ("M4,15 H12", true, 0.5f) };
    t[17] = { P ("M8,0.8 Q10.6,4 8,6.6 Q5.4,4 8,0.8 Z", false), R (5, 7.6f, 6, 7.6f, 1.5f, false) };
    t[18] = { P ("M4,1.4 H9.2 V9 L13.6,10.4 Q15,10.9 15,12.4 V14.6 H4 Z", false) };
    t[19] = { Pg (gearPath(), false, true) };
    t[20] = { R (2, 8, 12, 6, 1.5f, true), P ("M3,2 L10,7.6", true), P ("M13,2 L6,7.6", true),
              P ("M5.5,9 V13", true, 0.45f, 1.2f), P ("M8,9 V13", true, 0.45f, 1.2f), P ("M10.5,9 V13", true, 0.45f, 1.2f) };
    t[21] = { P ("M1.5,6 Q8,2.6 14.5,6 Q8,7.2 1.5,6 Z", false), P ("M8,5.2 V14.6", true), P ("M8,11 L4.2,15", true),
              P ("M8,11 L11.8,15", true) };
    t[22] = { P ("M2.8,2.4 H13.2 L8,11.8 Z", true), P ("M4.6,5.2 H11.4", true, 0.55f, 1.2f),
              P ("M6.2,8.2 H9.8", true, 0.55f, 1.2f), P ("M8,11.8 V15", true, 1.0f, 2.4f) };
    t[23] = { P ("M2.4,14 L11.4,2.6", true), P ("M5.8,14.6 L13.8,4", true), C (11.8f, 2.1f, 1.1f, false),
              C (14.2f, 3.5f, 1.1f, false) };
    t[24] = { Pg (spiralPath(), true) };
    t[25] = { P ("M8.6,2.2 A6,6 0 1 0 14,11 A5,5 0 0 1 8.6,2.2 Z", false), P ("M10.6,1.6 H14.2 L10.6,5.4 H14.2", true, 1.0f, 1.3f) };
    t[26] = { R (1, 3, 14, 10, 1.5f, true), C (5.4f, 7.4f, 1.5f, true), C (10.6f, 7.4f, 1.5f, true),
              P ("M4,13 L5,10.6 H11 L12,13", true, 0.6f) };
    t[27] = { P ("M1,8 Q3,1.6 5,8 Q7,14.4 9,8 Q10,5.6 11,8 L15,8", true) };
    t[28] = { Pg (starPath (8, 8, 8, 3.6f, 7.2f), false) };
    t[29] = { P ("M7,0.8 Q7.6,6.4 13.2,7 Q7.6,7.6 7,13.2 Q6.4,7.6 0.8,7 Q6.4,6.4 7,0.8 Z", false),
              P ("M13,10 Q13.3,12.2 15.4,12.5 Q13.3,12.8 13,15 Q12.7,12.8 10.6,12.5 Q12.7,12.2 13,10 Z", false) };
    t[30] = { R (1.2f, 1.2f, 4.5f, 4.5f, 0.6f, false), R (10.3f, 1.2f, 4.5f, 4.5f, 0.6f, false),
              R (5.75f, 5.75f, 4.5f, 4.5f, 0.6f, false), R (1.2f, 10.3f, 4.5f, 4.5f, 0.6f, false),
              R (10.3f, 10.3f, 4.5f, 4.5f, 0.6f, false) };
    t[31] = { R (1.5f, 5.5f, 13, 9, 1.5f, true), C (5.6f, 10, 2.2f, false), P ("M10,8.6 H12.4", true),
              P ("M10,11.6 H12.4", true), P ("M4,5.5 L12,1.4", true) };
    t[32] = { P ("M5,4.2 A5.6,5.6 0 1 0 11,4.2", true), P ("M8,1.4 V8", true) };
    t[33] = { P ("M13,8 A5,5 0 1 1 11.4,4.4", true), P ("M11.8,1.6 L13.6,5.6 L9.6,5.8 Z", false) };
    t[34] = { R (5, 5, 9.5f, 9.5f, 1.5f, true), P ("M3,11 H2.6 Q1.5,11 1.5,9.9 V2.6 Q1.5,1.5 2.6,1.5 H9.9 Q11,1.5 11,2.6 V3", true) };
    t[35] = { R (2.5f, 2.5f, 11, 12.5f, 1.5f, true), P ("M5.5,7.6 H10.5", true, 0.7f, 1.4f),
              P ("M5.5,10.6 H10.5", true, 0.7f, 1.4f), R (5.5f, 1, 5, 3, 1, false) };
    // The faint filled square comes first so that the outlined one is drawn over it where they
    // overlap, from 5 to 11 on both axes.
    t[36] = { R (1.5f, 1.5f, 9.5f, 9.5f, 1.5f, false, 0.35f), R (5, 5, 9.5f, 9.5f, 1.5f, true) };
    t[37] = { P ("M1,8.6 H4.4 L6.2,3.4 L9.2,13 L11,8.6 H15", true) };
    t[38] = { P ("M3,13.4 C3,5 13,11 13,2.6", true) };
    t[39] = stepGrid();
    t[40] = { C (8, 8, 6.3f, true), C (4.9f, 6.2f, 0.9f, false), C (6.2f, 4.9f, 0.9f, false), C (8, 4.4f, 0.9f, false),
              C (9.8f, 4.9f, 0.9f, false), C (11.1f, 6.2f, 0.9f, false), P ("M8,9.2 V12", true) };
    t[41] = { P ("M8.6,2.5 H3.5 Q2.5,2.5 2.5,3.5 V12.5 Q2.5,13.5 3.5,13.5 H12.5 Q13.5,13.5 13.5,12.5 V7.4", true),
              P ("M7.4,8.6 L14,2", true), P ("M10,2 H14 V6", true) };
    t[42] = { P ("M2,4 H14", true), P ("M6,4 V2.2 H10 V4", true), P ("M3.5,4 L4.5,14.5 H11.5 L12.5,4", true),
              P ("M6.6,6.6 V12", true, 0.6f, 1.2f), P ("M9.4,6.6 V12", true, 0.6f, 1.2f) };
    t[43] = { P ("M1,8 C3,1 5,1 8,8 S13,15 15,8", true) };
    // The S command mirrors the previous control point (5, 1) about (8, 8) to (11, 15), so the
    // wave passes through the middle without a kink.
    t[44] = { P ("M10.6,2 L14,5.4 L5.4,14 L2,14 L2,10.6 Z", true), P ("M9,3.6 L12.4,7", true) };
    t[45] = { R (1.4f, 1.4f, 13.2f, 13.2f, 3, true), C (8, 8, 2.6f, false) };
    t[46] = { C (5.4f, 12, 2.3f, false), P ("M7.6,12 V2", true), P ("M7.6,2 Q8,5 12.2,6", true) };
    // Each note head is an oval made of two arcs with radii 2.4 and 1.7, tilted by -20 degrees,
    // joined at the ends of its long axis.
    t[47] = { P ("M2,12.6 A2.4,1.7 -20 1 0 6.6,11 A2.4,1.7 -20 1 0 2,12.6 Z", false),
              P ("M9,11.1 A2.4,1.7 -20 1 0 13.6,9.5 A2.4,1.7 -20 1 0 9,11.1 Z", false),
              P ("M6.4,11.2 V3", true), P ("M13.4,9.7 V1.5", true), P ("M6.4,3 L13.4,1.5 V3.7 L6.4,5.2 Z", false) };
    t[48] = bars ({ { 2, 6, 2, 8 }, { 5.5f, 3, 2, 11 }, { 9, 7, 2, 7 }, { 12.5f, 4.5f, 2, 9.5f } });
    t[49] = bars ({ { 1.3f, 7, 1.6f, 7 }, { 4.3f, 3, 1.6f, 11 }, { 7.2f, 5, 1.6f, 9 }, { 10.1f, 2, 1.6f, 12 }, { 13.1f, 8, 1.6f, 6 } });
    t[50] = bars ({ { 3, 6.5f, 2.2f, 8 }, { 6.9f, 6.5f, 2.2f, 8 }, { 10.8f, 6.5f, 2.2f, 8 } });
    // bars returns rectangles only, so the bracket is added afterwards. It ends at y = 4.4, above
    // the bars that start at 6.5.
    t[50].insert (t[50].begin(), P ("M2,4.4 V2 H14 V4.4", true));
    t[51] = { P ("M14,8 H2.6", true), P ("M7,3.5 L2.5,8 L7,12.5", true) };
    t[52] = { P ("M2,8 H13.4", true), P ("M9,3.5 L13.5,8 L9,12.5", true) };
    t[53] = { P ("M1,10 Q2.5,4 4.5,8 Q6.5,12 8,7 Q9.5,2 11.5,7 Q13,11 15,5", true) };
    return t;
}

// Built on the first call and kept for the life of the process, so references into it stay valid.
const std::vector<std::vector<IconPrimitive>>& table()
{
    static const auto t = buildTable();
    return t;
}

std::vector<IconPath> convert (const std::vector<IconPrimitive>& prims)
{
    std::vector<IconPath> out;
    for (const auto& p : prims)
    {
        IconPath ip;
        // Kinds other than 'p' and 'c' are taken as rounded rectangles, so a new kind needs its
        // own branch here.
        if (p.kind == 'p') ip.path = juce::Drawable::parseSVGPath (p.pathText);
        else if (p.kind == 'c') ip.path.addEllipse (p.a - p.c, p.b - p.c, 2 * p.c, 2 * p.c);
        else ip.path.addRoundedRectangle (p.a, p.b, p.c, p.d, p.corner);
        // Even-odd leaves a hole wherever one outline lies inside another, whichever way each was
        // drawn; under the non-zero rule the direction would matter.
        ip.path.setUsingNonZeroWinding (! p.evenOdd);
        ip.stroke = p.stroke;
        ip.alpha = p.alpha;
        ip.width = p.width;
        out.push_back (std::move (ip));
    }
    return out;
}
} // namespace

// Returns a reference in every case. An index out of range gets a shared empty list, so callers
// can loop over the result without a check.
const std::vector<IconPrimitive>& iconTable (int index)
{
    static const std::vector<IconPrimitive> none;
    return index >= 0 && index < iconCount ? table()[(size_t) index] : none;
}

const std::vector<IconPath>& iconPaths (int index)
{
    // The first call converts the whole table, so the SVG text is parsed once and not on each
    // repaint.
    static const auto all = []
    {
        std::vector<std::vector<IconPath>> v;
        for (int i = 0; i < iconCount; ++i)
            v.push_back (convert (iconTable (i)));
        return v;
    }();
    static const std::vector<IconPath> none;
    return index >= 0 && index < iconCount ? all[(size_t) index] : none;
}

void paintIcon (juce::Graphics& g, int index, juce::Rectangle<float> r, juce::Colour colour)
{
    if (index == noIcon || index < 0 || index >= iconCount)
        return;
    const float s = juce::jmin (r.getWidth(), r.getHeight());
    if (s <= 0.0f)
        return;
    const float u = s / 16.0f;
    // The order matters: the grid is scaled first, then moved in pixels. For a 24 by 40 rectangle
    // at (10, 10), s is 24 and u is 1.5, and the move is (22 - 12, 30 - 12) = (10, 18), which
    // centres the square.
    const auto t = juce::AffineTransform::scale (u).translated (r.getCentreX() - s * 0.5f, r.getCentreY() - s * 0.5f);
    for (const auto& p : iconPaths (index))
    {
        // Multiplying keeps faint parts in proportion when the caller's colour is itself
        // translucent.
        g.setColour (colour.withMultipliedAlpha (p.alpha));
        if (p.stroke)
        {
            // The transform moves the path's points but does not scale the pen, so the width is
            // converted to pixels here. At 12 px, where u is 0.75, a default line of 1.5 is raised
            // to 1.8, and an explicit width of 1.2 would be 0.9 and is raised to 1.2. The lower
            // floor keeps lines meant to be fine thinner than the main ones at small sizes.
            const float w = p.width > 0.0f ? juce::jmax (p.width * u, 1.2f) : juce::jmax (2.0f * u, 1.8f);
            g.strokePath (p.path, juce::PathStrokeType (w, juce::PathStrokeType::curved, juce::PathStrokeType::butt), t);
        }
        else
            g.fillPath (p.path, t);
    }
}
} // namespace dusker
