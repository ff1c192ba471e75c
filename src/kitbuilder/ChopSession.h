#pragma once
// The hits found in one layer of one built sound, as the chop strip adjusts them before they
// split the sound or are filed into columns. One record per chop.
#include "core/SampleData.h"
#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

namespace dusker::kit
{
struct Chop
{
    int start = 0;
    int end = 0;
    float startFraction = 0.0f;
    float endFraction = 0.0f;
    bool included = true;
    std::shared_ptr<SampleData> piece;
    juce::String category;  // the column it seems to belong to; empty when none fits
    juce::String filedInto; // the sound it was filed into
};

struct ChopSession
{
    juce::String soundId;
    int layer = 0;
    std::shared_ptr<SampleData> audio;
    std::vector<Chop> chops;
    int detectionId = 0;
    juce::String rawFile;
    bool active = false;
    bool clipped = false;

    int count() const noexcept { return (int) chops.size(); }
    // 10 ms at the audio's rate, at least one sample.
    int minimumLength() const noexcept;
    void refreshFractions();
};
} // namespace dusker::kit
