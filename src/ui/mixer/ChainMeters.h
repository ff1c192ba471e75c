#pragma once
// What the effect panel keeps of a chain effect's meters: the last 180 output levels and gain
// reductions the editor's tick fed it, the loudness before and after, the peak, and a held
// reduction that falls back slowly; with the captions the GLUE and LIMIT displays read.
#include <juce_core/juce_core.h>
#include <array>

namespace dusker
{
struct ChainMeterReading
{
    float level = 0.0f;        // linear
    float reduction = 0.0f;    // dB, 0 or below
    float before = -100.0f;    // LUFS
    float loudness = -100.0f;  // LUFS
    float peak = -100.0f;      // dB
};

class ChainMeters
{
public:
    static constexpr int length = 180;

    void push (const ChainMeterReading& reading) noexcept;
    // Sample i of the history, oldest first.
    float levelAt (int i) const noexcept { return levels[(size_t) ((write + i) % length)]; }
    float reductionAt (int i) const noexcept { return reductions[(size_t) ((write + i) % length)]; }
    const ChainMeterReading& latest() const noexcept { return last; }
    float heldReduction() const noexcept { return held; }

private:
    std::array<float, length> levels {}, reductions {};
    int write = 0;
    ChainMeterReading last;
    float held = 0.0f;
};

namespace chaincaption
{
juce::String glueReduction (float held, bool on); // "-3.2", "OFF"
juce::String loudness (float lufs);               // "-9.4 LUFS", "- LUFS"
juce::String peak (float db);                     // "-0.3 DB", "-"
juce::String limiting (float held);               // "-1.5 DB"
juce::String before (float lufs);                 // "-14.0 LUFS", "-"
juce::String tapeSpeed (float speed);             // "7.5 IPS", "15 IPS", "30 IPS"
} // namespace chaincaption
} // namespace dusker
