/*
 * Fills a stereo block with 0.5 and runs it through a freshly prepared processor, which must
 * replace the input with exact zeros rather than pass it on.
 */
#include <gtest/gtest.h>
#include "processor/DuskerProcessor.h"

TEST (ProcessorSmoke, OutputsSilence)
{
    dusker::DuskerProcessor p;
    p.setRateAndBufferSizeDetails (48000.0, 256);
    p.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.applyGain (0.0f);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, 256);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
    p.releaseResources();
}
