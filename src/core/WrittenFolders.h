#pragma once
// The user's own folders the program saved files into (exports, kits, packs, a library folder),
// listed in the support folder, so that the temporaries a save cut off by a kill left there are
// swept at the next start as they are in the program's own folders.
#include <juce_core/juce_core.h>

namespace dusker
{
// Notes the folder before a file is saved into it; the most recent folders are kept.
void noteWrittenFolder (const juce::File& folder);

// Deletes, in every noted folder, the temporaries of the program's writers that have ended;
// the number deleted. Nothing else there is touched.
int sweepWrittenFolders();

// The list's file.
juce::File writtenFoldersFile();
} // namespace dusker
