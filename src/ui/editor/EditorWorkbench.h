#pragma once
// The editor's share of the kit workbench: whether it is open over the sound browser, the
// sound selected on it, what the tick compares with, the folder walk of a drop, the kit file
// builder of its exports and the input devices its takes are recorded from.
#include "kitbuilder/DeviceCapture.h"
#include "kitbuilder/KitExport.h"
#include "kitbuilder/KitProject.h"
#include "ui/workbench/WorkbenchDrops.h"

namespace dusker::editor
{
struct Workbench
{
    bool in = false;
    juce::String selectedSoundId;
    juce::String cardSignature;
    std::uint64_t revisionSeen = 0;
    bool wasRecording = false;
    bool micStartedForTake = false;
    // The next take (the phone's too) goes into this layer of the selected sound.
    bool layerRecordArmed = false;
    int armedRecordLayer = 0;
    workbench::DropScan drops;
    std::unique_ptr<kit::FileBuilder> exporter;
    // The platform's input devices; tests hand in their own.
    kit::InputDeviceTypeFactory inputDevices;
};

// The built kit's project id in the browser's open-kit key ("<id>:<more>").
juce::String builtKitIdOf (const juce::String& kitKey);
// What the open kit's library card shows: id, name, art, the sounds that hold audio outside
// RECORDINGS, and whether the library has the kit.
juce::String builtKitCardSignature (const kit::KitProject& project, bool inLibrary);
} // namespace dusker::editor
