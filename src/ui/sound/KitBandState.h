#pragma once
// What the kit workbench's band shows of the selected built sound: its name and layers, the mic,
// the live recording and the chop session. The editor builds it afresh on every refresh and hands
// it to SoundBand::setKitState.
#include "core/SampleData.h"
#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

namespace dusker
{
struct KitBandState
{
    enum Mode
    {
        soundView = 0,
        nothingYet = 1, // no sound, no audio in any layer, or a layer armed for recording
        recording = 2,
        chopping = 3
    };

    bool present = false; // set by the editor: the band is the workbench band in kit mode
    juce::String soundName;
    juce::String layerNames[3];
    int mode = soundView;
    float recordProgress = 0.0f;
    float inputLevel = 0.0f;
    juce::String micLabel;
    bool micOn = true;
    bool phoneSource = false;
    bool phoneOpen = false;
    bool noSound = false;
    bool layerHasAudio = false;
    std::shared_ptr<const SampleData> chopAudio;
    std::vector<float> chopStarts, chopEnds;
    std::vector<bool> chopIncluded;
    std::vector<float> chopPeaks;
    bool isTake = false;
    std::vector<juce::String> chopLabels;
    std::vector<std::uint32_t> chopColours;
    std::vector<bool> chopFiled;
    std::int64_t chopSerial = 0;
    std::vector<float> recordLevels;
    double recordSeconds = 0.0;
    std::shared_ptr<const SampleData> editedAudio;
    int look = -1;
    float lookAmount = 0.7f;
};
} // namespace dusker
