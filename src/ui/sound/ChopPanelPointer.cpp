// How the chop panel answers the pointer: a press resolves its zone first and asks for the
// change it stands for; drags move an edge, draw a new chop, scroll or stretch the chop view,
// or drag a chop out of the band.
#include "ui/sound/ChopPanel.h"

namespace dusker
{
juce::Point<float> ChopPanel::design (const juce::MouseEvent& e) const
{
    return e.position + juce::Point<float> (seatX, seatY);
}

// No hit is stored as a default Hit, so hover can always be compared directly. Returning early on
// an equal hit spares a repaint and a hover text call for each move within one zone.
void ChopPanel::setHover (std::optional<Hit> h)
{
    const Hit next = h.value_or (Hit {});
    if (next == hover)
        return;
    hover = next;
    repaint();
    if (onHoverText)
        onHoverText (hoverTextFor (hover));
}

void ChopPanel::mouseMove (const juce::MouseEvent& e)
{
    setHover (chopZoneAt (design (e)));
}

void ChopPanel::mouseExit (const juce::MouseEvent&)
{
    setHover (std::nullopt);
}

// Clearing drag before the zone test means a press that hits nothing leaves mouseDrag and mouseUp
// with no gesture. Otherwise drag holds the code they switch on: 17 moves an edge, 18 draws a
// chop, 19 scrolls, 20 and 21 pull the view's handles, 22 waits to carry a chop out.
void ChopPanel::mouseDown (const juce::MouseEvent& e)
{
    const auto p = design (e);
    pressPoint = p;
    pressMoved = false;
    drag = 0;
    dragChop = -1;
    const auto hit = chopZoneAt (p);
    if (! hit)
        return;
    const bool right = e.mods.isRightButtonDown();
    const auto fire = [] (const std::function<void()>& f) { if (f) f(); };
    const auto fireChop = [] (const std::function<void (int)>& f, int chop) { if (f) f (chop); };
    const int i = hit->index;
    switch (hit->zone)
    {
        case recordZone: fire (onRecordTake); break;
        case stopZone: fire (onStopTake); break;
        case findZone: fire (onFindChops); break;
        case leftKey: fire (onClearChops); break;
        // What this key does depends on state: sorting comes first, then two or more kept chops
        // are split, a single kept chop is used directly, and with none kept the press does
        // nothing.
        case rightKey:
            if (panel.sorting)
                fire (onSortChops);
            else if (keptChopCount() >= 2)
                fire (onSplitChops);
            else if (keptChopCount() == 1)
                fireChop (onUseChop, onlyKeptChop());
            break;
        case middleKey:
            if (focusedChop >= 0)
                fireChop (onUseChop, focusedChop);
            break;
        case chopBody:
            if (! right)
            {
                focusedChop = i;
                repaint();
                fireChop (onHearChop, i);
                drag = 22;
                dragChop = i;
            }
            else
            {
                // The focus stays on the same chop as the ones before it close up.
                if (focusedChop == i)
                    focusedChop = -1;
                else if (i < focusedChop)
                    --focusedChop;
                repaint();
                // The index passed here is the one from before the removal, while the focus
                // already follows the new numbering: with chop 3 focused, removing chop 1 leaves
                // the focus at 2.
                fireChop (onRemoveChop, i);
            }
            break;
        case chopTab: fireChop (onToggleChop, i); break;
        case chopEdge:
            if (! right)
            {
                // An edge index packs chop and side together: 4 is the start edge of chop 2 and 5
                // is its end edge.
                focusedChop = i / 2;
                chopEdgeIsEnd = (i % 2) == 1;
                drag = 17;
                dragChop = i / 2;
                repaint();
            }
            break;
        case zoomStrip:
        {
            const auto s = chopZoomStrip();
            const double at = (p.x - s.getX()) / std::max (s.getWidth(), 1.0f);
            // A press outside the visible window first centres the window on it: with a width of
            // 0.2, a press at 0.7 asks for a start of 0.6. The anchor is read afterwards, so the
            // drag continues from where the view landed.
            if (at < chopViewStart || at > chopViewStart + chopViewWidth)
                setChopViewStart (at - chopViewWidth / 2.0);
            drag = 19;
            anchor = chopViewStart;
            grabOffset = p.x;
            break;
        }
        case zoomStartHandle:
        case zoomEndHandle:
            drag = hit->zone == zoomStartHandle ? 20 : 21;
            // Keeping the gap between pointer and handle centre stops the handle from jumping on
            // the first drag event.
            grabOffset = p.x - chopViewHandle (hit->zone == zoomEndHandle).getCentreX();
            break;
        case emptyWave:
            if (! right)
            {
                drag = 18;
                newChopFrom = newChopTo = (float) chopViewPosAt (p.x);
            }
            break;
        case micZone:
            if (onMicMenu)
                onMicMenu (micButtonBounds().getSmallestIntegerContainer());
            break;
        default: break;
    }
}

void ChopPanel::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = design (e);
    pressMoved = pressMoved || p.getDistanceFrom (pressPoint) > 0.0f;
    const auto s = chopZoomStrip();
    switch (drag)
    {
        case 17:
            if (onChopEdgeChange)
                onChopEdgeChange (dragChop, chopEdgeIsEnd, (float) juce::jlimit (0.0, 1.0, chopViewPosAt (p.x)));
            break;
        case 18:
            newChopTo = (float) juce::jlimit (0.0, 1.0, chopViewPosAt (p.x));
            repaint();
            break;
        case 19: setChopViewStart (anchor + (p.x - grabOffset) / std::max (s.getWidth(), 1.0f)); break;
        case 20:
        case 21:
        {
            const double d = juce::jlimit (0.0, 1.0, (double) (p.x - grabOffset - s.getX()) / std::max (s.getWidth(), 1.0f));
            double start = chopViewStart, end = chopViewStart + chopViewWidth;
            // Each handle stops at the minimum width from the other one and at the ends of the
            // sound: if the minimum were 0.1 and the end 0.6, pulling the start to 0.9 would leave
            // it at 0.5.
            if (drag == 20)
                start = std::max (0.0, std::min (end - minChopViewWidth(), d));
            else
                end = std::min (1.0, std::max (start + minChopViewWidth(), d));
            chopViewStart = start;
            chopViewWidth = end - start;
            repaint();
            break;
        }
        case 22:
            if (p.getDistanceFrom (pressPoint) > 6.0f)
            {
                // The gesture ends before the callback, so a chop is handed over at most once per
                // press and the later mouseUp finds nothing to finish.
                drag = 0;
                const int chop = std::exchange (dragChop, -1);
                if (onDragChopOut)
                    onDragChopOut (chop);
            }
            break;
        default: break;
    }
}

