// The chop panel's state, its layout and its zone test: where the chops, their tabs and edges,
// the zoom strip and the footer's keys lie for the state shown and the chop view.
#include "ui/sound/ChopPanel.h"
#include "ui/toolkit/Fonts.h"
#include <cmath>

namespace dusker
{
namespace
{
// Works out where everything in the panel lies, computed afresh on each call from the current
// state, the chop view and the focused chop. Chop positions are fractions of the take; chopX maps
// them to design x and chopViewPosAt maps back. The bounds methods build on that mapping, and
// chopZoneAt asks them in a fixed order to name what lies under a point. Painting reads the same
// bounds, so a change to them moves the drawing and the press target together.
int textWidth (const juce::String& s)
{
    // Padding of 18 leaves 9 on each side of centred text; empty text has no width at all.
    return s.isEmpty() ? 0 : (int) std::ceil (fonts::tracked (10.0f, 800).getStringWidthFloat (s)) + 18;
}
} // namespace

ChopPanel::ChopPanel()
{
    setSize (288, 96);
}

void ChopPanel::setState (State&& next)
{
    // Compared before the move below, while panel still holds the old take's id. Within the same
    // take the zoom and focus survive, so an edit to the chops does not throw the view back.
    if (next.stage != 3 || next.takeId != panel.takeId)
    {
        chopViewStart = 0.0;
        chopViewWidth = 1.0;
        focusedChop = -1;
    }
    else if (focusedChop >= (int) next.chopStarts.size())
        focusedChop = -1;
    panel = std::move (next);
    // A drag lives on through new states of the chopping stage, since the owner answers a drag's
    // requests with a new state.
    if (drag != 0 && panel.stage != 3)
        drag = 0;
    // Comes after panel is replaced, because wellWidth reads the new stage.
    resize();
    repaint();
    // Set aside, the panel leaves the well to the band, which draws the after sound there.
    if (auto* band = getParentComponent(); band != nullptr && ! isVisible())
        band->repaint (getBounds());
}

void ChopPanel::setCursor (float fraction)
{
    if (juce::approximatelyEqual (fraction, chopCursor))
        return;
    // A negative fraction hides the cursor when painting.
    chopCursor = fraction;
    repaint();
}

void ChopPanel::setLaneColour (juce::Colour c)
{
    const auto next = c.getAlpha() == 0 ? juce::Colour (0xffe04a30) : c;
    if (next == lane)
        return;
    lane = next;
    repaint();
}

void ChopPanel::resize()
{
    // The band seats the panel; only its width follows the stage.
    setSize (wellWidth(), 96);
}

juce::Rectangle<float> ChopPanel::chopArea() const
{
    return { seatX, seatY, (float) wellWidth(), 74.0f };
}

// Linear map of the view onto the wave's width. Wide, the wave runs from 474 to 1052, so with a
// view of 0.25 to 0.75 position 0.5 lands at 0.5 * 578 + 474 = 763. The result is not clamped:
// positions outside the view fall beyond the wave, and callers clip or skip them.
float ChopPanel::chopX (float p) const
{
    return (float) ((p - chopViewStart) / chopViewWidth) * (waveRight() - waveLeft()) + waveLeft();
}

// The inverse of chopX: in the same view, x 763 gives 289 / 578 * 0.5 + 0.25 = 0.5. An x outside
// the wave gives a position outside the view, possibly below 0 or above 1.
double ChopPanel::chopViewPosAt (float x) const
{
    return (x - waveLeft()) / std::max (waveRight() - waveLeft(), 1.0f) * chopViewWidth + chopViewStart;
}

// An explicit end wins; without one the chop runs to the next start, and the last to the end of
// the take. Starts 0, 0.3 and 0.6 with no ends give 0.3, 0.6 and 1. An index out of range also
// gives 1.
float ChopPanel::chopEnd (int i) const
{
    if (i < 0 || i >= chopCount())
        return 1.0f;
    if (i < (int) panel.chopEnds.size())
        return panel.chopEnds[(size_t) i];
    return i + 1 < chopCount() ? panel.chopStarts[(size_t) i + 1] : 1.0f;
}

bool ChopPanel::isChopKept (int i) const
{
    // A chop without a flag counts as kept, so an empty chopKept keeps them all.
    return i >= (int) panel.chopKept.size() || panel.chopKept[(size_t) i];
}

int ChopPanel::keptChopCount() const
{
    int n = 0;
    for (int i = 0; i < chopCount(); ++i)
        n += isChopKept (i) ? 1 : 0;
    return n;
}

// Returns -1 both when none is kept and when several are; keptChopCount tells the two apart.
int ChopPanel::onlyKeptChop() const
{
    int only = -1;
    for (int i = 0; i < chopCount(); ++i)
        if (isChopKept (i))
        {
            if (only >= 0)
                return -1;
            only = i;
        }
    return only;
}

juce::Rectangle<float> ChopPanel::chopTabBounds (int i) const
{
    if (i < 0 || i >= chopCount())
        return {};
    const float xs = chopX (panel.chopStarts[(size_t) i]), xe = chopX (chopEnd (i));
    if (xe < waveLeft() || xs > waveRight())
        return {};
    // Numbers from 10 up need the wider tab.
    const float w = i + 1 < 10 ? 15.0f : 19.0f;
    // The limits pin the tab inside the well, so a chop that began left of the view still shows
    // its number at the left edge. Several tabs can pile up there, which chopZoneAt settles by
    // distance.
    const float x = juce::jlimit (467.0f, seatX + (float) wellWidth() - w - 3.0f, xs + 2.0f);
    return { x, 504.0f, w, 13.0f };
}

juce::Rectangle<float> ChopPanel::chopBodyBounds (int i) const
{
    if (i < 0 || i >= chopCount())
        return {};
    const float xs = chopX (panel.chopStarts[(size_t) i]), xe = chopX (chopEnd (i));
    // At least 2 wide before clipping, so a very short chop can still be seen and pressed.
    const float x0 = std::max (xs, waveLeft()), x1 = std::min (std::max (xe, xs + 2.0f), waveRight());
    if (x0 >= x1)
        return {};
    const float h = halfHeight();
    return { x0, waveCentre() - h - 2.0f, x1 - x0, 2.0f * h + 4.0f };
}

// Returns 2 * chop + end, so 5 is the end of the chop at index 2, or -1 when no edge is near
// enough. Painting and the help line rely on this numbering.
int ChopPanel::chopEdgeAt (juce::Point<float> p) const
{
    const float c = waveCentre(), h = halfHeight();
    if (chopCount() == 0 || p.y < c - h - 4.0f || p.y > c + h + 4.0f)
        return -1;
    float best = 6.0f;
    int found = -1;
    for (int i = 0; i < chopCount(); ++i)
        for (int end = 0; end < 2; ++end)
        {
            const float x = chopX (end == 0 ? panel.chopStarts[(size_t) i] : chopEnd (i));
            if (x < waveLeft() - 5.0f || x > waveRight() + 5.0f)
                continue;
            // The focused chop's edges get a head start of 2, which lets them be grabbed from 7
            // away instead of 5. Where one chop's end meets the next one's start, the focused chop
            // wins; with neither focused the earlier chop does, as a tie keeps the first found.
            const float d = std::abs (x - p.x) - (i == focusedChop ? 2.0f : 0.0f);
            if (d < best)
            {
                best = d;
                found = 2 * i + end;
            }
        }
    return best <= 5.0f ? found : -1;
}

juce::Rectangle<float> ChopPanel::chopZoomStrip() const
{
    return { waveLeft(), seatY + 66.0f, waveRight() - waveLeft(), 3.0f };
}

juce::Rectangle<float> ChopPanel::chopViewHandle (bool end) const
{
    const auto s = chopZoomStrip();
    const double at = end ? chopViewStart + chopViewWidth : chopViewStart;
    // The square is larger than the drawn handle, to make it easier to grab.
    return juce::Rectangle<float> (14.0f, 14.0f).withCentre ({ s.getX() + s.getWidth() * (float) at, s.getCentreY() });
}

juce::Rectangle<float> ChopPanel::findChopsButtonBounds() const
{
    return { 474.0f, 569.0f, std::ceil (fonts::tracked (10.0f, 800).getStringWidthFloat ("AUTO-DETECT CHOPS")) + 22.0f, 16.0f };
}

juce::Rectangle<float> ChopPanel::micButtonBounds() const
{
    return { 472.0f, 577.0f, fonts::untracked (11.0f, 600).getStringWidthFloat (panel.micLabel) + 30.0f, 18.0f };
}

juce::Rectangle<float> ChopPanel::recordButtonBounds() const
{
    return { seatX + (float) wellWidth() / 2.0f - 19.0f, 519.0f, 38.0f, 38.0f };
}

juce::Rectangle<float> ChopPanel::stopButtonBounds() const
{
    const float w = std::ceil (fonts::tracked (10.0f, 800).getStringWidthFloat ("STOP")) + 30.0f;
    return { 742.0f - w, 578.0f, w, 16.0f };
}

ChopPanel::Footer ChopPanel::chopFooter() const
{
    Footer f;
    // The span between the wave's margins: 598 or 288 less 10 on each side.
    const int width = isWide() ? 578 : 268;
    if (panel.sorting)
    {
        struct Row { const char* left; const char* button; const char* hint; };
        const Row rows[] = { { "CLEAR CHOPS", "SORT INTO COLUMNS", "DRAG CHOPS TO A COLUMN" },
                             { "CLEAR CHOPS", "SORT INTO COLUMNS", "DRAG TO A COLUMN" } };
        Row use { "CLEAR", "SORT", "DRAG OUT" };
        // Takes the first wording that fits, longest first, and falls back to the short one above.
        // Measuring the wider of button and hint keeps the wording steady when one replaces the
        // other.
        for (const auto& r : rows)
            if (width >= std::max (textWidth (r.button), textWidth (r.hint)) + textWidth (r.left) + 6)
            {
                use = r;
                break;
            }
        bool sortable = false;
        // Sorting has work to do once one kept chop has a column and is not filed yet. StringArray
        // gives an empty string past its end, so a chop without a column is passed over.
        for (int i = 0; i < chopCount(); ++i)
            sortable = sortable
                       || (isChopKept (i) && panel.chopColumns[i].isNotEmpty()
                           && ! (i < (int) panel.chopFiled.size() && panel.chopFiled[(size_t) i]));
        f.leftText = use.left;
        f.rightText = sortable ? use.button : use.hint;
        f.rightIsButton = sortable;
    }
    else
    {
        struct Row { const char *keep, *use, *split, *tail, *useOne, *none; };
        const Row rows[] = { { "KEEP WHOLE", "USE CHOP ", "SPLIT INTO ", " SOUNDS", "USE CHOP ", "NO CHOPS KEPT" },
                             { "KEEP WHOLE", "USE CHOP ", "SPLIT INTO ", "", "USE CHOP ", "NONE KEPT" },
                             { "KEEP WHOLE", "USE ", "SPLIT INTO ", "", "USE ", "NONE KEPT" } };
        Row use { "BACK", "USE ", "SPLIT ", "", "USE ", "NONE" };
        // Measured with the total number of chops, not the kept ones, so leaving a chop out does
        // not switch the wording.
        const juce::String n (chopCount() >= 2 ? chopCount() : 1);
        for (const auto& r : rows)
        {
            const int widest = std::max ({ textWidth (r.none), textWidth (r.useOne + n), textWidth (r.split + n + r.tail) });
            if (width >= textWidth (r.use + n) + textWidth (r.keep) + widest + 12)
            {
                use = r;
                break;
            }
        }
        f.leftText = use.keep;
        const int only = onlyKeptChop();
        // Offered unless the right key already does the same. With chop 3 alone kept and focused
        // there is no middle key; focusing chop 1 then brings up one for chop 1.
        if (focusedChop >= 0 && focusedChop != only)
            f.middleText = use.use + juce::String (focusedChop + 1);
        const int kept = keptChopCount();
        if (kept >= 2)
            f.rightText = use.split + juce::String (kept) + use.tail;
        else if (kept == 1)
            f.rightText = use.useOne + juce::String (only + 1);
        else
            f.rightText = use.none;
        f.rightIsButton = kept >= 1;
    }
    f.left = { 474, 578, textWidth (f.leftText), 16 };
    const int rw = textWidth (f.rightText);
    f.right = { 474 + width - rw, 578, rw, 16 };
    if (f.middleText.isNotEmpty())
    {
        const int mw = textWidth (f.middleText);
        // Placed leftwards from the right key, so that one must be laid out first. Without text
        // the rectangle stays empty, which chopZoneAt checks.
        f.middle = { f.right.getX() - mw - 6, 578, mw, 16 };
    }
    return f;
}

std::optional<ChopPanel::Hit> ChopPanel::chopZoneAt (juce::Point<float> p) const
{
    if (! panel.shown)
        return std::nullopt;
    switch (panel.stage)
    {
        case 1:
            if (! panel.phoneSource && recordButtonBounds().expanded (6.0f).contains (p))
                return Hit { recordZone, -1 };
            if (micButtonBounds().contains (p))
                return Hit { micZone, -1 };
            return std::nullopt;
        case 2:
            // While recording, a press anywhere in the well stops the take.
            if (stopButtonBounds().contains (p) || juce::Rectangle<float> (seatX, seatY, (float) wellWidth(), 96.0f).contains (p))
                return Hit { stopZone, -1 };
            return std::nullopt;
        case 3: break;
        default:
            if (panel.canFindChops && findChopsButtonBounds().contains (p))
                return Hit { findZone, -1 };
            return std::nullopt;
    }
    const auto footer = chopFooter();
    if (footer.right.toFloat().contains (p))
        return footer.rightIsButton ? std::optional<Hit> (Hit { rightKey, -1 }) : std::nullopt;
    if (! footer.middle.isEmpty() && footer.middle.toFloat().contains (p))
        return Hit { middleKey, -1 };
    if (footer.left.toFloat().contains (p))
        return Hit { leftKey, -1 };
    if (! chopArea().contains (p))
        return std::nullopt;

    // Tabs go first because their row reaches down to 517 while edges can be grabbed from 514.
    // Among overlapping tabs the one with the nearest centre wins.
    int tab = -1;
    float nearest = 0.0f;
    for (int i = 0; i < chopCount(); ++i)
    {
        const auto t = chopTabBounds (i);
        if (t.isEmpty() || ! t.expanded (2.0f).contains (p))
            continue;
        const float d = std::abs (t.getCentreX() - p.x);
        if (tab < 0 || d < nearest)
        {
            tab = i;
            nearest = d;
        }
    }
    if (tab >= 0)
        return Hit { chopTab, tab };
    // The handles lie on the strip, so they are asked before it; where both overlap in a narrow
    // view, the start handle wins.
    if (chopViewHandle (false).contains (p))
        return Hit { zoomStartHandle, -1 };
    if (chopViewHandle (true).contains (p))
        return Hit { zoomEndHandle, -1 };
    if (chopZoomStrip().expanded (0.0f, 4.0f).contains (p))
        return Hit { zoomStrip, -1 };
    // Edges come before bodies, since an edge's reach extends into the body beside it.
    if (const int edge = chopEdgeAt (p); edge >= 0)
        return Hit { chopEdge, edge };
    for (int i = 0; i < chopCount(); ++i)
        if (chopBodyBounds (i).contains (p))
            return Hit { chopBody, i };
    return Hit { emptyWave, -1 };
}

juce::String ChopPanel::focusedCaption() const
{
    if (focusedChop < 0 || focusedChop >= chopCount() || panel.take == nullptr || panel.take->sampleRate <= 0.0)
        return {};
    const double n = panel.take->buffer.getNumSamples();
    // Fraction of the take to milliseconds: a chop from 0.25 to 0.5 of 88200 samples at 44100 Hz
    // is 22050 samples, or 500 MS.
    const double ms = (chopEnd (focusedChop) - panel.chopStarts[(size_t) focusedChop]) * n / panel.take->sampleRate * 1000.0;
    return "CHOP " + juce::String (focusedChop + 1) + juce::String::fromUTF8 (" \xc2\xb7 ") + juce::String (juce::roundToInt (ms)) + " MS";
}

double ChopPanel::minChopViewWidth() const
{
    if (panel.take == nullptr || panel.take->buffer.getNumSamples() <= 0)
        return 1.0;
    // The closest zoom shows 48 samples: 0.0005 of a take of 96000. A take of 48 samples or fewer
    // cannot be zoomed.
    return juce::jlimit (1e-7, 1.0, 48.0 / panel.take->buffer.getNumSamples());
}

void ChopPanel::setChopViewStart (double s)
{
    s = juce::jlimit (0.0, std::max (0.0, 1.0 - chopViewWidth), s);
    if (s == chopViewStart)
        return;
    chopViewStart = s;
    repaint();
}

// Zooms about x: a factor above 1 narrows the view, below 1 widens it. From the full view, factor
// 2 at position 0.75 gives width 0.5 and start 0.75 - 0.75 * 0.5 = 0.375, so 0.75 is still three
// quarters across. At the take's ends the clamp wins and the point shifts.
void ChopPanel::zoomChopViewBy (double factor, float x)
{
    if (factor <= 0.0)
        return;
    const double g = juce::jlimit (0.0, 1.0, chopViewPosAt (x));
    const double width = juce::jlimit (minChopViewWidth(), 1.0, chopViewWidth / factor);
    // Needs the old width, so chopViewWidth is assigned afterwards.
    chopViewStart = juce::jlimit (0.0, 1.0 - width, g - (g - chopViewStart) / chopViewWidth * width);
    chopViewWidth = width;
    repaint();
}
} // namespace dusker
