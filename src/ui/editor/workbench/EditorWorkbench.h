#pragma once
// The editor's share of the kit workbench: whether it is open over the sound browser, the
// sound selected on it, what the tick compares with, the folder walk of a drop and the input
// devices its takes are recorded from.
#include "kitbuilder/DeviceCapture.h"
#include "kitbuilder/KitProject.h"
#include "processor/PreviewPlayer.h"
#include "ui/sound/SoundBand.h"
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
    // RECORD LAYER aimed the next take or dropped file at this layer of the selected sound.
    bool layerRecordArmed = false;
    int armedRecordLayer = 0;
    // What the band shows and what was last auditioned: the playhead runs while they agree.
    std::shared_ptr<const SampleData> shownSample, auditionSample;
    PreviewPlayer::ClipPtr auditionClip;
    // The workbench's own sound band, always on the selected built sound.
    SoundBand band;
    workbench::DropScan drops;
    // The effect panel's copy of the selected sound's lane: taken afresh on each use, its edits
    // go back as one kit edit.
    Lane effectLane;
    // Loop undo steps pushed while the workbench is open, for the kit and the kit history they
    // were counted under: Ctrl+Z takes those back first while no kit step came after them.
    int undoCredits = 0, redoCredits = 0;
    std::uint64_t loopRevisionSeen = 0, kitHistorySeen = 0;
    juce::String creditsKitId;
    // The platform's input devices; tests hand in their own.
    kit::InputDeviceTypeFactory inputDevices;
};

// The built kit's project id in the browser's open-kit key ("<id>:<more>").
juce::String builtKitIdOf (const juce::String& kitKey);
// What the open kit's library card shows: id, name, art, the sounds that hold audio outside
// RECORDINGS, and whether the library has the kit.
juce::String builtKitCardSignature (const kit::KitProject& project, bool inLibrary);
} // namespace dusker::editor
