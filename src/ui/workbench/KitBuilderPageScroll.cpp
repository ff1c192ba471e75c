// The workbench's two scrolls: the strip of category columns, resting on whole columns, and
// each column's list; both ease on the page's clock, which runs only while something moves.
#include "ui/workbench/KitBuilderPage.h"
#include <cmath>

namespace dusker
{
using namespace workbench;

namespace
{
// Tells whether a scroll already rests on its goal, so that no tween runs over no distance.
bool near (float a, float b) { return juce::approximatelyEqual (a, b); }
} // namespace

// Leaves scrollTarget and the lists' eases alone. A caller that wants the strip to stay put must
// set scrollTarget as well, or tick eases on towards the old one.
void KitBuilderPage::stopAnimations()
{
    tweening = false;
    wheelGliding = false;
}

void KitBuilderPage::repaintStrip()
{
    // The second area is railBounds with a few pixels of margin, needed only when there are more
    // columns than fit.
    repaint (339, 42, 730, 340);
    if (scrollable)
        repaint (341, 377, 726, 16);
}

// Fits every scroll to the current columns, so it must run again when the number of columns or
// sounds changes. An animation under way survives only if the strip was scrollable before and
// still is.
void KitBuilderPage::layoutColumns()
{
    const int n = categoryCount();
    const bool was = scrollable;
    scrollable = n > visibleColumns;
    const float top = (float) maxScroll (n);
    if (! scrollable)
    {
        scrollX = 0;
        scrollPos = scrollTarget = 0.0f;
        stopAnimations();
    }
    else if (! was)
    {
        // Integer division drops the part column, so 130 becomes 121.
        const int whole = (scrollX / step) * step;
        scrollPos = scrollTarget = juce::jlimit (0.0f, top, (float) whole);
        scrollX = (int) std::round (scrollPos);
        stopAnimations();
    }
    else
    {
        // The tween's end is clamped too. With eight categories cut to seven the range falls from
        // 242 to 121, and a tween bound for 242 now ends at 121.
        scrollTarget = juce::jlimit (0.0f, top, scrollTarget);
        tweenTo = juce::jlimit (0.0f, top, tweenTo);
        scrollPos = juce::jlimit (0.0f, top, scrollPos);
        scrollX = (int) std::round (scrollPos);
    }
    for (const auto& c : columns)
        if (auto it = listScroll.find (c.id); it != listScroll.end())
            it->second = juce::jlimit (0.0f, (float) maxListScroll ((int) c.sounds.size()), it->second);
    placeNameField();
}

void KitBuilderPage::resized()
{
    layoutColumns();
}

// Moves the strip at once. scrollPos keeps the fraction, so slow easing adds up, while the repaint
// and the name field wait for a change of whole pixel in scrollX. It doesn't touch scrollTarget,
// which the caller must keep in step.
void KitBuilderPage::setScroll (float x)
{
    scrollPos = scrollable ? juce::jlimit (0.0f, (float) maxScroll (categoryCount()), x) : 0.0f;
    if (const int r = (int) std::round (scrollPos); r != scrollX)
    {
        scrollX = r;
        placeNameField();
        repaintStrip();
    }
}

void KitBuilderPage::scrollTo (float x)
{
    if (! scrollable)
        return;
    // tick looks at the glide before the tween, so a glide left on would hold the tween back.
    wheelGliding = false;
    scrollTarget = juce::jlimit (0.0f, (float) maxScroll (categoryCount()), x);
    tweenFrom = scrollPos;
    tweenTo = scrollTarget;
    tweenProgress = 0.0f;
    tweening = ! near (tweenFrom, tweenTo);
    clock.start();
}

// Jumps without easing, and only as far as needed to bring the column into view; a column already
// among the six visible ones just gets the strip aligned to a whole step.
void KitBuilderPage::revealColumn (int index)
{
    const int k = categoryIndexOf (index);
    if (k < 0)
        return;
    stopAnimations();
    if (! scrollable)
    {
        scrollTarget = 0.0f;
        setScroll (0.0f);
        return;
    }
    int first = (int) std::round (scrollPos / (float) step);
    if (k < first)
        first = k;
    else if (k >= first + visibleColumns)
        first = k - (visibleColumns - 1);
    scrollTarget = juce::jlimit (0.0f, (float) maxScroll (categoryCount()), (float) (first * step));
    setScroll (scrollTarget);
}

void KitBuilderPage::setListScroll (int column, int offset)
{
    if (column < 0 || column >= (int) columns.size())
        return;
    const auto& c = columns[(size_t) column];
    listScroll[c.id] = (float) juce::jlimit (0, maxListScroll ((int) c.sounds.size()), offset);
    // A pending ease would otherwise pull the list away from the offset just set.
    listScrollTarget.erase (c.id);
    placeNameField();
}

void KitBuilderPage::scrollListBy (int column, float delta)
{
    if (column < 0 || column >= (int) columns.size())
        return;
    const auto& c = columns[(size_t) column];
    const auto it = listScrollTarget.find (c.id);
    // Starts from the pending target if there is one, so two quick notches of 38 from 0 aim at 76
    // however far the list has got.
    const float from = it != listScrollTarget.end() ? it->second : std::round (listScrollOf (c.id));
    listScrollTarget[c.id] = juce::jlimit (0.0f, (float) maxListScroll ((int) c.sounds.size()), from + delta);
    clock.start();
}

void KitBuilderPage::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    const auto p = e.getPosition();
    const int c = columnAt (p);
    const bool horizontalGesture = std::abs (w.deltaX) > std::abs (w.deltaY);
    // A vertical wheel over a column's list belongs to that list even when it can't scroll
    // further; Shift or a sideways gesture goes to the strip.
    if (! horizontalGesture && ! e.mods.isShiftDown() && c >= 0 && p.y >= listTop && p.y <= 373)
    {
        if (w.isSmooth)
        {
            setListScroll (c, (int) std::round (listScrollOf (columns[(size_t) c].id) - std::round (w.deltaY * 512.0f)));
            // Starts further left than repaintStrip, to take in the recordings column at x 222.
            repaint (218, 42, 851, 340);
        }
        else
            scrollListBy (c, w.deltaY < 0 ? (float) rowHeight : w.deltaY > 0 ? -(float) rowHeight : 0.0f);
        return;
    }
    if (! scrollable)
        return;
    // With Shift held, a wheel that reports no deltaX still moves the strip by its deltaY.
    const float delta = (horizontalGesture || e.mods.isShiftDown()) && std::abs (w.deltaX) > 0 ? w.deltaX : w.deltaY;
    tweening = false;
    const int n = categoryCount();
    if (w.isSmooth)
    {
        wheelGliding = true;
        lastWheelMs = juce::Time::getMillisecondCounterHiRes();
        setScroll (scrollPos - delta * 512.0f);
        // The target follows the hand, so no ease is left over from an earlier notch.
        scrollTarget = scrollPos;
    }
    else
    {
        wheelGliding = false;
        // Counts from the target, not the position: a second notch during the ease from 0 to 121
        // aims at 242.
        const float whole = std::round (scrollTarget / (float) step) * (float) step;
        scrollTarget = juce::jlimit (0.0f, (float) maxScroll (n), whole + (delta > 0 ? -(float) step : (float) step));
    }
    clock.start();
}

