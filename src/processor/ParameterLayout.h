#pragma once
// The 22 host parameters: their ids, names, ranges and defaults, and the eight of them that
// MIDI controllers can be learned for.
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

namespace dusker
{
namespace paramid
{
constexpr const char* density = "density";
constexpr const char* ghosts = "ghosts";
constexpr const char* swing = "swing";
constexpr const char* humanize = "humanize";
constexpr const char* bpm = "bpm";
constexpr const char* glueOn = "glueOn";
constexpr const char* glueMix = "glueMix";
constexpr const char* tapeOn = "tapeOn";
constexpr const char* tapeMix = "tapeMix";
constexpr const char* reverbOn = "reverbOn";
constexpr const char* reverbMix = "reverbMix";
constexpr const char* limiterOn = "limiterOn";
constexpr const char* limiterMix = "limiterMix";
constexpr const char* duckRelease = "duckRelease";
constexpr const char* duckTrigger = "duckTrigger";
constexpr const char* masterGain = "masterGain";
constexpr const char* ageOn = "ageOn";
constexpr const char* ageMix = "ageMix";
constexpr const char* weird = "weird";
constexpr const char* masterPan = "masterPan";
constexpr const char* masterMute = "masterMute";
constexpr const char* fxBypass = "fxBypass";
} // namespace paramid

constexpr int parameterCount = 22;
constexpr int learnSlotCount = 8;

// Slot order of MIDI learn.
constexpr std::array<const char*, learnSlotCount> learnableParameterIds {
    paramid::density, paramid::ghosts, paramid::swing, paramid::humanize,
    paramid::bpm, paramid::masterGain, paramid::ageMix, paramid::weird
};

// The learn slot of a parameter id, -1 when it cannot be learned.
int midiLearnSlotOf (const juce::String& parameterId) noexcept;

juce::AudioProcessorValueTreeState::ParameterLayout makeParameterLayout();

// A parameter's current value for the DSP: its default when the host set it to something
// that is not a finite number; 0 for an unknown id.
float finiteParameterValue (const juce::AudioProcessorValueTreeState& parameters, const char* id) noexcept;
// The same from a parameter already found: its live value and the parameter (either may be null).
float finiteParameterValue (const std::atomic<float>* raw, const juce::RangedAudioParameter* parameter) noexcept;

// The parameter state's tree type, also the root of older saved states.
constexpr const char* parameterStateType = "STATE";
} // namespace dusker
