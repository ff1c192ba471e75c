/*
 * Stateless functions that turn transport values into captions. The speed caption and the speed
 * box's step both pass the stored multiplier through usableTimeMultiplier first, so a value
 * outside the accepted set is shown and stepped as 1.
 */
#include "ui/chrome/TransportTexts.h"
#include <cmath>

namespace dusker
{
int roundHalfEven (double v) noexcept
{
    return (int) std::nearbyint (v); // the default rounding mode sends halves to even
}

juce::String masterGainLabel (float gainDb, bool active)
{
    if (! active)
        return "MASTER";
    const float db = juce::jlimit (-24.0f, 6.0f, std::isfinite (gainDb) ? gainDb : 0.0f);
    const float shown = std::abs (db) < 0.05f ? 0.0f : db; // never "-0.0 dB"
    return juce::String (shown, 1) + " dB";
}

juce::String balanceLabel (float balance, bool active)
{
    if (! active)
        return "BALANCE";
    // The centre is 0.5 and the ends are -100 and 100: 0.3 gives -40, shown as "L 40". Within
    // about 0.0025 of the centre the result rounds to 0.
    const int v = roundHalfEven (((double) balance - 0.5) * 200.0);
    if (v == 0)
        return "CENTER";
    return v < 0 ? "L " + juce::String (-v) : "R " + juce::String (v);
}

double usableTimeMultiplier (double m) noexcept
{
    return (m == 0.25 || m == 0.5 || m == 2.0 || m == 4.0) ? m : 1.0;
}

juce::String playbackSpeedCaption (double timeMultiplier)
{
    const double m = usableTimeMultiplier (timeMultiplier);
    if (m == 4.0)
        return juce::String (juce::CharPointer_UTF8 ("\xc2\xbc" "x"));
    if (m == 2.0)
        return juce::String (juce::CharPointer_UTF8 ("\xc2\xbd" "x"));
    return juce::String ((int) (1.0 / m)) + "x";
}

double nextTimeMultiplier (double timeMultiplier, bool shift) noexcept
{
    // From 1, clicks give 0.5, then 0.25; the next product, 0.125, is below the range and wraps to
    // 4.
    const double m = usableTimeMultiplier (timeMultiplier) * (shift ? 2.0 : 0.5);
    if (m > 4.0)
        return 0.25;
    if (m < 0.25)
        return 4.0;
    return m;
}

juce::String noAudioOutputCaption()
{
    return juce::String (juce::CharPointer_UTF8 ("NO AUDIO OUTPUT \xc2\xb7 OPTIONS \xe2\x80\xba AUDIO/MIDI SETTINGS"));
}
} // namespace dusker
