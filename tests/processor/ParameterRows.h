#pragma once
// The host parameters as the host must see them, in layout order: id, name, whether it is a
// switch, range, default (switches as 0 or 1) and version hint.
namespace dusker::testsupport
{
struct ParameterRow
{
    const char* id;
    const char* name;
    bool isSwitch;
    float min, max, def;
    int version;
};

inline constexpr ParameterRow parameterRows[] = {
    { "density", "Density", false, 0, 1, 1.0f, 1 },
    { "ghosts", "Ghosts", false, 0, 1, 1.0f, 1 },
    { "swing", "Swing", false, 0, 1, 0.0f, 1 },
    { "humanize", "Humanize", false, 0, 1, 0.0f, 1 },
    { "bpm", "BPM", false, 40, 240, 92.0f, 1 },
    { "glueOn", "Glue Comp", true, 0, 1, 1.0f, 1 },
    { "glueMix", "Glue Comp Mix", false, 0, 1, 0.5f, 1 },
    { "tapeOn", "Tape", true, 0, 1, 1.0f, 1 },
    { "tapeMix", "Tape Mix", false, 0, 1, 0.35f, 1 },
    { "reverbOn", "Reverb", true, 0, 1, 0.0f, 1 },
    { "reverbMix", "Reverb Mix", false, 0, 1, 0.18f, 1 },
    { "limiterOn", "Limiter", true, 0, 1, 1.0f, 1 },
    { "limiterMix", "Limiter Mix", false, 0, 1, 1.0f, 1 },
    { "duckRelease", "Duck Release", false, 0.02f, 0.6f, 0.12f, 1 },
    { "duckTrigger", "Duck Trigger Lane", false, 0, 7, 0.0f, 1 },
    { "masterGain", "Master", false, -24, 6, 0.0f, 2 },
    { "ageOn", "Age", true, 0, 1, 1.0f, 2 },
    { "ageMix", "Age Amount", false, 0, 1, 0.0f, 2 },
    { "weird", "Weird", false, 0, 1, 0.0f, 2 },
    { "masterPan", "Master Balance", false, 0, 1, 0.5f, 2 },
    { "masterMute", "Master Mute", true, 0, 1, 0.0f, 2 },
    { "fxBypass", "FX Bypass", true, 0, 1, 0.0f, 3 },
};
} // namespace dusker::testsupport
