// The workbench band's kit mode: it keeps the state the editor hands it, and shows in the wave
// well why there is nothing to hear yet (with the key that records into the sound, or the phone's
// prompt while the phone records, over the MIC key's row) or the take being recorded. A layer is
// added from the band's add row and the look chosen on its EFFECTS tab, as on any band.
#include "ui/sound/PhonePrompt.h"
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
const juce::Colour paper { 0xffefe6cf };
const juce::Colour red { 0xffe2553d };
const juce::Rectangle<float> kitWell { 464.0f, 501.0f, 288.0f, 96.0f };
const juce::Rectangle<float> kitStage { 464.0f, 501.0f, 288.0f, 74.0f };
const juce::Rectangle<float> kitSourceRow { 474.0f, 575.0f, 268.0f, 22.0f };
} // namespace

void SoundBand::setKitState (KitBandState state)
{
    if (state.mode != KitBandState::chopping || state.chopSerial != kitShown.chopSerial)
    {
        chopViewStart = 0.0;
        chopViewEnd = 1.0;
        selectedChop = -1;
    }
    else if (selectedChop >= (int) state.chopStarts.size())
        selectedChop = -1;
    kitShown = std::move (state);
    repaint();
}

void SoundBand::setPlayhead (float fraction)
{
    if (juce::approximatelyEqual (fraction, playhead))
        return;
    playhead = fraction;
    repaintEditorArea (kitWell.getSmallestIntegerContainer());
}

juce::Rectangle<int> SoundBand::kitRecordKeyBounds() const
{
    // Centred in the well while it waits for a take; beside the seconds while one runs.
    return kitShown.mode == KitBandState::recording ? juce::Rectangle<int> (706, 556, 36, 36) : juce::Rectangle<int> (589, 520, 38, 38);
}

juce::Rectangle<int> SoundBand::kitMicKeyBounds() const
{
    if (! kitShown.present || kitShown.mode != KitBandState::nothingYet)
        return {};
    const float w = fonts::untracked (11.0f, 600).getStringWidthFloat (kitShown.micLabel) + 30.0f;
    return juce::Rectangle<float> (472.0f, 577.0f, w, 18.0f).getSmallestIntegerContainer();
}

juce::String SoundBand::kitHoverText (juce::Point<float> p) const
{
    if (! kitShown.present)
        return {};
    if (kitMicKeyBounds().toFloat().contains (p))
        return "CHOOSE THE MIC, OR TURN IT OFF";
    if (kitShown.mode == KitBandState::recording && kitRecordKeyBounds().toFloat().contains (p))
        return "STOP THE TAKE";
    if (kitShown.mode == KitBandState::nothingYet && ! kitShown.noSound && ! kitShown.phoneSource
        && kitRecordKeyBounds().toFloat().contains (p))
        return "RECORD INTO " + kitShown.soundName.toUpperCase();
    return {};
}

bool SoundBand::kitPress (juce::Point<float> p)
{
    if (kitMicKeyBounds().toFloat().contains (p))
    {
        if (onMicMenu)
            onMicMenu (kitMicKeyBounds());
        return true;
    }
    if (! kitShown.present || kitShown.noSound)
        return false;
    if (kitRecordKeyBounds().toFloat().contains (p)
        && (kitShown.mode == KitBandState::recording || kitShown.mode == KitBandState::nothingYet))
    {
        // While the phone records there is no key here: the prompt stands in its place.
        if (kitShown.mode == KitBandState::nothingYet && kitShown.phoneSource)
            return true;
        if (kitShown.mode == KitBandState::recording ? onStopRecording != nullptr : onRecord != nullptr)
            kitShown.mode == KitBandState::recording ? onStopRecording() : onRecord();
        return true;
    }
    return false;
}

void SoundBand::paintKitPlayhead (juce::Graphics& g) const
{
    // The audition's playhead over the wave.
    if (! kitShown.present || kitShown.noSound || playhead < 0.0f || kitShown.mode != KitBandState::soundView || shownSection() != 0)
        return;
    const auto wave = waveRect();
    const float x = xOfFraction (playhead);
    if (x >= wave.getX() && x <= wave.getRight())
    {
        g.setColour (paper.withAlpha (0.85f));
        g.fillRect (x - 0.5f, wave.getY(), 1.0f, wave.getHeight());
    }
}

