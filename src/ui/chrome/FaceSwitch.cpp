/*
 * Draws a two-part switch and turns pointer events into callbacks. The painter is a free function
 * that gets all it needs as arguments, while the component keeps just the hovered segment and the
 * last one hinted. Painting and hit testing share one set of bounds, so what is drawn is also what
 * reacts. The chosen face is not stored here: it is asked for on each paint, so a change made
 * elsewhere shows only after a repaint.
 */
#include "ui/chrome/FaceSwitch.h"
#include "ui/sequencer/PadRecordStrip.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
void paintFaceSegment (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& label, int icon, bool selected,
                       juce::Colour accent, juce::Colour selectedText, float hover, bool tint)
{
    // A selected segment is filled solid and ignores hover. A tinted one keeps a faint fill at
    // rest and steps up once hover passes 0.5, whereas an untinted one fades in from nothing.
    if (selected)
        g.setColour (accent);
    else if (tint)
        g.setColour (accent.withAlpha (hover > 0.5f ? 0.17f : 0.09f));
    else
        g.setColour (accent.withAlpha (hover > 0.001f ? hover * 0.08f : 0.0f));
    g.fillRoundedRectangle (r, 3.0f);

    const auto ink = selected ? selectedText : accent.withAlpha (0.62f + 0.38f * juce::jlimit (0.0f, 1.0f, hover));
    const auto font = fonts::bold (12.0f);
    const float textW = (float) fonts::textWidth (font, label);
    // The icon is 10 px wide (16 units at 0.625), so with a 36 px label the group is 50 px and
    // starts 25 px left of the centre.
    const float x = r.getCentreX() - (10.0f + 4.0f + textW) / 2.0f;
    const float u = 0.625f, y0 = r.getCentreY() - 5.0f;
    g.setColour (ink);
    if (icon == 0)
    {
        for (float y : { 2.0f, 6.75f, 11.5f })
            g.fillRoundedRectangle (x + u * 3.6f, y0 + y * u, 8.75f, 1.625f, 0.5f);
    }
    else if (icon == 1)
    {
        for (float gy : { 1.5f, 9.0f })
            for (float gx : { 1.5f, 9.0f })
                g.drawRoundedRectangle (x + gx * u, y0 + gy * u, 3.4375f, 3.4375f, 0.75f, 1.2f);
    }
    else
    {
        const float knobs[] { 9.5f, 3.5f, 11.0f };
        int i = 0;
        for (float gx : { 3.0f, 8.0f, 13.0f })
        {
            g.fillRect (x + gx * u - 0.5f, y0 + 0.6f, 1.0f, 8.75f);
            g.fillRoundedRectangle (x + gx * u - 1.25f, y0 + knobs[i++] * u - 0.8f, 2.5f, 1.625f, 0.5f);
        }
    }
    g.setFont (font);
    // The 2 px of slack keep rounding in the measured width from cutting the last letter.
    g.drawText (label, juce::Rectangle<float> (x + 14.0f, r.getY(), textW + 2.0f, r.getHeight()),
                juce::Justification::centredLeft, false);
}

namespace editor
{
FaceSwitch::FaceSwitch()
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

// Bounds are local to the component, with a 2 px gap that belongs to neither segment. Any other
// index gives an empty rectangle, which contains no point.
juce::Rectangle<int> FaceSwitch::segmentBounds (int segment) const
{
    const int steps = padstrip::faceSwitchLabelWidth (false);
    if (segment == 0)
        return { 0, 2, steps, 20 };
    if (segment == 1)
        return { steps + 2, 2, padstrip::faceSwitchLabelWidth (true), 20 };
    return {};
}

int FaceSwitch::segmentAt (juce::Point<int> p) const
{
    for (int s : { 0, 1 })
        if (segmentBounds (s).contains (p))
            return s;
    return -1;
}

void FaceSwitch::paint (juce::Graphics& g)
{
    // Without a callback the STEPS side is shown as selected; calling an empty std::function would
    // throw.
    const bool pads = isPadsFace && isPadsFace();
    paintFaceSegment (g, segmentBounds (0).toFloat(), "STEPS", 0, ! pads, palette::paper, palette::band,
                      hovered == 0 ? 1.0f : 0.0f, true);
    paintFaceSegment (g, segmentBounds (1).toFloat(), "PADS", 1, pads, palette::paper, palette::band,
                      hovered == 1 ? 1.0f : 0.0f, true);
}

void FaceSwitch::mouseMove (const juce::MouseEvent& e)
{
    const int s = segmentAt (e.getPosition());
    if (s != hovered)
    {
        hovered = s;
        repaint();
    }
    // The hint goes out only when the segment changes, not on each mouse move. Entering the gap
    // sends an empty text, which withdraws the last hint.
    if (s != lastSeen)
    {
        lastSeen = s;
        if (onHint)
            onHint (s == 0 ? "STEPS VIEW" : s == 1 ? "PADS VIEW" : "");
    }
}

void FaceSwitch::mouseExit (const juce::MouseEvent&)
{
    // Resetting both makes a return to the same segment count as a change, so its hint is sent
    // again.
    hovered = lastSeen = -1;
    repaint();
    if (onHint)
        onHint ({});
}

void FaceSwitch::mouseDown (const juce::MouseEvent& e)
{
    const int s = segmentAt (e.getPosition());
    // This also fires for the segment already selected, so the receiver must accept a repeated
    // value. The repaint comes after it so that paint asks for the face once the callback has run.
    if (s >= 0 && onFaceChange)
        onFaceChange (s == 1);
    repaint();
}
} // namespace editor
} // namespace dusker
