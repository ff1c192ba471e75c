/*
 * Draws and times the strip that reports MIDI learning. beginLearn puts it into the learning
 * state, showAssigned into a timed message, and stopLearning hides it from either. The learning
 * flag and holdMs share the work: advance animates the pulse while learning and otherwise counts
 * holdMs down until the strip hides itself. The STOP button just forwards to onStop, so the owner
 * has to end the learn itself.
 */
#include "ui/editor/chrome/MidiLearnStrip.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"
#include <cmath>

namespace dusker
{
juce::String midiNoteText (unsigned note)
{
    // The argument is unsigned, so a negative number cast to it lands here as well and reads as a
    // dash.
    if (note >= 128)
        return juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94"));
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // Whole-number division gives the octave: note 0 is C-2, and note 127 is 127 / 12 - 2 = 8 with
    // name index 7, so G8.
    const int octave = (int) note / 12 - 2;
    return juce::String (note) + fonts::captionSeparator() + names[note % 12] + juce::String (octave);
}

MidiLearnStatus::StopButton::StopButton() : juce::Button ("Stop MIDI learn")
{
    // Clicking STOP leaves the keyboard focus where it was.
    setWantsKeyboardFocus (false);
}

void MidiLearnStatus::StopButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    paintPressButton (g, getLocalBounds().toFloat().withTrimmedBottom (2.0f), 0, "STOP", highlighted ? 1.0f : 0.0f);
}

MidiLearnStatus::MidiLearnStatus()
{
    setVisible (false);
    addChildComponent (stop);
    stop.onClick = [this] {
        if (onStop)
            onStop();
    };
}

void MidiLearnStatus::beginLearn (const juce::String& target, bool pad)
{
    const auto newTitle = juce::String (juce::CharPointer_UTF8 ("MIDI LEARN  \xc2\xb7  ")) + target;
    // The learn refresh may call this again and again for the same target; returning early spares
    // a repaint and leaves the pulse running.
    if (learning && newTitle == title)
        return;
    title = newTitle;
    detail = pad ? "HIT A PAD ON YOUR CONTROLLER" : "MOVE A KNOB ON YOUR CONTROLLER";
    learning = true;
    holdMs = 0;
    stop.setVisible (true);
    setTitle (title + ". " + detail);
    setVisible (true);
    repaint();
}

void MidiLearnStatus::showAssigned (const juce::String& what, const juce::String& how)
{
    title = what + juce::String (juce::CharPointer_UTF8 ("  \xc2\xb7  ")) + how;
    detail = "MIDI ASSIGNED";
    learning = false;
    // In milliseconds, used up by advance. Clearing learning above is what lets the countdown run.
    holdMs = 3200;
    stop.setVisible (false);
    setTitle (title + ". " + detail);
    setVisible (true);
    repaint();
}

void MidiLearnStatus::stopLearning()
{
    learning = false;
    holdMs = 0;
    setVisible (false);
}

void MidiLearnStatus::advance (double elapsedMs)
{
    if (learning)
    {
        // One pulse lasts 1200 ms and just the fraction is kept: from 0.95, a 120 ms step gives
        // 1.05 and so 0.05. A long gap between ticks therefore still lands within 0 to 1.
        const float next = pulse + (float) (elapsedMs / 1200.0);
        pulse = next - std::floor (next);
        // The text does not change during the pulse, so just the patch around the dot is redrawn.
        repaint (4, 8, 22, 24);
        return;
    }
    if (holdMs > 0)
    {
        // A negative elapsed time counts as zero and cannot lengthen the message.
        holdMs -= (int) juce::jmax (0.0, elapsedMs);
        if (holdMs <= 0)
            stopLearning();
    }
}

void MidiLearnStatus::resized()
{
    stop.setBounds (getWidth() - 64, (getHeight() - 28) / 2, 58, 28);
}

void MidiLearnStatus::paint (juce::Graphics& g)
{
    const auto ink = palette::ink;
    const float h = (float) getHeight();
    g.setColour (ink.withAlpha (0.09f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    // While learning, the alpha swings between 0 and 0.24 around 0.12; the assigned state holds it
    // at 0.1.
    const float halo = learning ? 0.12f + 0.12f * std::sin (juce::MathConstants<float>::twoPi * pulse) : 0.1f;
    g.setColour (palette::red.withAlpha (juce::jlimit (0.0f, 1.0f, halo)));
    g.fillEllipse (4.0f, h / 2.0f - 8.0f, 16.0f, 16.0f);
    if (learning)
    {
        g.setColour (palette::red);
        g.fillEllipse (8.0f, h / 2.0f - 4.0f, 8.0f, 8.0f);
    }
    else
    {
        paintTickGlyph (g, { 6.0f, h / 2.0f - 6.0f, 12.0f, 12.0f }, ink);
    }
    // The text starts at x 27 and, while learning, ends 72 px before the right edge, 8 px short of
    // the STOP button that begins at 64.
    const int textW = juce::jmax (0, getWidth() - 27 - (learning ? 72 : 10));
    g.setColour (ink);
    g.setFont (fonts::bold (12.0f));
    g.drawText (title.toUpperCase(), juce::Rectangle<int> (27, 5, textW, 17), juce::Justification::centredLeft, true);
    g.setColour (ink.withAlpha (0.6f));
    g.setFont (fonts::boldCaption (10.0f));
    g.drawText (detail, juce::Rectangle<int> (27, 22, textW, 15), juce::Justification::centredLeft, true);
}
} // namespace dusker
