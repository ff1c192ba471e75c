// The mixer panel's drawing: dark strips with their keys, chain, pan knob, fader and meter,
// the master strip at the right and the scroll bar under the lanes.
#include "ui/mixer/MixerPanel.h"
#include "core/ModuleSlots.h"
#include "ui/mixer/LaneColours.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
const char* const moduleNames[] = { "EQ", "SATURATION", "BOOM", "CHORUS", "PITCH", "EFFECTS", "ROOM",
                                     "AGE", "GLUE", "TAPE", "LIMIT", "TONE", "PUNCH", "SOUND" };
const juce::Colour masterColour { 0xffb98c2e };

void key (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& text, bool lit, juce::Colour colour, bool hovered)
{
    g.setColour (lit ? colour : juce::Colours::white.withAlpha (hovered ? 0.14f : 0.07f));
    g.fillRoundedRectangle (r.toFloat(), 3.0f);
    g.setColour (lit ? palette::ink : palette::paper.withAlpha (0.75f));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (text, r, juce::Justification::centred, false);
}
} // namespace

void MixerPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette::band);
    if (strips.empty())
        return;
    {
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (lanesArea.withBottom (getHeight()));
        for (int i = 0; i + 1 < (int) strips.size(); ++i)
            if (strips[(size_t) i].bounds.intersects (g.getClipBounds()))
                paintStrip (g, i);
    }
    paintStrip (g, (int) strips.size() - 1);
    if (maxScroll > 0)
    {
        g.setColour (palette::paper.withAlpha (0.08f));
        g.fillRoundedRectangle (scrollTrack.toFloat(), 1.5f);
        const int tw = juce::jmax (32, lanesArea.getWidth() * scrollTrack.getWidth() / (maxScroll + lanesArea.getWidth()));
        const int tx = scrollTrack.getX() + (scrollTrack.getWidth() - tw) * scroll / maxScroll;
        g.setColour (palette::paper.withAlpha (0.4f));
        g.fillRoundedRectangle (juce::Rectangle<int> (tx, scrollTrack.getY(), tw, scrollTrack.getHeight()).toFloat(), 1.5f);
    }
}

void MixerPanel::paintStrip (juce::Graphics& g, int index) const
{
    const auto& s = strips[(size_t) index];
    const int channel = channelOfStrip (index);
    const auto* lane = channelLane (channel);
    const bool isMaster = channel == -1;
    const auto colour = isMaster ? masterColour : (lane != nullptr ? juce::Colour (laneColourOf (*lane)) : palette::paper);
    const bool selectedStrip = channel == selectedChannel;

    g.setColour (juce::Colour (selectedStrip ? 0xff2a2016 : 0xff1f1810));
    g.fillRoundedRectangle (s.bounds.toFloat(), 6.0f);
    if (selectedStrip)
    {
        g.setColour (colour.withAlpha (0.6f));
        g.drawRoundedRectangle (s.bounds.toFloat().reduced (0.5f), 6.0f, 1.0f);
    }
    g.setColour (colour);
    g.fillRect (s.accent);
    g.setColour (palette::paper);
    g.setFont (fonts::display (20.0f));
    g.drawText (channelName (channel), s.nameBox, juce::Justification::centred, true);

    const bool fxOff = lane != nullptr && lane->fxOff;
    key (g, s.fxKey, "FX", ! fxOff, colour, false);
    key (g, s.clearKey, "X", false, colour, false);
    paintChain (g, s, channel);

    if (isMaster)
    {
        key (g, s.deckRow, deckLabel(), deckOn && ! deckPercussion, palette::gold, false);
        key (g, s.muteKey, "MUTE", master.masterMute, palette::red, false);
    }
    else if (lane != nullptr)
    {
        const bool hasSource = lane->duckSrc >= 0 && lane->duckSrc != channel && pattern != nullptr
                               && lane->duckSrc < (int) pattern->lanes.size();
        const auto duck = hasSource ? "UNDER " + channelName (lane->duckSrc) : juce::String ("DUCK");
        key (g, s.duckRow, duck, hasSource && lane->duckOn, colour.withAlpha (0.6f + 0.4f * duckShown[(size_t) channel]), false);
        key (g, s.muteKey, "M", lane->muted, palette::red, false);
        key (g, s.soloKey, "S", lane->solo, palette::gold, false);
    }

    const ControlRef knob { channel, 0, false };
    paintDialArc (g, s.knob.toFloat(), controlValue (knob), colour, true, hoverControl == knob ? 1.0f : 0.0f, true);
    g.setColour (palette::paper.withAlpha (0.6f));
    g.setFont (fonts::tracked (10.0f, 700));
    g.drawText (readout (knob), s.panReadout, juce::Justification::centred, false);
    paintFader (g, s, channel);

    const ControlRef fader { channel, -1, true };
    g.setColour (palette::paper.withAlpha (0.85f));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (readout (fader), s.levelLabel, isMaster ? juce::Justification::centredLeft : juce::Justification::centred, false);
    if (isMaster)
        g.drawText (masterPeakText(), s.peakLabel, juce::Justification::centredRight, false);
}

