/*
 * Measures, holds and paints the master level on a scale from -60 to 0 dB. MeterHold::step takes
 * linear channel levels and the time passed, keeps a peak in dB that rests and then falls, and
 * reports whether anything moved enough to redraw. The painting side keeps no state and works from
 * the layout and a MasterMeterView. Marker, hover text and hover box use the same -60 dB limit, so
 * they agree on whether there is a peak to show.
 */
#include "ui/chrome/MasterMeter.h"
#include "ui/chrome/TransportTexts.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker
{
namespace
{
float levelDb (float level, float floor) noexcept
{
    // The negated test also catches NaN, which fails every comparison. Zero, negative and infinite
    // levels give the floor too, so log10 sees only positive finite values; 0.5 gives about -6 dB.
    if (! (level > 0.0f) || ! std::isfinite (level))
        return floor;
    return juce::jmax (floor, 20.0f * std::log10 (level));
}

bool showsMarker (juce::Rectangle<int> bar, float heldPeak, bool muted) noexcept
{
    return ! bar.isEmpty() && ! muted && heldPeak > -60.0f;
}

// Gives the left edge of a 3 px marker centred on the peak and kept inside the bar. For a bar at x
// 10, 200 wide, -15 dB gives 150 + 10 - 1.5 = 158.5, while 0 dB would give 208.5 and is held at
// 207.
float markerX (juce::Rectangle<int> bar, float heldPeak) noexcept
{
    const float x = juce::jlimit (0.0f, 1.0f, (heldPeak + 60.0f) / 60.0f) * (float) bar.getWidth() + (float) bar.getX()
                    - 1.5f;
    return juce::jmax ((float) bar.getX(), juce::jmin (x, (float) (bar.getRight() - 3)));
}
} // namespace

float meterFill (float level) noexcept
{
    return juce::jlimit (0.0f, 1.0f, (levelDb (level, -60.0f) + 60.0f) / 60.0f);
}

bool MeterHold::step (float left, float right, bool muted, double elapsedMs) noexcept
{
    // Compared as bar fill rather than raw level, so changes below -60 dB or above full scale do
    // not count as movement. This must run before levels is overwritten.
    const bool moved = std::abs (meterFill (left) - meterFill (levels[0])) > 0.001f
                       || std::abs (meterFill (right) - meterFill (levels[1])) > 0.001f;
    levels = { left, right };
    const float before = heldPeak;
    if (muted)
    {
        heldPeak = -120.0f;
        heldPeakAge = 0;
    }
    else
    {
        const float p = levelDb (juce::jmax (left, right), -120.0f);
        // An equal peak restarts the hold too, so a steady tone keeps its marker still.
        if (p >= heldPeak)
        {
            heldPeak = p;
            heldPeakAge = 0;
        }
        // Clamped while still a double, because converting a value too large for int is undefined.
        // The cap on the age then keeps the sum far from overflow.
        const int gained = (int) juce::jlimit (0.0, 1000000.0, elapsedMs);
        const int oldAge = heldPeakAge;
        heldPeakAge = juce::jmin (1000000, heldPeakAge + gained);
        // Counts only the part of this step beyond the first 1000 ms of hold. Going from 980 to
        // 1030 ms gives 30 ms of fall, or 0.72 dB at 24 dB per second. The peak never drops below
        // the current level p.
        const int falling = heldPeakAge - juce::jmax (oldAge, 1000);
        if (falling > 0)
            heldPeak = juce::jmax (p, heldPeak - 0.024f * (float) falling);
    }
    return moved || heldPeak != before;
}

juce::String meterHoverText (float heldPeak, bool muted)
{
    if (muted)
        return "MUTED";
    if (heldPeak > -60.0f)
        return juce::String (heldPeak, 1) + " dBFS";
    return "NO PEAK";
}

juce::Rectangle<float> meterHoverBox (juce::Rectangle<int> bar, float heldPeak, bool muted)
{
    // Adding half the marker's width centres the box on the marker; without a marker it sits over
    // the middle of the bar. The left limit is applied last, so on a bar narrower than 88 px the
    // box starts at the bar's left edge and runs past its right.
    const float cx = showsMarker (bar, heldPeak, muted) ? markerX (bar, heldPeak) + 1.5f : bar.toFloat().getCentreX();
    float x = cx - 44.0f;
    x = juce::jmin (x, (float) bar.getRight() - 88.0f);
    x = juce::jmax (x, (float) bar.getX());
    return { x, (float) bar.getY() - 16.0f, 88.0f, 13.0f };
}

void paintMasterMeter (juce::Graphics& g, const TransportLayout& t, const MasterMeterView& v)
{
    const auto bar = t.meterBar;
    // An empty bar suppresses the knob and the gain label as well, not just the meter.
    if (bar.isEmpty())
        return;
    const auto paper = palette::paper;
    const float level = juce::jmax (v.levels[0], v.levels[1]);
    const bool clipping = ! v.muted && level >= 0.999f;
    const float fill = v.muted ? 0.0f : meterFill (level);

    if (! t.masterKnob.isEmpty())
    {
        // Maps -24 to +6 dB onto the dial's 0 to 1, so 0 dB sits at 24 / 30 = 0.8.
        const float value = (juce::jlimit (-24.0f, 6.0f, v.masterGainDb) + 24.0f) / 30.0f;
        paintDial (g, t.masterKnob.toFloat(), value, clipping ? palette::red : paper, true,
                   (v.chromeHover & chromebit::master) != 0 ? 1.0f : 0.0f, 0.0f, false, false);
    }

    g.setFont (fonts::untracked (16.0f, 600));
    g.setColour (paper.withAlpha (v.gainActive ? 1.0f : 0.6f));
    g.drawText (masterGainLabel (v.masterGainDb, v.gainActive), t.masterLabel, juce::Justification::centredRight,
                false);

    const auto barF = bar.toFloat();
    const float corner = barF.getHeight() * 0.5f;
    g.setColour (paper.withAlpha (0.11f));
    g.fillRoundedRectangle (barF, corner);
    const float w = fill * barF.getWidth();
    if (w > 0.5f)
    {
        g.setColour (clipping ? palette::red
                              : paper.withAlpha ((v.chromeHover & chromebit::meter) != 0 ? 1.0f : 0.85f));
        // The fill is at least as wide as the bar is high, so its rounded ends keep their shape at
        // low levels.
        g.fillRoundedRectangle ({ barF.getX(), barF.getY(), juce::jmax (w, barF.getHeight()), barF.getHeight() },
                                corner);
    }

    if (showsMarker (bar, v.heldPeak, v.muted))
    {
        const float x = markerX (bar, v.heldPeak);
        // A dark edge 1 px wider on each side, painted first, sets the marker off from the fill.
        g.setColour (palette::band.withAlpha (0.85f));
        g.fillRect (juce::Rectangle<float> (x - 1.0f, barF.getY(), 5.0f, barF.getHeight()));
        g.setColour (v.heldPeak >= 0.0f ? palette::red : juce::Colour (0xffb98c2e).brighter (0.3f));
        g.fillRoundedRectangle ({ x, barF.getY() + 1.0f, 3.0f, barF.getHeight() - 2.0f }, 0.75f);
    }

    // The readout lies above the bar, outside its rectangle, so a repaint for hover has to cover
    // that strip too.
    if ((v.chromeHover & chromebit::meter) != 0)
    {
        g.setFont (fonts::untracked (12.0f, 600));
        g.setColour (v.heldPeak >= 0.0f && ! v.muted ? palette::red : paper);
        g.drawText (meterHoverText (v.heldPeak, v.muted), meterHoverBox (bar, v.heldPeak, v.muted),
                    juce::Justification::centred, false);
    }
}
} // namespace dusker
