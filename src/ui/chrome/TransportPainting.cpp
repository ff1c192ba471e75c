// The transport bar's painting: a dark card of six segments, each control drawn from the view.
#include "ui/chrome/TransportBar.h"
#include "ui/chrome/TransportTexts.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"
#include <cmath>

namespace dusker
{
namespace
{
// Most controls are paper laid over card, with idle, hovered and lit told apart by the alpha of
// the paper.
const juce::Colour card = palette::band;
const juce::Colour paper = palette::paper;

juce::Rectangle<float> glyphBox (juce::Rectangle<int> key)
{
    // In a 32 px key this leaves 7 px on each side.
    return juce::Rectangle<float> (18.0f, 18.0f).withCentre (key.toFloat().getCentre());
}

void paintPill (juce::Graphics& g, juce::Rectangle<int> r, juce::Colour fill, const juce::String& label)
{
    const auto f = r.toFloat();
    g.setColour (fill);
    // A radius of half the height makes the ends half circles. There is no check for an empty
    // rectangle here; the callers make it.
    g.fillRoundedRectangle (f, f.getHeight() * 0.5f);
    g.setColour (paper);
    g.setFont (fonts::untracked (16.0f, 600));
    g.drawText (label, r, juce::Justification::centred, false);
}

juce::Path cardOutline (juce::Rectangle<float> r, bool squareTopRight)
{
    juce::Path p;
    // The flags run top left, top right, bottom left, bottom right. The top right corner goes
    // square while the export sheet shows, because the sheet's bottom right corner meets the card
    // there.
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 12.0f, 12.0f, true, ! squareTopRight, true,
                           true);
    return p;
}

// Mute, FX, balance and the master dial with its meter.
void paintMasterSection (juce::Graphics& g, const TransportLayout& t, const TransportView& v)
{
    const int hover = v.chromeHover;
    if (! t.muteKey.isEmpty())
        paintPill (g, t.muteKey,
                   v.muted ? palette::red : paper.withAlpha ((hover & chromebit::mute) != 0 ? 0.22f : 0.12f), "MUTE");
    // The switch shows the effects being on, so it is the inverse of the bypass flag.
    paintSwitchPill (g, t.fxToggle, "FX", ! v.fxBypassed, (hover & chromebit::fx) != 0, paper);

    // Testing the drag as well as the hover keeps the control lit when the pointer leaves it in
    // mid-drag.
    const bool balanceActive = v.activeDrag == dragtarget::balance || v.hoverDrag == dragtarget::balance;
    if (! t.balanceLabel.isEmpty())
    {
        g.setFont (fonts::untracked (16.0f, 600));
        g.setColour (paper.withAlpha (balanceActive ? 1.0f : 0.65f));
        g.drawText (balanceLabel (v.balance, balanceActive), t.balanceLabel, juce::Justification::centredRight, false);
    }
    if (! t.balanceSlider.isEmpty())
        paintDial (g, t.balanceSlider.toFloat(), v.balance, paper, true, balanceActive ? 1.0f : 0.0f, 0.0f, false, true);

    // The meter's painter gets a small view of its own, filled here from the bar's. It is lit by
    // the same drag or hover rule as the balance.
    MasterMeterView meter;
    meter.levels = v.meter.levels;
    meter.heldPeak = v.meter.heldPeak;
    meter.muted = v.muted;
    meter.masterGainDb = v.masterGainDb;
    meter.gainActive = v.activeDrag == dragtarget::masterGain || v.hoverDrag == dragtarget::masterGain;
    meter.chromeHover = hover;
    paintMasterMeter (g, t, meter);
}

// Nothing can play without an output device, so the master section says where to choose one.
void paintNoOutputNotice (juce::Graphics& g, juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return;
    g.setColour (palette::gold);
    g.setFont (fonts::untracked (14.0f, 700));
    // One line, squeezed to no less than 80% of its width when the segment is narrow.
    g.drawFittedText (noAudioOutputCaption(), area, juce::Justification::centred, 1, 0.8f);
}
} // namespace

// An active key has a light top edge and a dark bottom one, so it looks raised; an idle key has
// them the other way round and looks sunken. Hover changes the idle fill alone.
void paintTransportKey (juce::Graphics& g, juce::Rectangle<float> r, bool active, bool hovered)
{
    juce::Path shape;
    shape.addRoundedRectangle (r, 4.0f);
    g.setColour (active ? paper : paper.withAlpha (hovered ? 0.17f : 0.09f));
    g.fillPath (shape);
    juce::Graphics::ScopedSaveState save (g);
    // Without this clip the straight 1 px edge lines would stick out past the rounded corners. The
    // saved state drops the clip again on return.
    g.reduceClipRegion (shape);
    g.setColour (active ? juce::Colours::white.withAlpha (0.55f) : juce::Colours::black.withAlpha (0.5f));
    g.fillRect (r.withHeight (1.0f));
    g.setColour (active ? juce::Colours::black.withAlpha (0.22f) : paper.withAlpha (0.1f));
    g.fillRect (r.withTop (r.getBottom() - 1.0f));
}

