#pragma once
// The vocabulary every view of a channel's effects speaks: the fourteen effect kinds with
// their names, mask bits, on switches, parameters and the stored values they edit, the master
// section's plug-in parameters, and the readouts of the values.
#include "core/Lane.h"
#include "core/SoundModules.h"
#include <juce_core/juce_core.h>
#include <array>

namespace dusker
{
struct EffectParam
{
    const char* label = "";               // empty: no parameter
    float SoundModules::*moduleField = nullptr;
    float Lane::*laneField = nullptr;     // when moduleField is none
    int eqValue = -1;                     // 0 low cut, 1 high cut, 2/3 bell gains, 4/5 bell frequencies
    const char* masterParam = nullptr;
    const char* masterLabel = nullptr;
};

struct EffectSpec
{
    const char* name = "";
    const char* shortName = "";
    std::int32_t maskBit = 0;
    int kind = 0;                          // its on switch is moduleOnFlag (modules, kind)
    std::array<EffectParam, 6> params {};
    const char* masterOnParam = nullptr;
    const char* modeLabel = nullptr;
    std::array<const char*, 3> modeNames {}; // UTF-8: read them through modeText
    std::array<float, 3> modeValues {};
    float SoundModules::*modeField = nullptr;
    bool hasModes = false;
    int amountParam = -1;

    int paramCount() const noexcept;
    juce::String modeText (int index) const;
};

// The record of clamp (kind, 0, 13).
const EffectSpec& effectSpec (int kind);

juce::String effectValueText (int kind, int param, float v);
juce::String frequencyText (double hz); // "26.0K", "12K", "440"
juce::String timeText (double ms);      // "4.5 MS", "12 MS"

float ageRateHz (float v);
float glueReleaseMs (float v);
float limitReleaseMs (float v);
float glueThresholdDb (float v);
} // namespace dusker
