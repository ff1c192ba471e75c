/*
 * Works out rectangles, scroll ranges and zoom windows for the editor's pages, and paints a few
 * plain surfaces. The functions keep no state here: results follow from the arguments and from
 * measured text. Small functions feed larger ones: layoutTabs places the row in tabBounds,
 * zoomSpan sets the width of visibleRange, whose pair xForSample can turn into pixels, and
 * gridColumns decides the content height that scrollRanges limits scrolling by.
 */
#include "ui/toolkit/PageGeometry.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
std::vector<juce::Rectangle<int>> layoutTabs (const juce::StringArray& texts, juce::Rectangle<int> area)
{
    std::vector<juce::Rectangle<int>> tabs;
    int x = area.getX();
    for (const auto& t : texts)
    {
        const int w = fonts::textWidth (fonts::bold (12.0f), t) + 19;
        tabs.emplace_back (x, area.getY(), juce::jmax (0, juce::jmin (w, area.getRight() - x)), area.getHeight());
        // x moves on by the full width even when a tab was cut, so the result keeps one entry per
        // text. In a 100-pixel area, three 60-pixel tabs get widths 60, 40 and 0.
        x += w;
    }
    return tabs;
}

int labelTabWidth (const juce::String& text) { return fonts::textWidth (fonts::bold (12.0f), text) + 26; }

namespace chopgeom
{
juce::Rectangle<int> waveArea (int stripWidth, int mode, float recordedToggle, float reveal)
{
    int h = 89;
    // The height starts at 29 and grows to 89 for recorded or 61 for chopped; a reveal of 0.5
    // gives 45.
    if (mode == recorded) h = juce::roundToInt (29.0f + 60.0f * recordedToggle);
    else if (mode == chopped) h = juce::roundToInt (29.0f + 32.0f * reveal);
    return { 24, 39, stripWidth - 48, h };
}

double zoomSpan (double chopLength, double zoomDivisor)
{
    if (chopLength < 0.0) return 1.0;
    // The span is three chop lengths, but at least 1024 before the divisor: a chop of 200 with
    // divisor 4 spans 256, not 150.
    return juce::jmax (3.0 * chopLength, 1024.0) / juce::jmax (zoomDivisor, 1.0e-9);
}

// Blends from the whole sample to a window around viewCentre, eased at both ends by h. With 48000
// samples, a chop of 2000, centre 24000 and divisor 1 the window is 21000 to 27000, and a
// zoomAmount of 0.5 gives 10500 to 37500.
std::pair<double, double> visibleRange (double wholeSamples, double chopLength, double viewCentre, double zoomDivisor,
                                        float zoomAmount)
{
    const double whole = wholeSamples < 2.0 ? 1.0 : wholeSamples;
    if (chopLength < 0.0)
        return { 0.0, whole };
    const double span = juce::jmin (zoomSpan (chopLength, zoomDivisor), whole);
    double first = viewCentre - span / 2.0;
    first = first >= 0.0 ? juce::jmax (0.0, juce::jmin (first, whole - span)) : 0.0;
    const double z = juce::jlimit (0.0, 1.0, (double) zoomAmount);
    const double h = (3.0 - 2.0 * z) * z * z;
    return { h * first, whole + h * (first + span - whole) };
}

float xForSample (double s, std::pair<double, double> range, juce::Rectangle<int> w)
{
    // An extent of at least 1 avoids division by zero. Samples outside the range are not clamped
    // and land beyond the inset.
    const double extent = juce::jmax (range.second - range.first, 1.0);
    return (float) (w.getX() + 4 + (s - range.first) / extent * juce::jmax (w.getWidth() - 8, 0));
}

juce::Rectangle<int> trimKeyBounds (juce::Rectangle<int> column)
{
    if (column.isEmpty()) return {};
    const int w = fonts::textWidth (fonts::tracked (10.0f, 800), "TRIM") + 16;
    return { column.getRight() - 10 - w, column.getY() + 40, w, 13 };
}

int keyWidth (const juce::String& text) { return fonts::textWidth (fonts::bold (12.0f), text) + 43; }

std::pair<juce::Rectangle<int>, juce::Rectangle<int>> zoomKeyBounds (juce::Rectangle<int> wave)
{
    const int d = keyWidth ("DONE"), r = keyWidth ("RESET");
    const juce::Rectangle<int> done (wave.getRight() - 8 - d, wave.getY() + 7, d, 22);
    return { done, { done.getX() - 6 - r, wave.getY() + 7, r, 22 } };
}

SourceKeys sourceKeyBounds (int stripWidth, int mode, bool dragged, const juce::String& status, const juce::String& caption,
                            const juce::String& retryText)
{
    SourceKeys k;
    if (mode != idle && mode != message)
        return k;
    const int cx = juce::Rectangle<int> (24, 39, stripWidth - 48, 89).getCentreX();
    const int t = fonts::textWidth (fonts::tracked (15.0f, 700), status) + 2;
    // Dragging is tested before message, so a drag replaces the message and its retry key with the
    // title alone.
    if (dragged)
    {
        k.title = { cx - t / 2, 39 + 44 - 10, t, 20 };
        return k;
    }
    if (mode == message)
    {
        k.title = { cx - t / 2, 48, t, 20 };
        const int u = fonts::textWidth (fonts::bold (10.0f), caption.toUpperCase()) + 2;
        k.caption = { cx - u / 2, 70, u, 12 };
        const int f = fonts::textWidth (fonts::bold (12.0f), retryText) + 26;
        k.retryKey = { cx - f / 2, 94, f, 25 };
        k.hoverArea = k.title.getUnion (k.caption).getUnion (k.retryKey);
        return k;
    }
    k.title = { cx - t / 2, 42, t, 20 };
    // Both keys take the wider of the two widths, which keeps the pair even about the centre with
    // a 10-pixel gap.
    const int w = juce::jmax (labelTabWidth (juce::String::fromUTF8 ("RECORD\xe2\x80\xa6")),
                              labelTabWidth (juce::String::fromUTF8 ("BROWSE\xe2\x80\xa6")));
    k.recordKey = { cx - w - 5, 74, w, 25 };
    k.browseKey = { cx + 5, 74, w, 25 };
    k.hoverArea = k.title.getUnion (k.recordKey).getUnion (k.browseKey);
    return k;
}
} // namespace chopgeom

