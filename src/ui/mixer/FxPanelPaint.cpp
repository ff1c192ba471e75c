// The effect panel's drawing: the slab with its on button, title and close cross, the dark
// display (the EQ graph with its curve and handles, or the spectrum through the effect), the
// mode chips and the knobs with their labels and readouts.
#include "ui/mixer/FxPanel.h"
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
const juce::Colour slabPaper { 0xffece1c6 };
const juce::Colour screen { 0xff100c07 };

void paintGraphScreen (juce::Graphics& g, juce::Rectangle<float> body)
{
    g.setColour (screen);
    g.fillRoundedRectangle (body, 4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRect (body.withHeight (1.0f));
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.fillRect (body.withY (body.getBottom() - 1.0f).withHeight (1.0f));
}

float xOfHz (juce::Rectangle<float> r, float hz)
{
    return r.getX() + r.getWidth() * std::log (std::clamp (hz, 20.0f, 20000.0f) / 20.0f) / std::log (1000.0f);
}

void paintFrequencyGrid (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour (palette::paper.withAlpha (0.07f));
    for (float hz : { 100.0f, 1000.0f, 10000.0f })
        g.fillRect (juce::Rectangle<float> (xOfHz (r, hz), r.getY() + 4.0f, 1.0f, r.getHeight() - 8.0f));
    g.setColour (palette::paper.withAlpha (0.1f));
    g.fillRect (juce::Rectangle<float> (r.getX() + 4.0f, r.getCentreY(), r.getWidth() - 8.0f, 1.0f));
}

void paintSpectrum (juce::Graphics& g, juce::Rectangle<float> r, const Spectrum::Bands& bands, juce::Colour c, float fill,
                    float line)
{
    if (*std::max_element (bands.begin(), bands.end()) <= 0.004f)
        return;
    juce::Path curve;
    for (int i = 0; i < Spectrum::bandCount; ++i)
    {
        const juce::Point<float> p (xOfHz (r, Spectrum::bandHz (i)), r.getBottom() - r.getHeight() * bands[(size_t) i]);
        if (i == 0)
            curve.startNewSubPath (p);
        else
            curve.lineTo (p);
    }
    if (fill > 0.0f)
    {
        juce::Path area (curve);
        area.lineTo (xOfHz (r, 16000.0f), r.getBottom());
        area.lineTo (xOfHz (r, Spectrum::bandHz (0)), r.getBottom());
        area.closeSubPath();
        g.setColour (c.withAlpha (fill));
        g.fillPath (area);
    }
    if (line > 0.0f)
    {
        g.setColour (c.withAlpha (line));
        g.strokePath (curve, juce::PathStrokeType (1.0f));
    }
}

void strokeResponse (juce::Graphics& g, juce::Rectangle<float> r, float rangeDb, juce::Colour c,
                     const std::function<float (float)>& db)
{
    const int segments = std::max ((int) r.getWidth(), 48);
    juce::Path curve;
    for (int k = 0; k <= segments; ++k)
    {
        const float x = r.getX() + (float) k * r.getWidth() / (float) segments;
        const float f = 20.0f * std::pow (1000.0f, (x - r.getX()) / std::max (r.getWidth(), 1.0f));
        const float y = r.getCentreY() - std::clamp (db (f), -rangeDb, rangeDb) / rangeDb * r.getHeight() * 0.44f;
        if (k == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }
    g.setColour (c);
    g.strokePath (curve, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

void FxPanel::paintSlab (juce::Graphics& g)
{
    const auto path = slabPath();
    g.setColour (ink.withAlpha (0.3f));
    g.fillPath (path, juce::AffineTransform::translation (0.0f, 3.0f));
    g.setColour (slabPaper);
    g.fillPath (path);
    g.setColour (ink.withAlpha (0.16f));
    g.strokePath (path, juce::PathStrokeType (1.0f));
    if (edits == nullptr)
        return;
    const Lane* l = edits->lane();
    const bool on = edits->isOn();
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
    g.drawText (l != nullptr ? juce::String (effectSpec (edits->kind()).name) : juce::String(),
                juce::Rectangle<int> (slab.getX() + 38, slab.getY(), std::max (slab.getWidth() - 76, 0), 34),
                juce::Justification::centredLeft, true);
    paintCrossGlyph (g, juce::Rectangle<float> ((float) slab.getRight() - 29.0f, (float) slab.getY() + 11.0f, 13.0f, 13.0f),
                     ink.withAlpha (closeHover ? 0.85f : 0.42f));
    if (l == nullptr)
        return;

    const auto body = bodyBounds().toFloat();
    {
        juce::Graphics::ScopedSaveState save (g);
        paintGraphScreen (g, body);
        juce::Path clip;
        clip.addRoundedRectangle (body, 4.0f);
        g.reduceClipRegion (clip);
        if (edits->kind() == module::eq)
            paintEqDisplay (g, body);
        else
            paintModuleDisplay (g, body);
    }

    for (int i = 0; i < modeCount(); ++i)
    {
        static const char* const variants[] = { "RING", "FOLD", "CRUSH" };
        const bool effectsRow = edits->kind() == module::effect;
        const auto chip = modeChip (i).toFloat();
        const int current = effectsRow ? l->modules.effectMode : -1;
        const bool selected = effectsRow ? current == i
                                         : std::abs (l->modules.*(effectSpec (edits->kind()).modeField)
                                                     - effectSpec (edits->kind()).modeValues[(size_t) i]) < 0.01f;
        g.setColour (slabPaper);
        g.fillRoundedRectangle (chip, 3.0f);
        g.setColour (selected ? (effectsRow ? accent : ink) : ink.withAlpha (hoverChip == i ? 0.17f : 0.09f));
        g.fillRoundedRectangle (chip, 3.0f);
        g.setColour (selected ? slabPaper : ink.withAlpha (hoverChip == i ? 1.0f : 0.58f));
        g.setFont (fonts::bold (12.0f));
        g.drawText (effectsRow ? variants[i] : effectSpec (edits->kind()).modeNames[(size_t) i], chip, juce::Justification::centred, false);
    }

    for (int i = 0; i < paramCount(); ++i)
    {
        const auto cell = knobBounds (i);
        const bool live = hoverKnob == i || dragKnob == i;
        const bool chain = isChainKind();
        const auto dial = juce::Rectangle<float> ((float) (chain ? cell.getX() + 20 : cell.getCentreX() - 22), (float) cell.getY() + 4.0f, 44.0f, 44.0f);
        paintDial (g, dial, edits->paramValue (i), on ? accent : ink.withAlpha (0.22f), false, live ? 1.0f : 0.0f,
                   dragKnob == i ? 1.0f : 0.0f, ! on, false);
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
    const bool on = edits->isOn();
    const auto r = eqGraph();
    paintFrequencyGrid (g, r);
    paintSpectrum (g, r, spectrum.shown(), palette::paper, on ? 0.13f : 0.2f, 0.0f);
    paintSpectrum (g, r, spectrum.shown(), palette::paper, 0.0f, on ? 0.5f : 0.55f);
    strokeResponse (g, r, 15.0f, accent.withAlpha (on ? 1.0f : 0.35f),
                    [l] (float hz) { return laneEqGainDb (l->eq, 48000.0, hz); });
    for (int band = 0; band < 4; ++band)
    {
        const bool hot = band == dragBand || band == hoverBand || band == edits->selectedBand;
        const float size = hot ? 15.0f : 12.0f;
        const auto c = eqHandleCentre (band);
        const auto box = juce::Rectangle<float> (size, size).withCentre (c);
        const bool disc = band == 1 || band == 2;
        auto fill = [&] (juce::Rectangle<float> b, float corner)
        {
            if (disc)
                g.fillEllipse (b);
            else
                g.fillRoundedRectangle (b, corner);
        };
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        fill (box.translated (0.0f, 1.0f), 2.0f);
        g.setColour (hot ? accent.brighter (0.25f) : accent);
        fill (box, 2.0f);
        g.setColour (screen);
        fill (box.reduced (2.5f), 1.0f);
    }
    const int band = dragBand >= 0 ? dragBand : (hoverBand >= 0 ? hoverBand : edits->selectedBand);
    const auto& eq = l->eq;
    juce::String text;
    if (band == 0 || band == 3)
        text = juce::String (band == 0 ? "LOW CUT  " : "HIGH CUT  ")
               + frequencyText (band == 0 ? laneeq::lowCutHz (eq.cutLo) : laneeq::highCutHz (eq.cutHi)) + "  "
               + juce::String (12 * (band == 0 ? eq.cutLoSlope : eq.cutHiSlope)) + " DB/OCT";
    else
    {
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
// AGE: the clean wave and the same wave through the sampler's bits and rate, with its dust.
void paintAgeDisplay (juce::Graphics& g, juce::Rectangle<float> body, const SoundModules& m, bool on)
{
    const auto r = juce::Rectangle<float> (body.getX() + 10.0f, body.getY() + 9.0f, std::max (body.getWidth() - 20.0f, 0.0f),
                                           std::max (body.getHeight() - 18.0f, 0.0f));
    const float c = std::clamp (m.ageBits, 0.0f, 1.0f);
    const float bits = 16.0f - 12.0f * c;
    const float rateControl = m.ageRate;
    const float rate = ageRateHz (rateControl);
    const float levels = std::pow (2.0f, std::clamp (bits, 2.0f, 16.0f) - 1.0f) / 64.0f;
    const float hold = rateControl >= 0.95f ? 1.0f : std::max (44100.0f / std::max (rate, 1000.0f), 1.0f) * 3.0f;
    const int n = r.getWidth() > 64.0f ? std::max ((int) r.getWidth(), 64) : 64;
    const bool vinyl = m.ageMode >= 0.75f;
    const juce::Colour amber (0xffd9a441);
    const float alpha = on ? 1.0f : 0.4f;
    juce::Path clean, crushed;
    float held = 0.0f;
    int since = 0;
    for (int i = 0; i <= n; ++i)
    {
        const float t = (float) i / (float) n;
        const float x = r.getX() + t * r.getWidth();
        const float s = std::sin (juce::MathConstants<float>::twoPi * (1.4f * t * t + 3.0f * t)) * std::exp (-3.4f * t) * 0.92f;
        if (i == 0 || (float) ++since >= hold)
        {
            held = std::nearbyint (s * levels) / std::max (levels, 1.0f);
            since = 0;
        }
        const float crushedValue = vinyl ? s : held;
        const float y = r.getCentreY() - s * r.getHeight() * 0.46f, yc = r.getCentreY() - crushedValue * r.getHeight() * 0.46f;
        if (i == 0)
        {
            clean.startNewSubPath (x, y);
            crushed.startNewSubPath (x, yc);
        }
        else
        {
            clean.lineTo (x, y);
            crushed.lineTo (x, yc);
        }
    }
    g.setColour (palette::paper.withAlpha (0.25f));
    g.strokePath (clean, juce::PathStrokeType (1.5f));
    g.setColour (amber.withAlpha (alpha));
    g.strokePath (crushed, juce::PathStrokeType (2.0f));
    juce::Random random ((juce::int64) 0x41474500 + (juce::int64) (100.0f * m.ageDust));
    g.setColour (palette::paper.withAlpha (0.6f));
    for (int i = 0; i < (int) std::nearbyint (24.0f * m.ageDust); ++i)
    {
        const float y = r.getY() + random.nextFloat() * r.getHeight();
        const float x = r.getX() + random.nextFloat() * r.getWidth();
        g.fillRect (juce::Rectangle<float> (x, y, 2.0f, 2.0f));
    }
    const juce::String caption = vinyl ? juce::String ("VINYL")
                                       : juce::String ((int) std::nearbyint (bits)) + " BITS  "
                                             + (rateControl >= 0.95f ? juce::String ("FULL RATE") : frequencyText (rate) + "HZ");
    g.setColour (amber.withAlpha (alpha));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (caption, r.withHeight (12.0f), juce::Justification::centredRight, false);
}
} // namespace

void FxPanel::paintModuleDisplay (juce::Graphics& g, juce::Rectangle<float> body)
{
    if (edits->kind() == module::age)
    {
        paintAgeDisplay (g, body, edits->lane()->modules, edits->isOn());
        return;
    }
    const Lane* l = edits->lane();
    const bool on = edits->isOn();
    const auto r = body.reduced (2.0f);
    paintFrequencyGrid (g, r);
    paintSpectrum (g, r, spectrum.shown(), palette::paper, on ? 0.13f : 0.2f, 0.0f);
    paintSpectrum (g, r, spectrum.shown(), palette::paper, 0.0f, on ? 0.5f : 0.55f);
    const auto curveColour = accent.withAlpha (on ? 1.0f : 0.5f);
    if (edits->kind() == module::tone)
        strokeResponse (g, r, 24.0f, curveColour, [l] (float hz) { return toneResponseDb (l->modules, 48000.0, hz); });
    else if (edits->kind() == module::tape)
        strokeResponse (g, r, 6.0f, curveColour,
                        [l] (float hz) { return tapeResponseDb (l->modules.tapeSpeed, l->modules.tapeBias, hz, 48000.0); });
}
} // namespace dusker
