/*
 * Turns gain responses and band levels into curves, filled spectra and dial fans. Frequencies sit
 * on a log axis from 20 Hz to 20 kHz, while the bands have their own log spacing from 30 Hz up.
 * The effect, EQ and tape spectra differ just in the gain function they hand to one shared
 * painter, which shapes the levels first and draws nothing when they are silent. The dial hub
 * draws its fan inside its own clip.
 */
#include "ui/shared/CurveDrawing.h"
#include "ui/shared/ResponseCurves.h"

namespace dusker::curves
{
namespace
{
constexpr float silentLevel = 0.004f;
// Decibels that one full unit of level stands for: a gain of -39 dB lowers a level by 0.5.
constexpr float unitDb = 78.0f;
const float logSpan = std::log (1000.0f);
// 16000 / 30, so band 0 is centred on 30 Hz and band 95 on 16 kHz.
const float bandSpan = 533.3333f;
} // namespace

float frequencyAt (float u) noexcept { return 20.0f * std::pow (1000.0f, u); }

// Inverse of frequencyAt within 20 Hz to 20 kHz; the clamp keeps the result in 0..1 and the
// logarithm away from zero.
float axisOf (float hz) noexcept { return std::log (juce::jlimit (20.0f, 20000.0f, hz) / 20.0f) / logSpan; }

float bandCentre (int band) noexcept { return 30.0f * std::pow (bandSpan, (float) band / 95.0f); }
// Edges lie half a band step either side of the centre, so one band's high edge is the next one's
// low edge.
float bandLow (int band) noexcept { return 30.0f * std::pow (bandSpan, ((float) band - 0.5f) / 95.0f); }
float bandHigh (int band) noexcept { return 30.0f * std::pow (bandSpan, ((float) band + 0.5f) / 95.0f); }

float bandAverageGain (const Response& response, float lowHz, float highHz)
{
    if (! response)
        return 0.0f;
    const auto gainAt = [&response] (double hz) { return std::pow (10.0, (double) response ((float) hz) / 20.0); };
    const double lo = std::max (1.0f, std::min (lowHz, highHz)), hi = std::max (1.0f, std::max (lowHz, highHz));
    double value = 0.0;
    // A span under 0.05 % is read once, as its 11 points would nearly coincide.
    if (hi <= lo * 1.0005)
        value = gainAt (lo);
    else
    {
        double sum = 0.0;
        for (int i = 0; i < 11; ++i)
        {
            const double g = gainAt (lo * std::pow (hi / lo, i / 10.0));
            sum += g * g;
        }
        value = std::sqrt (sum / 11.0);
    }
    // The floor of 0.0001 stops the result at -80 dB and avoids the logarithm of zero.
    return (float) (20.0 * std::log10 (std::max (value, 0.0001)));
}

Spectrum::Spectrum (bool normalisedWindow)
    : fft (11), window (size, juce::dsp::WindowingFunction<float>::hann, normalisedWindow)
{
}

// The transform works in place, so work must hold 2 * size floats; block is only read and needs
// size of them.
void Spectrum::spectrumOfBlock (const float* block, float* work)
{
    std::fill (work, work + 2 * size, 0.0f);
    std::copy (block, block + size, work);
    window.multiplyWithWindowingTable (work, size);
    fft.performFrequencyOnlyForwardTransform (work, true);
}

std::vector<juce::Point<float>> responseCurvePoints (juce::Rectangle<float> b, float rangeDb, const Response& response)
{
    const int width = (int) b.getWidth();
    // At least 24 segments, so even an empty rectangle yields 25 points and drawResponseCurve can
    // take the first one.
    const int n = width < 25 ? 24 : width;
    const float range = std::max (rangeDb, 0.001f), span = std::max (b.getWidth(), 1.0f);
    std::vector<juce::Point<float>> points;
    points.reserve ((size_t) n + 1);
    for (int i = 0; i <= n; ++i)
    {
        const float px = b.getX() + 4.0f + (float) i / (float) n * (b.getWidth() - 8.0f);
        // Each point averages the response over the one pixel around it, so a notch narrower than
        // a pixel isn't missed between samples.
        const float lo = frequencyAt (juce::jlimit (0.0f, 1.0f, (px - 0.5f - b.getX()) / span));
        const float hi = frequencyAt (juce::jlimit (0.0f, 1.0f, (px + 0.5f - b.getX()) / span));
        const float gain = juce::jlimit (-range, range, bandAverageGain (response, lo, hi));
        // Full range reaches 44 % of the height from the centre: 6 dB in a 12 dB range, 100 px
        // high, lies 22 px above it.
        points.push_back ({ px, b.getCentreY() - gain / range * b.getHeight() * 0.44f });
    }
    return points;
}

void drawResponseCurve (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour colour, float rangeDb,
                        const Response& response)
{
    const auto points = responseCurvePoints (bounds, rangeDb, response);
    juce::Path path;
    path.startNewSubPath (points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (points[i]);
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

std::optional<BandLevels> shapedLevels (const BandLevels& levels, const std::function<float (int)>& gainDb)
{
    // Tested before the gain is added, or a boost would lift silence into view: +12 dB alone adds
    // 0.15.
    if (*std::max_element (levels.begin(), levels.end()) <= silentLevel)
        return std::nullopt;
    BandLevels out {};
    for (int i = 0; i < bandCount; ++i)
        out[(size_t) i] = juce::jlimit (0.0f, 1.0f, levels[(size_t) i] + (gainDb ? gainDb (i) : 0.0f) / unitDb);
    if (*std::max_element (out.begin(), out.end()) <= silentLevel)
        return std::nullopt;
    return out;
}

void drawShapedSpectrum (juce::Graphics& g, juce::Rectangle<float> b, const BandLevels& levels, juce::Colour colour,
                         const std::function<float (int)>& gainDb)
{
    const auto shaped = shapedLevels (levels, gainDb);
    if (! shaped)
        return;
    // The outline stays open and apart from the closed area, so the stroke doesn't run down the
    // sides and along the bottom.
    juce::Path outline, area;
    const auto at = [&] (int i) { return juce::Point<float> (b.getX() + axisOf (bandCentre (i)) * b.getWidth(),
                                                             b.getBottom() - b.getHeight() * (*shaped)[(size_t) i]); };
    outline.startNewSubPath (at (0));
    area.startNewSubPath (at (0).x, b.getBottom());
    area.lineTo (at (0));
    for (int i = 1; i < bandCount; ++i)
    {
        outline.lineTo (at (i));
        area.lineTo (at (i));
    }
    area.lineTo (at (bandCount - 1).x, b.getBottom());
    area.closeSubPath();
    g.setColour (colour.withAlpha (0.26f));
    g.fillPath (area);
    g.setColour (colour.withAlpha (0.8f));
    g.strokePath (outline, juce::PathStrokeType (1.2f));
}

void drawEffectSpectrum (juce::Graphics& g, juce::Rectangle<float> bounds, const BandLevels& levels, juce::Colour colour,
                         const Response& response)
{
    drawShapedSpectrum (g, bounds, levels, colour,
                        [&response] (int i) { return bandAverageGain (response, bandLow (i), bandHigh (i)); });
}

void drawEqSpectrum (juce::Graphics& g, juce::Rectangle<float> bounds, const BandLevels& levels, juce::Colour colour,
                     const LaneEQ& eq)
{
    // Reads the EQ once per band, at the geometric mean of its edges, which is the band's centre,
    // instead of averaging across it.
    drawShapedSpectrum (g, bounds, levels, colour,
                        [&eq] (int i) { return laneEqGainDb (eq, 48000.0, std::sqrt (bandLow (i) * bandHigh (i))); });
}

void drawTapeSpectrum (juce::Graphics& g, juce::Rectangle<float> bounds, const BandLevels& levels, juce::Colour colour,
                       float tapeSpeed, float tapeBias)
{
    drawShapedSpectrum (g, bounds, levels, colour, [=] (int i)
                        { return tapeResponseDb (tapeSpeed, tapeBias, std::sqrt (bandLow (i) * bandHigh (i)), 48000.0); });
}

// Half-width of the fan in degrees: 9 at amount 0, 5.4 at 1, never under 3.5.
float fanSpread (float amount) noexcept { return std::max ((1.0f - amount * 0.4f) * 9.0f, 3.5f); }

std::array<float, 7> fanWedgeEnds (const DialFan& fan) noexcept
{
    std::array<float, 7> ends {};
    const float s = fanSpread (fan.amount);
    // Ends run evenly from -s to +s around the value: at angle 30 and amount 0 they are 21, 24, 27
    // up to 39. Frozen puts all seven on the value.
    for (int k = 0; k < 7; ++k)
        ends[(size_t) k] = fan.frozen ? fan.valueAngle : fan.valueAngle + 2.0f * ((float) k / 6.0f - 0.5f) * s;
    return ends;
}

void drawDialFan (juce::Graphics& g, const DialFan& fan, juce::Colour hub, float radius)
{
    if (! fan.shown)
        return;
    const auto colour = fan.base.brighter (fan.amount * 0.1f).interpolatedWith (hub, fan.tight ? 0.22f : 0.34f);
    const auto ends = fanWedgeEnds (fan);
    const auto box = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (fan.centre);
    for (int k = 0; k < 7; ++k)
    {
        const float t = (float) k / 6.0f - 0.5f;
        juce::Path wedge;
        // Every wedge starts at the same angle, so the translucent layers add up below the lowest
        // end and thin out towards the highest, giving a soft edge.
        wedge.addPieSegment (box, juce::degreesToRadians (fan.startAngle), juce::degreesToRadians (ends[(size_t) k]), 0.0f);
        g.setColour (colour.withAlpha ((1.0f - 2.0f * std::abs (t)) * 0.18f + 0.2f));
        g.fillPath (wedge);
    }
}

void drawDialHub (juce::Graphics& g, juce::Point<float> centre, float size, bool soft, const DialFan& fan)
{
    const float r = size * 0.36f;
    const auto hub = soft ? juce::Colour (0xfff4ecd8) : juce::Colour (0xffefe6cf);
    const auto circle = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre);
    {
        // The clip must end with this block, or it would also trim the ring's edge drawn
        // afterwards.
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        clip.addEllipse (circle);
        g.reduceClipRegion (clip);
        g.setColour (hub.withAlpha (soft ? 0.09f : 0.26f));
        g.fillEllipse (circle);
        drawDialFan (g, fan, hub, r);
    }
    g.setColour (hub.withAlpha (soft ? 0.18f : 0.46f));
    g.drawEllipse (circle.reduced (0.5f), 1.0f);
}
} // namespace dusker::curves
