/*
 * Counts a folder's direct children without going into subfolders, and takes a processor through
 * prepare, one 256-sample block, a state save and release, in the order a host would.
 */
#include "ReaderAftermath.h"
#include "processor/DuskerProcessor.h"
#include <gtest/gtest.h>

namespace dusker::fuzz
{
int entriesIn (const juce::File& folder)
{
    return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*");
}

void expectPlaysAndSaves (DuskerProcessor& p)
{
    p.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> audio (p.getTotalNumOutputChannels(), 256);
    juce::MidiBuffer midi;
    p.processBlock (audio, midi);
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    EXPECT_GT (saved.getSize(), 8u);
    p.releaseResources();
}
} // namespace dusker::fuzz