void paintSwitchPill (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& label, bool on, bool hovered,
                      juce::Colour colour)
{
    if (bounds.isEmpty())
        return;
    const float cy = (float) bounds.getCentreY();
    const juce::Rectangle<float> track ((float) bounds.getX(), cy - 6.0f, 22.0f, 12.0f);
    g.setColour (on ? colour : paper.withAlpha (0.22f));
    g.fillRoundedRectangle (track, 6.0f);
    g.setColour (on ? card : paper.withAlpha (0.65f));
    // The 8 px knob keeps 2 px from the end of the 22 px track in both positions: 2 + 8 when off,
    // 12 + 8 = 20 when on.
    g.fillEllipse (track.getX() + (on ? 12.0f : 2.0f), track.getY() + 2.0f, 8.0f, 8.0f);
    g.setColour (paper.withAlpha (on || hovered ? 1.0f : 0.65f));
    g.setFont (fonts::untracked (16.0f, 600));
    // 30 is the 22 px track and a gap of 8, the same 30 that the layout adds to the text width.
    // The jmin stops the trim at the width of a narrow pill.
    g.drawText (label, bounds.withTrimmedLeft (juce::jmin (30, bounds.getWidth())), juce::Justification::centredLeft,
                false);
}

float clickFlash (const TransportView& v) noexcept
{
    // The tempo test also guards the division below.
    if (! v.running || v.muted || v.clickLevel <= 0.0f || v.tempo <= 0.0)
        return 0.0f;
    // Sixteenths between clicks: 4 for division 0 or less, 2 for division 1, otherwise 1. A
    // sixteenth lasts 15 / tempo seconds.
    const int d = v.clickDivision < 0 ? 4 : v.clickDivision == 0 ? 4 : v.clickDivision == 1 ? 2 : 1;
    const double interval = d * 15.0 / v.tempo;
    const double x = v.positionBeats * 4.0 / d;
    // floor keeps the phase within 0..1 for a position before the start too: -0.25 gives 0.75.
    const double phase = x - std::floor (x);
    // Decays with a time constant of 85 ms, or a third of the interval when that is shorter, so
    // the flash is down to about 0.05 or less by the next click. At 120 BPM with division 0 the
    // interval is 0.5 s; at beat 2.25 the phase is 0.25, or 0.125 s after the click, and the flash
    // is about 0.23.
    return (float) std::exp (-phase * interval / juce::jmin (interval / 3.0, 0.085));
}

