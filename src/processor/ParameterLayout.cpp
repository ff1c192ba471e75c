/*
 * Builds the plugin's parameter list with ranges and defaults, maps learnable ids to slots, and
 * reads values so that a non-finite one does not reach the caller. The ids are the link between
 * these parts: a parameter is registered, matched and read by the same string.
 */
#include "processor/ParameterLayout.h"
#include <cmath>

namespace dusker
{
namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

// The version goes into the ParameterID as JUCE's version hint, which helps Audio Unit hosts keep
// parameter order when later ones are added.
void addFloat (Layout& layout, const char* id, int version, const juce::String& name,
               juce::NormalisableRange<float> range, float value)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, version },
                                                             name, range, value));
}

void addBool (Layout& layout, const char* id, int version, const juce::String& name, bool value)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, version },
                                                            name, value));
}

juce::NormalisableRange<float> unit() { return { 0.0f, 1.0f }; }
} // namespace

int midiLearnSlotOf (const juce::String& parameterId) noexcept
{
    // The slot is the position in learnableParameterIds, so reordering that table renumbers the
    // slots. An id not listed there gives -1.
    for (int i = 0; i < learnSlotCount; ++i)
        if (parameterId == learnableParameterIds[(size_t) i])
            return i;
    return -1;
}

juce::AudioProcessorValueTreeState::ParameterLayout makeParameterLayout()
{
    Layout layout;
    addFloat (layout, paramid::density, 1, "Density", unit(), 1.0f);
    addFloat (layout, paramid::ghosts, 1, "Ghosts", unit(), 1.0f);
    addFloat (layout, paramid::swing, 1, "Swing", unit(), 0.0f);
    addFloat (layout, paramid::humanize, 1, "Humanize", unit(), 0.0f);
    addFloat (layout, paramid::bpm, 1, "BPM", { 40.0f, 240.0f, 0.01f }, 92.0f);

    struct Effect
    {
        const char* onId;
        const char* mixId;
        const char* name;
        bool on;
        float mix;
    };
    const Effect effects[] = {
        { paramid::glueOn, paramid::glueMix, "Glue Comp", true, 0.5f },
        { paramid::tapeOn, paramid::tapeMix, "Tape", true, 0.35f },
        { paramid::reverbOn, paramid::reverbMix, "Reverb", false, 0.18f },
        { paramid::limiterOn, paramid::limiterMix, "Limiter", true, 1.0f },
    };
    // Each row yields a switch followed by its amount, the second named after the first: "Tape"
    // and then "Tape Mix".
    for (const auto& e : effects)
    {
        addBool (layout, e.onId, 1, e.name, e.on);
        addFloat (layout, e.mixId, 1, juce::String (e.name) + " Mix", unit(), e.mix);
    }

    // Interval 0 leaves the value unstepped, and skew 0.5 gives short times more of the travel:
    // the halfway point is 0.165 s, not 0.31 s.
    addFloat (layout, paramid::duckRelease, 1, "Duck Release", { 0.02f, 0.6f, 0.0f, 0.5f }, 0.12f);
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { paramid::duckTrigger, 1 },
                                                           "Duck Trigger Lane", 0, 7, 0));
    addFloat (layout, paramid::masterGain, 2, "Master", { -24.0f, 6.0f, 0.1f }, 0.0f);
    addBool (layout, paramid::ageOn, 2, "Age", true);
    addFloat (layout, paramid::ageMix, 2, "Age Amount", unit(), 0.0f);
    addFloat (layout, paramid::weird, 2, "Weird", unit(), 0.0f);
    addFloat (layout, paramid::masterPan, 2, "Master Balance", unit(), 0.5f);
    addBool (layout, paramid::masterMute, 2, "Master Mute", false);
    addBool (layout, paramid::fxBypass, 3, "FX Bypass", false);
    return layout;
}

float finiteParameterValue (const juce::AudioProcessorValueTreeState& parameters, const char* id) noexcept
{
    // An unknown id has no raw value and reads as 0.
    const auto* raw = parameters.getRawParameterValue (id);
    return raw != nullptr ? finiteParameterValue (raw, parameters.getParameter (id)) : 0.0f;
}

float finiteParameterValue (const std::atomic<float>* raw, const juce::RangedAudioParameter* parameter) noexcept
{
    if (raw == nullptr)
        return 0.0f;
    // Loaded once, so the value tested is the value returned even if another thread writes in
    // between.
    const float value = raw->load();
    if (std::isfinite (value))
        return value;
    // getDefaultValue is normalised to 0..1 and must be converted: for BPM it is 0.26, which
    // becomes 92.
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getDefaultValue()) : 0.0f;
}
} // namespace dusker