void ChopPanel::mouseUp (const juce::MouseEvent&)
{
    const int mode = std::exchange (drag, 0);
    const int chop = std::exchange (dragChop, -1);
    if (mode == 17 && pressMoved && onHearChop)
        onHearChop (chop);
    if (mode == 18)
    {
        int made = -1;
        // Here a is the later end and b the earlier, so a chop can be drawn in either direction. A
        // span narrower than 3 units on screen makes nothing, and made stays -1, which clears the
        // focus.
        const float a = std::max (newChopFrom, newChopTo), b = std::min (newChopFrom, newChopTo);
        if (pressMoved && chopX (a) - chopX (b) >= 3.0f && onMakeChop)
            made = onMakeChop (b, a);
        focusedChop = made;
        repaint();
        if (made >= 0 && onHearChop)
            onHearChop (made);
    }
    if (mode != 0)
        repaint();
}

void ChopPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! isWide())
        return;
    const auto p = design (e);
    const auto hit = chopZoneAt (p);
    const int zone = hit ? hit->zone : 0;
    if (zone == leftKey || zone == rightKey || zone == middleKey || zone == chopTab)
        return;
    if (zone == chopBody)
    {
        const double a = panel.chopStarts[(size_t) hit->index], b = chopEnd (hit->index);
        // The view becomes a quarter wider than the chop and is centred on it: a chop from 0.40 to
        // 0.48 gives a width of 0.1 and a start of 0.39, if the minimum width allows that.
        const double width = juce::jlimit (minChopViewWidth(), 1.0, 1.25 * (b - a));
        chopViewWidth = width;
        chopViewStart = juce::jlimit (0.0, 1.0 - width, (a + b) / 2.0 - width / 2.0);
    }
    else
    {
        chopViewStart = 0.0;
        chopViewWidth = 1.0;
    }
    repaint();
}

void ChopPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    if (! isWide())
        return;
    const auto p = design (e);
    if (e.mods.isShiftDown())
        setChopViewStart (chopViewStart - std::max (w.deltaX, w.deltaY) * chopViewWidth);
    else if (std::abs (w.deltaX) > std::abs (w.deltaY))
        setChopViewStart (chopViewStart - w.deltaX * chopViewWidth);
    else if (std::abs (w.deltaY) > 1e-4f)
        zoomChopViewBy (std::pow (2.0, 3.0 * w.deltaY), p.x);
}
} // namespace dusker
