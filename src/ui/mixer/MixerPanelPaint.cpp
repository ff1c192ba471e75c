// The mixer panel's drawing: dark strips with their keys, chain, pan knob, fader and meter,
// the master strip at the right and the scroll bar under the lanes.
#include "ui/mixer/MixerPanel.h"
#include "ui/mixer/LaneColours.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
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

namespace
{
// Whether the clip reaches a part of the strip other than the given rectangles. Under a scale
// the renderer answers clipRegionIntersects from the clip's bounds, which span every bar of a
// meter tick, so each part is tried against the clip itself.
bool clipBeyond (juce::Graphics& g, juce::Rectangle<int> bounds, std::initializer_list<juce::Rectangle<int>> parts)
{
    // The clip is cut to the strip once, so each part's try copies the strip's share of it
    // rather than all of it.
    juce::Graphics::ScopedSaveState strip (g);
    if (! g.reduceClipRegion (bounds))
        return false;
    juce::RectangleList<int> rest (bounds);
    for (auto r : parts)
        rest.subtract (r);
    for (auto r : rest)
    {
        if (! g.clipRegionIntersects (r))
            continue;
        juce::Graphics::ScopedSaveState state (g);
        if (g.reduceClipRegion (r))
            return true;
    }
    return false;
}
} // namespace

void MixerPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette::band);
    meterDirty.clear();
    if (strips.empty())
        return;
    // A meter tick asks for the bars (and the master's peak readout) alone: those are painted
    // over their card's colour, and the strips around them are left as they are. At a scale
    // that is not whole the window rounds each asked rectangle out to device pixels, so the
    // clip takes in a rim of less than a pixel around them, where the strip is its plain card:
    // that rim is filled with the card rather than the whole strip painted again.
    auto paintDirty = [this, &g] (int i)
    {
        const auto& s = strips[(size_t) i];
        const bool isMaster = i + 1 == (int) strips.size();
        const auto meter = s.meter.expanded (1), peakLabel = isMaster ? s.peakLabel.expanded (1) : juce::Rectangle<int>();
        if (clipBeyond (g, s.bounds, { meter, peakLabel }))
            return paintStrip (g, i);
        const int channel = channelOfStrip (i);
        g.setColour (cardColour (channel));
        for (auto r : { meter, peakLabel })
            if (g.clipRegionIntersects (r))
                g.fillRect (r);
        if (g.clipRegionIntersects (meter))
            paintMeter (g, s, channel);
        if (isMaster && g.clipRegionIntersects (peakLabel))
            paintPeakLabel (g, s);
    };
    {
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (lanesArea.withBottom (getHeight()));
        for (int i = 0; i + 1 < (int) strips.size(); ++i)
            if (strips[(size_t) i].bounds.intersects (g.getClipBounds()))
                paintDirty (i);
    }
    paintDirty ((int) strips.size() - 1);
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

juce::Colour MixerPanel::cardColour (int channel) const noexcept
{
    return juce::Colour (channel == selectedChannel ? 0xff2a2016 : 0xff1f1810);
}

void MixerPanel::paintStrip (juce::Graphics& g, int index) const
{
    const auto& s = strips[(size_t) index];
    const int channel = channelOfStrip (index);
    const auto* lane = channelLane (channel);
    const bool isMaster = channel == -1;
    const auto colour = isMaster ? masterColour : (lane != nullptr ? juce::Colour (laneColourOf (*lane)) : palette::paper);
    const bool selectedStrip = channel == selectedChannel;
    ++stripPaints;

    g.setColour (cardColour (channel));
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
    paintChain (g, s, index, channel, colour);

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
        paintPeakLabel (g, s);
}

void MixerPanel::paintPeakLabel (juce::Graphics& g, const StripLayout& s) const
{
    g.setColour (cardColour (-1));
    g.fillRect (s.peakLabel);
    g.setColour (palette::paper.withAlpha (0.85f));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (masterPeakText(), s.peakLabel, juce::Justification::centredRight, false);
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

    paintMeter (g, s, channel);
}

MixerPanel::MeterMarks MixerPanel::meterMarks (int channel) const noexcept
{
    const float level = channel == -1 ? masterLevel : (channel < maxLanes ? laneLevel[(size_t) channel] : 0.0f);
    const float peak = channel == -1 ? masterPeak.db : peakDb (channel);
    auto share = [] (float db) { return juce::jlimit (0.0f, 1.0f, (db + 60.0f) / 60.0f); };
    return { share (toDb (level)), peak > -60.0f ? share (peak) : -1.0f, level >= 1.0f };
}

void MixerPanel::paintMeter (juce::Graphics& g, const StripLayout& s, int channel) const
{
    const auto m = s.meter.toFloat();
    g.setColour (cardColour (channel));
    g.fillRect (m);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (m);
    const auto marks = meterMarks (channel);
    auto toY = [&m] (float share) { return m.getBottom() - share * m.getHeight(); };
    const float top = toY (marks.bar);
    g.setColour (marks.clipped ? palette::red : juce::Colour (0xff8fa347));
    g.fillRect (juce::Rectangle<float> (m.getX(), top, m.getWidth(), m.getBottom() - top));
    if (marks.peak >= 0.0f)
    {
        g.setColour (palette::paper);
        g.fillRect (juce::Rectangle<float> (m.getX(), juce::jmax (m.getY(), toY (marks.peak) - 1.0f), m.getWidth(), 1.5f));
    }
}
} // namespace dusker
