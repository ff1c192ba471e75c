#pragma once
// Where exports go and what they are called: the export folder, the take bounce's cache, the file stem of a take or
// lane name, the tempo as file names write it, fresh ids and the first free name.
#include <juce_core/juce_core.h>

namespace dusker
{
// The data root's "Export" folder, neither created nor checked; on a thread where an ExportsInto
// lives, its folder.
juce::File exportFolder();

// While one lives, the exports made on this thread go into the folder: a save prepares its
// files in a staging folder of its own.
class ExportsInto
{
public:
    explicit ExportsInto (const juce::File& folder);
    ~ExportsInto();
    ExportsInto (const ExportsInto&) = delete;
    ExportsInto& operator= (const ExportsInto&) = delete;

private:
    juce::File previous;
};

// A fresh hidden staging folder in the export folder for the files of one save, named for this
// process: the user keeps only what was saved where they chose, and a save cut off by a kill
// leaves only this folder, which the next start deletes. Empty when it could not be made.
juce::File makeSaveStaging();

// Deletes the staging folders of saves whose process has ended; the number deleted.
int sweepStaleSaveStaging();

// Where the take bounce is kept: the data root's "Cache"/"Take bounces", neither created nor
// checked. The user never asked for these files; exports are copies of them in "Export".
juce::File takeBounceFolder();

// Letters, digits, spaces, "-" and "_" kept, trimmed, spaces as "_", lower case, at most 80
// characters; "loop" when nothing is left.
juce::String exportFileStem (const juce::String& name);

// The tempo with exactly three decimals ("92.000").
juce::String tempoText (double bpm);

// 32 lower-case hexadecimal digits of a fresh random UUID.
juce::String freshExportId();

// stem + extension when the folder holds nothing of that name, else stem + 2, 3 … (after "_"
// when the stem ends in a digit) + extension.
juce::File firstFreeExportFile (const juce::File& folder, const juce::String& stem, const juce::String& extension);
} // namespace dusker
