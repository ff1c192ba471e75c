#pragma once
// Where the program keeps its files. The support folder "Halcrest"/"Tolva" under the local
// application data holds the program's own small files (log, crash notes, device id, settings);
// the data root "Quorrel Audio"/"Dusker" under the roaming application data holds the sound
// library, kits, packs, exports and shared stores. Nothing is cached: every caller asks again,
// so a folder deleted while the program runs is made again on the next request.
#include <juce_core/juce_core.h>

namespace dusker
{
// The folders that may serve as the support folder, most preferred first.
juce::Array<juce::File> supportFolderCandidates();

// Local application data / "Halcrest" / "Tolva", neither created nor checked; empty when the
// local application data folder cannot be resolved.
juce::File defaultSupportFolder();

// Creates the folder when needed and checks that it can be written. Empty on success, otherwise
// "cannot create (<reason>)", "cannot create" or "not writable".
juce::String ensureWritableFolder (const juce::File& folder);

// The first candidate that ensureWritableFolder accepts (creating it), else the default location
// all the same: its users meet the failure in their own file operations.
juce::File supportFolder();

// Of the named file in the given folders, the existing copy modified most recently (the earlier
// folder on equal times); empty when none holds one. A folder of that name does not count.
juce::File newestDataFileIn (const juce::Array<juce::File>& folders, const juce::String& fileName);

// newestDataFileIn over the support folder candidates.
juce::File newestDataFile (const juce::String& fileName);

// Where the named data file is read and written: an existing copy, else the support folder's.
// Neither reads nor creates the file; empty when no location can be formed.
juce::File dataFile (const juce::String& fileName);

// Roaming application data / "Quorrel Audio" / "Dusker", created when needed (the same way as
// supportFolder) and returned whether or not that succeeded; empty when it cannot be resolved.
juce::File dataRoot();
} // namespace dusker
