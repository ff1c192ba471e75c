#pragma once
// Reading a Standard MIDI File of a drum part: its General MIDI drum notes as roles, with
// their positions and lengths in sixteenth steps. PPQ files count ticks; time-code files are
// taken through seconds and the file's tempo map.
#include <juce_core/juce_core.h>
#include <vector>

namespace dusker
{
struct ImportedNote
{
    int role = 0;
    double position = 0.0; // steps from the file start
    float velocity = 0.0f; // 0..1
    double length = 1.0;   // steps
};

struct DrumNotesRead
{
    bool ok = false;
    juce::String caption;  // the failure, for the status caption
    std::vector<ImportedNote> notes;
};

// The role a drum note stands for, -1 for none (ambiance notes count as none).
int roleForDrumNote (int note) noexcept;

// Fails "CAN'T READ " + the file name (also past 16 MiB), "NOT A MIDI FILE" or "NO DRUM NOTES
// THIS KIT KNOWS".
DrumNotesRead readDrumNotes (const juce::File& file);
} // namespace dusker
