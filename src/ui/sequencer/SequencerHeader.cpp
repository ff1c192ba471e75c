// The sequencer panel's header controls: the one- and two-bar view keys and the loop length
// with its halve and double keys at the right, the note-slicing toggle at the left, the step
// ruler over the grids, which seeks where it is clicked and marks the step under the pointer,
// and under it the bar overview strip that pages where it is clicked or dragged; and the view
// following the play-head while the user leaves it alone.
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/PadRecordStrip.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
// A missing pattern counts as one bar and a stored count is held to 1..maxBars, so the step counts
// built on this are at least one bar long and can be divided by.
int loopBarsOf (const PatternModel* pattern) noexcept
{
    return pattern != nullptr ? juce::jlimit (1, maxBars, (int) pattern->bars) : 1;
}

// The ruler ends left of the view and loop keys.
constexpr int rulerRightMargin = 194;
} // namespace

// The chosen view can be wider than the loop: with visibleBars at 2 and a one-bar loop this gives
// 1. The choice itself is left alone, so two bars show again once the loop is long enough.
int SequencerPanel::visibleBarCount() const noexcept
{
    return std::min (loopBarsOf (pattern), visibleBars);
}

// The two keys touch: the first starts 186 px from the right edge and is 23 wide, so the second
// starts at 163. The hover repaints count on this and cover both with one 46 px strip.
juce::Rectangle<int> SequencerPanel::viewButtonBounds (int bars) const
{
    return { getWidth() - (bars == 1 ? 186 : 163), 0, 23, 17 };
}

juce::Rectangle<int> SequencerPanel::loopButtonBounds (bool grow) const
{
    return { getWidth() - (grow ? 44 : 72), 0, 20, 18 };
}

// Covers the bar count label and both loop keys, from 128 to 24 px off the right edge. Moving a
// key in loopButtonBounds means checking that it still lies inside, since hover repaints use this
// area.
juce::Rectangle<int> SequencerPanel::loopLengthBounds() const
{
    return { getWidth() - 128, 0, 104, 18 };
}

juce::Rectangle<int> SequencerPanel::slicingToggleBounds() const
{
    // Right of where the steps / pads switch's two labels end.
    const int labels = padstrip::faceSwitchLabelWidth (false) - 12 + padstrip::faceSwitchLabelWidth (true) - 12;
    return { labels + 56, 1, 22, 22 };
}

// The first row's step grid in the panel's coordinates: the ruler's steps are its columns.
juce::Rectangle<int> SequencerPanel::rulerGrid() const
{
    // With no rows there is no grid to line up with. The empty rectangle passes through
    // rulerBounds, so stepAt answers -1 and paintRuler draws nothing.
    if (rows.empty())
        return {};
    const auto* grid = rows.front()->grid.get();
    return getLocalArea (grid, grid->getLocalBounds());
}

// The ruler starts at the grid's left edge but stops short of the header keys, so it can be
// narrower than the grid. Step widths must therefore come from rulerGrid, never from this width. A
// loop of two or more bars gets a lower ruler, 17 px instead of 24.
juce::Rectangle<int> SequencerPanel::rulerBounds() const
{
    const auto grid = rulerGrid();
    if (grid.isEmpty())
        return {};
    const int right = std::min (grid.getRight(), getWidth() - rulerRightMargin);
    return { grid.getX(), 0, std::max (0, right - grid.getX()), loopBarsOf (pattern) >= 2 ? 17 : 24 };
}

