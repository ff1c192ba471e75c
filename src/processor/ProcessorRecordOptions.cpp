// The record options and the click: each stores its value limited to its range and is one undo
// step of its own, with no name of its own.
#include "processor/DuskerProcessor.h"
#include <cmath>

namespace dusker
{
void DuskerProcessor::setRecordStrength (int percent)
{
    auto s = recorder.settings();
    s.strength = juce::jlimit (0.0f, 1.0f, (float) percent / 100.0f);
    recorder.setSettings (s);
    edit ({}).record();
}

void DuskerProcessor::setRepeatRate (float steps)
{
    padInput.setRepeatRate (std::isfinite (steps) ? juce::jlimit (0.08f, 8.0f, steps) : 1.0f);
    edit ({}).record();
}

void DuskerProcessor::setCountIn (int bars)
{
    auto s = recorder.settings();
    s.countIn = juce::jlimit (0, 2, bars);
    recorder.setSettings (s);
    edit ({}).record();
}

void DuskerProcessor::setClickDivision (int division)
{
    metronome.division = juce::jlimit (0, 2, division);
    edit ({}).record();
}

void DuskerProcessor::setClickLevel (int percent)
{
    metronome.level = juce::jlimit (0.0f, 1.0f, (float) percent / 100.0f);
    edit ({}).record();
}

void DuskerProcessor::setMidiChannel (int channel)
{
    padInput.setMidiChannel (juce::jlimit (0, 16, channel));
    edit ({}).record();
}

void DuskerProcessor::setVelocityCurve (int curve)
{
    padInput.setVelocityCurve (juce::jlimit (0, 2, curve));
    edit ({}).record();
}

void DuskerProcessor::toggleClick()
{
    metronome.on = ! metronome.on.load();
    edit ({}).record();
}
} // namespace dusker
