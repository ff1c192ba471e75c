/*
 * Converts state trees to the binary blocks a host keeps and back, and runs test work on a second
 * thread.
 */
#include "ProcessorTestSupport.h"
#include <thread>

namespace dusker::testsupport
{
juce::MemoryBlock stateBlock (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), block);
    return block;
}

// Gives an invalid tree when the block holds no readable XML.
juce::ValueTree treeOfBlock (const juce::MemoryBlock& block)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
}

void onWorkerThread (const std::function<void()>& work)
{
    std::thread (work).join();
}
} // namespace dusker::testsupport