void MixerPanel::paintChain (juce::Graphics& g, const StripLayout& s, int channel) const
{
    const auto* lane = channelLane (channel);
    const auto seats = lane != nullptr ? moduleSlots (lane->modules) : ModuleSeats {};
    for (int i = 0; i < 7; ++i)
    {
        const auto r = s.slots[(size_t) i];
        const int id = lane != nullptr ? seats[(size_t) i] : module::emptySeat;
        if (id == module::emptySeat || ! module::isValidId (id))
        {
            g.setColour (palette::paper.withAlpha (0.05f));
            g.drawRoundedRectangle (r.toFloat().reduced (0.5f), 3.0f, 1.0f);
            continue;
        }
        const bool on = moduleOn (channel, id) && ! lane->fxOff;
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRoundedRectangle (r.toFloat(), 3.0f);
        g.setColour (on ? palette::gold : palette::paper.withAlpha (0.2f));
        g.fillEllipse ((float) r.getX() + 5.0f, (float) r.getCentreY() - 3.0f, 6.0f, 6.0f);
        g.setColour (palette::paper.withAlpha (on ? 0.85f : 0.4f));
        g.setFont (fonts::tracked (10.0f, 700));
        g.drawText (moduleNames[id], r.withTrimmedLeft (16).withTrimmedRight (4), juce::Justification::centredLeft, true);
    }
}

void MixerPanel::paintFader (juce::Graphics& g, const StripLayout& s, int channel) const
{
    const auto f = s.fader.toFloat();
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle (f.withSizeKeepingCentre (4.0f, f.getHeight()), 2.0f);
    const float v = controlValue ({ channel, -1, true });
    const float y = f.getBottom() - v * f.getHeight();
    const juce::Rectangle<float> thumb (f.getX(), y - 9.0f, f.getWidth(), 18.0f);
    g.setColour (palette::paper.withAlpha (hoverControl == ControlRef { channel, -1, true } ? 1.0f : 0.85f));
    g.fillRoundedRectangle (thumb, 3.0f);
    g.setColour (palette::ink);
    g.fillRect (thumb.withSizeKeepingCentre (thumb.getWidth() - 8.0f, 2.0f));

    const auto m = s.meter.toFloat();
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (m);
    const float level = channel == -1 ? masterLevel : (channel < maxLanes ? laneLevel[(size_t) channel] : 0.0f);
    const float peak = channel == -1 ? masterPeak.db : peakDb (channel);
    auto toY = [&m] (float db) { return m.getBottom() - juce::jlimit (0.0f, 1.0f, (db + 60.0f) / 60.0f) * m.getHeight(); };
    const float top = toY (toDb (level));
    g.setColour (level >= 1.0f ? palette::red : juce::Colour (0xff8fa347));
    g.fillRect (juce::Rectangle<float> (m.getX(), top, m.getWidth(), m.getBottom() - top));
    if (peak > -60.0f)
    {
        g.setColour (palette::paper);
        g.fillRect (juce::Rectangle<float> (m.getX(), toY (peak) - 1.0f, m.getWidth(), 1.5f));
    }
}
} // namespace dusker