// Advances the strip by one of three motions, tried in the order glide, tween, ease, then all the
// list eases, and returns whether anything still has to move.
bool KitBuilderPage::tick (float dt)
{
    bool moving = false;
    if (scrollable)
    {
        const int n = categoryCount();
        if (wheelGliding)
        {
            // Stays true on the tick that ends the glide, so the snap to a whole column gets
            // further ticks.
            moving = true;
            if (juce::Time::getMillisecondCounterHiRes() - lastWheelMs >= 150.0)
            {
                wheelGliding = false;
                scrollTarget = snapToColumn (scrollPos, n);
                tweenFrom = scrollPos;
                tweenTo = scrollTarget;
                tweenProgress = 0.0f;
                tweening = ! near (tweenFrom, tweenTo);
            }
        }
        else if (tweening)
        {
            tweenProgress = juce::jmin (1.0f, tweenProgress + dt / 260.0f);
            setScroll (tweenFrom + (tweenTo - tweenFrom) * standardEase().apply (tweenProgress));
            tweening = tweenProgress < 1.0f;
            moving = tweening;
        }
        else if (! near (scrollPos, scrollTarget))
        {
            // Closes a share of the gap that depends on elapsed time, not on the number of ticks:
            // a dt of 16 covers about 33%, or 40 of 121 pixels. The curve never quite arrives,
            // hence the jump to the target below half a pixel.
            const float d = scrollPos + (scrollTarget - scrollPos) * (1.0f - std::exp (-dt / 40.0f));
            setScroll (std::abs (scrollTarget - d) < 0.5f ? scrollTarget : d);
            moving = ! near (scrollPos, scrollTarget);
        }
    }
    if (! listScrollTarget.empty())
    {
        for (auto it = listScrollTarget.begin(); it != listScrollTarget.end();)
        {
            auto& current = listScroll[it->first];
            current += (it->second - current) * (1.0f - std::exp (-dt / 40.0f));
            if (std::abs (it->second - current) < 0.5f)
            {
                current = it->second;
                // erase hands back the next entry, so the loop must not step on as well.
                it = listScrollTarget.erase (it);
            }
            else
            {
                moving = true;
                ++it;
            }
        }
        placeNameField();
        repaint (218, 42, 851, 340);
    }
    return moving;
}

} // namespace dusker
