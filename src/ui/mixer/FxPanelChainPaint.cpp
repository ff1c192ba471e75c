// The effect panel's displays of the chain effects: AGE's wave through the sampler, GLUE's and
// LIMIT's level and gain-reduction histories with their threshold or ceiling and numbers, and
// TAPE's curve over the spectrum.
#include "ui/mixer/FxPanel.h"
#include "mix/MasterFx.h"
#include "ui/mixer/GraphPainting.h"
#include "ui/shared/ResponseCurves.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker
{
namespace
{
// Amber marks what the user has set, the threshold and ceiling lines, while red marks gain taken
// away: the hanging bars, GLUE's well and the LIMITING value.
const juce::Colour amber (0xffd9a441);
const juce::Colour red (0xffe04a30);

// Maps a linear level to a share of the height over 60 dB: 1.0 gives 1, 0.1 is -20 dB and gives
// 0.667. Zero and negative levels count as -60 dB, since the logarithm of a negative is NaN and
// the clamp would let it through.
float levelHeight (float linear)
{
    const float db = linear > 0.0f ? 20.0f * std::log10 (linear) : -60.0f;
    return std::clamp ((db + 60.0f) / 60.0f, 0.0f, 1.0f);
}

void dashedLine (juce::Graphics& g, float x0, float x1, float y)
{
    // Dashes of 5 px start every 9 px. The last one is cut at x1 so that it cannot run into the
    // column beside the history, and a span of no width draws nothing.
    for (float x = x0; x < x1; x += 9.0f)
        g.fillRect (juce::Rectangle<float> (x, y - 0.75f, std::min (5.0f, x1 - x), 1.5f));
}

// The history, oldest at the left: level bars from the bottom (or, mirrored, about the
// middle) and, while on, the gain reduction hanging in red from the top.
void paintHistory (juce::Graphics& g, juce::Rectangle<float> r, const ChainMeters& meters, bool on, bool mirrored)
{
    const float w = r.getWidth() / (float) ChainMeters::length;
    for (int i = 0; i < ChainMeters::length; ++i)
    {
        const float x = r.getX() + (float) i * w;
        // Mirrored or not, a bar's full height is h times the area's. About the middle, half of it
        // goes each way, which is why LIMIT halves its ceiling offset to match. The extra half
        // pixel of width overlaps the next bar so that no seam shows.
        const float h = levelHeight (meters.levelAt (i));
        g.setColour (palette::paper.withAlpha (on ? 0.3f : 0.18f));
        if (mirrored)
            g.fillRect (juce::Rectangle<float> (x, r.getCentreY() - h * r.getHeight() / 2.0f, w + 0.5f, h * r.getHeight()));
        else
            g.fillRect (juce::Rectangle<float> (x, r.getBottom() - h * r.getHeight(), w + 0.5f, h * r.getHeight()));
        const float reduction = meters.reductionAt (i);
        // Reduction is held as negative dB, and anything under 0.05 dB is left out.
        if (on && -reduction >= 0.05f)
        {
            // The bar grows in proportion up to 12 dB and stops there at 0.42 of the height: in a
            // 100 px area 6 dB hangs 21 px and 12 dB or more hangs 42 px.
            const float length = std::min (std::min (-reduction, 24.0f) / 12.0f * r.getHeight() * 0.42f, r.getHeight() * 0.42f);
            g.setColour (red.withAlpha (0.9f));
            g.fillRect (juce::Rectangle<float> (x, r.getY(), std::max (w - 0.3f, 1.0f), length));
        }
    }
}

void paintGlueDisplay (juce::Graphics& g, juce::Rectangle<float> r, const SoundModules& m, const ChainMeters& meters, bool on)
{
    const float alpha = on ? 1.0f : 0.4f;
    const float meterWidth = std::min (34.0f, r.getWidth());
    const auto meter = r.withLeft (r.getRight() - meterWidth);
    // The meter takes its width first and the history gets the rest less a 10 px gap: of 300 px,
    // 34 go to the meter and 256 to the history. The floor keeps a narrow panel from giving a
    // negative width.
    const auto history = r.withWidth (std::max (r.getWidth() - meterWidth - 10.0f, 0.0f));
    paintHistory (g, history, meters, on, false);

    // This has to stay on the same -60 to 0 dB scale as levelHeight, or the line would not meet
    // the bars at the level it stands for. A threshold of -20 dB lies two thirds of the way up.
    const float y = r.getBottom() - std::clamp ((glueThresholdDb (m.glueThreshold) + 60.0f) / 60.0f, 0.0f, 1.0f) * r.getHeight();
    g.setColour (amber.withAlpha (alpha));
    dashedLine (g, history.getX(), history.getRight(), y);
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText ("THRESHOLD", juce::Rectangle<float> (history.getRight() - 120.0f, y - 15.0f, 118.0f, 12.0f),
                juce::Justification::centredRight, false);

    // The 18 px kept back leave room below the well for the reading, which takes the bottom 14.
    const float column = std::max (r.getHeight() - 18.0f, 0.0f);
    const auto well = juce::Rectangle<float> (meter.getX(), r.getY(), 10.0f, column);
    g.setColour (palette::paper.withAlpha (0.08f));
    g.fillRect (well);
    // The sign is turned so that the fill grows downwards from the top, with 20 dB filling the
    // well and 5 dB a quarter of it. The numbers beside it use the same scale, so the two must
    // change together.
    const float held = std::clamp (-meters.heldReduction(), 0.0f, 20.0f);
    if (on)
    {
        g.setColour (red);
        g.fillRect (well.withHeight (held / 20.0f * column));
    }
    g.setColour (palette::paper.withAlpha (0.45f));
    for (int value : { 0, 5, 10, 20 })
        g.drawText (juce::String (value),
                    juce::Rectangle<float> (well.getRight() + 13.0f, r.getY() + (float) value * column / 20.0f - 6.0f, 20.0f, 12.0f),
                    juce::Justification::centredLeft, false);
    g.setColour (palette::paper.withAlpha (0.85f));
    g.drawText (chaincaption::glueReduction (meters.heldReduction(), on), meter.withTop (meter.getBottom() - 14.0f),
                juce::Justification::centredLeft, false);
}

void paintLimitDisplay (juce::Graphics& g, juce::Rectangle<float> r, const SoundModules& m, const ChainMeters& meters, bool on)
{
    const float alpha = on ? 1.0f : 0.4f;
    const float columnWidth = std::min (r.getWidth(), 150.0f);
    const auto column = r.withLeft (r.getRight() - columnWidth);
    const auto history = r.withWidth (std::max (r.getWidth() - columnWidth - 12.0f, 0.0f));
    paintHistory (g, history, meters, on, true);

    const float ceiling = 20.0f * std::log10 (limiterCeiling (m.limitCeiling));
    // The distance from the middle line, on levelHeight's scale over half the height: a ceiling of
    // -6 dB gives 0.9 of the half, just where a mirrored bar of that level ends.
    const float d = std::clamp ((ceiling + 60.0f) / 60.0f, 0.0f, 1.0f) * r.getHeight() / 2.0f;
    g.setColour (amber.withAlpha (alpha));
    dashedLine (g, history.getX(), history.getRight(), r.getCentreY() - d);
    dashedLine (g, history.getX(), history.getRight(), r.getCentreY() + d);
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText ("CEILING", juce::Rectangle<float> (history.getRight() - 90.0f, r.getCentreY() - d + 4.0f, 88.0f, 12.0f),
                juce::Justification::centredRight, false);
    g.setColour (palette::paper.withAlpha (0.1f));
    g.fillRect (juce::Rectangle<float> (column.getX() - 6.0f, r.getY(), 1.0f, r.getHeight()));

    // Each removeFromTop takes its strip off rows, so the order of the calls is the layout from
    // top to bottom. All of it needs 100 px (13 + 36 + 3 x 17); with less, the last strips shrink,
    // down to nothing.
    auto rows = column.withTrimmedLeft (4.0f).withTrimmedRight (4.0f);
    const auto& now = meters.latest();
    g.setColour (palette::paper.withAlpha (0.55f));
    g.drawText ("LOUDNESS", rows.removeFromTop (13.0f), juce::Justification::centredLeft, false);
    g.setColour (palette::paper);
    g.setFont (fonts::display (34.0f));
    g.drawText (chaincaption::loudness (now.loudness), rows.removeFromTop (std::min (36.0f, rows.getHeight())),
                juce::Justification::centredLeft, false);
    struct Row
    {
        const char* label;
        juce::String value;
        juce::Colour colour;
    };
    // PEAK and BEFORE come from the latest reading, but LIMITING shows the held reduction.
    const Row table[] { { "PEAK", chaincaption::peak (now.peak), palette::paper.withAlpha (0.9f) },
                        { "LIMITING", chaincaption::limiting (meters.heldReduction()), red },
                        { "BEFORE", chaincaption::before (now.before), palette::paper.withAlpha (0.75f) } };
    g.setFont (fonts::tracked (10.0f, 800));
    for (const auto& row : table)
    {
        const auto line = rows.removeFromTop (std::min (17.0f, rows.getHeight()));
        g.setColour (palette::paper.withAlpha (0.55f));
        g.drawText (row.label, line, juce::Justification::centredLeft, false);
        g.setColour (row.colour);
        g.drawText (row.value, line, juce::Justification::centredRight, false);
    }
}

void paintTapeDisplay (juce::Graphics& g, juce::Rectangle<float> body, const SoundModules& m, const Spectrum::Bands& bands,
                       juce::Colour accent, bool on)
{
    const auto r = body.reduced (2.0f);
    graph::paintFrequencyGrid (g, r);
    // The spectrum is painted twice, each time with one of its two strengths at zero, so that the
    // tape's coloured version lies between the passes and the response curve on top of both.
    graph::paintSpectrum (g, r, bands, palette::paper, on ? 0.13f : 0.2f, 0.0f);
    if (on)
        curves::drawTapeSpectrum (g, r, bands, accent, m.tapeSpeed, m.tapeBias);
    graph::paintSpectrum (g, r, bands, palette::paper, 0.0f, on ? 0.5f : 0.55f);
    // The curve is worked out for a fixed 48 kHz, so it looks the same whatever rate the audio
    // device runs at.
    graph::strokeResponse (g, r, 6.0f, accent.withAlpha (on ? 1.0f : 0.35f),
                           [&m] (float hz) { return tapeResponseDb (m.tapeSpeed, m.tapeBias, hz, 48000.0); });
    g.setColour (palette::paper.withAlpha (0.6f));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (chaincaption::tapeSpeed (m.tapeSpeed), juce::Rectangle<float> (body.getX() + 10.0f, body.getY() + 9.0f, body.getWidth() - 20.0f, 12.0f),
                juce::Justification::centredRight, false);
}

// AGE: the clean wave and the same wave through the sampler's bits and rate, with its dust.
void paintAgeDisplay (juce::Graphics& g, juce::Rectangle<float> body, const SoundModules& m, bool on)
{
    const auto r = juce::Rectangle<float> (body.getX() + 10.0f, body.getY() + 9.0f, std::max (body.getWidth() - 20.0f, 0.0f),
                                           std::max (body.getHeight() - 18.0f, 0.0f));
    const float c = std::clamp (m.ageBits, 0.0f, 1.0f);
    // A higher setting means fewer bits: 0 gives 16, 0.5 gives 10 and 1 gives 4.
    const float bits = 16.0f - 12.0f * c;
    const float rateControl = m.ageRate;
    const float rate = ageRateHz (rateControl);
    // Steps per unit of height, a 64th of the real count so that they are coarse enough to see. At
    // 10 bits it is 512 / 64 = 8, and a sample of 0.3 is drawn at round(2.4) / 8 = 0.25.
    const float levels = std::pow (2.0f, std::clamp (bits, 2.0f, 16.0f) - 1.0f) / 64.0f;
    // How many points a value is held for, three times the real ratio so that the stairs show: at
    // 11025 Hz it is 4 x 3 = 12. At the top of the control it is 1, which takes a new value at
    // every point. The floor of 1000 Hz keeps the division from zero.
    const float hold = rateControl >= 0.95f ? 1.0f : std::max (44100.0f / std::max (rate, 1000.0f), 1.0f) * 3.0f;
    // About one point per pixel, but at least 64, so n is never zero where t divides by it.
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
        // A test wave of 4.4 cycles that speeds up and dies away, so that loud and quiet, slow and
        // fast parts all meet the crusher.
        const float s = std::sin (juce::MathConstants<float>::twoPi * (1.4f * t * t + 3.0f * t)) * std::exp (-3.4f * t) * 0.92f;
        if (i == 0 || (float) ++since >= hold)
        {
            held = std::nearbyint (s * levels) / std::max (levels, 1.0f);
            since = 0;
        }
        // In vinyl mode the amber wave follows the clean one, and the bits and rate do not shape
        // it.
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
    // Seeding from the dust setting puts the specks in the same places on each repaint; a fresh
    // seed would make them jump about whenever the panel redraws. A setting of 0.5 draws 12
    // specks.
    juce::Random random ((juce::int64) 0x41474500 + (juce::int64) (100.0f * m.ageDust));
    g.setColour (palette::paper.withAlpha (0.6f));
    for (int i = 0; i < (int) std::nearbyint (24.0f * m.ageDust); ++i)
    {
        const float y = r.getY() + random.nextFloat() * r.getHeight();
        const float x = r.getX() + random.nextFloat() * r.getWidth();
        g.fillRect (juce::Rectangle<float> (x, y, 2.0f, 2.0f));
    }
    // FULL RATE uses the same 0.95 limit as hold above, so the words and the wave agree.
    const juce::String caption = vinyl ? juce::String ("VINYL")
                                       : juce::String ((int) std::nearbyint (bits)) + " BITS  "
                                             + (rateControl >= 0.95f ? juce::String ("FULL RATE") : frequencyText (rate) + "HZ");
    g.setColour (amber.withAlpha (alpha));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (caption, r.withHeight (12.0f), juce::Justification::centredRight, false);
}
} // namespace

// Relies on paintSlab having checked that the lane exists and having clipped to the screen. GLUE
// and LIMIT get an area already inset, while AGE and TAPE take the whole body and inset it
// themselves.
void FxPanel::paintChainDisplay (juce::Graphics& g, juce::Rectangle<float> body)
{
    const auto& m = edits->lane()->modules;
    const bool on = edits->isEffectOn();
    const auto graphArea = juce::Rectangle<float> (body.getX() + 10.0f, body.getY() + 9.0f, std::max (body.getWidth() - 20.0f, 0.0f),
                                                   std::max (body.getHeight() - 18.0f, 0.0f));
    switch (edits->kind())
    {
        case module::age: paintAgeDisplay (g, body, m, on); break;
        case module::glue: paintGlueDisplay (g, graphArea, m, meters, on); break;
        case module::limit: paintLimitDisplay (g, graphArea, m, meters, on); break;
        // TAPE lands here, and so would a new chain kind until it has a case of its own.
        default: paintTapeDisplay (g, body, m, spectrum.shown(), accent, on); break;
    }
}

// Takes in one tick's reading and redraws only the display with a small margin, not the knobs or
// title.
void FxPanel::feedMeters (const ChainMeterReading& reading)
{
    meters.push (reading);
    repaint (bodyBounds().expanded (2));
}
} // namespace dusker
