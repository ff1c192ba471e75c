#include "processor/DuskerProcessor.h"
#include "core/SessionIds.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "processor/LaneFactory.h"

namespace dusker
{
DuskerProcessor::DuskerProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Main", juce::AudioChannelSet::stereo(), true))
{
    liveSession.pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare), makeLane (Role::closedHat) };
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

juce::ValueTree DuskerProcessor::makeStateTree() const
{
    juce::ValueTree state (ids::stateType);
    state.appendChild (writeSession (liveSession), nullptr);
    return state;
}

bool DuskerProcessor::loadStateTree (const juce::ValueTree& state)
{
    if (! state.hasType (ids::stateType))
        return false;
    SessionState read;
    if (! readSession (state.getChildWithName (ids::sessionType), read))
        return false;
    liveSession = std::move (read);
    return true;
}

void DuskerProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = makeStateTree().createXml())
        copyXmlToBinary (*xml, destData);
}

// An older host state is a bare parameter state ("STATE"), which holds no session to open.
void DuskerProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (const auto xml = getXmlFromBinary (data, sizeInBytes))
        loadStateTree (juce::ValueTree::fromXml (*xml));
}
} // namespace dusker
