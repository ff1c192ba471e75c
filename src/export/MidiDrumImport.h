#pragma once
// Reading a Standard MIDI File of a drum part: its General MIDI drum notes as roles, with
// their positions and lengths in sixteenth steps. A song's drums are its channel 10; a file
// with nothing there is read only on the channels that play a drum part, told by a track name or
// a drum program over drum keys, or by the notes themselves, and never under a melodic program.
// PPQ files count ticks; time-code files are taken through seconds and the file's tempo map.
#include <juce_core/juce_core.h>
#include <vector>

namespace dusker
{
struct ImportedNote
{
    int role = 0;
    double position = 0.0; // steps from the file start; finite, but may lie far past any loop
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

// Fails "CAN'T READ " + the file name, "TOO BIG TO BE A DRUM FILE", "NOT A MIDI FILE" (also for
// a time division of no length), "NO DRUM PART IN THIS FILE: ITS CHANNEL 10 IS EMPTY" or
// "NO DRUM NOTES THIS KIT KNOWS".
DrumNotesRead readDrumNotes (const juce::File& file);
} // namespace dusker
