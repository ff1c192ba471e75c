#pragma once
// Where library sync puts the packs until the user chooses another folder: "Library" in its
// data folder.
#include "online/LibrarySync.h"

namespace dusker
{
juce::File defaultLibraryFolder (const LibrarySync& sync);
} // namespace dusker
