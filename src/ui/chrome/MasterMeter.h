#pragma once
// The master meter: the two output peaks the tick copies in, the held peak that stays for a
// second and then falls at 24 dB a second, and the painting of the MASTER label, dial and bar.
#include "ui/chrome/TransportLayout.h"
#include <juce_graphics/juce_graphics.h>
#include <array>

namespace dusker
{
struct MeterHold
{
    std::array<float, 2> levels {};
    float heldPeak = -120.0f; // dB
    int heldPeakAge = 0;      // ms since the held peak was last raised

    // One tick: true when the meter should repaint (a fill moved by more than 0.001, or the
    // held peak changed).
    bool step (float left, float right, bool muted, double elapsedMs) noexcept;
};

// 0..1 across -60..0 dB; 0 for silence.
float meterFill (float level) noexcept;

struct MasterMeterView
{
    std::array<float, 2> levels {};
    float heldPeak = -120.0f;
    bool muted = false;
    float masterGainDb = 0.0f;
    bool gainActive = false;  // dragged or hovered: the label shows the value
    int chromeHover = 0;
};

// Paints nothing when the meter bar is empty.
void paintMasterMeter (juce::Graphics&, const TransportLayout&, const MasterMeterView&);
// The hover text over the bar: "MUTED", the held peak in dBFS, or "NO PEAK".
juce::String meterHoverText (float heldPeak, bool muted);
// The 88 x 13 box of that text, kept over the bar (its left edge wins).
juce::Rectangle<float> meterHoverBox (juce::Rectangle<int> bar, float heldPeak, bool muted);
} // namespace dusker
