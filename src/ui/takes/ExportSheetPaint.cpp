// Painting the export sheet: a dark tab over the slab, its choice rows, keys and notes.
#include "ui/takes/ExportSheet.h"
#include "ui/takes/TakesPaint.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
// Hover only changes an unselected half; a selected one keeps the same paper face and ink text
// under the pointer.
void paintChoice (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text, bool selected, bool hovered,
                  bool right)
{
    // The face is 3 px shorter at top and bottom than its area, so a 30 px area gets a 24 px face
    // while the whole area still answers the pointer. The right half also gives up 1 px at each
    // side, which leaves a seam where the two halves touch.
    auto r = area.toFloat().reduced (right ? 1.0f : 0.0f, 3.0f);
    if (selected)
    {
        g.setColour (palette::paper);
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (palette::ink);
    }
    else
    {
        g.setColour (palette::paper.withAlpha (hovered ? 0.17f : 0.09f));
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (palette::paper.withAlpha (0.58f + (hovered ? 0.42f : 0.0f)));
    }
    g.setFont (fonts::bold (12.0f));
    g.drawText (text, r, juce::Justification::centred, false);
}

// One flag drives both halves, so exactly one of them is painted as selected: false is the left,
// true the right.
void paintPair (juce::Graphics& g, juce::Rectangle<int> label, juce::Rectangle<int> left, juce::Rectangle<int> right,
                const juce::String& name, const juce::String& leftText, const juce::String& rightText, bool rightOn,
                juce::Point<int> hover)
{
    g.setColour (palette::paper.withAlpha (0.6f));
    g.setFont (fonts::boldCaption (10.0f));
    g.drawText (name, label, juce::Justification::centredLeft, false);
    paintChoice (g, left, leftText, ! rightOn, left.contains (hover), false);
    paintChoice (g, right, rightText, rightOn, right.contains (hover), true);
}

// Trims only what is painted. The hover tests in paintSlab use the untrimmed rectangle, so a key
// lights up from the 3 px strips above and below its face too.
juce::Rectangle<float> keyFace (juce::Rectangle<int> r)
{
    return r.toFloat().withTrimmedTop (3.0f).withTrimmedBottom (3.0f);
}
} // namespace

void ExportSheet::paintPanel (juce::Graphics& g)
{
    const auto r = slab.toFloat();
    const float c = cornerRadius;
    // The outline runs from the bottom left, over the two rounded top corners, to the bottom
    // right, and is left open there. Each corner is a curve whose control point is the square
    // corner itself.
    juce::Path open;
    open.startNewSubPath (r.getX(), r.getBottom());
    open.lineTo (r.getX(), r.getY() + c);
    open.quadraticTo (r.getX(), r.getY(), r.getX() + c, r.getY());
    open.lineTo (r.getRight() - c, r.getY());
    open.quadraticTo (r.getRight(), r.getY(), r.getRight(), r.getY() + c);
    open.lineTo (r.getRight(), r.getBottom());
    // The fill takes a closed copy and the stroke takes the open path, so no line is drawn along
    // the bottom edge.
    auto closed = open;
    closed.closeSubPath();
    g.setColour (palette::band);
    g.fillPath (closed);
    g.setColour (palette::paper.withAlpha (0.14f));
    g.strokePath (open, juce::PathStrokeType (1.0f));
}

void ExportSheet::paintSlab (juce::Graphics& g)
{
    // The areas are worked out anew at each paint from the current choices, and hoverPoint is
    // compared with them directly, so it must be in the same coordinates.
    const auto a = layout();
    const auto hover = hoverPoint;
    paintHeading (g, "EXPORT " + (loopName ? loopName() : juce::String ("LOOP")), a.title.toFloat(), {}, false);
    press::paintCloseSeat (g, a.close, a.close.contains (hover) ? 1.0f : 0.0f, true);

    paintPair (g, a.formatLabel, a.formatLeft, a.formatRight, "FORMAT", "WAV", "MIDI", midi, hover);
    // MIDI reuses the output row for its track choice and has no effects row.
    if (midi)
        paintPair (g, a.outputLabel, a.outputLeft, a.outputRight, "TRACKS", "MERGED", "PER LANE", perLane, hover);
    else
    {
        paintPair (g, a.outputLabel, a.outputLeft, a.outputRight, "OUTPUT", "FULL MIX", "STEMS", stems, hover);
        paintPair (g, a.effectsLabel, a.effectsLeft, a.effectsRight, "EFFECTS", "WITH FX", "DRY", dry, hover);
    }

    // Without readiness both keys are painted disabled and neither lights up under the pointer.
    const bool ready = isReady();
    paintPressButton (g, keyFace (a.save), 4, juce::String::fromUTF8 ("SAVE\xe2\x80\xa6"),
                      a.save.contains (hover) && ready ? 1.0f : 0.0f, {}, ready, false, 0.0f, true);
    paintPressButton (g, keyFace (a.drag), 2, dragKeyText(), ready && a.drag.contains (hover) ? 1.0f : 0.0f, {}, ready);

    // An empty note rectangle means there is no note to paint. When there is one, an error takes
    // the place of infoNote and turns the text red.
    if (! a.note.isEmpty())
    {
        const auto error = errorText();
        const auto text = error.isNotEmpty() ? error : infoNote;
        g.setColour (error.isNotEmpty() ? palette::red : palette::paper.withAlpha (0.7f));
        g.setFont (fonts::boldCaption (10.0f));
        // Up to four lines are allowed, and the scale of 1.0 keeps the letters from being squeezed
        // to fit.
        g.drawFittedText (text.toUpperCase(), a.note, juce::Justification::centredLeft, 4, 1.0f);
    }

    const auto face = currentPhoneFace();
    if (face.state == 0)
        return;
    // Only these states light the key on hover; phoneKeyEnabled decides separately whether it is
    // painted enabled.
    const bool live = face.state == 2 || face.state == 4 || face.state == 8;
    IconPainter icon = face.state == 7 ? IconPainter (paintTickGlyph) : IconPainter (paintPhoneGlyph);
    // Only state 5 passes progress on. Its floor of 0.02 keeps a sliver visible at the start: 0.0
    // is painted as 0.02, while 0.5 stays 0.5.
    paintPressButton (g, keyFace (a.phoneKey), 4, phoneKeyText (face.state),
                      live && a.phoneKey.contains (hover) ? 1.0f : 0.0f, icon, phoneKeyEnabled (face.state), false,
                      face.state == 5 ? juce::jmax (face.progress, 0.02f) : 0.0f, true);
    if (! a.phoneNote.isEmpty())
    {
        g.setColour (face.state == 8 ? palette::red : palette::paper.withAlpha (0.5f));
        g.setFont (fonts::boldCaption (10.0f));
        g.drawText (phoneNoteText (face), a.phoneNote.withTrimmedTop (2), juce::Justification::centredTop, true);
    }
}
} // namespace dusker
