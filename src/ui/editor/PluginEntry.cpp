// The one factory function through which JUCE's VST3 and standalone wrappers create Tolva; it
// lives with the interface so that the processor can make Tolva's own window without knowing it.
#include "processor/DuskerProcessor.h"
#include "ui/editor/DuskerEditor.h"

namespace
{
juce::AudioProcessorEditor* makeEditor (dusker::DuskerProcessor& p)
{
    return new dusker::DuskerEditor (p);
}
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    dusker::DuskerProcessor::setEditorFactory (&makeEditor);
    return new dusker::DuskerProcessor();
}
