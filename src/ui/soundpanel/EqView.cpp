/*
 * Maps a lane's EQ values to points and text, and pointer input back to values, keeping no state
 * of its own. handleCentre places a handle through xOf and yOf, and handleAt measures the pointer
 * against those same centres. drag runs the other way through hzAt and dbAt, then turns the
 * frequency into the stored 0..1 position. Drawing, hit test and drag need the same plot
 * rectangle, or points and values stop agreeing.
 */
#include "ui/soundpanel/EqView.h"
#include "mix/LaneEqDesign.h"
#include <algorithm>
#include <cmath>

namespace dusker::eqview
{
namespace
{
// The ratio 16000 / 30, which makes the log axis run from 0 at 30 Hz to 1 at 16 kHz.
constexpr float span = 533.333f;

float fraction (float offset, float length) noexcept
{
    // The length test prevents a division by zero, and the finite test is needed because
    // std::clamp would hand a NaN on.
    return length > 0.0f && std::isfinite (offset) ? std::clamp (offset / length, 0.0f, 1.0f) : 0.0f;
}

size_t bellIndex (Handle h) noexcept
{
    return h == bell2 ? 1 : 0;
}
} // namespace

juce::Rectangle<float> plotIn (juce::Rectangle<float> a) noexcept
{
    // Leaves 23 px at the left, 8 at the right, 4 above and 20 below; a smaller area gives an
    // empty plot, not a negative size.
    return { a.getX() + 23.0f, a.getY() + 4.0f, std::max (0.0f, a.getWidth() - 31.0f), std::max (0.0f, a.getHeight() - 24.0f) };
}

float xOf (juce::Rectangle<float> plot, float hz) noexcept
{
    const float f = std::isfinite (hz) ? std::clamp (hz, 30.0f, 16000.0f) : 30.0f;
    // Equal frequency ratios take equal widths, so about 693 Hz, the geometric mean of the ends,
    // sits in the middle.
    return plot.getX() + std::log (f / 30.0f) / std::log (span) * plot.getWidth();
}

float hzAt (juce::Rectangle<float> plot, float x) noexcept
{
    return 30.0f * std::pow (span, fraction (x - plot.getX(), plot.getWidth()));
}

float yOf (juce::Rectangle<float> plot, float db) noexcept
{
    // A non-finite gain lands on the 0 dB line, halfway down.
    return plot.getY() + (std::isfinite (db) ? std::clamp ((13.0f - db) / 26.0f, 0.0f, 1.0f) : 0.5f) * plot.getHeight();
}

float dbAt (juce::Rectangle<float> plot, float y) noexcept
{
    return 13.0f - fraction (y - plot.getY(), plot.getHeight()) * 26.0f;
}


bool isActive (const LaneEQ& eq, Handle h) noexcept
{
    switch (h)
    {
        case lowCut: return laneLowCutOn (eq);
        case highCut: return laneHighCutOn (eq);
        case bell1:
        case bell2: return laneBellOn (eq, (int) bellIndex (h));
        case none: break;
    }
    return false;
}

juce::Point<float> handleCentre (const LaneEQ& eq, juce::Rectangle<float> plot, Handle h) noexcept
{
    float x = plot.getCentreX(), y = yOf (plot, 0.0f);
    if (h == lowCut || h == highCut)
    {
        x = xOf (plot, h == lowCut ? lowCutHz (eq.cutLo) : highCutHz (eq.cutHi));
        // A cut has no gain of its own: its handle sits at -3 dB while active and on the 0 dB line
        // while off.
        y = yOf (plot, isActive (eq, h) ? -3.0f : 0.0f);
    }
    else if (h == bell1 || h == bell2)
    {
        x = xOf (plot, bellHz (eq.peakF[bellIndex (h)]));
        y = yOf (plot, eq.peakG[bellIndex (h)]);
    }
    const float left = plot.getX() + 11.0f, right = plot.getRight() - 11.0f;
    // Keeps the centre 11 px inside the plot. Under 22 px of width the limits would cross, which
    // std::clamp does not allow, so the middle is used.
    x = left <= right ? std::clamp (x, left, right) : plot.getCentreX();
    return { x, y };
}

Handle handleAt (const LaneEQ& eq, juce::Rectangle<float> plot, juce::Point<float> p) noexcept
{
    Handle best = none;
    float nearest = 18.0f;
    for (Handle h : { lowCut, bell1, bell2, highCut })
    {
        const float d = handleCentre (eq, plot, h).getDistanceFrom (p);
        // The first hit may lie at exactly 18 px; later ones must be strictly nearer, which lets
        // the earlier handle win a tie.
        if (d <= nearest && (best == none || d < nearest))
        {
            best = h;
            nearest = d;
        }
    }
    return best;
}

juce::String frequencyReadout (float hz)
{
    if (! std::isfinite (hz))
        return "0 Hz";
    if (hz < 1000.0f)
        return juce::String ((long long) std::nearbyint (hz)) + " Hz";
    return juce::String (hz / 1000.0f, 1) + " kHz";
}

juce::String readout (const LaneEQ& eq, Handle h)
{
    if (h == lowCut || h == highCut)
    {
        const juce::String name = h == lowCut ? "Low cut  " : "High cut  ";
        if (! isActive (eq, h))
            return name + "Off";
        // Clamped for the text alone, the stored slope stays as it is; each step counts 12 dB/oct,
        // so 2 reads as 24.
        const int slope = std::clamp (h == lowCut ? eq.cutLoSlope : eq.cutHiSlope, eqlimit::minSlope, eqlimit::maxSlope);
        return name + frequencyReadout (h == lowCut ? lowCutHz (eq.cutLo) : highCutHz (eq.cutHi)) + "  /  "
               + juce::String (12 * slope) + " dB/oct";
    }
    if (h == bell1 || h == bell2)
    {
        const size_t b = bellIndex (h);
        const float gain = eq.peakG[b];
        return "Bell " + juce::String ((int) b + 1) + "  " + frequencyReadout (bellHz (eq.peakF[b])) + "  /  "
               + (gain > 0.0f ? "+" : "") + juce::String (gain, 1) + " dB  /  Q " + juce::String (eq.peakQ[b], 2);
    }
    return {};
}

void drag (LaneEQ& eq, juce::Rectangle<float> plot, Handle h, juce::Point<float> p) noexcept
{
    const float f = hzAt (plot, p.x);
    switch (h)
    {
        case lowCut:
            // The leftmost 5 px store 0, as reset does. Elsewhere 20 Hz maps to 0 and 1 kHz to 1,
            // so 200 Hz gives about 0.59 and higher frequencies stay at 1.
            eq.cutLo = p.x <= plot.getX() + 5.0f ? 0.0f : std::clamp (std::log (f / 20.0f) / std::log (50.0f), 0.0f, 1.0f);
            break;
        case highCut:
            // Runs against the axis: 20 kHz maps to 0 and 400 Hz to 1, so dragging left raises the
            // value.
            eq.cutHi = p.x >= plot.getRight() - 5.0f ? 0.0f
                                                     : std::clamp (std::log (20000.0f / f) / std::log (50.0f), 0.0f, 1.0f);
            break;
        case bell1:
        case bell2:
        {
            const size_t b = bellIndex (h);
            eq.peakF[b] = std::clamp (std::log (f / 30.0f) / std::log (span), 0.0f, 1.0f);
            const float g = std::clamp (dbAt (plot, p.y), -eqlimit::maxPeakGain, eqlimit::maxPeakGain);
            // Gains within 0.4 dB of zero snap to exactly 0, so a bell can be set flat by hand.
            eq.peakG[b] = std::abs (g) < 0.4f ? 0.0f : g;
            break;
        }
        case none: break;
    }
}

void wheel (LaneEQ& eq, Handle h, float deltaY) noexcept
{
    if (! std::isfinite (deltaY) || deltaY == 0.0f)
        return;
    if (h == lowCut || h == highCut)
    {
        auto& slope = h == lowCut ? eq.cutLoSlope : eq.cutHiSlope;
        // One step per call by the sign of deltaY, whatever its size.
        slope = std::clamp (slope + (deltaY > 0.0f ? 1 : -1), eqlimit::minSlope, eqlimit::maxSlope);
    }
    else if (h == bell1 || h == bell2)
    {
        auto& q = eq.peakQ[bellIndex (h)];
        // Scales Q by ratio: a deltaY of 0.5 doubles it and -0.5 halves it, within 0.3 to 8.
        q = std::clamp (q * std::pow (2.0f, 2.0f * deltaY), 0.3f, 8.0f);
    }
}

void reset (LaneEQ& eq, Handle h) noexcept
{
    if (h == lowCut)
        eq.cutLo = 0.0f;
    else if (h == highCut)
        eq.cutHi = 0.0f;
    else if (h == bell1 || h == bell2)
    {
        // The frequency is kept, so the handle drops to the 0 dB line without moving sideways;
        // resetting a cut likewise keeps its slope.
        eq.peakG[bellIndex (h)] = 0.0f;
        eq.peakQ[bellIndex (h)] = 1.0f;
    }
}
} // namespace dusker::eqview