// Gives a step counted from the start of the loop, not of the view, or -1 off the ruler or without
// a pattern.
int SequencerPanel::stepAt (juce::Point<int> p) const
{
    const auto ruler = rulerBounds();
    if (pattern == nullptr || ! ruler.contains (p))
        return -1;
    const int shown = visibleBarCount() * stepsPerBar;
    const float stepWidth = (float) rulerGrid().getWidth() / (float) shown;
    // Rounds to the nearest step line instead of taking the cell under the pointer: with steps 20
    // px wide, x = 29 gives step 1 and x = 31 gives step 2.
    const int step = juce::roundToInt ((float) (p.x - ruler.getX()) / stepWidth);
    // In the last half step the rounding reaches one past the view, 16 when 16 steps show, so it
    // is held to 15 before the first bar's steps are added.
    return juce::jlimit (0, shown - 1, step) + firstBar * stepsPerBar;
}

// Tells whether the view must stay put right now. A non-empty notes is enough without a button
// held, so the bar is not paged away from under it.
bool SequencerPanel::isUserEngaged() const
{
    if (scrubbing || ! notes.empty())
        return true;
    // A press held on a grid, a card or anything else inside the panel.
    const auto& mouse = juce::Desktop::getInstance().getMainMouseSource();
    if (! mouse.isDragging())
        return false;
    auto* under = mouse.getComponentUnderMouse();
    // The component under the pointer is usually nested somewhere below the panel; isParentOf
    // looks through all levels, not just direct children.
    return under != nullptr && (under == this || isParentOf (under));
}

// Engagement holds the view at once, and touchTime keeps it held for viewHoldMs more.
bool SequencerPanel::isViewHeld() const
{
    return isUserEngaged() || clockMs() - touchTime < viewHoldMs;
}

// Compares the new step with playStep, the one shown so far, and does not store it. A caller that
// updated playStep first would make every stopped seek look like no movement, and the view would
// not follow it.
void SequencerPanel::followPlayhead (int step, bool isPlaying)
{
    if (isUserEngaged())
    {
        // Renewed on every call while the user is engaged, so the hold runs from the last engaged
        // call and not from the first press.
        touchTime = clockMs();
        return;
    }
    // Stopped on the shown step with no rewind asked, nothing can move: the clock is not read.
    if (! rewindPending && ((step == playStep && ! isPlaying) || step < 0))
        return;
    ++clockReads;
    if (clockMs() - touchTime < viewHoldMs)
        return;
    // A rewind asked for during the hold stays pending and is done on a later call that finds step
    // 0. It comes before the unchanged-step test because a stopped play-head already on step 0
    // must still bring the first bar back.
    if (rewindPending && step == 0)
    {
        rewindPending = false;
        showBar (0, false);
        return;
    }
    // The same test as above, needed again because a pending rewind got past the first one without
    // being at step 0.
    if ((step == playStep && ! isPlaying) || step < 0)
        return;
    const int page = visibleBarCount();
    // Integer division finds the page's first bar: with two bars shown, bar 3 gives 3 / 2 * 2 = 2.
    // While firstBar is already 2 nothing is called, so playing inside a page leaves the view
    // alone.
    if ((step / stepsPerBar) / page * page != firstBar)
        showBar (step / stepsPerBar, false);
}

void SequencerPanel::hoverHelp (const juce::String& text)
{
    if (onHoverHelp)
        onHoverHelp (text);
}

// Takes a loop step, or -1 for none. Moves within one step return early, so the header is
// repainted only when the marker changes.
void SequencerPanel::setHoverStep (int step)
{
    if (step == hoverStep)
        return;
    hoverStep = step;
    repaint (getLocalBounds().withHeight (headerHeight));
}

