/*
 * Runs one slab from placement to dismissal. placeNear() works out the slab rectangle and its
 * notch without showing anything; open() takes such values, sets progress to 0 and starts the
 * timer, whose ticks raise progress and repaint. paint() turns progress into a slide and a fade,
 * with the panel drawn first and the subclass's slab over it. The mouse handlers test against the
 * same slab rectangle, in the component's own coordinates. Neither placeNear() nor open() has any
 * effect until the component has a parent.
 */
#include "ui/toolkit/Popover.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
Popover::Popover()
{
    setWantsKeyboardFocus (true);
    setOpaque (false);
}

bool Popover::placeNear (juce::Rectangle<int> anchor, int width, int height, bool beside)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return false;
    setBounds (parent->getLocalBounds());
    const int pw = parent->getWidth(), ph = parent->getHeight();
    // The floor of 10 keeps each jlimit range valid when the parent is too small for the slab; the
    // slab then starts at 10 and runs over the far edge.
    const int maxX = juce::jmax (10, pw - width - 10);
    const int maxY = juce::jmax (10, ph - height - 10);
    int x = 0, y = 0;
    if (! beside)
    {
        // The gap of 12 leaves room for the 10 pixel notch. An anchor at y 150 with height 100
        // gives 150 - 100 - 12 = 38, so the slab goes above; at y 110 it gives -2 and the slab
        // goes below.
        const bool above = anchor.getY() - height - 12 >= 10;
        arrowSide = above ? arrowBottom : arrowTop;
        x = juce::jlimit (10, maxX, anchor.getCentreX() - width / 2);
        y = above ? juce::jmin (anchor.getY() - height - 12, maxY)
                  : juce::jlimit (10, maxY, anchor.getBottom() + 12);
        // The notch points at the anchor's centre but stays 20 from the slab's ends, clear of the
        // corners. This needs a width of at least 40, or a height of 40 in the beside case.
        arrowPos = juce::jlimit (x + 20, x + width - 20, anchor.getCentreX());
    }
    else
    {
        // The right side is preferred. In a parent 400 wide, an anchor ending at 270 with width
        // 120 would reach 402, past 390, so the slab goes left.
        const bool left = anchor.getRight() + width + 12 > pw - 10;
        arrowSide = left ? arrowRight : arrowLeft;
        x = juce::jlimit (10, maxX, left ? anchor.getX() - width - 12 : anchor.getRight() + 12);
        y = juce::jlimit (10, maxY, anchor.getCentreY() - height / 2);
        arrowPos = juce::jlimit (y + 20, y + height - 20, anchor.getCentreY());
    }
    slab = { x, y, width, height };
    return true;
}

void Popover::open (juce::Rectangle<int> slabBounds, int side, int position)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    setBounds (parent->getLocalBounds());
    arrowSide = side;
    slab = slabBounds;
    arrowPos = position;
    // Progress starts again at 0 on each opening; with the default step of 0.16 it reaches 1 on
    // the seventh tick.
    progress = 0.0f;
    setVisible (true);
    toFront (true);
    if (isShowing())
        grabKeyboardFocus();
    startTimerHz (60);
    repaint();
}

void Popover::dismiss()
{
    if (! isVisible())
        return;
    stopTimer();
    panelMouseExit();
    // Hidden before dismissed() and onDismiss run, so a dismiss() made from either returns at the
    // check above.
    setVisible (false);
    dismissed();
    if (auto* parent = getParentComponent(); parent != nullptr && parent->isShowing())
        parent->grabKeyboardFocus();
    // Called after the parent has taken the focus, so a popover opened from here keeps the focus
    // it grabs.
    if (onDismiss)
        onDismiss();
}