bool SoundBand::paintKitWell (juce::Graphics& g) const
{
    if (! kitShown.present || (kitShown.mode != KitBandState::nothingYet && kitShown.mode != KitBandState::recording))
        return false;
    paintWell (g, kitWell, 7.0f);
    const auto key = kitRecordKeyBounds().toFloat();
    g.setFont (fonts::tracked (10.0f, 700));
    if (kitShown.mode == KitBandState::nothingYet)
    {
        paintKitSourceRow (g);
        // What the phone records lands here, with or without a sound selected.
        if (kitShown.phoneSource)
        {
            paintPhonePrompt (g, kitStage, key.getWidth() / 2.0f + 6.0f, kitShown.phoneOpen);
            return true;
        }
    }
    if (kitShown.noSound)
    {
        g.setColour (paper.withAlpha (0.5f));
        g.drawText ("NO SOUND", kitStage, juce::Justification::centred, false);
        return true;
    }
    if (kitShown.mode == KitBandState::nothingYet)
    {
        // The record key, its ring swelling with the input level.
        const float swell = 3.0f + 6.0f * juce::jlimit (0.0f, 1.0f, kitShown.inputLevel);
        g.setColour (red.withAlpha (0.25f));
        g.fillEllipse (key.expanded (swell));
        g.setColour (kitShown.micOn ? red : red.withAlpha (0.45f));
        g.fillEllipse (key);
        g.setColour (paper);
        g.fillEllipse (key.reduced (13.0f));
        return true;
    }
    // Recording: the levels so far over the window, the seconds and the stop key.
    const juce::Rectangle<float> lane (474.0f, 508.0f, 268.0f, 40.0f);
    if (! kitShown.recordLevels.empty())
    {
        const float step = lane.getWidth() / (float) kitShown.recordLevels.size();
        const float shown = lane.getWidth() * juce::jlimit (0.0f, 1.0f, kitShown.recordProgress);
        g.setColour (red.withAlpha (0.8f));
        for (size_t i = 0; i < kitShown.recordLevels.size() && (float) i * step < shown; ++i)
        {
            const float h = std::max (1.0f, lane.getHeight() * juce::jlimit (0.0f, 1.0f, kitShown.recordLevels[i]));
            g.fillRect (lane.getX() + (float) i * step, lane.getCentreY() - 0.5f * h, std::max (step, 1.0f), h);
        }
    }
    g.setColour (red.brighter (0.25f));
    g.setFont (fonts::untracked (11.0f, 600));
    g.drawText ("RECORDING  " + juce::String (kitShown.recordSeconds, 1) + " S", juce::Rectangle<float> (474.0f, 575.0f, 200.0f, 18.0f),
                juce::Justification::centredLeft, true);
    g.setColour (paper.withAlpha (0.16f));
    g.fillEllipse (key);
    g.setColour (paper.withAlpha (0.9f));
    g.fillRoundedRectangle (key.reduced (13.0f), 1.5f);
    return true;
}
void SoundBand::paintKitSourceRow (juce::Graphics& g) const
{
    // The MIC key names the source, its dot lit while it listens; dropping a file works too.
    g.setColour (paper.withAlpha (0.035f));
    g.fillRect (kitWell.getX(), kitSourceRow.getY(), kitWell.getWidth(), kitWell.getBottom() - kitSourceRow.getY());
    g.setColour (paper.withAlpha (0.08f));
    g.fillRect (kitWell.getX(), kitSourceRow.getY(), kitWell.getWidth(), 1.0f);
    const auto mic = kitMicKeyBounds().toFloat();
    g.setColour (paper.withAlpha (0.13f));
    g.fillRoundedRectangle (mic, 3.0f);
    g.setColour (kitShown.micOn ? red.withAlpha (0.4f + 0.6f * juce::jlimit (0.0f, 1.0f, kitShown.inputLevel)) : paper.withAlpha (0.25f));
    g.fillEllipse (mic.getX() + 9.0f, mic.getCentreY() - 3.0f, 6.0f, 6.0f);
    g.setFont (fonts::untracked (11.0f, 600));
    g.setColour (paper.withAlpha (kitShown.micOn ? 0.9f : 0.5f));
    g.drawText (kitShown.micLabel, mic.withTrimmedLeft (20.0f), juce::Justification::centredLeft, false);
    g.setColour (paper.withAlpha (0.42f));
    g.drawText ("OR DROP A FILE", kitSourceRow, juce::Justification::centredRight, false);
}
} // namespace dusker
