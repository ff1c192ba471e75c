/*
 * Runs a pop-up card that offers to file a sound in a collection, along with the chop key and the
 * strip that catches clicks beside an open overlay. showFor places the card and starts a 60 Hz
 * timer, which fades it in and then either picks for a resting pointer or hides the card at its
 * deadline. Picking, timing out and a press elsewhere all end in dismiss, which stops the timer,
 * drops the global mouse listener and clears the sound id. The owner's callbacks may be left
 * unset, except nowMs, which is called without a test.
 */
#include "ui/editor/shell/CollectionOffer.h"
#include "ui/editor/shell/DrawerShade.h"

#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker::editor
{
namespace
{
const juce::Colour ink (0xff191309);
constexpr double fadeMs = 120.0, lifeMs = 4000.0, afterLeaveMs = 1500.0, restMs = 300.0;
} // namespace

CollectionOffer::CollectionOffer()
{
    setVisible (false);
    setWantsKeyboardFocus (false);
    setInterceptsMouseClicks (true, false);
}

CollectionOffer::~CollectionOffer()
{
    // The desktop keeps a pointer to the watch member, so it has to be unregistered before that
    // member goes.
    dismiss();
}

void CollectionOffer::showFor (juce::Rectangle<int> anchor, const juce::String& soundId, juce::Rectangle<int> clip)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    sound = soundId;
    // The card ends 10 px right of the anchor and starts 6 px below it: an anchor with right 500
    // and bottom 100 gives x 314 and y 106.
    int x = anchor.getRight() - 186, y = anchor.getBottom() + 6;
    auto area = parent->getLocalBounds().reduced (8);
    if (area.isEmpty())
        area = {};
    if (clip.getWidth() >= 1 && clip.getHeight() >= 1)
        area = area.getIntersection (clip);
    // 54 is the card's height of 48 plus the 6 px gap; with less room than that below, the card
    // goes above the anchor with the same gap.
    if (area.getBottom() < anchor.getBottom() + 54)
        y = anchor.getY() - 54;
    const int w = juce::jmin (width, area.getWidth()), h = juce::jmin (height, area.getHeight());
    // The inner jmax keeps the upper limit from dropping under the lower one when the area is
    // smaller than the card, which then sits at the area's corner, shrunk to fit.
    x = juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - width), x);
    y = juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - height), y);
    setBounds (x, y, juce::jmax (0, w), juce::jmax (0, h));

    hovered = false;
    setAlpha (0.0f);
    shownAt = nowMs();
    setVisible (true);
    toFront (false);
    // Showing again while the card is up must not register the listener twice; the flag pairs it
    // with the removal in dismiss.
    if (! watching)
    {
        juce::Desktop::getInstance().addGlobalMouseListener (&watch);
        watching = true;
    }
    hideAt = shownAt + lifeMs;
    startTimerHz (60);
    repaint();
}

void CollectionOffer::pick()
{
    if (! isVisible() || sound.isEmpty())
        return;
    // dismiss clears the sound, so both values are copied first. The callback runs last, so an
    // offer it opens is not hidden again here.
    const auto bounds = getBounds();
    const auto id = sound;
    dismiss();
    if (onPick)
        onPick (bounds, id);
}

void CollectionOffer::dismiss()
{
    stopTimer();
    if (watching)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (&watch);
        watching = false;
    }
    setVisible (false);
    hovered = false;
    sound.clear();
}

void CollectionOffer::timerCallback()
{
    const double now = nowMs();
    if (getAlpha() < 0.999f)
        setAlpha ((float) juce::jlimit (0.0, 1.0, (now - shownAt) / fadeMs));
    // The deadline is ignored while the pointer is on the card. Picking dismisses, which stops the
    // timer, so one rest picks once.
    if (hovered)
    {
        if (now - enteredAt >= restMs)
            pick();
    }
    else if (now >= hideAt)
        dismiss();
}

void CollectionOffer::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    enteredAt = nowMs();
    if (onHint)
        onHint ("PUT IT IN A COLLECTION");
    repaint();
}

void CollectionOffer::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    // This replaces the deadline instead of adding to it: leaving 400 ms after the card appeared
    // hides it at 1900 ms, not 4000.
    hideAt = nowMs() + afterLeaveMs;
    if (onHint)
        onHint ({});
    repaint();
}

void CollectionOffer::mouseDown (const juce::MouseEvent& e)
{
    if (e.originalComponent == this)
        pick();
}

void CollectionOffer::Watch::mouseDown (const juce::MouseEvent& e)
{
    // Compared in screen coordinates because the press may belong to another component; one inside
    // the card is left to the card's own mouseDown.
    if (offer.isVisible() && offer.sound.isNotEmpty() && ! offer.getScreenBounds().contains (e.getScreenPosition()))
        offer.dismiss();
}

void CollectionOffer::paint (juce::Graphics& g)
{
    auto card = getLocalBounds().toFloat().reduced (1.0f);
    card.removeFromRight (3.0f);
    card.removeFromBottom (4.0f);
    paintSlabBackground (g, card, ink, true, true);
    const auto row = card.toNearestInt().withTrimmedTop (8).withTrimmedBottom (8);
    paintRowHighlight (g, row, hovered, false, ink, true);
    g.setColour (ink);
    g.setFont (fonts::untracked (12.0f, 700));
    g.drawText ("Save to collection", row.reduced (18, 0), juce::Justification::centredLeft, false);
    paintPlusGlyph (g, juce::Rectangle<float> (11.0f, 11.0f).withCentre ({ (float) row.getRight() - 22.0f, (float) row.getCentreY() }),
                    ink.withAlpha (hovered ? 1.0f : 0.7f));
}

ExtractButton::ExtractButton() = default;

void ExtractButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
    if (onHint)
        onHint ("CHOP A BREAK INTO DRUM SOUNDS");
}

void ExtractButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
    if (onHint)
        onHint ({});
}

void ExtractButton::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void ExtractButton::paint (juce::Graphics& g)
{
    // Asked at each paint, so a change of mode shows only after the next repaint.
    const bool active = isActive && isActive();
    g.setColour (ink.withAlpha (active ? 0.9f : hovered ? 0.10f : 0.055f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    g.setColour (active ? juce::Colour (0xffece1c6) : ink.withAlpha (0.75f));
    g.setFont (fonts::untracked (15.0f, 700));
    g.drawText ("Chop a break", getLocalBounds().reduced (12, 0), juce::Justification::centred, false);
}

LibraryCatcher::LibraryCatcher()
{
    setOpaque (false);
    setInterceptsMouseClicks (true, false);
}

bool LibraryCatcher::hitTest (int, int y)
{
    // The row at bandBottom is already outside. Returning false during a drag lets the component
    // underneath become the drop target.
    return catching && y >= bandTop && y < bandBottom && ! (isDragging && isDragging());
}

void LibraryCatcher::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

juce::Rectangle<int> LibraryCatcher::shadeBand() const
{
    // Does not depend on catching. A shadeTop below bandBottom gives a band of no height, for
    // which nothing is drawn.
    return shade ? juce::Rectangle<int> (0, shadeTop, getWidth(), juce::jmax (0, bandBottom - shadeTop)) : juce::Rectangle<int>();
}

void LibraryCatcher::paint (juce::Graphics& g)
{
    drawershade::paint (g, shadeBand());
}
} // namespace dusker::editor
