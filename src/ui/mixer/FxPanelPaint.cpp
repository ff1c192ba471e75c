// The effect panel's drawing: the slab with its on button, title and close cross, the dark
// display (the EQ graph with its curve and handles, or the spectrum through the effect), the
// mode chips and the knobs with their labels and readouts.
#include "ui/mixer/FxPanel.h"
#include "ui/mixer/GraphPainting.h"
#include "ui/shared/ModuleResponse.h"
#include "ui/shared/ResponseCurves.h"
#include "core/LaneEqFrequencies.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour ink = palette::ink;
// Also the base of the mode chips and the text colour of a selected one, so that they look cut
// from the slab.
const juce::Colour slabPaper { 0xffece1c6 };
} // namespace

// Paints from back to front: shadow, slab, outline, header, display, chips, knobs. The lane is
// looked up afresh on each paint because it can go away while the panel is open, so the method
// stops early at two points.
void FxPanel::paintSlab (juce::Graphics& g)
{
    const auto path = slabPath();
    g.setColour (ink.withAlpha (0.3f));
    g.fillPath (path, juce::AffineTransform::translation (0.0f, 3.0f));
    g.setColour (slabPaper);
    g.fillPath (path);
    g.setColour (ink.withAlpha (0.16f));
    g.strokePath (path, juce::PathStrokeType (1.0f));
    // With nothing to edit only the bare slab is drawn.
    if (edits == nullptr)
        return;
    const Lane* l = edits->lane();
    const bool on = edits->isEffectOn();
    // The middle of onButton(): 11 + 23 / 2 = 22.5 across and 6 + 23 / 2 = 17.5 down. The cross
    // below is centred in closeButton() in the same way, so moving either button means changing
    // these numbers too.
    const auto centre = juce::Point<float> ((float) slab.getX() + 22.5f, (float) slab.getY() + 17.5f);
    if (on)
    {
        g.setColour (accent.withAlpha (0.22f));
        g.fillEllipse (juce::Rectangle<float> (15.5f, 15.5f).withCentre (centre));
    }
    g.setColour (on ? accent : ink.withAlpha (0.16f));
    g.fillEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (centre));
    g.setColour (ink.withAlpha (on ? 1.0f : 0.45f));
    g.setFont (fonts::display (20.0f));
    // Titled as its chain slot and its row in the add list read: one module, one name.
    g.drawText (l != nullptr ? juce::String (effectSpec (edits->kind()).shortName) : juce::String(),
                juce::Rectangle<int> (slab.getX() + 38, slab.getY(), std::max (slab.getWidth() - 76, 0), 34),
                juce::Justification::centredLeft, true);
    paintCrossGlyph (g, juce::Rectangle<float> ((float) slab.getRight() - 29.0f, (float) slab.getY() + 11.0f, 13.0f, 13.0f),
                     ink.withAlpha (closeHover ? 0.85f : 0.42f));
    // When the lane is gone the header stays, with an empty title, and the cross can still be
    // seen. Everything below reads the lane, and the three display methods do not check it again.
    if (l == nullptr)
        return;

    const auto body = bodyBounds().toFloat();
    {
        // The saved state ends the rounded clip with this block; otherwise the chips and knobs
        // would be cut to the screen's shape.
        juce::Graphics::ScopedSaveState save (g);
        graph::paintScreen (g, body);
        juce::Path clip;
        clip.addRoundedRectangle (body, 4.0f);
        g.reduceClipRegion (clip);
        if (edits->kind() == module::eq)
            paintEqDisplay (g, body);
        else if (isChainKind())
            paintChainDisplay (g, body);
        else
            paintModuleDisplay (g, body);
    }

    for (int i = 0; i < modeCount(); ++i)
    {
        // One name for each chip of this kind, so modeCount() must not go above three for it.
        static const char* const variants[] = { "RING", "FOLD", "CRUSH" };
        const bool effectsRow = edits->kind() == module::effect;
        const auto chip = modeChip (i).toFloat();
        const int current = effectsRow ? l->modules.effectMode : -1;
        // This kind keeps its mode as a whole number that is the chip's index. The others keep a
        // float in the field their spec points to, compared with a tolerance: a chip with the
        // value 0.5 lights at 0.495 but not at 0.48. The field is read only for those others.
        const bool selected = effectsRow ? current == i
                                         : std::abs (l->modules.*(effectSpec (edits->kind()).modeField)
                                                     - effectSpec (edits->kind()).modeValues[(size_t) i]) < 0.01f;
        // A solid base comes first, as the tint of an unselected chip is translucent and would
        // take on the colour of whatever lies under it.
        g.setColour (slabPaper);
        g.fillRoundedRectangle (chip, 3.0f);
        g.setColour (selected ? (effectsRow ? accent : ink) : ink.withAlpha (hoverChip == i ? 0.17f : 0.09f));
        g.fillRoundedRectangle (chip, 3.0f);
        g.setColour (selected ? slabPaper : ink.withAlpha (hoverChip == i ? 1.0f : 0.58f));
        g.setFont (fonts::bold (12.0f));
        g.drawText (effectsRow ? variants[i] : effectSpec (edits->kind()).modeText (i), chip, juce::Justification::centred, false);
    }

    for (int i = 0; i < paramCount(); ++i)
    {
        const auto cell = knobBounds (i);
        const bool live = hoverKnob == i || dragKnob == i;
        const bool chain = isChainKind();
        // Chain knobs have text 84 px wide, so a 44 px dial starting 20 px in has its middle at
        // 42, over the words. The other kinds centre the dial in the cell.
        const auto dial = juce::Rectangle<float> ((float) (chain ? cell.getX() + 20 : cell.getCentreX() - 22), (float) cell.getY() + 4.0f, 44.0f, 44.0f);
        paintDial (g, dial, edits->paramValue (i), on ? accent : ink.withAlpha (0.22f), false, live ? 1.0f : 0.0f,
                   dragKnob == i ? 1.0f : 0.0f, ! on, false);
        // Chain knobs have two lines of text, label and value, both always in view.
        if (chain)
        {
            g.setColour (ink.withAlpha (live ? 0.85f : 0.55f));
            g.setFont (fonts::tracked (10.0f, 800));
            g.drawText (knobLabel (i), juce::Rectangle<int> (cell.getX(), cell.getY() + 53, 84, 12), juce::Justification::centred, false);
            g.setColour (ink.withAlpha (on ? 0.95f : 0.5f));
            g.setFont (fonts::untracked (12.0f, 800));
            g.drawText (knobText (i), juce::Rectangle<int> (cell.getX(), cell.getY() + 66, 84, 16), juce::Justification::centred, false);
            continue;
        }
        // The other kinds have one line only, which shows the label at rest and the value while
        // the knob is hovered or dragged.
        const juce::Rectangle<int> below (cell.getX(), cell.getY() + 52, 108, 13);
        if (live)
        {
            g.setColour (ink.withAlpha (0.9f));
            g.setFont (fonts::untracked (12.0f, 700));
            g.drawText (knobText (i), below, juce::Justification::centred, false);
        }
        else
        {
            g.setColour (ink.withAlpha (0.55f));
            g.setFont (fonts::tracked (10.0f, 700));
            g.drawText (knobLabel (i), below, juce::Justification::centred, false);
        }
    }
}