namespace bandgeom
{
juce::Rectangle<int> tabBounds (int i, bool alternateMode, juce::Point<int> band)
{
    const juce::StringArray texts { "ENVELOPE", "EQ", alternateMode ? "EFFECTS" : "DYNAMICS" };
    int total = 0;
    for (const auto& t : texts)
        total += fonts::textWidth (fonts::bold (12.0f), t) + 19;
    // The row is one pixel narrower than its tabs together, so layoutTabs trims the last one to
    // end at 752 - band.x.
    const int rowWidth = total - 1 < 1 ? 0 : total - 1;
    const juce::Rectangle<int> row (752 - band.x - rowWidth, 477 - band.y, rowWidth, 20);
    const auto tabs = layoutTabs (texts, row);
    return tabs[(size_t) juce::jlimit (0, (int) tabs.size() - 1, i)];
}

juce::Rectangle<int> waveBounds (bool wide, juce::Point<int> band)
{
    return { 464 - band.x, 501 - band.y, wide ? 598 : 288, 96 };
}

// Keeps the point under px still while the view changes width. With start 0.2, width 0.4, the
// pointer midway and factor 2, p is 0.4 and e is 0.5, so the view becomes start 0.3, width 0.2.
WaveView zoomWaveBy (WaveView v, double factor, double px, const WaveGeometry& g)
{
    if (! g.valid() || factor <= 0.0 || v.width <= 0.0)
        return v;
    const double p = juce::jlimit (0.0, 1.0, (px - g.left) / juce::jmax (g.right - g.left, 1.0) * v.width + v.start);
    const double e = juce::jlimit (0.0, 1.0, (p - v.start) / v.width);
    // This floor keeps width above zero, which the next zoom divides by.
    const double narrowest = juce::jlimit (1.0e-7, 1.0, 24.0 / (g.sampleRate * g.rateFactor) / g.trimmedFraction);
    WaveView out;
    out.width = juce::jmax (narrowest, juce::jmin (v.width / factor, 1.0));
    // Width has to be settled first, because the upper limit for start depends on it.
    out.start = juce::jlimit (0.0, 1.0 - out.width, p - out.width * e);
    return out;
}

// Held layers keep their present value, and the other used ones take what is left times their
// weight. One layer held at 0.6 leaves 0.4, so weights of 0.5 give 0.2 each; held values adding up
// past 1 leave nothing.
std::array<float, 3> layerBlend (const std::array<float, 3>& weights, const std::array<bool, 3>& inUse,
                                 const std::array<bool, 3>& held, const std::array<float, 3>& present)
{
    float b = 0.0f;
    for (size_t i = 0; i < 3; ++i)
        if (inUse[i] && held[i]) b += present[i];
    std::array<float, 3> out {};
    for (size_t i = 0; i < 3; ++i)
    {
        if (! inUse[i]) out[i] = 0.0f;
        else if (held[i]) out[i] = present[i];
        else out[i] = juce::jmax (1.0f - b, 0.0f) * weights[i];
    }
    return out;
}
} // namespace bandgeom

