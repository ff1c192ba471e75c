// The one factory function through which JUCE's VST3 and standalone wrappers create Tolva.
#include "processor/DuskerProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new dusker::DuskerProcessor();
}