juce::Path Popover::slabPath() const
{
    const float x = (float) slab.getX(), y = (float) slab.getY();
    const float w = (float) slab.getWidth(), h = (float) slab.getHeight();
    const float a = (float) arrowPos;
    juce::Path p;
    // The outline runs clockwise from just past the top left corner. Each notch therefore lists
    // its points in the direction of its edge: rightwards on top, leftwards at the bottom, upwards
    // on the left.
    p.startNewSubPath (x + 4, y);
    if (arrowSide == arrowTop)
    {
        p.lineTo (a - 10, y);
        p.lineTo (a, y - 10);
        p.lineTo (a + 10, y);
    }
    p.lineTo (x + w - 4, y);
    p.quadraticTo (x + w, y, x + w, y + 4);
    if (arrowSide == arrowRight)
    {
        p.lineTo (x + w, a - 10);
        p.lineTo (x + w + 10, a);
        p.lineTo (x + w, a + 10);
    }
    p.lineTo (x + w, y + h - 4);
    p.quadraticTo (x + w, y + h, x + w - 4, y + h);
    if (arrowSide == arrowBottom)
    {
        p.lineTo (a + 10, y + h);
        p.lineTo (a, y + h + 10);
        p.lineTo (a - 10, y + h);
    }
    p.lineTo (x + 4, y + h);
    p.quadraticTo (x, y + h, x, y + h - 4);
    if (arrowSide == arrowLeft)
    {
        p.lineTo (x, a + 10);
        p.lineTo (x - 10, a);
        p.lineTo (x, a - 10);
    }
    p.lineTo (x, y + 4);
    p.quadraticTo (x, y, x + 4, y);
    p.closeSubPath();
    return p;
}

void Popover::paintPanel (juce::Graphics& g)
{
    g.setColour (palette::ink.withAlpha (0.15f * progress));
    g.fillAll();
    const auto path = slabPath();
    g.setColour (palette::paper);
    g.fillPath (path);
    g.setColour (palette::ink);
    g.strokePath (path, juce::PathStrokeType (2.0f));
}

juce::AffineTransform Popover::entryTransform()
{
    // The slab starts up to 9 pixels nearer the control, on the notch's side, and slides out to
    // its place: at progress 0.16 it is still 7.56 pixels off.
    const float a = (1.0f - progress) * 9.0f;
    switch (arrowSide)
    {
        case arrowTop: return juce::AffineTransform::translation (0.0f, -a);
        case arrowBottom: return juce::AffineTransform::translation (0.0f, a);
        case arrowLeft: return juce::AffineTransform::translation (-a, 0.0f);
        case arrowRight: return juce::AffineTransform::translation (a, 0.0f);
        default: return {};
    }
}

void Popover::paint (juce::Graphics& g)
{
    // Once the fade is over, painting goes straight to g without the cost of a transparency layer.
    if (progress < 0.999f)
    {
        juce::Graphics::ScopedSaveState save (g);
        g.addTransform (entryTransform());
        g.beginTransparencyLayer (progress);
        paintPanel (g);
        paintSlab (g);
        g.endTransparencyLayer();
        return;
    }
    paintPanel (g);
    paintSlab (g);
}

void Popover::mouseMove (const juce::MouseEvent& e)
{
    // Every move off the slab reports an exit, so panelMouseExit() must bear being called
    // repeatedly.
    if (inSlab (e)) panelMouseMove (e);
    else panelMouseExit();
}

void Popover::mouseEnter (const juce::MouseEvent& e) { mouseMove (e); }
void Popover::mouseExit (const juce::MouseEvent&) { panelMouseExit(); }

void Popover::mouseDown (const juce::MouseEvent& e)
{
    if (inSlab (e)) panelMouseDown (e);
    else dismiss();
}

// Drags and releases are not tested against the slab, so a gesture begun on it carries on outside.
void Popover::mouseDrag (const juce::MouseEvent& e) { panelMouseDrag (e); }
void Popover::mouseUp (const juce::MouseEvent& e) { panelMouseUp (e); }

void Popover::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (inSlab (e))
        panelDoubleClick (e);
}

void Popover::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A wheel turn off the slab ends here: the base handler, which would pass it to the parent, is
    // not called.
    if (inSlab (e))
        panelWheelMove (e, wheel);
}

bool Popover::keyPressed (const juce::KeyPress& key)
{
    // Escape is taken before the hook, so a panel never sees it.
    if (key == juce::KeyPress::escapeKey)
    {
        dismiss();
        return true;
    }
    return panelKeyPressed (key);
}

void Popover::timerCallback()
{
    // Covers a popover hidden by other means than dismiss(), which would leave the timer running.
    if (! isVisible())
    {
        stopTimer();
        return;
    }
    if (progress < 0.999f)
    {
        progress = juce::jmin (1.0f, progress + openStep());
        // The whole component is repainted during the fade because the dimming changes everywhere;
        // afterwards an animating panel repaints only panelBounds().
        repaint();
    }
    else if (isAnimating())
        repaint (panelBounds());
}
} // namespace dusker