namespace
{
bool hits (const SoundDropTarget& t, juce::Point<int> p)
{
    // The radius comes from the width alone, and the corners of the bounds miss.
    if (t.round)
        return t.bounds.getCentre().toFloat().getDistanceFrom (p.toFloat()) <= (float) t.bounds.getWidth() * 0.5f;
    return t.bounds.contains (p);
}
} // namespace

// The first hit wins, in the order chop, main, lanes; a point in the chop area that misses the
// chop target still tries the rest. The pointer refers to the layout's own entry, so use it only
// while that layout stays alive and unchanged.
const SoundDropTarget* dropTargetAt (const SoundDropLayout& layout, juce::Point<int> p)
{
    if (layout.chopTarget && layout.chopArea.contains (p) && hits (*layout.chopTarget, p))
        return &*layout.chopTarget;
    if (layout.mainArea.contains (p))
        for (const auto& t : layout.mainTargets)
            if (hits (t, p)) return &t;
    for (const auto& group : layout.laneGroups)
        if (group.bounds.contains (p))
            for (const auto& t : group.targets)
                if (hits (t, p)) return &t;
    return nullptr;
}

namespace takesgeom
{
// Picks the column count whose cards come nearest to 112 wide with 12-pixel gaps. At width 600, n
// is 4: four cards would be 141 wide and five 110.4, so it returns 5.
int gridColumns (int gridWidth)
{
    const int width = juce::jmax (1, gridWidth);
    const int n = juce::jmax (1, (width + 12) / 124);
    const double a = (double) (width - 12 * n) / (n + 1) - 112.0;
    const double b = (double) (width - 12 * n + 12) / n - 112.0;
    return std::abs (a) < std::abs (b) ? n + 1 : n;
}

int gridContentHeight (int gridWidth, int cards)
{
    const int columns = gridColumns (gridWidth);
    const int rows = (cards + columns - 1) / columns;
    const int cardWidth = (juce::jmax (1, gridWidth) - 12 * (columns - 1)) / columns;
    const int content = rows * (cardWidth + 50);
    // Each row includes a 12-pixel gap, and the last one is taken off: 7 cards at width 600 make 2
    // rows of 160, so 308.
    return content >= 13 ? content - 12 : 0;
}

ScrollRanges scrollRanges (juce::Rectangle<int> grid, juce::Rectangle<int> crateList, int takesShown, int extra,
                           int gridScroll, int crates, int crateScroll)
{
    ScrollRanges r;
    if (grid.isEmpty() || crateList.isEmpty())
        return r;
    r.valid = true;
    const int content = gridContentHeight (grid.getWidth(), takesShown + extra);
    // An old scroll position is pulled back when the content shrinks: 308 high in a grid of 200
    // allows at most 108.
    r.gridScroll = juce::jlimit (0, juce::jmax (content - grid.getHeight(), 0), gridScroll);
    r.gridBarMax = juce::jmax (takesShown > 0 ? content : 0, grid.getHeight());
    const int crateContent = crates * 30 + 136;
    r.crateScroll = juce::jlimit (0, juce::jmax (crateContent - crateList.getHeight(), 0), crateScroll);
    r.crateBarMax = juce::jmax (crateContent, crateList.getHeight());
    return r;
}
} // namespace takesgeom

namespace mixgeom
{
juce::Rectangle<int> updateKeyBounds (bool userPresetMode, const juce::String& presetName, juce::Rectangle<int> panel,
                                      juce::Rectangle<int> buttons)
{
    if (! userPresetMode || presetName.isEmpty())
        return {};
    const int cancelWidth = labelTabWidth ("CANCEL");
    const int cancelX = buttons.getX() - 8 - cancelWidth;
    const int x = panel.getX() + 14;
    const int w = labelTabWidth (("UPDATE " + presetName.toUpperCase()).toUpperCase());
    // The key is cut 8 pixels short of CANCEL, down to zero width when there is no room.
    return { x, buttons.getY(), juce::jmax (0, juce::jmin (w, cancelX - 8 - x)), 28 };
}
} // namespace mixgeom

