#pragma once
// The audio processor that the host (or the standalone wrapper) creates: owns the session
// model and every long-lived service of one Tolva instance.
#include "core/PatternModel.h"
#include "processor/MidiLearn.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace dusker
{
class DuskerProcessor : public juce::AudioProcessor,
                        public juce::VST3ClientExtensions,
                        private juce::AsyncUpdater
{
public:
    DuskerProcessor();
    ~DuskerProcessor() override;

    const juce::String getName() const override { return "TOLVA"; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override { return 4.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    // Hosts' program scans refuse an empty name.
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    // Announces "Record In" as an auxiliary input, which hosts offer as a sidechain.
    bool getPluginHasMainInput() const override { return false; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    juce::AudioProcessorValueTreeState parameters;
    PatternModel pattern;
    MidiLearn midiLearn;

private:
    static BusesProperties makeBusesProperties();
    void handleAsyncUpdate() override;

    // Applies learned controller values on the message thread, with or without an editor.
    struct LearnedControllerTimer : juce::Timer
    {
        explicit LearnedControllerTimer (DuskerProcessor& p) : owner (p) {}
        void timerCallback() override { owner.midiLearn.takeLearnedControllers (owner.parameters); }
        DuskerProcessor& owner;
    };

    LearnedControllerTimer learnedControllerTimer { *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (DuskerProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DuskerProcessor)
};
} // namespace dusker
