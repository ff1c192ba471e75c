#pragma once
// A capture sink for the tests: keeps every call it receives, in order.
#include "kitbuilder/CaptureSink.h"
#include <vector>

namespace dusker::test
{
struct RecordingSink : kit::CaptureSink
{
    void beginCapture (double sampleRate) override { begins.push_back (sampleRate); }
    void pushSamples (const float* samples, int count) override
    {
        pieces.push_back (count);
        received.insert (received.end(), samples, samples + count);
    }
    void endCapture (const juce::String& error) override { ends.push_back (error); }

    std::vector<double> begins;
    std::vector<int> pieces;
    std::vector<float> received;
    std::vector<juce::String> ends;
};
} // namespace dusker::test