void FxPanel::paintEqDisplay (juce::Graphics& g, juce::Rectangle<float> body)
{
    const Lane* l = edits->lane();
    const bool on = edits->isEffectOn();
    // The graph area comes from eqGraph() rather than from body, so that the drawing keeps to the
    // geometry the panel publishes.
    const auto r = eqGraph();
    graph::paintFrequencyGrid (g, r);
    graph::paintSpectrum (g, r, spectrum.shown(), palette::paper, on ? 0.13f : 0.2f, 0.0f);
    if (on)
        curves::drawEqSpectrum (g, r, spectrum.shown(), accent, l->eq);
    graph::paintSpectrum (g, r, spectrum.shown(), palette::paper, 0.0f, on ? 0.5f : 0.55f);
    // The curve is drawn after the spectrum and before the handles, so the handles stay on top. It
    // is worked out for a fixed 48 kHz.
    graph::strokeResponse (g, r, 15.0f, accent.withAlpha (on ? 1.0f : 0.35f),
                    [l] (float hz) { return laneEqGainDb (l->eq, 48000.0, hz); });
    for (int band = 0; band < 4; ++band)
    {
        // More than one handle can be hot at once, say the selected one and another under the
        // mouse.
        const bool hot = band == dragBand || band == hoverBand || band == edits->selectedBand;
        const float size = hot ? 15.0f : 12.0f;
        const auto c = eqHandleCentre (band);
        const auto box = juce::Rectangle<float> (size, size).withCentre (c);
        // The bells in the middle are discs and the two cuts at the ends are squares.
        const bool disc = band == 1 || band == 2;
        auto fill = [&] (juce::Rectangle<float> b, float corner)
        {
            if (disc)
                g.fillEllipse (b);
            else
                g.fillRoundedRectangle (b, corner);
        };
        // Three layers make the ring: a shadow 1 px lower, the accent, then the screen's colour
        // inset by 2.5 px, which leaves a hole of 7 px in a 12 px handle.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        fill (box.translated (0.0f, 1.0f), 2.0f);
        g.setColour (hot ? accent.brighter (0.25f) : accent);
        fill (box, 2.0f);
        g.setColour (graph::screen);
        fill (box.reduced (2.5f), 1.0f);
    }
    // Only one band can be described, so the dragged one wins over the hovered one, and that over
    // the selected one. A drag keeps its readout even when the mouse passes over another handle.
    const int band = dragBand >= 0 ? dragBand : (hoverBand >= 0 ? hoverBand : edits->selectedBand);
    const auto& eq = l->eq;
    juce::String text;
    // The cuts store their slope in steps of 12 dB, so 2 reads as 24 DB/OCT.
    if (band == 0 || band == 3)
        text = juce::String (band == 0 ? "LOW CUT  " : "HIGH CUT  ")
               + frequencyText (band == 0 ? laneeq::lowCutHz (eq.cutLo) : laneeq::highCutHz (eq.cutHi)) + "  "
               + juce::String (12 * (band == 0 ? eq.cutLoSlope : eq.cutHiSlope)) + " DB/OCT";
    else
    {
        // The bells' arrays count from zero: band 1 reads entry 0 and band 2 entry 1.
        const size_t b = band == 1 ? 0 : 1;
        text = juce::String (band == 1 ? "LOW MID  " : "HIGH MID  ") + frequencyText (laneeq::bellHz (eq.peakF[b])) + "  "
               + (eq.peakG[b] > 0.0f ? "+" : "") + juce::String (eq.peakG[b], 1) + " DB  Q " + juce::String (eq.peakQ[b], 1);
    }
    g.setColour (palette::paper.withAlpha (0.72f));
    g.setFont (fonts::tracked (10.0f, 700));
    g.drawText (text, body.reduced (10.0f, 6.0f), juce::Justification::bottomLeft, false);
}