// True means the press was used up. The keys are tested before the ruler and the bars, and they
// work without a pattern; the rest needs one.
bool SequencerPanel::headerMouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    const int bars = loopBarsOf (pattern);
    for (int view : { 1, 2 })
        if (viewButtonBounds (view).contains (p))
        {
            // On a one-bar loop the two-bar key changes nothing, but the press still counts as
            // handled and does not fall through to the tests below.
            if (view == 1 || bars > 1)
            {
                setVisibleBars (view, true);
                if (onShowBars)
                    onShowBars (view);
            }
            return true;
        }
    for (bool grow : { false, true })
        if (loopButtonBounds (grow).contains (p))
        {
            // Only the direction is passed on. The limits are not tested here, so the key also
            // reports a press when the loop is already at its shortest or longest.
            if (onLoopLength)
                onLoopLength (grow ? 1 : -1);
            return true;
        }
    if (slicingToggleBounds().contains (p))
    {
        // Read before the toggle, so the selection is dropped when slicing turns on and kept when
        // it turns off. The help text below is chosen after the toggle and describes the new mode.
        if (! slicing)
            clearSelection();
        setSlicing (! slicing);
        hoverHelp (slicing ? "CLICK TO SLICE A NOTE" : "DRAW NOTES");
        repaint (slicingToggleBounds());
        return true;
    }
    if (pattern == nullptr)
        return false;
    // A popup click comes this way even on the ruler, so it never seeks: it opens the bar menu if
    // barAt names a bar there and is otherwise left unhandled.
    if (stepAt (p) < 0 || e.mods.isPopupMenu())
    {
        const int bar = barAt (p);
        if (bar < 0)
            return false;
        if (e.mods.isPopupMenu())
        {
            if (onBarMenu)
                onBarMenu (bar, barCellBounds (bar));
            return true;
        }
        barDragging = true;
        showBar (bar, true);
        return true;
    }
    if (const int step = stepAt (p); step >= 0)
    {
        // Set before the seek is reported, so a followPlayhead call made from the callback already
        // finds the user engaged and does not turn the page under the pointer.
        scrubbing = true;
        if (onSeek)
            onSeek (step);
        return true;
    }
    return false;
}

void SequencerPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (barDragging)
    {
        // Only x counts: y is replaced by the strip's centre, so the drag keeps paging when the
        // pointer drifts above or below it. Past either end barAt gives no bar and the view stays.
        if (const int bar = barAt ({ e.x, overviewStripBounds().getCentreY() }); bar >= 0)
            showBar (bar, true);
        return;
    }
    if (! scrubbing)
        return;
    const int step = stepAt ({ e.x, rulerBounds().getCentreY() });
    // hoverStep doubles as the last step sought during a scrub, so a slow drag seeks once per step
    // and not once per mouse event.
    if (step >= 0 && step != hoverStep)
    {
        setHoverStep (step);
        if (onSeek)
            onSeek (step);
    }
}

void SequencerPanel::mouseUp (const juce::MouseEvent&)
{
    barDragging = false;
    // The exchange clears the flag and tells whether a scrub was on. Only then is a repaint due,
    // as the marker falls from full strength to its fainter hover look.
    if (std::exchange (scrubbing, false))
        repaint (getLocalBounds().withHeight (headerHeight));
}

