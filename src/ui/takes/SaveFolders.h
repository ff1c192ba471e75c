#pragma once
// Where the save dialogs open and what they propose to call a file: a folder that exists (the
// last one a save went to, else the usual one for the kind of file, made when missing, else
// home), and a name for people rather than the program's own file names with their ids.
#include <juce_core/juce_core.h>

namespace dusker::exportsave
{
// The folder a save dialog opens in; preferred is the usual place (Music, Desktop).
juce::File proposedFolder (juce::File::SpecialLocationType preferred);
// Remembers where a save went, for the next dialog of this run.
void rememberFolder (const juce::File& chosen, bool isFolder);

// The words of a file stem without its ids, tempo marks and generation numbers, capitalised,
// with the tempo (when above 0) as "92 BPM": "take_1_92.000bpm_mix_<id>" at 92 is "Take 1 Mix 92 BPM".
juce::String humanFileName (const juce::String& stem, double bpm);
} // namespace dusker::exportsave
