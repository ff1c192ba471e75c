/*
 * Joins one parameter to a gliding dial. Changes from outside arrive through the listener into two
 * atomics, tick moves them into the glide's target, and paint draws the glided value. Gestures run
 * the other way: a press opens a change gesture, drags go through setValue and release closes it,
 * while the wheel and double-click open and close one within a single call. The destructor takes
 * the listener off again, so the parameter must outlive the knob.
 */
#include "ui/toolkit/Knob.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
Knob::Knob (juce::RangedAudioParameter& p, const juce::String& text) : parameter (p), label (text)
{
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    // Value and target start equal, so the first paint shows the parameter at rest instead of
    // gliding up from zero.
    value.value = value.target = parameter.getValue();
    postedValue = parameter.getValue();
    parameter.addListener (this);
}

Knob::~Knob()
{
    parameter.removeListener (this);
}

void Knob::setCompact (bool on) { compact = on; repaint(); }
void Knob::setLightBackground (bool on) { lightBackground = on; repaint(); }
void Knob::setAccent (juce::Colour colour) { accent = colour; repaint(); }

void Knob::setLearnText (const juce::String& text)
{
    if (text == learnText)
        return;
    learnText = text;
    repaint();
}

void Knob::parameterValueChanged (int, float newValue)
{
    // The value is stored before the flag is released, and tick acquires the flag before it reads
    // the value, so a raised flag never comes with an older value. Two changes between ticks leave
    // just the later one.
    postedValue.store (newValue, std::memory_order_relaxed);
    pending.store (true, std::memory_order_release);
}

bool Knob::tick()
{
    if (pending.exchange (false, std::memory_order_acquire))
        value.target = postedValue.load (std::memory_order_relaxed);
    // Both glides step before the results are joined; calling them inside the || would hold hover
    // still while value moves.
    const bool a = value.step();
    const bool b = hover.step();
    return a || b;
}

void Knob::setValue (float v, bool notifyHost)
{
    v = juce::jlimit (0.0f, 1.0f, v);
    if (juce::approximatelyEqual (v, parameter.getValue()))
        return;
    if (notifyHost)
        parameter.setValueNotifyingHost (v);
    else
        parameter.setValue (v);
    // Set here as well, because the path without host notification need not reach the listener.
    value.target = v;
    repaint();
}

void Knob::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        if (onRightClick)
            onRightClick();
        // Returning before pressed is set means the matching mouseUp does not end a gesture that
        // was never begun.
        return;
    }
    dragging = false;
    pressed = true;
    pressY = e.position.y;
    dragStartValue = parameter.getValue();
    parameter.beginChangeGesture();
    repaint();
}

void Knob::mouseDrag (const juce::MouseEvent& e)
{
    if (! pressed || e.mods.isRightButtonDown())
        return;
    const float dy = e.position.y - pressY;
    if (! dragging)
    {
        if (std::abs (dy) < 2.0f)
            return;
        dragging = true;
        e.source.enableUnboundedMouseMovement (true, true);
    }
    const float s = e.mods.isShiftDown() ? 0.25f : 1.0f;
    // A full sweep takes 180 pixels, measured from the press and not from the last event. From
    // 0.5, 45 pixels up gives 0.75, or 0.5625 with shift.
    setValue (dragStartValue - dy * s / 180.0f, true);
}

void Knob::mouseUp (const juce::MouseEvent& e)
{
    const bool wasDragging = std::exchange (dragging, false);
    if (! std::exchange (pressed, false))
        return;
    if (wasDragging)
        e.source.enableUnboundedMouseMovement (false);
    parameter.endChangeGesture();
    repaint();
}

void Knob::mouseDoubleClick (const juce::MouseEvent&)
{
    // JUCE calls this after the second click's mouseUp, so the press's own gesture is already
    // closed and the two do not nest.
    parameter.beginChangeGesture();
    setValue (parameter.getDefaultValue(), true);
    parameter.endChangeGesture();
}

void Knob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (juce::approximatelyEqual (wheel.deltaY, 0.0f))
        return;
    parameter.beginChangeGesture();
    setValue (parameter.getValue() + wheel.deltaY * 0.25f, true);
    parameter.endChangeGesture();
}

void Knob::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    if (onHover)
        onHover (hoverText);
    hover.target = 1.0f;
    repaint();
}

void Knob::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    if (onHover)
        onHover ({});
    hover.target = 0.0f;
    repaint();
}

void Knob::paint (juce::Graphics& g)
{
    const auto text = juce::Colour (lightBackground ? 0xff191309 : 0xfff4ecd8);
    auto area = getLocalBounds();
    const int d = compact ? 40 : 94;
    auto strip = area.removeFromTop (juce::jmin (area.getHeight(), d));
    const auto dial = juce::Rectangle<int> (d, d).withCentre (strip.getCentre());
    paintDial (g, dial.toFloat(), value.value, accent, ! lightBackground, hover.value + (dragging ? 1.0f : 0.0f), 0.0f,
               false, false);
    if (compact)
        area.removeFromTop (juce::jmin (area.getHeight(), 4));
    const auto caption = area.removeFromTop (juce::jmin (area.getHeight(), compact ? 20 : 24));
    g.setColour (text);
    g.setFont (fonts::untracked (compact ? 12.0f : 15.0f, 600));
    // The percentage reads the parameter itself, so it can run ahead of the dial while the glide
    // catches up.
    const auto shown = hovered || dragging ? juce::String (juce::roundToInt (parameter.getValue() * 100.0f)) + "%" : label;
    g.drawText (shown, caption, juce::Justification::centred, false);

    if (learnText.isNotEmpty())
    {
        const auto b = getLocalBounds();
        const int w = juce::jmin (b.getWidth(), 40);
        const juce::Rectangle<int> badge (b.getRight() - w + 2, b.getY() + 1, juce::jmax (w - 4, 0), 11);
        const bool learning = learnText == "LEARN";
        g.setColour (juce::Colour (learning ? 0xffe04a30 : 0xffd2a951));
        g.fillRoundedRectangle (badge.toFloat(), 3.0f);
        g.setColour (juce::Colour (learning ? 0xfff4ecd8 : 0xff191309));
        g.setFont (fonts::tracked (12.0f, 700));
        g.drawText (learnText, badge, juce::Justification::centred, true);
    }
}
} // namespace dusker