// Goes from the keys to the ruler and bars and returns at the first area that claims the pointer,
// so the later hover states are worked out only when no key is under it.
void SequencerPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    const bool oneBar = loopBarsOf (pattern) < 2;
    const int view = viewButtonBounds (1).contains (p) ? 1 : viewButtonBounds (2).contains (p) ? 2 : 0;
    if (view != hoverView)
    {
        hoverView = view;
        repaint (getWidth() - 186, 0, 46, 18);
    }
    if (view != 0)
    {
        setMouseCursor (view == 2 && oneBar ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
        hoverHelp (view == 1 ? "SHOW ONE BAR" : oneBar ? "LOOP IS ONE BAR" : "SHOW TWO BARS");
        return;
    }
    const int loop = loopButtonBounds (false).contains (p) ? 0 : loopButtonBounds (true).contains (p) ? 1 : -1;
    if (loop != hoverLoop)
    {
        hoverLoop = loop;
        repaint (loopLengthBounds());
    }
    if (loopLengthBounds().contains (p))
    {
        setMouseCursor (loop >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
        // At the shortest and the longest loop the key that cannot go further says so.
        const int bars = loopBarsOf (pattern);
        hoverHelp (loop == 0 ? (bars == 1 ? "MINIMUM LOOP LENGTH" : "HALVE LOOP LENGTH")
                   : loop == 1 ? (bars == maxBars ? "MAXIMUM LOOP LENGTH" : "DOUBLE LOOP LENGTH")
                               : "LOOP LENGTH");
        // The return below skips the ruler part, so a step marker left from the last move has to
        // be cleared here.
        setHoverStep (-1);
        return;
    }
    if (slicingToggleBounds().contains (p))
    {
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
        hoverHelp ("TOGGLE NOTE SLICING");
        return;
    }
    const int step = stepAt (p);
    if (step != hoverStep)
    {
        // Must be read before setHoverStep overwrites it. It limits the empty help text to the
        // move that leaves the ruler, so later moves elsewhere do not wipe other help.
        const bool was = hoverStep >= 0;
        setHoverStep (step);
        setMouseCursor (step >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
        if (step >= 0)
            hoverHelp ("PLAYS FROM HERE");
        else if (was)
            hoverHelp ({});
    }
    setHoverBar (barAt (p));
}

void SequencerPanel::setHoverBar (int bar)
{
    if (bar == hoverBar)
        return;
    hoverBar = bar;
    repaint (getLocalBounds().withHeight (headerHeight));
}

void SequencerPanel::mouseExit (const juce::MouseEvent&)
{
    if (hoverView != 0 || hoverLoop >= 0)
    {
        hoverView = 0;
        hoverLoop = -1;
        repaint (getWidth() - 186, 0, 46, 18);
        repaint (loopLengthBounds());
    }
    if (hoverStep >= 0 || hoverBar >= 0)
    {
        setHoverStep (-1);
        setHoverBar (-1);
        hoverHelp ({});
    }
}

// Takes a step relative to firstBar, but places it by the animated window, so marks slide while
// the view pages or zooms. At rest on bar 0, with 16 steps over 320 px, step 4 lies 4 * 320 / 16 =
// 80 px into the grid.
float SequencerPanel::stepX (int step) const
{
    const auto grid = rulerGrid();
    if (grid.isEmpty())
        return 0.0f;
    return (float) grid.getX()
         + ((float) (step + firstBar * stepsPerBar) - animatedFirstStep()) * (float) grid.getWidth() / animatedStepCount();
}

// Bar and beat labels on every eighth step (and on beats while one bar shows), ticks between.
void SequencerPanel::paintRuler (juce::Graphics& g) const
{
    const auto ruler = rulerBounds();
    if (ruler.isEmpty())
        return;
    const auto ink = palette::paper;
    const int top = ruler.getY(), height = loopBarsOf (pattern) >= 2 ? 16 : 24, bottom = top + height;
    const float first = animatedFirstStep(), count = animatedStepCount();
    // Strength of the labels on the in-between beats: 1 with 16 steps in view, 0 with 32, and 0.5
    // halfway through the zoom at 24.
    const float z = juce::jlimit (0.0f, 1.0f, (32.0f - count) / 16.0f);
    g.saveState();
    // Steps are laid out over the full grid width, so without this clip the last ones would run
    // under the view and loop keys.
    g.reduceClipRegion (0, 0, getWidth() - rulerRightMargin, headerHeight);
    g.setFont (fonts::tracked (12.0f, 700));
    const int last = std::min ((int) std::ceil (first + count) - 1, maxBars * stepsPerBar - 1);
    // Starts at the floor of the first step so one partly slid out on the left is still drawn; the
    // upper end stops at the last step the longest loop can have.
    for (int j = (int) std::floor (first); j <= last; ++j)
    {
        const float x = stepX (j - firstBar * stepsPerBar);
        const bool played = playing && j == playStep;
        // Splits each step between label and tick: t fades the label in and 1 - t fades the tick
        // out, so a beat changes smoothly from one to the other while zooming.
        const float t = j % 8 == 0 ? 1.0f : j % 4 == 0 ? z : 0.0f;
        const auto mark = played ? palette::gold : ink.withAlpha (0.9f);
        if (t > 0.0f)
        {
            g.setColour (mark.withMultipliedAlpha (t));
            // With 16 steps a bar, step 20 reads 20 / 16 + 1 = 2 and (20 / 4) % 4 + 1 = 2, so
            // "2.2".
            g.drawText (juce::String (j / stepsPerBar + 1) + "." + juce::String ((j / 4) % 4 + 1),
                        juce::Rectangle<float> (x + 4.0f, (float) top, 36.0f, (float) height), juce::Justification::centredLeft, false);
            g.fillRect (x, (float) bottom - 9.0f, 1.0f, 6.0f);
        }
        if (t < 1.0f)
        {
            const bool beat = j % 4 == 0, half = j % 4 == 2;
            const float tick = beat ? 9.0f : half ? 7.0f : 4.0f;
            g.setColour (played ? palette::gold : ink.withAlpha ((1.0f - t) * (beat || half ? 0.34f : 0.2f)));
            g.fillRect (x, (float) bottom - 3.0f - tick, 1.0f, tick);
        }
    }
    g.restoreState();
}

// The whole loop in 4 px: each page's outline, the shown window in ink and the play step.
void SequencerPanel::paintOverview (juce::Graphics& g) const
{
    const auto strip = overviewStripBounds();
    if (strip.isEmpty())
        return;
    const auto ink = palette::paper;
    const int bars = loopBarsOf (pattern), page = visibleBarCount();
    const float total = (float) (bars * stepsPerBar);
    const auto toX = [&] (float step) { return (float) strip.getX() + step / total * (float) strip.getWidth(); };
    const float shownFrom = toX (animatedFirstStep()), shownTo = toX (animatedFirstStep() + animatedStepCount());
    for (int start = 0; start < bars; start += page)
    {
        // The last page can be short: three bars in pages of two give bars 0 to 1 and then bar 2
        // alone.
        const int end = std::min (bars, start + page) - 1;
        const auto outline = barCellBounds (start).getUnion (barCellBounds (end)).toFloat();
        juce::Path shape;
        shape.addRoundedRectangle (outline, 3.0f);
        g.setColour (ink.withAlpha (0.11f));
        g.fillPath (shape);
        g.saveState();
        // Clipping to the rounded page lets the plain ink rectangle below take its corners.
        g.reduceClipRegion (shape);
        // A page already full of ink gets no hover tint. The half pixel allows for rounding
        // between the float window and the whole-pixel cells.
        const bool covered = shownFrom <= outline.getX() + 0.5f && shownTo >= outline.getRight() - 0.5f;
        if (hoverBar >= start && hoverBar <= end && ! covered)
        {
            g.setColour (ink.withAlpha (0.42f));
            g.fillPath (shape);
        }
        g.setColour (ink);
        // The window is cut to this page, so during a slide two neighbouring pages are each inked
        // in part.
        g.fillRect (juce::Rectangle<float>::leftTopRightBottom (std::max (shownFrom, outline.getX()), outline.getY(),
                                                                std::min (shownTo, outline.getRight()), outline.getBottom()));
        g.restoreState();
    }
    if (playing && playStep >= 0)
    {
        g.setColour (palette::gold);
        g.fillRect (toX ((float) playStep), (float) strip.getY() - 1.0f, 2.5f, (float) strip.getHeight() + 2.0f);
    }
}

void SequencerPanel::paintHeaderControls (juce::Graphics& g) const
{
    const int bars = loopBarsOf (pattern);
    const auto ink = palette::paper;
    g.setColour (ink.withAlpha (0.1f));
    g.fillRect (0, 23, getWidth(), 1);

    g.setColour (ink.withAlpha (0.85f));
    g.setFont (fonts::untracked (14.0f, 600));
    g.drawText (juce::String (bars) + (bars == 1 ? " BAR" : " BARS"), juce::Rectangle<int> (getWidth() - 128, 0, 48, 18),
                juce::Justification::centredRight, false);
    for (bool grow : { false, true })
    {
        const auto r = loopButtonBounds (grow).toFloat();
        const bool enabled = grow ? bars < maxBars : bars > 1;
        // A key at its limit is drawn faint and does not light up under the pointer.
        if (enabled && hoverLoop == (grow ? 1 : 0))
        {
            g.setColour (ink.withAlpha (0.1f));
            g.fillRoundedRectangle (r, 3.0f);
        }
        g.setColour (ink.withAlpha (enabled ? 1.0f : 0.35f));
        g.fillRect (r.getX() + 7.5f, r.getY() + 8.5f, 5.0f, 1.0f);
        // Both keys share the horizontal stroke; the upright one turns the minus into a plus.
        if (grow)
            g.fillRect (r.getX() + 9.5f, r.getY() + 6.5f, 1.0f, 5.0f);
    }

    for (int view : { 1, 2 })
    {
        const auto r = viewButtonBounds (view).toFloat().withTrimmedLeft (1.0f).withSize (21.0f, 16.0f).translated (0.0f, 1.0f);
        const bool enabled = view == 1 || bars > 1;
        // Lights the number of bars really shown, not the one chosen: on a one-bar loop the first
        // key is lit even if two bars were asked for.
        if (view == visibleBarCount() || (enabled && hoverView == view))
        {
            g.setColour (ink.withAlpha (view == visibleBarCount() ? 0.16f : 0.08f));
            g.fillRoundedRectangle (r, 3.0f);
        }
        g.setColour (ink.withAlpha (enabled ? 1.0f : 0.35f));
        const float w = view == 1 ? 7.0f : 14.0f;
        const float x = r.getCentreX() - w / 2.0f, y = r.getY() + 4.0f;
        if (view == 1)
            g.drawRoundedRectangle (x, y, 7.0f, 8.0f, 1.5f, 1.2f);
        else
            for (float dx : { 0.0f, 8.0f })
                g.drawRoundedRectangle (x + dx, y, 6.0f, 8.0f, 1.5f, 1.2f);
    }

    const auto toggle = slicingToggleBounds().toFloat();
    g.setColour (slicing ? palette::red : ink.withAlpha (0.12f));
    g.fillRoundedRectangle (toggle, 3.0f);
    g.setColour (ink);
    const auto in = toggle.reduced (4.0f);
    for (float y : { in.getY(), in.getBottom() - 4.0f })
        g.drawEllipse (in.getX(), y, 4.0f, 4.0f, 1.3f);
    g.drawLine (in.getX() + 3.5f, in.getY() + 3.5f, in.getRight(), in.getBottom() - 3.0f, 1.3f);
    g.drawLine (in.getX() + 3.5f, in.getBottom() - 3.5f, in.getRight(), in.getY() + 3.0f, 1.3f);

    // The hover marker: where a click would play from.
    const auto ruler = rulerBounds();
    const int shown = visibleBarCount() * stepsPerBar;
    // hoverStep counts from the loop's start and can be left behind when the view pages, so it is
    // made relative and tested against the window before drawing.
    const int rel = hoverStep - firstBar * stepsPerBar;
    if (hoverStep >= 0 && rel >= 0 && rel < shown && ! ruler.isEmpty())
    {
        const float x = (float) ruler.getX() + (float) rulerGrid().getWidth() * (float) rel / (float) shown;
        // The position is spread over the grid's width, and the ruler may end sooner, so a marker
        // beyond its right end is left out.
        if (x < (float) ruler.getRight())
        {
            g.setColour (palette::gold.withAlpha (scrubbing ? 1.0f : 0.42f));
            g.fillRect (x, (float) ruler.getY() + 2.0f, 1.5f, (float) ruler.getHeight() - 4.0f);
        }
    }
}
} // namespace dusker
