#pragma once
// Helpers of the processor tests: state blocks as the host keeps them, and running the
// message loop while a test waits for timers or asynchronous updates.
#include "MessageLoop.h"
#include "core/SessionState.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

namespace dusker::testsupport
{
juce::MemoryBlock stateBlock (const juce::ValueTree& tree);
juce::ValueTree treeOfBlock (const juce::MemoryBlock& block);

// Counts the parameter changes a processor reports to its host.
struct ParameterChangeCounter : juce::AudioProcessorListener
{
    int changes = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

// Runs the function on a thread other than the message thread and waits for it.
void onWorkerThread (const std::function<void()>& work);
} // namespace dusker::testsupport
