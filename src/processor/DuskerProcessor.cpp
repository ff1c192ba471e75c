#include "processor/DuskerProcessor.h"
#include "processor/BusLayout.h"
#include "processor/LaneFactory.h"
#include "processor/ParameterLayout.h"

namespace dusker
{
DuskerProcessor::DuskerProcessor()
    : AudioProcessor (makeBusesProperties()),
      parameters (*this, nullptr, parameterStateType, createParameterLayout())
{
    pattern = defaultPattern();
    midiLearn.clear();
    learnedControllerTimer.startTimerHz (30);
}

DuskerProcessor::~DuskerProcessor()
{
    learnedControllerTimer.stopTimer();
    cancelPendingUpdate();
    masterReference.clear();
}

juce::AudioProcessor::BusesProperties DuskerProcessor::makeBusesProperties()
{
    const auto stereo = juce::AudioChannelSet::stereo();
    BusesProperties buses;
    if (! isStandaloneWrapper())
        buses = buses.withInput ("Record In", stereo, true);
    buses = buses.withOutput ("Main", stereo, true);
    for (int i = 1; i <= laneOutputCount; ++i)
        buses = buses.withOutput ("Lane " + juce::String (i), stereo, false);
    return buses;
}

juce::AudioProcessorValueTreeState::ParameterLayout DuskerProcessor::createParameterLayout()
{
    return makeParameterLayout();
}

bool DuskerProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return busLayoutSupported (layouts);
}

void DuskerProcessor::prepareToPlay (double, int) {}
void DuskerProcessor::releaseResources() {}

void DuskerProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    midiLearn.noteControllers (midi);
    buffer.clear();
}

juce::AudioProcessorEditor* DuskerProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void DuskerProcessor::getStateInformation (juce::MemoryBlock&) {}
void DuskerProcessor::setStateInformation (const void*, int) {}
void DuskerProcessor::handleAsyncUpdate() {}
} // namespace dusker
