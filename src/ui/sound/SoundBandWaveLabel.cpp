// The well's readout: the value of the handle being dragged or under the pointer, the EQ band
// being edited, the zoom, or the played length.
#include "ui/shared/SoundControlMapping.h"
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/Fonts.h"
#include <cmath>

namespace dusker
{
// Values between 0 and 10 ms keep one decimal, the rest are whole: 0.0042 s gives 4.2 MS, 0.1234 s
// gives 123 MS and zero gives 0 MS.
juce::String formatMs (double seconds)
{
    const double v = seconds * 1000.0;
    if (v > 0.0 && v < 10.0)
        return juce::String (v, 1) + " MS";
    return juce::String ((long long) std::nearbyint (v)) + " MS"; // halves to even
}

float SoundBand::paramValueOr (int param, float fallback) const
{
    if (! hasSound || ! laneShown || ! parameterValue)
        return fallback;
    return juce::jlimit (0.0f, 1.0f, parameterValue (param));
}

juce::String SoundBand::waveLabel() const
{
    if (sectionTab == 1)
        return eqStatus (shown.eq);

    const auto& shownPeaks = selectedLayer >= 0 && layerPeaks[(size_t) selectedLayer].length() > 0 ? layerPeaks[(size_t) selectedLayer] : peaks;
    const auto* s = shownPeaks.sample().get();
    // The floor of 1000 keeps a zero sample rate from dividing by zero; no sample at all counts as
    // zero length.
    const double seconds = s != nullptr ? s->buffer.getNumSamples() / std::max (s->sampleRate, 1000.0) : 0.0;
    const double played = seconds * (double) (trimEnd - trimStart);
    // A shaped layer that plays reversed shows its markers swapped.
    const bool flipped = selectedLayer >= 0 && shown.reverse;
    // A pressed handle beats the hovered one, so the readout stays with the drag when the pointer
    // slides over something else.
    const auto zone = pressed.zone != none ? pressed.zone : hover.zone;
    switch (zone)
    {
        // In a one-second sound trimmed to 0.2 and 0.9 and flipped, START reads 100 MS and END 800
        // MS, the places as heard.
        case trimStartHandle: return "START " + formatMs (seconds * (flipped ? 1.0 - trimEnd : trimStart));
        case trimEndHandle: return "END " + formatMs (seconds * (flipped ? 1.0 - trimStart : trimEnd));
        // Attack and release are shares of the trimmed length, not of the whole sample.
        case attackHandle: return "ATK " + formatMs (played * paramValueOr (soundcontrol::attack, 0.0f));
        case releaseHandle: return "REL " + formatMs (played * paramValueOr (soundcontrol::release, 0.0f));
        case attackBend:
        case releaseBend:
        {
            const int curve = zone == attackBend ? soundcontrol::attackCurve : soundcontrol::releaseCurve;
            return "BEND " + juce::String (juce::roundToInt (paramValueOr (curve, 0.5f) * 100.0f)) + "%";
        }
        case zoomStart:
        case zoomEnd:
        case zoomBar:
        case wave:
            if (viewWidth < 0.999)
            {
                const double z = 1.0 / viewWidth;
                // The switch at 9.95 avoids showing 10.0X: 4 reads 4.0X and 12.4 reads 12X.
                return "ZOOM " + (z < 9.95 ? juce::String (z, 1) : juce::String ((long long) std::nearbyint (z))) + "X";
            }
            break;
        default: break;
    }
    return formatMs (played);
}

} // namespace dusker