void paintTransportBar (juce::Graphics& g, juce::Rectangle<int> bar, const TransportLayout& t, const TransportView& v)
{
    g.setColour (palette::lightPaper);
    g.fillRect (bar);
    // The same insets of 16 and 6 px as in layoutTransportBar; change both together, or the keys
    // and dividers no longer line up with the card.
    const auto cardArea = bar.toFloat().reduced (16.0f, 6.0f);
    if (cardArea.isEmpty())
        return;
    const auto outline = cardOutline (cardArea, v.exportSheetShowing);
    // Drawn before the clip is set, which would cut off everything outside the card, and before
    // the fill that covers its inner part.
    juce::DropShadow (juce::Colours::black.withAlpha (0.14f), 6, { 0, 2 }).drawForPath (g, outline);
    g.setColour (card);
    g.fillPath (outline);
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (outline);

    g.setColour (paper.withAlpha (0.15f));
    for (int x : t.dividers)
        g.fillRect (juce::Rectangle<float> ((float) x, cardArea.getY(), 1.0f, cardArea.getHeight()));

    const int hover = v.chromeHover;
    if (! t.playKey.isEmpty())
    {
        paintTransportKey (g, t.playKey.toFloat(), true, (hover & chromebit::play) != 0);
        // Dimmed while the host rules, when togglePlay refuses with a caption.
        const auto colour = card.withAlpha (v.followsHost ? 0.42f : 1.0f);
        if (v.running)
            paintPauseGlyph (g, glyphBox (t.playKey), colour);
        else
            paintPlayGlyph (g, glyphBox (t.playKey), colour);
    }
    if (! t.stopKey.isEmpty())
    {
        paintTransportKey (g, t.stopKey.toFloat(), false, (hover & chromebit::stop) != 0);
        // Lit when a press would have an effect: something is running to stop, or the position is
        // past the start and can be rewound. While the host rules, stopAndRewind refuses.
        const bool lit = ! v.followsHost && (v.running || v.pastStart);
        paintStopGlyph (g, glyphBox (t.stopKey), paper.withAlpha (lit ? 1.0f : 0.35f));
    }
    if (! t.recordKey.isEmpty())
    {
        paintTransportKey (g, t.recordKey.toFloat(), false, (hover & chromebit::record) != 0 || v.recording);
        const auto box = glyphBox (t.recordKey);
        // While counting in, the remaining bars in a red ring take the place of the dot; at 0 the
        // dot comes back in red.
        if (v.recording && v.countIn > 0)
        {
            g.setColour (palette::red);
            drawInsetOutline (g, box, 7.0f, 1.0f);
            g.setFont (fonts::untracked (12.0f, 700));
            g.drawText (juce::String (v.countIn), t.recordKey, juce::Justification::centred, false);
        }
        else
        {
            g.setColour (v.recording ? palette::red : paper);
            // 11.25 px centred in the 18 px box leaves 3.375 on each side.
            g.fillEllipse (box.getX() + 3.375f, box.getY() + 3.375f, 11.25f, 11.25f);
        }
    }

    // Set outside the tempo check because the speed box relies on it too, and the count-in above
    // may have left a smaller font.
    g.setFont (fonts::untracked (16.0f, 600));
    if (! t.tempoField.isEmpty())
    {
        g.setColour (paper);
        // Rounded like setTempo, so 92.5 reads 92.
        g.drawText (juce::String (roundHalfEven (v.tempo)), t.tempoNumber, juce::Justification::centredRight, false);
        g.setColour (paper.withAlpha (0.65f));
        g.drawText ("BPM", t.tempoField.withTrimmedLeft (juce::jmin (t.tempoField.getWidth(), t.tempoNumber.getWidth() + 8)),
                    juce::Justification::centredLeft, false);
    }
    if (! t.speedBox.isEmpty())
    {
        // Any speed other than 1 stays bright without hover, so a changed speed is noticed.
        const bool bright = usableTimeMultiplier (v.timeMultiplier) != 1.0 || (hover & chromebit::speed) != 0;
        g.setColour (paper.withAlpha (bright ? 1.0f : 0.65f));
        g.drawText (playbackSpeedCaption (v.timeMultiplier), t.speedBox, juce::Justification::centred, false);
    }
    if (! t.syncToggle.isEmpty())
    {
        const auto s = t.syncToggle;
        // The same track and knob sizes as paintSwitchPill, drawn separately because the
        // standalone program needs a third, dimmer look for a switch that only explains itself.
        const juce::Rectangle<float> track ((float) s.getX(), (float) s.getCentreY() - 6.0f, 22.0f, 12.0f);
        g.setColour (paper.withAlpha (v.standalone ? 0.12f : v.followsHost ? 0.9f : 0.22f));
        g.fillRoundedRectangle (track, 6.0f);
        g.setColour (v.followsHost ? card : paper.withAlpha (v.standalone ? 0.3f : 0.65f));
        g.fillEllipse (track.getX() + (v.followsHost ? 12.0f : 2.0f), track.getY() + 2.0f, 8.0f, 8.0f);
        const float alpha = v.standalone ? 0.35f : (v.followsHost || (hover & chromebit::sync) != 0) ? 1.0f : 0.65f;
        g.setColour (paper.withAlpha (alpha));
        g.setFont (fonts::untracked (16.0f, 600));
        g.drawText ("SYNC", s.withTrimmedLeft (juce::jmin (30, s.getWidth())), juce::Justification::centred, false);
    }
    if (! t.clickPill.isEmpty())
    {
        // The pill also lights during a count-in with the click switched off. Its alpha runs from
        // 0.55 between clicks to 1 on a click; a flash of 0.23 gives about 0.65.
        const bool lit = v.clickOn || (v.recording && v.countIn > 0);
        paintPill (g, t.clickPill,
                   lit ? palette::red.withAlpha (0.55f + 0.45f * clickFlash (v))
                       : paper.withAlpha ((hover & chromebit::click) != 0 ? 0.22f : 0.12f),
                   "CLICK");
    }
    // The notice takes the whole master segment, so mute, FX, balance and meter are not painted
    // then.
    if (v.noAudioOutput)
        paintNoOutputNotice (g, t.masterSegment);
    else
        paintMasterSection (g, t, v);

    // Both keys share one glyph, mirrored for redo. The hover background needs an available step,
    // so a key with nothing to do stays flat.
    const auto undoRedo = [&] (juce::Rectangle<int> key, bool available, bool hovered, bool mirrored) {
        if (key.isEmpty())
            return;
        if (hovered && available)
        {
            g.setColour (paper.withAlpha (0.07f));
            g.fillRoundedRectangle (key.toFloat(), 6.0f);
        }
        paintResetGlyph (g, glyphBox (key), paper.withAlpha (available ? 0.9f : 0.3f), mirrored);
    };
    undoRedo (t.undoKey, v.undoAvailable, (hover & chromebit::undo) != 0, false);
    undoRedo (t.redoKey, v.redoAvailable, (hover & chromebit::redo) != 0, true);

    if (! t.exportKey.isEmpty())
    {
        paintTransportKey (g, t.exportKey.toFloat(), false, v.exportHovered);
        // The gold covers the key face just painted, hover included, and the text changes from
        // paper to ink to match.
        if (v.exportSheetShowing)
        {
            g.setColour (palette::gold);
            g.fillRoundedRectangle (t.exportKey.toFloat(), 4.0f);
        }
        g.setColour (v.exportSheetShowing ? palette::ink : paper);
        g.setFont (fonts::tracked (16.0f, 700));
        g.drawText ("EXPORT", t.exportKey, juce::Justification::centred, false);
    }
}
} // namespace dusker