namespace tourgeom
{
Arrow aimArrow (juce::Rectangle<float> bubble, juce::Rectangle<float> target, int side)
{
    Arrow a;
    if (side == 0) a.tip = { target.getX() - 6.0f, target.getCentreY() + 2.0f };
    else if (side == 2) a.tip = { target.getRight() + 6.0f, target.getCentreY() + 2.0f };
    else a.tip = { target.getX() + juce::jmin (0.18f * target.getWidth(), 30.0f), target.getY() - 6.0f };
    const auto inner = bubble.reduced (12.0f);
    // The base starts as the point of the inset bubble nearest the tip; the side then moves it 9
    // pixels outside one edge.
    a.base = { juce::jlimit (inner.getX(), juce::jmax (inner.getX(), inner.getRight()), a.tip.x),
               juce::jlimit (inner.getY(), juce::jmax (inner.getY(), inner.getBottom()), a.tip.y) };
    if (side == 0) a.base.x = bubble.getRight() + 9.0f;
    else if (side == 2) a.base.x = bubble.getX() - 9.0f;
    else a.base.y = a.tip.y > bubble.getBottom() ? bubble.getBottom() + 9.0f : bubble.getY() - 9.0f;
    a.shown = true;
    a.fromRight = side == 2;
    return a;
}
} // namespace tourgeom

namespace fxgeom
{
juce::Rectangle<int> bodyBounds (juce::Rectangle<int> panel, bool hasLane, int kind, bool kindHasGraph)
{
    int h = 0;
    if (hasLane)
    {
        // Kinds above 13 are 92 high whatever kindHasGraph says, so this test has to come before
        // the graph one.
        if (kind > 13) h = 92;
        else if (kind == 0) h = 156;
        else h = kindHasGraph ? 116 : 92;
    }
    return { panel.getX() + 16, panel.getY() + 34, panel.getWidth() - 32, h };
}
} // namespace fxgeom

int rollGroupOf (Role role) noexcept
{
    switch (role)
    {
        case Role::kick: case Role::tom: return 0;
        case Role::snare: case Role::rim: case Role::clap: return 1;
        case Role::closedHat: case Role::openHat: case Role::shaker: return 2;
        case Role::perc: return 3;
        case Role::cowbell: case Role::ride: case Role::crash: return 4;
        // Roles without a case above share group 5, and so would a newly added one.
        default: return 5;
    }
}

void paintDiscAt (juce::Graphics& g, juce::Point<float> c)
{
    g.setColour (juce::Colour (0xff77705b));
    g.fillEllipse (c.x - 100.0f, c.y - 100.0f, 200.0f, 200.0f);
}

// As lift goes from 0 to 1 the shadow gets fainter, lower and wider: opacity falls from 0.08 to
// 0.06 and h grows from 0.42 to 0.64 of size.
void paintFloorShadow (juce::Graphics& g, juce::Point<float> position, float size, float lift)
{
    const float c = juce::jlimit (0.0f, 1.0f, lift);
    const auto base = juce::Colour (0xff0d0906);
    const float e = 0.08f - 0.02f * c;
    const juce::Point<float> centre (position.x, position.y + (0.1f + 0.14f * c) * size);
    const float h = (0.42f + 0.22f * c) * size;
    const float R = size + h;
    // The gradient stops below divide by R.
    if (R <= 0.0f)
        return;
    juce::ColourGradient grad (base.withAlpha (e), centre, base.withAlpha (0.0f), centre.translated (R, 0.0f), true);
    // Opacity is even up to this stop, then fades through the next two. For size 100 and no lift,
    // h is 42 and R is 142, so the stops sit near 0.50, 0.70 and 0.87.
    grad.addColour (juce::jlimit (0.0, 1.0, (double) ((size - 0.7f * h) / R)), base.withAlpha (e));
    grad.addColour (juce::jlimit (0.0, 1.0, (double) (size / R)), base.withAlpha (0.46f * e));
    grad.addColour (juce::jlimit (0.0, 1.0, (double) ((size + 0.55f * h) / R)), base.withAlpha (0.09f * e));
    g.setGradientFill (grad);
    g.fillEllipse (centre.x - R, centre.y - R, 2.0f * R, 2.0f * R);
}

void paintGraphScreen (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour (juce::Colour (0xff100c07));
    g.fillRoundedRectangle (r, 4.0f);
    // Drawn after the fill, which would otherwise cover the edges.
    paintInnerEdges (g, r, 4.0f, { juce::Colours::black.withAlpha (0.45f) }, juce::Colours::white.withAlpha (0.05f));
}
} // namespace dusker
