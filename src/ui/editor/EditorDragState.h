#pragma once
// What the window remembers of the drags over it: a drag started inside it, and a file dragged
// in from the desktop.
#include "analysis/ExternalAudioProbe.h"
#include "core/Role.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ui/sequencer/SoundDropTargets.h"
#include <optional>

namespace dusker::editor
{
// The sound or chop a running drag inside the window holds.
struct InternalDrag
{
    int chop = -1, sound = -1;          // the dragged chop and sound index, -1 none
    bool library = false, libraryUsed = false;
    std::optional<SoundChoice> held;    // copied at the start: a list refresh cannot swap it
    juce::String builtSoundId;          // the workbench sound the next drag names
    juce::Component* source = nullptr;  // the running drag's, while the drop layer follows it
    std::optional<Role> role;           // the dragged sound's
    int targetsTop = -1;                // the top band the drop layer was laid out below
};

// The file dragged over the window and what the probe made of it; a drop made before the
// probe answered waits here, with its target and the pattern it was made on.
struct FileDrag
{
    bool held = false, dropped = false;
    double leftAtMs = -1.0; // the drag left at this time; it ends 80 ms later unless it came back
    juce::File file;
    juce::Point<int> pointer;
    std::optional<ExternalAudioProbe::Prepared> prepared;
    SoundPlacement target;
    juce::ValueTree patternAtDrop;
};
} // namespace dusker::editor