namespace
{
// The kinds whose settings place a frequency on the graph: BOOM's tune, RING's carrier.
float markerHz (int kind, const SoundModules& m)
{
    // The tune runs evenly in pitch from 30 Hz at 0 to 180 Hz at 1, with about 73 Hz halfway.
    if (kind == module::boom)
        return 30.0f * std::pow (6.0f, m.boomTune);
    // Mode 0 is the RING chip; its carrier runs from 20 Hz at 0 to 1600 Hz at 1, with about 179 Hz
    // halfway.
    if (kind == module::effect && m.effectMode == 0)
        return 20.0f * std::pow (80.0f, m.effectAmount);
    // Zero means no marker, which the caller tests for.
    return 0.0f;
}

// How far the curve of a kind reaches, in dB, at 0.44 of the graph's height.
float curveRangeDb (int kind)
{
    // A smaller range makes the same gain draw taller, so BOOM's 9 dB gives the most visible
    // curve.
    switch (kind)
    {
        case module::boom: return 9.0f;
        case module::chorus: return 18.0f;
        case module::punch:
        case module::sound: return 15.0f;
        default: return 24.0f;
    }
}

// PITCH: the spectrum moved by the shift's ratio and scaled by the mix.
void paintShiftedSpectrum (juce::Graphics& g, juce::Rectangle<float> r, const Spectrum::Bands& bands, const SoundModules& m,
                           juce::Colour accent)
{
    // Near silence the shape would lie flat on the bottom edge, so it is left out.
    if (*std::max_element (bands.begin(), bands.end()) <= 0.004f)
        return;
    // Twelve semitones double each frequency: at +12 a band at 1 kHz is drawn at 2 kHz, at -12 at
    // 500 Hz.
    const float ratio = std::pow (2.0f, pitchSemitones (m) / 12.0f);
    juce::Path line;
    bool started = false;
    float firstX = 0.0f, lastX = 0.0f;
    for (int i = 0; i < Spectrum::bandCount; ++i)
    {
        // Bands moved off the 20 Hz to 20 kHz scale are dropped. The first one drawn may therefore
        // not be band 0, which is why started is tracked instead of testing i.
        const float hz = Spectrum::bandHz (i) * ratio;
        if (hz < 20.0f || hz > 20000.0f)
            continue;
        const juce::Point<float> p (graph::xOfHz (r, hz), r.getBottom() - r.getHeight() * bands[(size_t) i] * m.pitchMix);
        if (! started)
        {
            line.startNewSubPath (p);
            firstX = p.x;
            started = true;
        }
        else
            line.lineTo (p);
        lastX = p.x;
    }
    if (! started)
        return;
    // The fill closes a copy of the line along the bottom edge; closing the line itself would put
    // a stroke down the sides and along the base.
    juce::Path area (line);
    area.lineTo (lastX, r.getBottom());
    area.lineTo (firstX, r.getBottom());
    area.closeSubPath();
    g.setColour (accent.withAlpha (0.26f));
    g.fillPath (area);
    g.setColour (accent.withAlpha (0.85f));
    g.strokePath (line, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

void FxPanel::paintModuleDisplay (juce::Graphics& g, juce::Rectangle<float> body)
{
    const Lane* l = edits->lane();
    const int kind = edits->kind();
    const bool on = edits->isEffectOn();
    const auto r = body.reduced (2.0f);
    graph::paintFrequencyGrid (g, r);
    // Drawn before the spectrum, so that the marker stays behind it.
    if (const float hz = markerHz (kind, l->modules); hz > 0.0f)
    {
        g.setColour (palette::paper.withAlpha (0.28f));
        g.fillRect (juce::Rectangle<float> (graph::xOfHz (r, hz), r.getY() + 4.0f, 1.0f, r.getHeight() - 8.0f));
    }
    graph::paintSpectrum (g, r, spectrum.shown(), palette::paper, on ? 0.13f : 0.2f, 0.0f);
    // A pitch shift moves sound to other frequencies, which a curve of gain per frequency cannot
    // show. It gets the moved spectrum and the shift in words, and leaves before the response is
    // used.
    if (kind == module::pitch)
    {
        if (on)
            paintShiftedSpectrum (g, r, spectrum.shown(), l->modules, accent);
        graph::paintSpectrum (g, r, spectrum.shown(), palette::paper, 0.0f, on ? 0.45f : 0.5f);
        g.setColour (palette::paper.withAlpha (0.66f));
        g.setFont (fonts::untracked (12.0f, 700));
        g.drawText (pitchShiftText (pitchSemitones (l->modules)), body.reduced (8.0f, 6.0f), juce::Justification::topRight, false);
        return;
    }
    // Holds a plain pointer to the lane, so it may be used during this paint but must not be kept.
    const curves::Response response = [l, kind] (float hz) { return moduleResponseDb (kind, *l, hz); };
    if (on)
        curves::drawEffectSpectrum (g, r, spectrum.shown(), accent, response);
    graph::paintSpectrum (g, r, spectrum.shown(), palette::paper, 0.0f, on ? 0.5f : 0.55f);
    // REVERB shows its effect on the spectrum alone, without a curve.
    if (kind != module::reverb)
        curves::drawResponseCurve (g, r, accent.withAlpha (on ? 1.0f : 0.5f), curveRangeDb (kind), response);
}
} // namespace dusker
