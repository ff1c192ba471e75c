#pragma once
// The record of a library folder move under way: the folder it copies into, the names of its
// copies and the process making them. A move that ends removes it; one cut off by a kill
// leaves it, and the next start deletes the copies the library never switched to.
#include "processor/LibraryFolderMove.h"

namespace dusker
{
juce::File libraryMoveRecordFile();
void writeLibraryMoveRecord (const juce::File& folder, const std::vector<LibraryFolderMove::Copy>& copies);
void removeLibraryMoveRecord();

// At start: the copies of a move whose process has ended, in a folder that is not where the
// library reads its packs; the number deleted.
int sweepLeftLibraryMove (const juce::File& installDirectory);
} // namespace dusker
