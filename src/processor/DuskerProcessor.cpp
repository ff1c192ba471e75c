#include "processor/DuskerProcessor.h"

namespace dusker
{
DuskerProcessor::DuskerProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Main", juce::AudioChannelSet::stereo(), true))
{
}

DuskerProcessor::~DuskerProcessor() = default;

void DuskerProcessor::prepareToPlay (double, int) {}
void DuskerProcessor::releaseResources() {}

bool DuskerProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void DuskerProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
}

juce::AudioProcessorEditor* DuskerProcessor::createEditor() { return nullptr; }
bool DuskerProcessor::hasEditor() const { return false; }
const juce::String DuskerProcessor::getName() const { return "Tolva"; }

void DuskerProcessor::getStateInformation (juce::MemoryBlock&) {}
void DuskerProcessor::setStateInformation (const void*, int) {}
} // namespace dusker
