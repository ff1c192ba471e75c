/*
 * Paints and runs the two export handles, and supplies the flat button face and magnet glyph.
 * resized sets the two areas, and handleAt turns a point into 1 for MIDI, 2 for audio or 0, the
 * numbers that hovering, dragging and saving all use. Files come from callbacks, asked only when a
 * drag or save needs them. drawnReady remembers the readiness last painted, so followReadiness can
 * be called often and repaints only on a change.
 */
#include "ui/takes/ExportHandles.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include "ui/takes/SaveFolders.h"

namespace dusker
{
void paintMagnetGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, bool poles)
{
    // The glyph is at most 11 by 11 and centred in r. At full size q is 4.5, so the 2 wide stroke
    // reaches 5.5 from the centre and just fills the box.
    const float s = std::min (r.getWidth(), 11.0f), t = std::min (r.getHeight(), 11.0f);
    const auto box = juce::Rectangle<float> (s, t).withCentre (r.getCentre());
    const float q = (s - 2.0f) / 2.0f, cx = box.getCentreX(), cy = box.getY() + 1.0f + q, end = box.getY() + t - 1.0f;
    juce::Path horseshoe;
    horseshoe.startNewSubPath (cx - q, end);
    horseshoe.lineTo (cx - q, cy);
    // JUCE measures arc angles clockwise from the top, so this runs from the left leg over the top
    // to the right one.
    horseshoe.addCentredArc (cx, cy, q, q, 0.0f, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
    horseshoe.lineTo (cx + q, end);
    g.setColour (colour);
    g.strokePath (horseshoe, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    if (! poles)
        return;
    g.setColour (juce::Colour (0xffe04a30));
    for (const float leg : { cx - q, cx + q })
        g.fillRect (juce::Rectangle<float> (leg - 1.0f, end - 1.6f, 2.0f, 1.6f));
}

// The style picks the colours: 0 is red, 1 ink and 2 gold, always filled. Other styles are bare
// text until selected, then filled with paper for 5 and ink for the rest.
void paintFlatButton (juce::Graphics& g, juce::Rectangle<float> r, int style, const juce::String& text, float fontHeight,
                      const FlatButtonState& state)
{
    // An animated amount above zero wins over the plain flag; at zero the flag counts as fully on
    // or off.
    const float hover = state.hoverAmount > 0.0f ? juce::jmin (state.hoverAmount, 1.0f) : (state.hover ? 1.0f : 0.0f);
    const float press = state.pressAmount > 0.0f ? juce::jmin (state.pressAmount, 1.0f) : (state.pressed ? 1.0f : 0.0f);
    // Pressing takes the hover back: full hover with a press of 0.25 gives 0.75, so bare text gets
    // alpha 0.76 + 0.24 * 0.75 = 0.94. The filled styles do not use it.
    const float lift = state.enabled ? (1.0f - press) * hover : 0.0f;
    juce::Colour fill = juce::Colours::transparentBlack, textColour;
    if (style == 0)
    {
        fill = palette::red;
        textColour = palette::paper;
    }
    else if (style == 2)
    {
        fill = palette::gold;
        textColour = palette::ink;
    }
    else if (! state.selected && style != 1)
        textColour = (style == 5 ? palette::paper : palette::ink).withAlpha (0.76f + 0.24f * lift);
    else if (style == 5)
    {
        fill = palette::paper;
        textColour = palette::band;
    }
    else
    {
        fill = palette::ink;
        textColour = palette::paper;
    }
    if (! state.enabled)
    {
        textColour = textColour.withMultipliedAlpha (0.32f);
        fill = fill.withMultipliedAlpha (0.2f);
    }
    if (press > 0.0f)
        textColour = textColour.withMultipliedAlpha (0.75f);
    if (! fill.isTransparent())
    {
        g.setColour (fill);
        g.fillRoundedRectangle (r, 3.0f);
    }
    // The handles pass no text and draw their own grip and label over the face.
    if (text.isNotEmpty())
    {
        g.setColour (textColour);
        g.setFont (fonts::tracked (fontHeight, 600));
        g.drawText (text, r.toNearestInt(), juce::Justification::centred, true);
    }
}

ExportHandles::ExportHandles()
{
    // The false tells JUCE that the receiver may only copy the files, not move them.
    startFileDrag = [] (const juce::StringArray& paths)
    { return juce::DragAndDropContainer::performExternalDragDropOfFiles (paths, false); };
}

// MIDI gets its width first. At 300 wide the areas are 0..130 and 138..268; at 135 the gap shrinks
// to 5 and the audio area is empty, so it is neither painted nor hit.
void ExportHandles::resized()
{
    const int w = getWidth(), h = getHeight();
    midiArea = { 0, 0, juce::jmin (w, 130), h };
    const int gap = juce::jmin (w - midiArea.getWidth(), 8);
    const int x = midiArea.getRight() + gap;
    audioArea = { x, 0, juce::jmin (w - x, 130), h };
}

int ExportHandles::handleAt (juce::Point<int> p) const
{
    return midiArea.contains (p) ? 1 : audioArea.contains (p) ? 2 : 0;
}

void ExportHandles::followReadiness()
{
    const bool ready = audioReady();
    if (ready == drawnReady)
        return;
    // Taken as drawn at once: hidden handles are not painted, and would be asked again every tick.
    drawnReady = ready;
    ++readinessRepaints;
    repaint();
}

void ExportHandles::paint (juce::Graphics& g)
{
    // Records what this paint shows, for followReadiness to compare with.
    drawnReady = audioReady();
    auto handle = [&g] (juce::Rectangle<int> area, const juce::String& label, bool enabled, bool hover)
    {
        if (area.isEmpty())
            return;
        FlatButtonState state;
        state.hover = hover;
        state.enabled = enabled;
        const auto r = area.toFloat();
        paintFlatButton (g, r, 2, {}, 12.0f, state);
        // Only the grip bars and label shift on hover; the gold face stays put.
        const auto lift = hover && enabled ? juce::Point<float> (-1.0f, -2.0f) : juce::Point<float>();
        g.setColour (palette::ink.withAlpha (enabled ? 0.5f : 0.2f));
        for (float x : { 8.0f, 12.0f, 16.0f })
            g.fillRect (r.getX() + x + lift.x, r.getY() + 7.0f + lift.y, 1.5f, r.getHeight() - 14.0f);
        g.setColour (enabled ? palette::ink : palette::ink.withAlpha (0.45f));
        g.setFont (fonts::tracked (12.0f, 700));
        g.drawText (label, juce::Rectangle<float> (r.getX() + 26.0f, r.getY(), juce::jmax (r.getWidth() - 26.0f, 0.0f), r.getHeight())
                               .translated (lift.x, lift.y),
                    juce::Justification::centredLeft, true);
    };
    handle (midiArea, "DRAG MIDI", true, hovered == 1);
    handle (audioArea, audioLabel(), drawnReady, hovered == 2);
}

void ExportHandles::mouseMove (const juce::MouseEvent& e)
{
    const int h = handleAt (e.getPosition());
    const bool alt = e.mods.isAltDown();
    // Alt counts as a change too, since audioLabel switches between stems and audio with it.
    if (h != hovered || alt != altHeld)
    {
        hovered = h;
        altHeld = alt;
        repaint();
    }
}

void ExportHandles::mouseExit (const juce::MouseEvent&)
{
    if (hovered != 0 || altHeld)
    {
        hovered = 0;
        altHeld = false;
        repaint();
    }
}

void ExportHandles::mouseDown (const juce::MouseEvent& e)
{
    // Each press allows one new external drag.
    dragStarted = false;
    if (! e.mods.isRightButtonDown())
        return;
    const int h = handleAt (e.getPosition());
    if (h == 0)
        return;
    if (onExportMenu)
        onExportMenu (h == 2);
    else
        exportToFile (h);
}

void ExportHandles::mouseDrag (const juce::MouseEvent& e)
{
    if (dragStarted || ! e.mods.isLeftButtonDown())
        return;
    // The press position decides the handle, so the drag still belongs to it once the pointer has
    // left.
    const int h = handleAt (e.getMouseDownPosition());
    juce::StringArray paths;
    if (h == 2 && e.mods.isAltDown() && stemFiles)
    {
        for (const auto& f : stemFiles())
            paths.add (f.getFullPathName());
    }
    else if (h != 0)
    {
        const auto& source = h == 1 ? midiFile : audioFile;
        if (source)
            if (const auto f = source(); f.existsAsFile())
                paths.add (f.getFullPathName());
    }
    // dragStarted stays false here, so the next mouse move asks for the files again.
    if (paths.isEmpty())
        return;
    // Set before the call, so later moves of the same press cannot start a second drag.
    dragStarted = true;
    if (startFileDrag)
        startFileDrag (paths);
}

void ExportHandles::exportToFile (int handle)
{
    const auto& source = handle == 1 ? midiFile : audioFile;
    // A handle other than 1 or 2, or one without a file callback, does nothing.
    if (handle < 1 || handle > 2 || ! source)
        return;
    const auto file = source();
    if (! file.existsAsFile())
        return;
    exportsave::Ask ask;
    // Drops the dot of the extension: ".wav" gives "Export WAV".
    ask.title = "Export " + file.getFileExtension().substring (1).toUpperCase();
    ask.initial = exportsave::proposedFolder (juce::File::userMusicDirectory)
                      .getChildFile (exportsave::humanFileName (file.getFileNameWithoutExtension(), 0.0) + file.getFileExtension());
    ask.pattern = handle == 1 ? "*.mid" : "*.wav";
    // The answer may come after this component is gone. The file is captured by value, so the copy
    // still runs, and the SafePointer only guards the report to onSaved.
    choose (ask, [file, safe = juce::Component::SafePointer<ExportHandles> (this)] (const juce::File& chosen)
    {
        if (chosen == juce::File())
            return;
        // Writes to exactly the chosen name. The folder is remembered only if the copy succeeded,
        // and a cancelled dialog reports nothing.
        const bool saved = exportsave::copyTo ({ file }, chosen, false);
        if (saved)
            exportsave::rememberFolder (chosen, false);
        if (safe != nullptr && safe->onSaved)
            safe->onSaved (saved);
    });
}
} // namespace dusker
