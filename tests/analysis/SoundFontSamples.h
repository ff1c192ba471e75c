#pragma once
// The one-shots of a SoundFont 2 file read by their sample names: the 16-bit sample data of its
// "sdta/smpl" chunk cut by the "pdta/shdr" headers' start and end, at each header's rate.
#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace dusker::test
{
struct SoundFontSample
{
    std::vector<float> samples; // mono, -1 to 1; empty when the name is not in the file
    double rate = 0.0;
};

// The sample named `name` in `file`; empty when the file is missing, malformed, or has no such sample.
SoundFontSample readSoundFontSample (const juce::File& file, const std::string& name);
} // namespace dusker::test
