/*
 * Feeds each reading into two rings that share one write index, keeps a slowly released reduction
 * beside them, and turns meter values into captions.
 */
#include "ui/mixer/ChainMeters.h"
#include <algorithm>

namespace dusker
{
void ChainMeters::push (const ChainMeterReading& reading) noexcept
{
    levels[(size_t) write] = reading.level;
    reductions[(size_t) write] = reading.reduction;
    write = (write + 1) % length;
    last = reading;
    // A deeper reduction is taken at once; otherwise the held one rises 0.6 dB per push and stops
    // at 0: held at -6 with a reading of -2 gives -5.4.
    held = reading.reduction < held ? reading.reduction : std::min (held + 0.6f, 0.0f);
}

namespace chaincaption
{
namespace
{
// Meter values at -70 or below mean nothing was measured.
bool measured (float v) noexcept
{
    return v > -70.0f;
}
} // namespace

juce::String glueReduction (float held, bool on)
{
    return on ? juce::String (0.0f - std::clamp (-held, 0.0f, 20.0f), 1) : juce::String ("OFF");
}

juce::String loudness (float lufs)
{
    return measured (lufs) ? juce::String (lufs, 1) + " LUFS" : juce::String ("- LUFS");
}

juce::String peak (float db)
{
    return measured (db) ? juce::String (db, 1) + " DB" : juce::String ("-");
}

juce::String limiting (float held)
{
    // Adding 0.0f turns a negative zero into a plain one, so that no minus sign shows.
    return juce::String (std::min (held, 0.0f) + 0.0f, 1) + " DB";
}

juce::String before (float lufs)
{
    return measured (lufs) ? juce::String (lufs, 1) + " LUFS" : juce::String ("-");
}

juce::String tapeSpeed (float speed)
{
    const float ips = speed < 0.25f ? 7.5f : (speed < 0.75f ? 15.0f : 30.0f);
    return (ips < 10.0f ? juce::String (ips, 1) : juce::String ((int) ips)) + " IPS";
}
} // namespace chaincaption
} // namespace dusker
